/*
 * Grows one byte vector at its end through chainable calls, so the order of the calls is the
 * layout of the result. Wider values are split down to Byte, low part first, and finished builders
 * can be appended to one another.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Little-endian bytes assembled by hand in tests, field by field as the format tables give them.
class CBytes {
public:
    CBytes& Byte(unsigned v)
    {
        // The cast keeps the low eight bits, so Byte(0x1FF) appends FF.
        m_bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    CBytes& Word(unsigned v) { return Byte(v & 0xFF).Byte((v >> 8) & 0xFF); }
    // Dword(0x11223344) becomes Word(0x3344) then Word(0x1122), which appends 44 33 22 11.
    CBytes& Dword(unsigned v) { return Word(v & 0xFFFF).Word(v >> 16); }
    CBytes& Text(const std::string& s)
    {
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    CBytes& Zeros(std::size_t n)
    {
        m_bytes.insert(m_bytes.end(), n, 0);
        return *this;
    }
    CBytes& Add(const CBytes& other)
    {
        m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end());
        return *this;
    }
    CBytes& Add(const std::vector<std::uint8_t>& other)
    {
        m_bytes.insert(m_bytes.end(), other.begin(), other.end());
        return *this;
    }
    const std::vector<std::uint8_t>& Get() const { return m_bytes; }
    operator const std::vector<std::uint8_t>&() const { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }

private:
    std::vector<std::uint8_t> m_bytes;
};
