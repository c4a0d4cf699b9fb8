/*
 * Derives line boxes and text extents from the sizes stored in the runs, so the runs must be
 * measured beforehand. Vertical positions grow upward, and m_y is the middle of the text.
 */
#include "model/diagram_units.h"
#include "model/scb.h"

#include <algorithm>

CLineBox SCB::ShapeOfLine(const CRunLine& line)
{
    CLineBox box;
    for (const CStringBlock& run : line) {
        box.cx = AddLengths(box.cx, run.m_size.cx);
        box.cy = std::max(box.cy, run.m_size.cy);
        box.ascent = std::max(box.ascent, run.m_nAscent);
    }
    return box;
}

CSize SCB::SizeOfLines(const CLineList& lines)
{
    CSize size;
    for (const CRunLine& line : lines) {
        const CLineBox shape = ShapeOfLine(line);
        size.cx = std::max(size.cx, shape.cx);
        size.cy = AddLengths(size.cy, shape.cy);
    }
    return size;
}

// In a text 100 wide, a line of 60 starts at 20 for alignment 1, at 40 for 2 and at 0 otherwise.
int SCB::AlignOffset(int lineWidth) const
{
    switch (m_nTextAlign) {
    case 1:
        return (m_sizeText.cx - lineWidth) / 2;
    case 2:
        return m_sizeText.cx - lineWidth;
    default:
        return 0;
    }
}

CLineBox& SCB::GetLineMetrics(CLineBox& box, int line) const
{
    box = CLineBox();
    const int count = static_cast<int>(m_lines.size());
    if (line == -1)
        line = count - 1;
    // A statement without lines (bare, or its whole text just cut) has no last line either.
    if (line < 0 || line >= count)
        return box;
    int top = m_sizeText.cy / 2;
    for (int l = 0; l < line; ++l)
        top = AddLengths(top, -ShapeOfLine(m_lines[static_cast<std::size_t>(l)]).cy);
    box = ShapeOfLine(m_lines[static_cast<std::size_t>(line)]);
    box.x = AlignOffset(box.cx);
    box.y = top;
    return box;
}

BOOL SCB::IsPointAbove(CPoint point) const
{
    return m_y + m_sizeText.cy / 2 < point.y;
}

BOOL SCB::IsPointBelow(CPoint point) const
{
    return point.y < m_y - m_sizeText.cy / 2;
}
