/*
 * Counts the page-sized tiles that cover a diagram and the pages its footnotes fill, rounding up.
 */
#include "editing/tile_layout.h"

#include <algorithm>

namespace {

int CeilDiv(int n, int d)
{
    // A remainder adds one: 7 by 3 gives 3, while 0 gives 0.
    return n / d + (n % d != 0 ? 1 : 0);
}

} // namespace

CTileLayout CTileLayout::Compute(CSize page, CSize diagram, int lineHeight, int footnotes)
{
    const int pw = std::max(1, page.cx);
    const int ph = std::max(1, page.cy);
    CTileLayout t;
    t.across = std::max(1, CeilDiv(std::max(0, diagram.cx), pw));
    t.down = std::max(1, CeilDiv(std::max(0, diagram.cy), ph));
    t.linesPerPage = std::max(1, ph / std::max(1, lineHeight));
    t.footnotePages = footnotes > 0 ? CeilDiv(footnotes, t.linesPerPage) : 0;
    return t;
}

int CTileLayout::EndLine(int k, int footnotes) const
{
    // With 25 lines at 10 a page, page 3 ends at 25, not 30.
    return std::min(k * linesPerPage, footnotes);
}
