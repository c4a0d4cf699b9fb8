#pragma once

#include "platform/draw/font.h"

#include <memory>

// Fonts asked for by tests of the toolkit layer: a face at a height in logical units (negative: the character
// height without the internal leading) and a weight.
LOGFONT MakeLogFont(
    LONG height, LONG weight = FW_NORMAL, BYTE pitchAndFamily = DEFAULT_PITCH, const char* face = "Arial");
// The font of such a LOGFONT with variable pitch in the Swiss family, as the program asks for Arial.
std::unique_ptr<CFont> MakeFont(LONG height, LONG weight = FW_NORMAL, const char* face = "Arial");
