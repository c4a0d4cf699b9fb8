/*
 * Converts between Windows-1252 bytes and Unicode code points, and upper-cases such bytes without
 * using the locale. Only 0x80 to 0x9F need a table for conversion, since other bytes equal their
 * code points. Upper-casing reads a 256-entry table built at compile time.
 */
#include "platform/core/cp1252.h"

#include <array>

namespace {

// 0x80..0x9F; the rest of the byte range is the same number in Unicode.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98
};

constexpr std::array<unsigned char, 256> MakeUpperTable()
{
    std::array<unsigned char, 256> t {};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = static_cast<unsigned char>(c - 0x20);
    // Accented small letters lie 0x20 above their capitals, so 0xE9 becomes 0xC9. 0xDF is below
    // the range and stays as it is; 0xFF is left out because its capital is at 0x9F.
    for (int c = 0xE0; c <= 0xFE; ++c) {
        if (c != 0xF7) // the division sign has no capital
            t[c] = static_cast<unsigned char>(c - 0x20);
    }
    t[0x9A] = 0x8A; // s caron
    t[0x9C] = 0x8C; // oe
    t[0x9E] = 0x8E; // z caron
    t[0xFF] = 0x9F; // y diaeresis
    return t;
}

constexpr auto kUpper = MakeUpperTable();

} // namespace

char32_t Cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

int UnicodeToCp1252(char32_t cp)
{
    // Code points 0x80 to 0x9F must go through the table: 0x81 is found there, but 0x80 is not and
    // gives -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == cp)
            return 0x80 + i;
    }
    return -1;
}

unsigned char Cp1252ToUpper(unsigned char byte)
{
    return kUpper[byte];
}

std::string Cp1252ToUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
    return out;
}
