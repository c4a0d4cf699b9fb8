#pragma once

#include "platform/core/color.h"

constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;
constexpr int BS_HOLLOW = BS_NULL;

// Stock brushes, for CreateStockObject.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;

struct LOGBRUSH {
    int lbStyle = BS_SOLID;
    COLORREF lbColor = RGB(255, 255, 255);

    constexpr bool operator==(const LOGBRUSH&) const = default;
};

// A solid or hollow brush made by the caller; device contexts copy its description when it is selected.
// A brush that was never created is the white one.
class CBrush {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }

    BOOL CreateSolidBrush(COLORREF color);
    // FALSE for an id that names no stock brush; the brush is then left as it was.
    BOOL CreateStockObject(int id);
    const LOGBRUSH& GetLogBrush() const { return m_logBrush; }

private:
    LOGBRUSH m_logBrush;
};
