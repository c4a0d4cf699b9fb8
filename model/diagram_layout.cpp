/*
 * Measures a diagram from the leaves up, then places and draws it from the root down. CalcExtents
 * stores in each measured statement the halves of its height, and DrawStatement turns them into
 * positions, drawing only when it has a context. Layout runs both, the second without a context,
 * so that positions and brackets are known before anything is painted. Measuring has to come
 * first, and the spacing rules of both walks must agree, or siblings would overlap or leave their
 * parent's extent.
 */
#include "model/diagram.h"
#include "model/diagram_host.h"
#include "model/extent_cache.h"
#include "model/header.h"
#include "model/scb.h"
#include "platform/draw/dc.h"

#include <algorithm>

namespace {

constexpr std::uint32_t OPERATORS = SCB_OR | SCB_AND;

int TextHeight(const SCB* s)
{
    return s->m_sizeText.cy;
}

// The root of the pass has no parent and no previous sibling as far as layout and drawing go, even when it
// is a subdiagram's statement that has both in the full tree.
SCB* PreviousInPass(const SCB* s, const SCB* root)
{
    return s == root ? nullptr : s->m_pPrev;
}

} // namespace

// Scopes nest, as when Layout calls CalcExtents. Only the one that found the flag clear resets it
// and drops the label sizes, so an inner scope's end does not lose them halfway through a pass.
CDiagram::CPassScope::CPassScope(CDiagram& diagram)
    : m_diagram(diagram)
    , m_bOuter(!diagram.m_bInPass)
{
    m_diagram.m_bInPass = true;
}

CDiagram::CPassScope::~CPassScope()
{
    if (!m_bOuter)
        return;
    m_diagram.m_bInPass = false;
    m_diagram.m_labelSizes.clear();
}

void CDiagram::Layout(CDC* dc, IDiagramHost* host)
{
    CPassScope pass(*this);
    m_nPass = 0;
    CalcExtents(dc, m_pRoot, host);
    // Puts the top of the root's extent one margin below zero: with m_nAbove 100 and a margin of
    // 59, y0 is -159 and the top lies at -59.
    int y0 = -m_pRoot->m_nAbove - GetMargin();
    if (dc && m_bPrintPaged)
        y0 = -m_nPrintTop;
    // DrawStatement gets no context here, so m_bPaged tells it whether page breaks end an
    // expansion, as they did while measuring.
    m_bPaged = dc && (m_bPrintPaged || m_bPageMode);
    DrawStatement(nullptr, y0, GetMargin(), m_pRoot, host);
    // From now on IsCulled may skip statements outside the clip rectangle, because their positions
    // have been set.
    m_nPass = 1;
}

int CDiagram::CalcExtents(CDC* dc, SCB* s, IDiagramHost* host, CExtentCache* cache)
{
    CPassScope pass(*this);
    return CalcSubtreeExtents(dc, s, host, cache);
}

// Returns the room s takes up in its parent's stack: its own height plus what the previous
// sibling's label or expansion demands. The halves stored in s leave that extra out, so
// DrawStatement has to add it again between siblings.
int CDiagram::CalcSubtreeExtents(CDC* dc, SCB* s, IDiagramHost* host, CExtentCache* cache)
{
    m_bPaged = dc && (m_bPrintPaged || m_bPageMode);
    // A known statement kept its halves from the pass that measured it.
    if (cache) {
        if (const int known = cache->At(s).extent; known >= 0)
            return known;
    }
    const int th = TextHeight(s);
    int h = th;
    if (m_bPaged && (s->m_flags & SCB_PAGEBREAK)) {
        // The expansion gives way to a page marker, so the children are not measured; with an
        // indent of 44 at least 132 is reserved.
        h = std::max(th, 3 * m_nIndent);
    } else if ((s->m_flags & SCB_HIDDEN) && IsHidden(s)) {
        h = th;
    } else if (s->m_pChild) {
        // Children stack with a gap between them, and the taller of stack and text wins. Extents
        // of 100 and 80 with a gap of 30 make 210, so a text of height 50 gets halves of 105.
        int sum = 0;
        for (SCB* c = s->m_pChild; c; c = c->m_pNext) {
            sum = AddLengths(sum, CalcSubtreeExtents(dc, c, host, cache));
            if (c->m_pNext)
                sum = AddLengths(sum, m_nGap);
        }
        h = th >= sum ? th : sum;
    }
    s->m_nAbove = h / 2;
    s->m_nBelow = h / 2;

    SCB* p = PreviousInPass(s, m_pRoot);
    if (p) {
        if (p->m_flags & OPERATORS) {
            // The blank space between the two texts is used for the label first, and only the
            // shortage is added. With 40 free below p's text, 20 above that of s and a label of
            // 75, h grows by 15.
            const int free = (p->m_nBelow - TextHeight(p) / 2) + (s->m_nAbove - th / 2);
            const int label = p->GetOperatorHeight(dc, host);
            if (label > free)
                h = AddLengths(h, label - free);
            // Tells DrawStatement to repeat the label check when it steps from p to the next
            // statement.
            p->m_flags |= (p->m_flags & SCB_OR) ? SCB_ORLABEL : SCB_ANDLABEL;
        }
        if (ShowsExpansion(s) && ShowsExpansion(p))
            h = AddLengths(h, m_nIndent);
    }
    if (cache)
        cache->At(s).extent = h;
    return h;
}

