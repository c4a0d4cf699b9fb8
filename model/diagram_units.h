#pragma once

#include "platform/core/geometry.h"

class CDC;

// The largest length, either way, that layout, drawing and hit testing hold: kilometres of diagram, far beyond
// any real one, yet small enough that the few such lengths one expression adds stay within int. Sums over
// runs, lines, statements and levels, which a file can make as long as it likes, saturate here instead of
// wrapping.
constexpr int kMaxLength = 1 << 26;

// Written out rather than with std::clamp, whose reference arguments cost the recursive layout walks stack in
// the sanitizer build.
constexpr int ClampLength(long long length)
{
    if (length > kMaxLength)
        return kMaxLength;
    if (length < -kMaxLength)
        return -kMaxLength;
    return static_cast<int>(length);
}

constexpr int AddLengths(long long a, long long b)
{
    return ClampLength(a + b);
}

// The layout constants of a zoom scale (percent), each value x scale / 100 with the fraction dropped, and
// the size of one device pixel. Layout, drawing and hit testing take their lengths from these helpers only.
constexpr int IndentForScale(int scale)
{
    return 44 * scale / 100;
}
constexpr int GapForScale(int scale)
{
    return 30 * scale / 100;
}
constexpr int MarginForScale(int scale)
{
    return 59 * scale / 100;
}

// One device pixel in logical units, both sides positive whatever way the axes point.
CSize DevicePixel(const CDC& dc);

// A measuring context mapped as a view maps a 96 dpi screen (300 logical units to the inch, y up), for the
// walks that run without any view. Shared by the process; a font selected into it may stay selected.
CDC& ScreenMeasuringDC();
