/*
 * Paints a statement's text, embedded objects and complement bar, the handle to the left of the
 * text, and the bracket of its expansion. PaintBody goes down the lines and right along the runs
 * at the coordinates it is given, and asks DrawHandle for the handle alone. DrawHandle and
 * DrawBracket place themselves by the geometry stored in the statement instead. Pens are
 * deselected before they go out of scope, because GDI requires a pen to be out of every device
 * context when it is deleted.
 */
#include "model/color_table.h"
#include "model/diagram.h"
#include "model/diagram_host.h"
#include "model/diagram_units.h"
#include "model/scb.h"
#include "platform/draw/dc.h"

namespace {

constexpr COLORREF SELECTED_COLOR = RGB(255, 0, 0);
constexpr COLORREF PLAIN_COLOR = RGB(0, 0, 0);

// Selection shows in red, except while the view is in its update handler.
COLORREF MarkColor(const SCB& s, const IDiagramHost* host)
{
    return s.m_bSelected && !(host && host->IsInUpdate()) ? SELECTED_COLOR : PLAIN_COLOR;
}

void Line(CDC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

} // namespace

void SCB::PaintBody(CDC& dc, int x, int y, int indent, IDiagramHost* host)
{
    int top = y + m_sizeText.cy / 2;
    if (m_flags & (SCB_COMPLEMENT | SCB_LINKED)) {
        // The bar lies just inside the text box: with an indent of 120 it is 15 units below the
        // top edge and 8 thick.
        const int yb = top - indent / 8;
        CPen pen(PS_SOLID, indent / 15, GetFirstRunColor());
        CPen* old = dc.SelectObject(&pen);
        Line(dc, x, yb, x + m_sizeText.cx, yb);
        dc.SelectObject(old);
    }
    DrawHandle(&dc, host, indent, FALSE);

    const CEmbeddedItem* selected = host ? host->GetSelectedItem() : nullptr;
    for (CRunLine& line : m_lines) {
        const CLineBox shape = ShapeOfLine(line);
        // With top 500 and a line ascent of 40 the baseline is 460. A run with ascent 25 then
        // starts at 485, so runs of different sizes stand on one baseline.
        const int base = top - shape.ascent;
        int xo = AlignOffset(shape.cx);
        for (CStringBlock& run : line) {
            // Each run's cell hangs from the line's common baseline by the run's own ascent.
            const int cellTop = base + run.m_nAscent;
            if (run.IsText() && !run.m_text.empty()) {
                dc.SelectObject(GetFont(run.GetFormat()));
                dc.SetBkMode(TRANSPARENT);
                dc.SetTextColor(g_colorTable[ColorIndexOf(GetColorIndex(run.GetFormat()))]);
                dc.TextOut(x + xo, cellTop, run.m_text);
            } else if (run.IsObject() && run.m_pHolder && run.m_pHolder->m_pItem) {
                CEmbeddedItem* item = run.m_pHolder->m_pItem.get();
                // Objects always get the same box, whatever extent their run was stored with.
                const CRect rect(x + xo, cellTop, x + xo + 200, cellTop - 130);
                // Painting also updates the item's own rectangle, so it matches the place where
                // the item was last drawn.
                item->SetRect(rect);
                item->DrawItem(&dc, rect);
                CDiagram::DrawItemFrame(&dc, item, item == selected ? TRUE : FALSE);
            }
            xo = AddLengths(xo, run.m_size.cx);
        }
        top = AddLengths(top, -shape.cy);
    }
}

void SCB::DrawHandle(CDC* dc, IDiagramHost* host, int indent, BOOL withBracket)
{
    if (!dc)
        return;
    // With an indent of 120 the handle is 40 units wide and spans 60 to 20 units left of m_x.
    const int hx = m_x - indent + indent / 2;
    const int ht = m_y + m_sizeText.cy / 2;
    const int q = indent / 3;
    const COLORREF color = MarkColor(*this, host);
    // A filled square stands for a statement without the hidden flag, an outline for one with it.
    if (!(m_flags & SCB_HIDDEN)) {
        CBrush brush(color);
        const CRect square(hx, ht, hx + q, ht - q);
        dc->FillRect(&square, &brush);
    } else {
        CPen pen(PS_SOLID, 1, color);
        CPen* old = dc->SelectObject(&pen);
        dc->MoveTo(hx, ht);
        dc->LineTo(hx + q, ht);
        dc->LineTo(hx + q, ht - q);
        dc->LineTo(hx, ht - q);
        dc->LineTo(hx, ht);
        dc->SelectObject(old);
    }
    if (m_flags & SCB_PAGEBREAK) {
        CPen pen(PS_SOLID, indent / 10, color);
        CPen* old = dc->SelectObject(&pen);
        // The page break mark follows the handle's left edge and sticks out by half the handle's
        // size at both ends: 20 units each for q = 40.
        Line(*dc, hx, ht + q / 2, hx, ht - 3 * q / 2);
        dc->SelectObject(old);
    }
    if (!withBracket)
        return;
    // Only the display switch counts here, not the revealed statement.
    const CDiagram* diagram = host ? host->GetDiagram() : nullptr;
    if (diagram && m_pChild && !((m_flags & SCB_HIDDEN) && !diagram->m_bShowHidden)
        && !CDiagram::IsExpansionSuppressed(this, host))
        DrawBracket(dc, indent, host);
}

void SCB::DrawBracket(CDC* dc, int indent, IDiagramHost* host)
{
    if (!dc)
        return;
    // Values 1 and 3 are bold, 2 and 3 are round; any other value gives a thin square bracket.
    const bool round = m_nBracket == 2 || m_nBracket == 3;
    const bool bold = m_nBracket == 1 || m_nBracket == 3;
    CPen pen(PS_SOLID, (indent / 10) * (bold ? 2 : 1), MarkColor(*this, host));
    CPen* old = dc->SelectObject(&pen);
    const int top = m_nBracketTop;
    const int bottom = m_nBracketBottom;
    int u = 3 * indent / 8;
    if (!round) {
        // With an indent of 120, u is 45 and the spine stands 22 + 90 = 112 units right of
        // m_ptBracket.x.
        const int sx = m_ptBracket.x + u / 2 + 2 * u;
        Line(*dc, sx, top, sx, bottom);
        Line(*dc, sx, top, sx + indent / 2, top);
        Line(*dc, sx, bottom, sx + indent / 2, bottom);
        Line(*dc, sx, m_ptBracket.y, sx - indent / 2, m_ptBracket.y);
    } else {
        CPoint point = m_ptBracket;
        const int d = top - bottom;
        point.x += u;
        // A short bracket points from its middle, with hooks of half the size.
        if (12 * u >= d) {
            // The arcs need 2u for each hook and 2u on either side of the point, 8u in all. With u
            // = 45 that is 360 units, and the switch comes at a height of 540; halving u to 22
            // lowers the need to 176.
            point.y = top - d / 2;
            u = u / 2;
        }
        const int u2 = 2 * u;
        const int u4 = 4 * u;
        // Small overlap between the arcs and the straight pieces, so that rounding leaves no gap
        // where they meet.
        const int e = u4 / 20;
        const int cx = point.x + u4 / 2;
        const int right = cx + u4;
        const CRect topHook(cx, top, right, top - u4);
        dc->Arc(&topHook, CPoint(cx + u2, top), CPoint(cx, top - u2 - e));
        const CRect upperPoint(cx - u4, point.y + u4, cx, point.y);
        dc->Arc(&upperPoint, CPoint(cx - u2, point.y), CPoint(cx, point.y + u2 + e));
        const CRect lowerPoint(cx - u4, point.y, cx, point.y - u4);
        dc->Arc(&lowerPoint, CPoint(cx, point.y - u2), CPoint(cx - u2, point.y));
        const CRect bottomHook(cx, bottom + u4, right, bottom);
        dc->Arc(&bottomHook, CPoint(cx, bottom + u2), CPoint(cx + u2 / 2, bottom));
        Line(*dc, cx, top - u2 + e, cx, point.y + u2);
        Line(*dc, cx, point.y - u2 + e, cx, bottom + u2);
    }
    dc->SelectObject(old);
}
