#include "model/diagram.h"

#include "model/diagram_host.h"
#include "model/extent_cache.h"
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
    size.cy = m_pRoot->m_nAbove + m_pRoot->m_nBelow + 2 * margin;
    return size;
}

SCB* CDiagram::Relink(SCB* s, SCB* parent, SCB* previous)
{
    for (;;) {
        s->m_pParent = parent;
        s->m_pPrev = previous;
        if (s->m_pChild)
            Relink(s->m_pChild, s, nullptr);
        if (!s->m_pNext)
            return s;
        previous = s;
        s = s->m_pNext;
    }
}

int CDiagram::GetSubtreeWidth(SCB* s, int extra, CExtentCache* cache)
{
    auto expands = [this](SCB* t) { return t->m_pChild && !((t->m_flags & SCB_HIDDEN) && IsHidden(t)); };
    if (!expands(s))
        return AddLengths(s->m_sizeText.cx, extra);
    // Depth first on a stack of its own, so that no depth of nesting runs out of the call stack.
    struct Frame {
        SCB* statement;
        SCB* next; // the child to measure next
        int widest;
    };
    std::vector<Frame> frames { { s, s->m_pChild, 0 } };
    for (;;) {
        Frame& at = frames.back();
        if (SCB* c = at.next) {
            at.next = c->m_pNext;
            if (cache) {
                if (auto known = cache->m_widths.find(c); known != cache->m_widths.end()) {
                    at.widest = std::max(at.widest, known->second);
                    continue;
                }
            }
            if (expands(c)) {
                frames.push_back({ c, c->m_pChild, 0 });
                continue;
            }
            const int leaf = AddLengths(c->m_sizeText.cx, 0);
            if (cache)
                cache->m_widths[c] = leaf;
            at.widest = std::max(at.widest, leaf);
            continue;
        }
        const bool outermost = frames.size() == 1;
        const int width
            = AddLengths(AddLengths(at.statement->m_sizeText.cx, outermost ? extra : 0), 2LL * m_nIndent + at.widest);
        if (outermost)
            return width;
        if (cache)
            cache->m_widths[at.statement] = width;
        frames.pop_back();
        frames.back().widest = std::max(frames.back().widest, width);
    }
}

BOOL CDiagram::IsHidden(SCB* s)
{
    if (m_bShowHidden) {
        m_pRevealed = nullptr;
        return FALSE;
    }
    for (const SCB* a = m_pRevealed; a; a = a->m_pParent) {
        if (a == s)
            return FALSE;
    }
    return TRUE;
}

BOOL CDiagram::EntersForFootnotes(SCB* s, BOOL all)
{
    if ((s->m_flags & SCB_HIDDEN) && IsHidden(s))
        return FALSE;
    return all || s == m_pRoot || !(s->m_flags & SCB_PAGEBREAK);
}

void CDiagram::CollectFootnotes(SCB* s, std::vector<SCB*>& found, BOOL all)
{
    if (s->m_footnote)
        found.push_back(s);
    if (!EntersForFootnotes(s, all))
        return;
    for (SCB* c = s->m_pChild; c; c = c->m_pNext)
        CollectFootnotes(c, found, all);
}

int CDiagram::CountFootnotes(SCB* s, CExtentCache* cache)
{
    if (cache) {
        if (const int known = cache->At(s).footnotes; known >= 0)
            return known;
    }
    int count = s->m_footnote ? 1 : 0;
    if (EntersForFootnotes(s, FALSE)) {
        for (SCB* c = s->m_pChild; c; c = c->m_pNext)
            count += CountFootnotes(c, cache);
    }
    if (cache)
        cache->At(s).footnotes = count;
    return count;
}

int CDiagram::GetTextHeight(const SCB* s)
{
    return s->m_sizeText.cy;
}

BOOL CDiagram::HasOperator(const SCB* s)
{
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
    return (m_bPaged && (s->m_flags & SCB_PAGEBREAK)) ? FALSE : TRUE;
}

void CDiagram::SetScale(int scale)
{
    m_nScale = scale;
    m_nIndent = IndentForScale(scale);
    m_nGap = GapForScale(scale);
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
    , m_bShowHidden(diagram.m_bShowHidden)
    , m_pRevealed(diagram.m_pRevealed)
    , m_bMetafile(diagram.m_bMetafile)
    , m_nPass(diagram.m_nPass)
    , m_nPrintTop(diagram.m_nPrintTop)
{
}

CDiagramStateGuard::~CDiagramStateGuard()
{
    RestoreFlags();
    m_diagram.m_pRoot = m_pRoot;
    m_diagram.m_bPrintPaged = m_bPrintPaged;
    m_diagram.m_bPageMode = m_bPageMode;
    m_diagram.m_bShowHidden = m_bShowHidden;
    m_diagram.m_pRevealed = m_pRevealed;
    m_diagram.m_bMetafile = m_bMetafile;
    m_diagram.m_nPass = m_nPass;
    m_diagram.m_nPrintTop = m_nPrintTop;
}

void CDiagramStateGuard::ClearFlags(SCB* s, std::uint32_t flags)
{
    // Recorded before the change, so that a failed record leaves the flags alone.
    m_cleared.push_back({ s, flags, s->m_flags & flags });
    s->m_flags &= ~flags;
}

void CDiagramStateGuard::RestoreFlags()
{
    while (!m_cleared.empty()) {
        const CClearedFlags& c = m_cleared.back();
        c.statement->m_flags = (c.statement->m_flags & ~c.mask) | c.before;
        m_cleared.pop_back();
    }
}
