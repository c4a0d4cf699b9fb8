#pragma once

#include <cstdint>

// Integer geometry with the class library's meaning: right and bottom are exclusive, y may point up,
// and nothing normalises a rectangle unless asked to.

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using LPARAM = long;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// a * b / c rounded half away from zero; -1 when c is 0, as the system call answers.
int MulDiv(int a, int b, int c);

struct CSize {
    int cx = 0;
    int cy = 0;

    constexpr CSize() = default;
    constexpr CSize(int x, int y)
        : cx(x)
        , cy(y)
    {
    }
    constexpr bool operator==(const CSize&) const = default;
    constexpr CSize operator+(CSize s) const { return { cx + s.cx, cy + s.cy }; }
    constexpr CSize operator-(CSize s) const { return { cx - s.cx, cy - s.cy }; }
    constexpr CSize operator-() const { return { -cx, -cy }; }
    CSize& operator+=(CSize s)
    {
        cx += s.cx;
        cy += s.cy;
        return *this;
    }
    CSize& operator-=(CSize s)
    {
        cx -= s.cx;
        cy -= s.cy;
        return *this;
    }
};

struct CPoint {
    int x = 0;
    int y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(int px, int py)
        : x(px)
        , y(py)
    {
    }
    constexpr bool operator==(const CPoint&) const = default;
    constexpr CPoint operator+(CSize s) const { return { x + s.cx, y + s.cy }; }
    constexpr CPoint operator-(CSize s) const { return { x - s.cx, y - s.cy }; }
    constexpr CSize operator-(CPoint p) const { return { x - p.x, y - p.y }; }
    constexpr CPoint operator-() const { return { -x, -y }; }
    CPoint& operator+=(CSize s)
    {
        x += s.cx;
        y += s.cy;
        return *this;
    }
    CPoint& operator-=(CSize s)
    {
        x -= s.cx;
        y -= s.cy;
        return *this;
    }
    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b)
        : left(l)
        , top(t)
        , right(r)
        , bottom(b)
    {
    }
    constexpr CRect(CPoint topLeft, CSize size)
        : left(topLeft.x)
        , top(topLeft.y)
        , right(topLeft.x + size.cx)
        , bottom(topLeft.y + size.cy)
    {
    }
    constexpr CRect(CPoint topLeft, CPoint bottomRight)
        : left(topLeft.x)
        , top(topLeft.y)
        , right(bottomRight.x)
        , bottom(bottomRight.y)
    {
    }
    constexpr bool operator==(const CRect&) const = default;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return { Width(), Height() }; }
    constexpr CPoint TopLeft() const { return { left, top }; }
    constexpr CPoint BottomRight() const { return { right, bottom }; }
    constexpr CPoint CenterPoint() const { return { (left + right) / 2, (top + bottom) / 2 }; }
    // Empty when width or height is zero or negative, as the system tests it.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Right and bottom edges are outside.
    constexpr bool PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { *this = CRect(); }
    void NormalizeRect();
    CRect NormalizedRect() const
    {
        CRect r = *this;
        r.NormalizeRect();
        return r;
    }
    void OffsetRect(int dx, int dy);
    void OffsetRect(CSize s) { OffsetRect(s.cx, s.cy); }
    void OffsetRect(CPoint p) { OffsetRect(p.x, p.y); }
    void InflateRect(int dx, int dy);
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    // Both return FALSE and leave an empty (all zero) rectangle when the result is empty.
    BOOL IntersectRect(const CRect& a, const CRect& b);
    BOOL UnionRect(const CRect& a, const CRect& b);
};