// Within a pass each combination of font, word, form, measurer and pixel size is measured once.
// Outside a pass nothing is stored, since no scope would clear it.
CSize CDiagram::MeasureLabel(CDC& dc, CFont* font, bool isOr, BOOL asWord)
{
    if (!m_bInPass)
        return MeasureLabelOnce(dc, font, isOr, asWord);
    const CSize pixel = DevicePixel(dc);
    const CTextMeasurer* measurer = &dc.GetMeasurer();
    for (const CLabelSize& known : m_labelSizes) {
        if (known.font == font && known.isOr == isOr && known.asWord == asWord && known.measurer == measurer
            && known.pixel == pixel) {
            // Leaves the font selected, just as measuring would, so the context ends up the same
            // on both paths.
            dc.SelectObject(font);
            return known.size;
        }
    }
    const CSize size = MeasureLabelOnce(dc, font, isOr, asWord);
    m_labelSizes.push_back({ font, measurer, pixel, isOr, asWord, size });
    return size;
}

CSize CDiagram::MeasureLabelOnce(CDC& dc, CFont* font, bool isOr, BOOL asWord)
{
    const CSize pixel = DevicePixel(dc);
    dc.SelectObject(font);
    const CSize ext = dc.GetTextExtent(isOr ? "OR" : "AND");
    return { ext.cx + 2 * pixel.cx, ext.cy + (asWord ? 2 * pixel.cy : 0) };
}

BOOL CDiagram::IsExpansionSuppressed(const SCB* s, const IDiagramHost* host)
{
    if (!host || !s || s != host->GetInsertionCaret().m_pStatement)
        return FALSE;
    const int reserve = host->GetTypingReserve();
    // With a last character width of 20, a reserve of 60 still shows the expansion, while 45 hides
    // it.
    return reserve != 0 && reserve != 3 * host->GetLastCharWidth();
}

int CDiagram::TypingReserveFor(const SCB* s, const IDiagramHost* host) const
{
    const SCB* typed = host ? host->GetInsertionCaret().m_pStatement : nullptr;
    if (!typed)
        return 0;
    // Linked statements share one text extent, so the reserve of one moves the other's expansion too.
    const bool linkedToTyped
        = ((s->m_flags & SCB_LINKED) && s->m_pPrev == typed) || (s->m_pNext == typed && (typed->m_flags & SCB_LINKED));
    return s == typed || linkedToTyped ? host->GetTypingReserve() : 0;
}

