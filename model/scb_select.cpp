#include "model/diagram_units.h"
#include "model/scb.h"
#include "platform/draw/rgn.h"

namespace {

// One run's part of the selection: from x1 to x2 over the run's cell, which hangs from cellTop.
void AddRun(CRgn* region, int x1, int x2, int cellTop, int height)
{
    CRgn piece;
    piece.CreateRectRgn(x1, cellTop - height, x2, cellTop);
    region->CombineRgn(region, &piece, RGN_OR);
}

} // namespace

void SCB::GetSelectionRgn(CCommonFormat* record, CRgn* region, const CARET& start, const CARET& end, int indent)
{
    if (m_lines.empty())
        return;
    CARET a = start;
    CARET b = end;
    // A selection that starts in an earlier statement covers this text from its start, one that ends in a
    // later statement to its end. The carets' statements tell, not their heights: another statement's caret
    // may lie at this text's height, and its indices mean nothing here.
    if (a.m_pStatement != this)
        CaretToPoint(nullptr, &a, CARET_TEXT_START);
    if (b.m_pStatement != this)
        CaretToPoint(nullptr, &b, CARET_TEXT_END);
    a.m_pStatement = this;
    b.m_pStatement = this;
    a.Clamp();
    b.Clamp();

    auto covered = [&](const CStringBlock& run, int x1, int x2, int cellTop) {
        AddRun(region, x1, x2, cellTop, run.m_size.cy);
        if (record)
            MergeCommonFormat(record, run);
    };
    const bool multi = a.m_nLine != b.m_nLine;
    const int lineEnd = indent / 2; // a selected line break shows as this much width after the line

    int line = a.m_nLine;
    int index = a.m_nRun;
    CLineBox box;
    GetLineMetrics(box, line);
    int x = m_x + box.x;
    int base = m_y + box.y - box.ascent;
    const CRunLine* runs = &m_lines[static_cast<std::size_t>(line)];
    auto isLast = [&](int r) { return r == static_cast<int>(runs->size()) - 1; };
    for (int r = 0; r < index; ++r)
        x = AddLengths(x, (*runs)[static_cast<std::size_t>(r)].m_size.cx);

    const CStringBlock& first = (*runs)[static_cast<std::size_t>(index)];
    int cellTop = base + first.m_nAscent;
    int extra = 0;
    if (isLast(index)) {
        if (multi)
            extra = lineEnd;
        else if (b.m_nOffset == first.GetLength() && (first.GetLength() == 0 || b.m_bEndOfLine))
            extra = lineEnd;
    }
    if (b.m_nLine == line && b.m_nRun == index) {
        covered(first, a.m_point.x, b.m_point.x + extra, cellTop);
        return;
    }
    if (x + first.m_size.cx + extra - a.m_point.x > 0)
        covered(first, a.m_point.x, x + first.m_size.cx + extra, cellTop);
    x = AddLengths(x, first.m_size.cx);

    for (;;) {
        ++index;
        if (index >= static_cast<int>(runs->size())) {
            ++line;
            index = 0;
            // An end before the start would otherwise be searched for past the last line.
            if (line >= static_cast<int>(m_lines.size()))
                return;
            runs = &m_lines[static_cast<std::size_t>(line)];
            GetLineMetrics(box, line);
            x = m_x + box.x;
            base = m_y + box.y - box.ascent;
        }
        if (line == b.m_nLine && index == b.m_nRun)
            break;
        const CStringBlock& run = (*runs)[static_cast<std::size_t>(index)];
        extra = 0;
        if (isLast(index)) {
            if (multi)
                extra = lineEnd;
            else if (b.m_nOffset == run.GetLength() && b.m_bEndOfLine)
                extra = lineEnd;
        }
        cellTop = base + run.m_nAscent;
        if (run.m_size.cx + extra > 0)
            covered(run, x, x + run.m_size.cx + extra, cellTop);
        x = AddLengths(x, run.m_size.cx);
    }

    const CStringBlock& last = (*runs)[static_cast<std::size_t>(index)];
    extra = isLast(index) && b.m_nOffset == last.GetLength() && b.m_bEndOfLine ? lineEnd : 0;
    cellTop = base + last.m_nAscent;
    if (b.m_point.x + extra - x > 0)
        covered(last, x, b.m_point.x + extra, cellTop);
}
