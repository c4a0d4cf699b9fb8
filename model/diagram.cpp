/*
 * Frees, links and measures the statement tree, keeps the lengths and label font that follow the
 * zoom, and saves and restores the state of a pass. Freeing is one loop, while relinking,
 * measuring and collecting footnotes recurse into expansions and loop over siblings. The walks
 * that respect collapsed expansions test SCB_HIDDEN first and then ask IsHidden, so they agree on
 * what is shown.
 */
#include "model/diagram.h"

#include "model/diagram_host.h"
#include "model/font_table.h"
#include "model/header.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "platform/draw/dc.h"

#include <algorithm>

CSize DevicePixel(const CDC& dc)
{
    CSize pixel(1, 1);
    dc.DPtoLP(&pixel);
    return pixel;
}

namespace {

class CScreenMeasuringDC : public CDC {
public:
    CScreenMeasuringDC()
    {
        SetMapMode(MM_ANISOTROPIC);
        SetWindowExt(300, 300);
        SetViewportExt(96, -96);
    }
};

} // namespace

CDC& ScreenMeasuringDC()
{
    // One context is shared by all callers, so a font selected into it stays selected for the next
    // one.
    static CScreenMeasuringDC dc;
    return dc;
}

CDiagram::CDiagram(CTezomaDoc* doc)
    : m_pHeader(std::make_unique<CHeader>())
    , m_pDoc(doc)
{
}

CDiagram::~CDiagram()
{
    DeleteChain(m_pRoot);
    // The font table must still exist here, since the label font's reference goes back to it.
    if (m_pRefFontTable)
        m_pRefFontTable->Release(m_nRefFont);
}

void CDiagram::CreateRoot()
{
    ReplaceRoot(FALSE);
}

SCB* CDiagram::ReplaceRoot(BOOL bare)
{
    DeleteChain(m_pRoot);
    // Never left pointing at the freed tree, should the new statement fail to come.
    m_pRoot = nullptr;
    m_pRoot = new SCB(bare);
    return m_pRoot;
}

void CDiagram::DeleteSubtree(SCB* statement)
{
    if (!statement)
        return;
    SCB* children = statement->m_pChild;
    // Detached first, so the children are freed by DeleteChain's loop. Links held by the parent
    // and siblings are not updated in this function.
    statement->m_pChild = nullptr;
    delete statement;
    DeleteChain(children);
}

void CDiagram::DeleteChain(SCB* first)
{
    // Each statement's expansion is spliced in front of its later siblings before it goes, so the walk is
    // one loop whatever the depth or width of the tree.
    SCB* s = first;
    while (s) {
        if (SCB* child = s->m_pChild) {
            SCB* last = child;
            while (last->m_pNext)
                last = last->m_pNext;
            // For A with children a1 and a2 and a later sibling B, the chain becomes A, a1, a2, B.
            // Parent and previous links go stale meanwhile, but the loop does not read them.
            last->m_pNext = s->m_pNext;
            s->m_pNext = child;
            s->m_pChild = nullptr;
        }
        SCB* next = s->m_pNext;
        delete s;
        s = next;
    }
}

void CDiagram::ClearPageBreaks()
{
    WalkStatements(m_pRoot, false, [](SCB& s, int) { s.m_flags &= ~SCB_PAGEBREAK; });
}

CSize& CDiagram::GetDiagramSize(CSize& size)
{
    const int margin = GetMargin();
    size.cx = GetSubtreeWidth(m_pRoot, 2) + 2 * margin;
    // Reads the root's stored extents as they stand, so they must be current, and the root must
    // not be null.
    size.cy = m_pRoot->m_nAbove + m_pRoot->m_nBelow + 2 * margin;
    return size;
}

SCB* CDiagram::Relink(SCB* s, SCB* parent, SCB* previous)
{
    for (;;) {
        s->m_pParent = parent;
        s->m_pPrev = previous;
        // The result is dropped here: the caller wants the end of its own sibling chain, not of an
        // expansion.
        if (s->m_pChild)
            Relink(s->m_pChild, s, nullptr);
        if (!s->m_pNext)
            return s;
        previous = s;
        s = s->m_pNext;
    }
}

