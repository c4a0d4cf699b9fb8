#pragma once

#include <string>
#include <string_view>

// Run text is stored as Windows-1252 bytes, exactly as files and transfer formats hold it. These tables are
// the one conversion used wherever text meets the toolkit, and the one upper-casing used by searches.

// The Unicode code point of a byte. The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the control characters of the same number, so every byte survives a round trip.
char32_t Cp1252ToUnicode(unsigned char byte);
// The byte of a code point, or -1 when Windows-1252 has none.
int UnicodeToCp1252(char32_t cp);
unsigned char Cp1252ToUpper(unsigned char byte);
std::string Cp1252ToUpper(std::string_view text);
