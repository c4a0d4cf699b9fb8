#pragma once

#include "platform/core/color.h"

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

// Stock pens, for CreateStockObject.
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;

// A pen's description. The width is in logical units; 0 draws one device pixel whatever the mapping (on a
// screen at a scale factor, one of its device-independent pixels).
struct LOGPEN {
    int lopnStyle = PS_SOLID;
    int lopnWidth = 0;
    COLORREF lopnColor = RGB(0, 0, 0);

    constexpr bool operator==(const LOGPEN&) const = default;
};

// A pen made by the caller and selected into device contexts, which copy its description when it is selected.
// A pen that was never created is the black one-pixel pen.
class CPen {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }

    BOOL CreatePen(int style, int width, COLORREF color);
    // FALSE for an id that names no stock pen; the pen is then left as it was.
    BOOL CreateStockObject(int id);
    const LOGPEN& GetLogPen() const { return m_logPen; }

private:
    LOGPEN m_logPen;
};
