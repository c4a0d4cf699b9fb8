/*
 * Paints the diagram from the positions and sizes stored in its statements. Draw finds the
 * starting height, opens a pass and hands the root to DrawStatement; the label, page-reference and
 * operator routines take their proportions largely from the indent. y grows upwards throughout, so
 * subtracting moves down the page. An operator takes its colour, font, alignment and
 * word-or-symbol choice from the statement that carries it.
 */
#include "model/diagram.h"
#include "model/diagram_host.h"
#include "model/embedded_item.h"
#include "model/scb.h"
#include "platform/draw/dc.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr COLORREF SELECTED_COLOR = RGB(255, 0, 0);
constexpr COLORREF PLAIN_COLOR = RGB(0, 0, 0);

void Line(CDC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

void Outline(CDC& dc, int left, int top, int width, int height)
{
    // top is the larger y, so the height is subtracted; the last stroke returns to the start and
    // closes the frame.
    dc.MoveTo(left, top);
    dc.LineTo(left + width, top);
    dc.LineTo(left + width, top - height);
    dc.LineTo(left, top - height);
    dc.LineTo(left, top);
}

// Puts a context's saved state back when a paint ends, however it ends.
class CSavedDC {
public:
    // Null is accepted and does nothing, which is how Draw leaves a printer context alone.
    explicit CSavedDC(CDC* dc)
        : m_pDC(dc)
    {
        if (m_pDC)
            m_pDC->SaveDC();
    }
    ~CSavedDC()
    {
        // -1 restores the most recently saved state, so saves made during the paint must already
        // be undone by now.
        if (m_pDC)
            m_pDC->RestoreDC(-1);
    }
    CSavedDC(const CSavedDC&) = delete;
    CSavedDC& operator=(const CSavedDC&) = delete;

private:
    CDC* m_pDC;
};

} // namespace

void CDiagram::Draw(CDC* dc, const CRect& clip, IDiagramHost* host)
{
    // A view draws nothing before its editor exists.
    if (!dc || !m_pRoot || (host && !host->HasEditor()))
        return;
    // y0 is the root's centre line. With 40 above it and a margin of 10 it is -50, which puts the
    // top at -10, one margin below zero. A printed page starts from its own m_nPrintTop instead.
    const int y0 = m_bPrintPaged ? -m_nPrintTop : -m_pRoot->m_nAbove - GetMargin();
    // Must be set before the walk, because ShowsExpansion reads it to stop at page breaks.
    m_bPaged = m_bPrintPaged || m_bPageMode;
    // A printer context keeps what the page set up.
    CPassScope pass(*this);
    CSavedDC saved(dc->IsPrinting() ? nullptr : dc);
    m_rectClip = clip;
    DrawStatement(dc, y0, GetMargin(), m_pRoot, host);
}

void CDiagram::DrawLabel(CDC* dc, int x, int y, SCB* s, IDiagramHost* host)
{
    // The label stands between s and its previous sibling, so s must have one, and that sibling's
    // m_y must already be current.
    SCB* p = s->m_pPrev;
    // Centring uses the narrower of the two texts, but at least one indent.
    const int w = std::max(m_nIndent, std::min(p->m_sizeText.cx, s->m_sizeText.cx));
    const int pb = p->m_y - p->m_sizeText.cy / 2;
    const int st = y + s->m_sizeText.cy / 2;
    // Halfway between the upper text's bottom and the lower text's top: with the bottom at -120
    // and the top at -170, ly is -120 - 50 / 2 = -145.
    const int ly = pb - (pb - st) / 2;
    // Whatever lacks SCB_OR is drawn as AND, so the caller decides whether there is an operator at
    // all.
    if (p->m_flags & SCB_OR)
        DrawOr(dc, x + w / 2, ly, p, host);
    else
        DrawAnd(dc, x + w / 2, ly, p, host);
}

void CDiagram::DrawPageReference(CDC* dc, int xr, int y, SCB* s, IDiagramHost* host)
{
    const int indent = m_nIndent;
    DrawBracket(dc, y, xr, 3 * indent, 0, 0, s, host);
    // m_nRefFont is the label font that ScaleRefFont keeps at the zoom, not a font of the
    // statement's own text.
    CFont* old = dc->SelectObject(s->GetFont(m_nRefFont));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(PLAIN_COLOR);
    m_szPageRef = "Page # " + std::to_string(s->m_nPage);
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    // The first line's baseline lies on the statement's centre line, the second's one indent lower.
    dc->TextOut(xr + 2 * indent, y + tm.tmAscent, "Expanded");
    dc->TextOut(xr + 2 * indent, y - indent + tm.tmAscent, m_szPageRef);
    dc->SelectObject(old);
}

