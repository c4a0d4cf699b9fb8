#pragma once

#include "platform/core/geometry.h"

#include <string>

// Style codes of a format request: below 0, they set or clear one style bit of each run's own format.
constexpr int STYLE_SET_BOLD = -1;
constexpr int STYLE_SET_ITALIC = -2;
constexpr int STYLE_SET_UNDERLINE = -3;
constexpr int STYLE_SET_STRIKEOUT = -4;
constexpr int STYLE_CLEAR_BOLD = -10;
constexpr int STYLE_CLEAR_ITALIC = -20;
constexpr int STYLE_CLEAR_UNDERLINE = -30;
constexpr int STYLE_CLEAR_STRIKEOUT = -40;

// The format the editor asks the statement text operations for: for typed text the whole insertion format;
// for a change of a range one property, tested in the order style code, face, size, colour. An empty face, a
// size of 0 or less and a colour below 0 are unset: typed text keeps the value of the run it is typed next to.
struct TEXTFORMAT {
    std::string m_face; // Windows-1252
    BYTE m_nPitchAndFamily = 0;
    int m_nColor = 0; // colour index 0-7
    int m_nSize = 0; // whole points
    int m_nStyle = 0; // style bits 0-15, or a style code below 0
};
