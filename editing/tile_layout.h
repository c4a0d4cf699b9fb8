#pragma once

#include "platform/core/geometry.h"

// How a Tile job cuts a diagram: page-sized tiles row by row, then pages of footnote lines. Every length is at
// least one unit and a page holds at least one footnote line, so that no count divides by zero (a diagram
// before its first layout, a page lower than a line).
struct CTileLayout {
    int across = 1;
    int down = 1;
    int linesPerPage = 1;
    int footnotePages = 0;

    static CTileLayout Compute(CSize page, CSize diagram, int lineHeight, int footnotes);
    int TilePages() const { return across * down; }
    int PageCount() const { return TilePages() + footnotePages; }
    // The footnote lines of footnote page k (from 1) of footnotes lines: [first, end).
    int FirstLine(int k) const { return (k - 1) * linesPerPage; }
    int EndLine(int k, int footnotes) const;
};