int CDiagram::GetSubtreeWidth(SCB* s, int extra)
{
    // The extra applies to this statement's text alone; children are measured with 0. With text
    // 100, extra 2, indent 30 and a widest child of 50, the width is 102 + 60 + 50 = 212.
    const int width = AddLengths(s->m_sizeText.cx, extra);
    if (!s->m_pChild || ((s->m_flags & SCB_HIDDEN) && IsHidden(s)))
        return width;
    int widest = 0;
    for (SCB* c = s->m_pChild; c; c = c->m_pNext)
        widest = std::max(widest, GetSubtreeWidth(c, 0));
    return AddLengths(width, 2LL * m_nIndent + widest);
}

BOOL CDiagram::IsHidden(SCB* s)
{
    if (m_bShowHidden) {
        m_pRevealed = nullptr;
        return FALSE;
    }
    // Climbs from the revealed statement to the top, so that statement and all its ancestors count
    // as open and the path down to it stays visible.
    for (const SCB* a = m_pRevealed; a; a = a->m_pParent) {
        if (a == s)
            return FALSE;
    }
    return TRUE;
}

void CDiagram::CollectFootnotes(SCB* s, std::vector<SCB*>& found, BOOL all)
{
    if (s->m_footnote)
        found.push_back(s);
    // Tested after the statement's own footnote is taken: collapsing hides the footnotes below a
    // statement, not the one it carries.
    if ((s->m_flags & SCB_HIDDEN) && IsHidden(s))
        return;
    // The root is exempt, so a walk that starts at a page-break statement still enters its
    // expansion.
    if (!all && s != m_pRoot && (s->m_flags & SCB_PAGEBREAK))
        return;
    for (SCB* c = s->m_pChild; c; c = c->m_pNext)
        CollectFootnotes(c, found, all);
}

int CDiagram::GetTextHeight(const SCB* s)
{
    return s->m_sizeText.cy;
}

BOOL CDiagram::HasOperator(const SCB* s)
{
    // A bit of SCB_KIND rules out an operator even when SCB_OR or SCB_AND is set.
    if (!s || (s->m_flags & SCB_KIND))
        return FALSE;
    return (s->m_flags & (SCB_OR | SCB_AND)) ? TRUE : FALSE;
}

BOOL CDiagram::ShowsExpansion(SCB* s)
{
    if (!s->m_pChild)
        return FALSE;
    if ((s->m_flags & SCB_HIDDEN) && IsHidden(s))
        return FALSE;
    // Page breaks cut the expansion off only in a paged pass; Draw sets m_bPaged before its walk.
    return (m_bPaged && (s->m_flags & SCB_PAGEBREAK)) ? FALSE : TRUE;
}

void CDiagram::SetScale(int scale)
{
    m_nScale = scale;
    // Indent and gap are derived from the scale and must change with it, so set the scale through
    // here rather than by assigning m_nScale.
    m_nIndent = IndentForScale(scale);
    m_nGap = GapForScale(scale);
}

void CDiagram::ScaleRefFont(CFontTable& table, int zoom)
{
    const int scaled = table.GetScaledFont(m_nRefFont, zoom);
    // Font 0 is never released, so, as for runs, nothing holds a reference to it.
    if (scaled != 0)
        table.AddRef(scaled);
    if (m_pRefFontTable)
        m_pRefFontTable->Release(m_nRefFont);
    m_nRefFont = scaled;
    m_pRefFontTable = scaled != 0 ? &table : nullptr;
}

CDC& CDiagram::GetMeasuringDC(IDiagramHost* host)
{
    return host ? host->GetMeasuringDC() : ScreenMeasuringDC();
}

CDiagramStateGuard::CDiagramStateGuard(CDiagram& diagram)
    : m_diagram(diagram)
    , m_pRoot(diagram.m_pRoot)
    , m_bPrintPaged(diagram.m_bPrintPaged)
    , m_bPageMode(diagram.m_bPageMode)
    , m_bMetafile(diagram.m_bMetafile)
    , m_nPass(diagram.m_nPass)
    , m_nPrintTop(diagram.m_nPrintTop)
{
}

CDiagramStateGuard::~CDiagramStateGuard()
{
    // The saved root is a plain pointer: its tree must not be freed while the guard lives, and a
    // temporary root put in its place is not freed here.
    m_diagram.m_pRoot = m_pRoot;
    m_diagram.m_bPrintPaged = m_bPrintPaged;
    m_diagram.m_bPageMode = m_bPageMode;
    m_diagram.m_bMetafile = m_bMetafile;
    m_diagram.m_nPass = m_nPass;
    m_diagram.m_nPrintTop = m_nPrintTop;
}
