#pragma once

#include "platform/geometry.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

// Why a stream could not be read; the names follow the class library's causes.
class CArchiveException : public std::exception {
public:
    enum Cause { generic, badIndex, badClass, badSchema, endOfFile };

    explicit CArchiveException(Cause cause, std::string detail = {});
    const char* what() const noexcept override { return m_what.c_str(); }

    Cause m_cause;

private:
    std::string m_what;
};

// A little-endian byte stream over memory, either storing into its own buffer or loading from a copy of one.
// Every read checks the bytes left and throws CArchiveException(endOfFile) rather than reading past the end.
class CArchive {
public:
    enum Mode { store, load };

    // A storing archive with an empty buffer.
    CArchive();
    // A loading archive over a copy of the given bytes.
    explicit CArchive(std::vector<std::uint8_t> bytes);
    CArchive(const void* data, std::size_t size);

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    void Write(const void* data, std::size_t size);
    void Read(void* data, std::size_t size);
    // Skips bytes of a load without keeping them.
    void Skip(std::size_t size);
    std::size_t BytesLeft() const { return m_buffer.size() - m_pos; }
    // Throws unless at least size more bytes can be read: readers call it before allocating for a count.
    void EnsureLeft(std::size_t size) const;
    std::size_t Position() const { return m_pos; }

    const std::vector<std::uint8_t>& Buffer() const { return m_buffer; }
    // Hands the bytes over and leaves the archive empty, with nothing left to read.
    std::vector<std::uint8_t> TakeBuffer()
    {
        m_pos = 0;
        return std::exchange(m_buffer, {});
    }

    CArchive& operator<<(BYTE v);
    CArchive& operator<<(WORD v);
    CArchive& operator<<(LONG v);
    CArchive& operator<<(DWORD v);
    CArchive& operator>>(BYTE& v);
    CArchive& operator>>(WORD& v);
    CArchive& operator>>(LONG& v);
    CArchive& operator>>(DWORD& v);

    BYTE ReadByte();
    WORD ReadWord();
    // A WORD taken as a signed 16-bit value, for fields stored "with sign".
    int ReadShort();
    LONG ReadLong();
    DWORD ReadDword();

private:
    Mode m_mode;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_pos = 0;
};