// Takes y as the vertical centre of the text and x as its left edge. The position is stored before
// the culling test, so a culled statement has a current one although its descendants are not
// visited.
void CDiagram::DrawStatement(CDC* dc, int y, int x, SCB* s, IDiagramHost* host)
{
    const int indent = m_nIndent;
    const bool isRoot = s == m_pRoot;
    s->m_x = x;
    s->m_y = y;
    s->m_nWidth = s->m_sizeText.cx;
    // A culled statement keeps the bracket and the expansion positions of its last layout.
    if (dc && IsCulled(*dc, y, x, s))
        return;

    int xr = AddLengths(x, s->Draw(dc, x, y, indent, host, isRoot ? TRUE : FALSE));
    xr = AddLengths(xr, TypingReserveFor(s, host));

    SCB* prev = PreviousInPass(s, m_pRoot);
    if (dc && prev && (prev->m_flags & OPERATORS))
        DrawLabel(dc, x, y, s, host);

    if ((s->m_flags & SCB_HIDDEN) && IsHidden(s))
        return;
    if (m_bPaged && (s->m_flags & SCB_PAGEBREAK)) {
        // Positioning alone stores nothing of the marker, its bracket included.
        if (dc)
            DrawPageReference(dc, xr, y, s, host);
        return;
    }
    if (IsExpansionSuppressed(s, host) || !s->m_pChild)
        return;

    const int xc = AddLengths(xr, 2 * indent);
    SCB* first = s->m_pChild;
    SCB* c = first;
    // Lines up the top of the first child's extent with that of s: for y 0, m_nAbove 105 and a
    // child's half of 50, the child is centred at 55.
    int yc = AddLengths(y, s->m_nAbove - first->m_nAbove);
    for (;;) {
        DrawStatement(dc, yc, xc, c, host);
        // One step down passes the lower half of c, a label shortage, the upper half of the next
        // child, an indent if both show expansions, and the gap. Halves of 50 and 40 with a gap of
        // 30 alone move the centre by 120.
        yc = AddLengths(yc, -c->m_nBelow);
        SCB* n = c->m_pNext;
        if (!n)
            break;
        if (c->m_flags & (SCB_ORLABEL | SCB_ANDLABEL)) {
            const int gap = (c->m_nBelow - TextHeight(c) / 2) + (n->m_nAbove - TextHeight(n) / 2);
            const int label = c->GetOperatorHeight(dc, host);
            if (gap < label)
                yc = AddLengths(yc, gap - label);
        }
        const BOOL prevShows = ShowsExpansion(c);
        c = n;
        yc = AddLengths(yc, -c->m_nAbove);
        if (ShowsExpansion(c) && prevShows)
            yc = AddLengths(yc, -indent);
        yc = AddLengths(yc, -m_nGap);
    }
    SCB* last = c;

    const int th = TextHeight(s);
    const int h = s->m_nAbove + s->m_nBelow;
    const int firstTop = first->m_y + TextHeight(first) / 2;
    const int lastBottom = last->m_y - TextHeight(last) / 2;
    // The bracket ends level with the text's top if that is higher, otherwise half an indent above
    // the first child's text. With y 0, m_nAbove 105, a child's top at 70 and an indent of 44, the
    // inset is 13 and the bracket top lies at 92.
    const int topInset = y + th / 2 > firstTop ? s->m_nAbove - th / 2 : (y + s->m_nAbove) - firstTop - indent / 2;
    const int bottomInset
        = y - th / 2 < lastBottom ? s->m_nBelow - th / 2 - indent / 2 : lastBottom - (y - s->m_nBelow) - indent / 2;
    DrawBracket(dc, y, xr, h, topInset, bottomInset, s, host);
}

void CDiagram::DrawBracket(CDC* dc, int y, int x, int height, int topInset, int bottomInset, SCB* s, IDiagramHost* host)
{
    // The insets become absolute positions, stored even without a context because HitTestStatement
    // reads them.
    s->m_nBracketTop = y + height / 2 - topInset;
    s->m_nBracketBottom = y - height / 2 + bottomInset;
    s->m_ptBracket = CPoint(x, y);
    if (dc)
        s->DrawBracket(dc, m_nIndent, host);
}

BOOL CDiagram::IsCulled(CDC& dc, int y, int x, SCB* s)
{
    const int slack = 2 * m_nIndent;
    // The label between a statement and its previous sibling is drawn with the statement, above its text.
    const SCB* prev = PreviousInPass(s, m_pRoot);
    const bool labelAbove = prev && (prev->m_flags & OPERATORS);

    const CPoint origin = dc.GetWindowOrg();
    // When tiling, the window origin marks the page's top. A statement is skipped if it lies
    // wholly below or above the page, with two indents to spare.
    if (origin != CPoint(0, 0) && m_pHeader->m_nLayout == PRINT_LAYOUT_TILE) {
        if (!labelAbove && origin.y - m_sizePage.cy > y + s->m_nAbove + slack)
            return TRUE;
        if (y - s->m_nBelow - slack > origin.y)
            return TRUE;
    }
    if (m_bPrintPaged || m_bMetafile)
        m_nPass = 0;
    if (m_nPass != 1)
        return FALSE;
    const CRect& clip = m_rectClip;
    // Only the right edge is tested, since a statement left of the clip can have children that
    // reach into it.
    if (clip.right + slack < x)
        return TRUE;
    if (y + s->m_nAbove + slack < clip.bottom && !HasOperator(s) && !labelAbove)
        return TRUE;
    return y - s->m_nBelow - slack > clip.top ? TRUE : FALSE;
}
