/*
 * Implements the scaling and rectangle operations that are not inline in the class. Edges are
 * plain integers that may cross, and only NormalizeRect puts them back in order.
 */
#include "platform/core/geometry.h"

#include <algorithm>
#include <cstdint>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The 64-bit product cannot overflow. Half the divisor is added to the magnitude, so 7 * 1 / 2
    // gives 4 and -7 * 1 / 2 gives -4.
    std::int64_t num = static_cast<std::int64_t>(a) * b;
    std::int64_t den = c;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    std::int64_t half = den / 2;
    std::int64_t q = num >= 0 ? (num + half) / den : -((-num + half) / den);
    // A quotient outside int also answers -1, which a caller cannot tell from a true result of -1.
    if (q > INT32_MAX || q < INT32_MIN)
        return -1;
    return static_cast<int>(q);
}

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

void CRect::OffsetRect(int dx, int dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

void CRect::InflateRect(int dx, int dy)
{
    left -= dx;
    right += dx;
    top -= dy;
    bottom += dy;
}

BOOL CRect::IntersectRect(const CRect& a, const CRect& b)
{
    // Rectangles that only touch, such as 0..10 and 10..20, give left equal to right and count as
    // empty.
    CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
    if (r.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    *this = r;
    return TRUE;
}

BOOL CRect::UnionRect(const CRect& a, const CRect& b)
{
    // An empty operand is ignored, so its position does not stretch the union.
    if (a.IsRectEmpty()) {
        *this = b;
    } else if (b.IsRectEmpty()) {
        *this = a;
    } else {
        *this = CRect(
            std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
    }
    if (IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    return TRUE;
}
