#pragma once

#include "platform/draw/font.h"

constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;

// The callback of a font-family enumeration: nonzero goes on, 0 ends it.
using FONTENUMPROC = int (*)(const LOGFONT* lf, const TEXTMETRIC* tm, DWORD fontType, LPARAM data);

// Calls proc once per font family of the screen, in the font system's order (sorted, each family once), with
// the family's name (Windows-1252; families it cannot spell, or whose names are longer than kMaxFaceLength, are
// left out) and its pitch and family byte.
// Returns the last value proc returned (1 when there was no family).
int EnumFontFamilies(FONTENUMPROC proc, LPARAM data);
