/*
 * Maps points on the page to caret positions and back, and moves a caret through lines, runs and
 * character offsets. Because y grows upward, line heights are subtracted on the way down from the
 * top of the text, which lies half the text height above m_y. PointToCaret narrows a point to a
 * line, a run and then a character. One place on the page can have two positions, the end of a run
 * and the start of the next, and much of the code here decides which of the two a caret takes.
 */
#include "model/diagram_units.h"
#include "model/scb.h"
#include "platform/draw/dc.h"

#include <algorithm>

namespace {

// A boundary between characters, so offset can equal the text length; x is where that boundary
// lies on the page.
struct CCharacterHit {
    int offset;
    int x;
};

// The character boundary of a text run nearest to x, walking the run's characters from the left. Each
// character is measured as the difference of two prefix extents, so kerning and rounding land where the
// drawn text puts them.
CCharacterHit HitCharacter(CDC& dc, CFont* font, const std::string& text, int runLeft, int x)
{
    CFont* previous = dc.SelectObject(font);
    const int length = static_cast<int>(text.size());
    CCharacterHit hit { length, runLeft };
    int before = 0;
    for (int k = 0; k < length; ++k) {
        const int after = ClampLength(dc.GetTextExtent(text.data(), k + 1).cx);
        const int left = AddLengths(runLeft, before);
        const int right = AddLengths(runLeft, after);
        if (x >= left && x <= right) {
            const int width = after - before;
            // The left half of a character gives the boundary before it. With left 100 and right
            // 107 the half width is 3, so x up to 104 gives k and 105 gives k + 1.
            hit = x <= right - width / 2 ? CCharacterHit { k, left } : CCharacterHit { k + 1, right };
            dc.SelectObject(previous);
            return hit;
        }
        before = after;
    }
    // Past the measured characters: the run's end.
    hit.x = AddLengths(runLeft, before);
    dc.SelectObject(previous);
    return hit;
}

} // namespace

// Line, run and offset start at 0, so each early return leaves a usable position. dc is touched
// only when the point falls inside a text run.
BOOL SCB::PointToCaret(CDC* dc, const CPoint* point, CARET* caret, BOOL endOfLine) const
{
    caret->m_bEndOfLine = FALSE;
    int top = m_y + m_sizeText.cy / 2;
    caret->m_nLine = caret->m_nRun = caret->m_nOffset = 0;
    if (m_lines.empty()) {
        caret->m_nHeight = 0;
        caret->m_point = { m_x, top };
        return TRUE;
    }

    // The upper line wins on a shared border; a point above the first line or below the last one takes
    // that line.
    std::size_t l = 0;
    CLineBox shape = ShapeOfLine(m_lines[0]);
    // top is the upper edge of line l. With top 500 and heights 40 and 30, y = 455 is below 460,
    // so the second line, from 460 down to 430, is taken.
    while (point->y < top - shape.cy && l + 1 < m_lines.size()) {
        top = AddLengths(top, -shape.cy);
        shape = ShapeOfLine(m_lines[++l]);
    }
    const CRunLine& line = m_lines[l];
    const int left = m_x + AlignOffset(shape.cx);
    caret->m_nLine = static_cast<int>(l);
    caret->m_nHeight = shape.cy;
    caret->m_point = { left, top };
    if (line.empty() || point->x <= left)
        return TRUE;
    if (point->x > left + shape.cx) {
        caret->m_nRun = static_cast<int>(line.size()) - 1;
        caret->m_nOffset = line.back().GetLength();
        caret->m_point.x = left + shape.cx;
        // A point past the right edge is the one case that can set the flag, and then only if the
        // caller asked for it.
        caret->m_bEndOfLine = endOfLine;
        return TRUE;
    }

    // The first run whose span holds x, both ends included.
    std::size_t r = 0;
    int runLeft = left;
    while (r + 1 < line.size() && point->x > runLeft + line[r].m_size.cx)
        runLeft = AddLengths(runLeft, line[r++].m_size.cx);
    const CStringBlock& run = line[r];
    caret->m_nRun = static_cast<int>(r);
    if (run.IsObject()) {
        // An object has two positions, 0 before it and 1 after it, divided at its middle: at a
        // width of 200, a point 100 units in already counts as after.
        const bool after = point->x >= runLeft + run.m_size.cx / 2;
        caret->m_nOffset = after ? 1 : 0;
        caret->m_point.x = after ? runLeft + run.m_size.cx : runLeft;
        caret->m_nHeight = run.m_size.cy;
        return TRUE;
    }
    const CCharacterHit hit = HitCharacter(*dc, m_pFontTable->GetFont(run.GetFormat()), run.m_text, runLeft, point->x);
    caret->m_point.x = hit.x;
    caret->m_nOffset = hit.offset;
    // A position between two text runs belongs to the left one, so typing there continues its format.
    if (hit.offset == 0 && r > 0 && line[r - 1].IsText()) {
        caret->m_nRun = static_cast<int>(r) - 1;
        caret->m_nOffset = line[r - 1].GetLength();
    }
    return TRUE;
}