void CDiagram::DrawOr(CDC* dc, int x, int y, SCB* carrier, IDiagramHost* host)
{
    DrawOperator(dc, x, y, carrier, true, host);
}

void CDiagram::DrawAnd(CDC* dc, int x, int y, SCB* carrier, IDiagramHost* host)
{
    DrawOperator(dc, x, y, carrier, false, host);
}

void CDiagram::DrawOperator(CDC* dc, int lx, int ly, SCB* carrier, bool isOr, IDiagramHost* host)
{
    if (!dc)
        return;
    const SCB& t = *carrier;
    // Integer division: an indent of 60 gives 4, and one below 15 gives 0, which removes the
    // padding around the word.
    const int p = m_nIndent / 15;
    const COLORREF color = t.GetLastRunColor();
    dc->SetTextColor(color);
    CPen pen(PS_SOLID, m_nIndent / 15, color);
    CPen* oldPen = dc->SelectObject(&pen);
    CFont* font = carrier->GetFont(t.GetLastRunFormat());
    dc->SelectObject(font);
    dc->SetBkMode(TRANSPARENT);

    const char* word = isOr ? "OR" : "AND";
    // A metafile has no metrics of its own: labels are measured as the screen shows them.
    CDC& measure = m_bMetafile ? GetMeasuringDC(host) : *dc;
    // When both are the same context, the font is already selected.
    if (&measure != dc)
        measure.SelectObject(font);
    const CSize ext = measure.GetTextExtent(word);
    TEXTMETRIC tm;
    measure.GetTextMetrics(&tm);
    const int a = tm.tmAscent;
    ly += (ext.cy - a) / 2;

    if (isOr ? t.m_bOrWord : t.m_bAndWord) {
        const int ty = ly + ext.cy / 2;
        int tx = t.m_x + 2 * p;
        // Alignment 1 centres the word on lx without passing the left limit. With m_x 100, p 4, a
        // width of 60 and lx 120, centring gives 90, so 108 is used. Other values start at the
        // limit.
        if (t.m_nOpAlign == 1)
            tx = std::max(lx - ext.cx / 2, tx);
        dc->TextOut(tx, ty, word);
        // The frame reaches from 2p above the text's top to 2p below its baseline, as its height
        // counts the ascent and not the descent.
        Outline(*dc, tx - p, ty + 2 * p, ext.cx + 3 * p, a + 4 * p);
    } else {
        // Alignment 0 ignores the given lx and centres the symbol one indent right of the
        // carrier's left edge.
        if (t.m_nOpAlign == 0)
            lx = t.m_x + m_nIndent;
        // Half the word's height, so the symbol stands about as tall as the word it replaces.
        const int r = ext.cy / 2;
        if (isOr) {
            const CRect circle(lx - r, ly + r, lx + r, ly - r);
            // Equal start and end points make Arc draw the whole circle.
            dc->Arc(&circle, CPoint(lx - r, ly + r), CPoint(lx - r, ly + r));
            Line(*dc, lx - r, ly + 1, lx + r, ly + 1);
            Line(*dc, lx - 1, ly - r, lx - 1, ly + r);
        } else {
            Line(*dc, lx - r, ly, lx + r, ly);
            Line(*dc, lx, ly - r, lx, ly + r);
        }
    }
    // The pen is local and must leave the context before it is destroyed; the font stays selected.
    dc->SelectObject(oldPen);
}

void CDiagram::DrawItemFrame(CDC* dc, const CEmbeddedItem* item, BOOL selected)
{
    if (!dc || !item)
        return;
    CPen pen(PS_SOLID, 1, selected ? SELECTED_COLOR : PLAIN_COLOR);
    CPen* old = dc->SelectObject(&pen);
    const CSize pixel = DevicePixel(*dc);
    const CRect rect = item->GetRect();
    // With y upwards the rectangle's height can be negative, hence abs. One device pixel, in
    // logical units, is taken off the bottom.
    Outline(*dc, rect.left, rect.top, rect.Width(), std::abs(rect.Height()) - pixel.cy);
    dc->SelectObject(old);
}
