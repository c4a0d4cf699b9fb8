/*
 * Stores and loads strings behind a length prefix that grows with the length: 300 bytes start with
 * FF 2C 01. Length 0xFFFE already takes the DWORD form, because that WORD marks a wide string.
 */
#include "platform/io/archive.h"

void CArchive::WriteString(const std::string& text)
{
    const std::size_t n = text.size();
    if (n < 0xFF) {
        *this << static_cast<BYTE>(n);
    } else if (n < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(n);
    }
    Write(text.data(), n);
}

std::string CArchive::ReadString()
{
    std::size_t n = ReadByte();
    if (n == 0xFF) {
        n = ReadWord();
        if (n == 0xFFFE)
            throw CArchiveException(CArchiveException::generic, "wide string");
        if (n == 0xFFFF)
            n = ReadDword();
    }
    // A damaged prefix can claim gigabytes, so it is checked before allocating.
    EnsureLeft(n);
    std::string text(n, '\0');
    Read(text.data(), n);
    return text;
}