void SCB::CaretToPoint(CDC* dc, CARET* caret, int mode) const
{
    CLineBox box;
    switch (mode) {
    case CARET_TEXT_START:
        caret->m_nLine = caret->m_nRun = caret->m_nOffset = 0;
        GetLineMetrics(box, 0);
        caret->m_nHeight = box.cy;
        caret->m_point = { m_x + box.x, m_y + box.y };
        return;
    case CARET_CURRENT: {
        GetLineMetrics(box, caret->m_nLine);
        int x = m_x + box.x;
        if (caret->m_nLine >= 0 && caret->m_nLine < static_cast<int>(m_lines.size())) {
            const CRunLine& line = m_lines[static_cast<std::size_t>(caret->m_nLine)];
            // A run index outside the line is clamped and the offset is then ignored: in a line of
            // 3 runs, run 5 puts the caret after the third.
            const int runs = std::clamp(caret->m_nRun, 0, static_cast<int>(line.size()));
            for (int r = 0; r < runs; ++r)
                x = AddLengths(x, line[static_cast<std::size_t>(r)].m_size.cx);
            if (runs == caret->m_nRun && runs < static_cast<int>(line.size()) && caret->m_nOffset > 0) {
                const CStringBlock& run = line[static_cast<std::size_t>(runs)];
                if (run.IsObject()) {
                    x = AddLengths(x, run.m_size.cx);
                } else {
                    // The prefix is capped at the run's length, so a stale offset cannot measure
                    // beyond the text.
                    CFont* previous = dc->SelectObject(m_pFontTable->GetFont(run.GetFormat()));
                    x = AddLengths(
                        x, dc->GetTextExtent(run.m_text.data(), std::min(caret->m_nOffset, run.GetLength())).cx);
                    dc->SelectObject(previous);
                }
            }
        }
        caret->m_nHeight = box.cy;
        caret->m_point = { x, m_y + box.y };
        return;
    }
    case CARET_TEXT_END:
        GetLineMetrics(box, -1);
        caret->m_nLine = caret->m_nRun = caret->m_nOffset = 0;
        if (!m_lines.empty()) {
            caret->m_nLine = static_cast<int>(m_lines.size()) - 1;
            if (!m_lines.back().empty()) {
                caret->m_nRun = static_cast<int>(m_lines.back().size()) - 1;
                caret->m_nOffset = m_lines.back().back().GetLength();
            }
        }
        caret->m_nHeight = box.cy;
        caret->m_point = { m_x + box.x + box.cx, m_y + box.y };
        return;
    default:
        return;
    }
}

BOOL SCB::CaretLeft(CARET* caret) const
{
    if (caret->m_nOffset > 0) {
        --caret->m_nOffset;
        return TRUE;
    }
    if (caret->m_nRun > 0) {
        const CStringBlock* before = GetRun(caret->m_nLine, caret->m_nRun - 1);
        if (!before)
            return FALSE;
        // This step changes the position but not the place on the page; StepBackBeforeChange has
        // to tell it apart from a real move.
        --caret->m_nRun;
        caret->m_nOffset = before->GetLength();
        return TRUE;
    }
    if (caret->m_nLine > 0 && caret->m_nLine <= static_cast<int>(m_lines.size())) {
        const CRunLine& line = m_lines[static_cast<std::size_t>(caret->m_nLine - 1)];
        --caret->m_nLine;
        caret->m_nRun = std::max(0, static_cast<int>(line.size()) - 1);
        caret->m_nOffset = line.empty() ? 0 : line.back().GetLength();
        return TRUE;
    }
    return FALSE;
}

BOOL SCB::CaretRight(CARET* caret) const
{
    const CStringBlock* run = GetRun(caret->m_nLine, caret->m_nRun);
    if (!run)
        return FALSE;
    if (caret->m_nOffset < run->GetLength()) {
        ++caret->m_nOffset;
        return TRUE;
    }
    if (const CStringBlock* next = GetRun(caret->m_nLine, caret->m_nRun + 1)) {
        ++caret->m_nRun;
        // The end of one run and the start of the next are the same place, so stopping at offset 0
        // would not visibly move. From the end of "ab" before "cd" the caret lands after "c". An
        // empty run offers only offset 0.
        caret->m_nOffset = next->GetLength() > 0 ? 1 : 0;
        return TRUE;
    }
    if (caret->m_nLine + 1 < static_cast<int>(m_lines.size())) {
        ++caret->m_nLine;
        caret->m_nRun = caret->m_nOffset = 0;
        return TRUE;
    }
    return FALSE;
}

BOOL SCB::CaretHome(CARET* caret) const
{
    caret->m_nRun = caret->m_nOffset = 0;
    return TRUE;
}

BOOL SCB::CaretEnd(CARET* caret) const
{
    if (caret->m_nLine >= 0 && caret->m_nLine < static_cast<int>(m_lines.size())) {
        const CRunLine& line = m_lines[static_cast<std::size_t>(caret->m_nLine)];
        if (!line.empty()) {
            caret->m_nRun = static_cast<int>(line.size()) - 1;
            caret->m_nOffset = line.back().GetLength();
        }
    }
    return TRUE;
}

// Changes the run the caret belongs to, not its place on the page; it is the reverse of
// PointToCaret, which prefers the left run.
void SCB::SkipBlockEnd(CARET* caret) const
{
    const CStringBlock* run = GetRun(caret->m_nLine, caret->m_nRun);
    const CStringBlock* next = GetRun(caret->m_nLine, caret->m_nRun + 1);
    if (run && next && run->IsText() && next->IsText() && caret->m_nOffset == run->GetLength()) {
        ++caret->m_nRun;
        caret->m_nOffset = 0;
    }
}

CCaretStepBack SCB::StepBackBeforeChange(const CARET& caret) const
{
    CCaretStepBack back { caret };
    back.m_bMoved = CaretLeft(&back.m_caret) != FALSE;
    // From run 1, offset 0, CaretLeft reaches the end of run 0 and this is true. From the start of
    // a line m_nRun is 0, so crossing the line break counts as a real step and is undone later.
    back.m_bSamePlace = back.m_bMoved && caret.m_nOffset == 0 && caret.m_nRun > 0;
    return back;
}

CARET SCB::StepForwardAfterChange(const CCaretStepBack& back) const
{
    CARET caret = back.m_caret;
    if (back.m_bMoved && !back.m_bSamePlace)
        CaretRight(&caret);
    return caret;
}
