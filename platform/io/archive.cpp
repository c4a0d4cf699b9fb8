/*
 * Moves bytes and fixed-width integers in and out of a memory buffer whose direction is set by the
 * constructor. Storing operators split a value into bytes and append them through Write; loading
 * ones go through Read, where EnsureLeft checks mode and length before the position moves. Using
 * the archive in the wrong direction throws, as does running out of bytes.
 */
#include "platform/io/archive.h"

#include <cstring>

namespace {

const char* CauseName(CArchiveException::Cause cause)
{
    switch (cause) {
    case CArchiveException::badIndex:
        return "bad index";
    case CArchiveException::badClass:
        return "bad class";
    case CArchiveException::badSchema:
        return "bad schema";
    case CArchiveException::endOfFile:
        return "unexpected end of file";
    case CArchiveException::generic:
        break;
    }
    return "malformed stream";
}

} // namespace

CArchiveException::CArchiveException(Cause cause, std::string detail)
    : m_cause(cause)
    , m_what(CauseName(cause))
{
    if (!detail.empty())
        m_what += ": " + detail;
}

CArchive::CArchive()
    : m_mode(store)
{
}

CArchive::CArchive(std::vector<std::uint8_t> bytes)
    : m_mode(load)
    , m_buffer(std::move(bytes))
{
}

CArchive::CArchive(const void* data, std::size_t size)
    : m_mode(load)
    , m_buffer(static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size)
{
}

void CArchive::Write(const void* data, std::size_t size)
{
    if (m_mode != store)
        throw CArchiveException(CArchiveException::generic, "write to a loading archive");
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_buffer.insert(m_buffer.end(), p, p + size);
}

void CArchive::EnsureLeft(std::size_t size) const
{
    if (m_mode != load)
        throw CArchiveException(CArchiveException::generic, "read from a storing archive");
    // Compared with what is left rather than as m_pos + size, which could wrap around for a huge
    // size read from a stream.
    if (size > BytesLeft())
        throw CArchiveException(CArchiveException::endOfFile);
}

void CArchive::Read(void* data, std::size_t size)
{
    // Throws before anything is copied, so a failed read leaves both the position and the target
    // untouched.
    EnsureLeft(size);
    // An empty read may come with a null pointer, which memcpy does not allow even for zero bytes.
    if (size)
        std::memcpy(data, m_buffer.data() + m_pos, size);
    m_pos += size;
}

void CArchive::Skip(std::size_t size)
{
    EnsureLeft(size);
    m_pos += size;
}

CArchive& CArchive::operator<<(BYTE v)
{
    Write(&v, 1);
    return *this;
}

// Shifting out the bytes fixes the order whatever the host's: 0x1234 is stored as 34 12.
CArchive& CArchive::operator<<(WORD v)
{
    const std::uint8_t b[2] = { static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8) };
    Write(b, 2);
    return *this;
}

CArchive& CArchive::operator<<(DWORD v)
{
    const std::uint8_t b[4] = { static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
        static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24) };
    Write(b, 4);
    return *this;
}

CArchive& CArchive::operator<<(LONG v)
{
    return *this << static_cast<DWORD>(v);
}

BYTE CArchive::ReadByte()
{
    BYTE v;
    Read(&v, 1);
    return v;
}

WORD CArchive::ReadWord()
{
    std::uint8_t b[2];
    Read(b, 2);
    return static_cast<WORD>(b[0] | (b[1] << 8));
}

// The cast to 16 bits brings the sign back: a stored 0xFFFF reads as -1, not 65535.
int CArchive::ReadShort()
{
    return static_cast<std::int16_t>(ReadWord());
}

DWORD CArchive::ReadDword()
{
    std::uint8_t b[4];
    Read(b, 4);
    // Each byte is widened to DWORD before the shift, as a high byte shifted by 24 in a plain int
    // would run into the sign bit.
    return static_cast<DWORD>(b[0]) | (static_cast<DWORD>(b[1]) << 8) | (static_cast<DWORD>(b[2]) << 16)
        | (static_cast<DWORD>(b[3]) << 24);
}

LONG CArchive::ReadLong()
{
    return static_cast<LONG>(ReadDword());
}

CArchive& CArchive::operator>>(BYTE& v)
{
    v = ReadByte();
    return *this;
}

CArchive& CArchive::operator>>(WORD& v)
{
    v = ReadWord();
    return *this;
}

CArchive& CArchive::operator>>(LONG& v)
{
    v = ReadLong();
    return *this;
}

CArchive& CArchive::operator>>(DWORD& v)
{
    v = ReadDword();
    return *this;
}
