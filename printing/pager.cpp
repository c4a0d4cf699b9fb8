#include "printing/pager.h"

#include "model/diagram.h"
#include "model/diagram_host.h"
#include "model/diagram_units.h"
#include "model/extent_cache.h"
#include "model/font_table.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "platform/core/scope_guard.h"
#include "platform/draw/dc.h"

#include <algorithm>

namespace {

// The widest page reference a statement with an expansion may have to make room for.
constexpr const char* kWidestReference = "Page 9999";

bool IsFlagged(const SCB* s)
{
    return (s->m_flags & SCB_PAGEBREAK) != 0;
}

// A statement the height pass may still make a page break: it has an expansion, shown or hidden.
bool IsExpandable(const SCB* s)
{
    return s->m_pChild && !IsFlagged(s);
}

SCB* LastExpandableChild(SCB* s)
{
    SCB* last = nullptr;
    for (SCB* c = s->m_pChild; c; c = c->m_pNext)
        if (IsExpandable(c))
            last = c;
    return last;
}

// The statement after at in document order within sub's subtree, or null.
SCB* NextBelow(SCB* at, const SCB* sub)
{
    if (at->m_pChild)
        return at->m_pChild;
    for (; at != sub; at = at->m_pParent)
        if (at->m_pNext)
            return at->m_pNext;
    return nullptr;
}

} // namespace

CPager::CPager(
    IDiagramHost* view, CDC* dc, int width, int height, BOOL printHidden, BOOL multiplePerPage, bool cacheMeasures)
    : m_sizePage(width, height)
    , m_bPrintHidden(printHidden)
    , m_pView(view)
    , m_pDiagram(view->GetDiagram())
    , m_bCacheMeasures(cacheMeasures)
{
    CDiagram& d = *m_pDiagram;
    SCB* root = d.m_pRoot;
    {
        CFont* old = dc->SelectObject(GetAppFontTable()->GetFont(d.m_nRefFont));
        CScopeGuard back([dc, old] { dc->SelectObject(old); });
        TEXTMETRIC tm;
        dc->GetTextMetrics(&tm);
        m_nLineHeight = tm.tmHeight;
    }
    {
        CFont* old = dc->SelectObject(root->GetFont(0));
        CScopeGuard back([dc, old] { dc->SelectObject(old); });
        m_nRefWidth = AddLengths(2LL * d.m_nIndent, dc->GetTextExtent(kWidestReference).cx);
    }

    m_stack.Push(root);
    AppendRoot(root);
    while (SCB* s = m_stack.Pop())
        CollectBreaks(s);
    PlaceRoots(dc, multiplePerPage);
}

CPager::~CPager() = default;

CPage* CPager::GetPage(int n) const
{
    if (n < 1 || n > GetPageCount())
        return nullptr;
    return m_pages[static_cast<std::size_t>(n - 1)].get();
}

CSize CPager::GetPageExtent(CDC* dc, int n)
{
    CPage* page = GetPage(n);
    return page ? page->GetExtent(dc, this) : CSize();
}

int CPager::GetReferencePage(const SCB* s)
{
    for (const SCB* a = s->m_pParent; a; a = a->m_pParent)
        if (IsFlagged(a))
            return a->m_nPage;
    return 1;
}

int CPager::GetSubdiagramHeight(CDC* dc, SCB* s, CExtentCache* cache)
{
    return m_pDiagram->CalcExtents(dc, s, m_pView, cache);
}

int CPager::GetFootnoteCount(SCB* s, CExtentCache* cache)
{
    return m_pDiagram->CountFootnotes(s, cache);
}

CPager::CNeed CPager::MeasureNeed(CDC* dc, SCB* s, CExtentCache* cache)
{
    // The remembered measures of s and above it hold its flag, which the measurement takes away for a while.
    const bool flagged = IsFlagged(s);
    CNeed need;
    {
        CDiagramStateGuard guard(*m_pDiagram);
        guard.ClearFlags(s, SCB_PAGEBREAK);
        if (cache && flagged)
            cache->Invalidate(s);
        need.height = GetSubdiagramHeight(dc, s, cache);
        need.footnotes = GetFootnoteCount(s, cache);
    }
    if (cache && flagged)
        cache->Invalidate(s);
    return need;
}

int CPager::Need(CDC* dc, SCB* s, CExtentCache* cache)
{
    const CNeed need = MeasureNeed(dc, s, cache);
    return AddLengths(need.height, static_cast<long long>(m_nLineHeight) * need.footnotes);
}

void CPager::AppendRoot(SCB* s)
{
    m_roots.push_back(s);
    m_rootPositions[s] = m_roots.size() - 1;
}

void CPager::ForgetRoot(const SCB* s)
{
    auto it = m_rootPositions.find(s);
    if (it == m_rootPositions.end())
        return;
    m_roots[it->second] = nullptr;
    m_rootPositions.erase(it);
}

void CPager::SetBreak(SCB* s)
{
    s->m_flags |= SCB_PAGEBREAK;
    if (m_pCache)
        m_pCache->Invalidate(s);
    m_stack.Push(s);
    AppendRoot(s);
}

void CPager::CollectBreaks(SCB* s)
{
    // A hidden expansion that is not printed hides its page breaks too.
    auto skipped = [this](const SCB& c) { return (c.m_flags & SCB_HIDDEN) && !m_bPrintHidden; };
    WalkStatements(
        s->m_pChild, true,
        [&](SCB& c, int) {
            if (!skipped(c) && IsFlagged(&c)) {
                m_stack.Push(&c);
                AppendRoot(&c);
            }
        },
        [&](SCB& c, int) { return !skipped(c) && !IsFlagged(&c); });
}

int CPager::FirstUnplaced() const
{
    for (std::size_t j = 1; j < m_roots.size(); ++j)
        if (m_roots[j])
            return static_cast<int>(j);
    return 0;
}

CPager::CNeed CPager::RootNeed(CDC* dc, int position)
{
    std::optional<CNeed>& known = m_rootNeeds[static_cast<std::size_t>(position)];
    if (known)
        return *known;
    const CNeed need = MeasureNeed(dc, m_roots[static_cast<std::size_t>(position)], m_pCache);
    if (m_bCacheMeasures)
        known = need;
    return need;
}

BOOL CPager::CanJoinPage(const SCB* p, int page) const
{
    if (!p->m_pParent)
        return TRUE;
    for (const SCB* a = p->m_pParent; a; a = a->m_pParent)
        if (IsFlagged(a))
            return a->m_nPage != 0 && a->m_nPage <= page;
    return FALSE;
}

void CPager::PlaceRoots(CDC* dc, BOOL multiplePerPage)
{
    // A number left from an earlier print or from the file would let a subdiagram join a page before the page
    // that refers to it; every collected root is placed below and numbered again.
    for (std::size_t j = 2; j < m_roots.size(); ++j)
        m_roots[j]->m_nPage = 0;
    // While placing, a root's need depends only on its own subtree, whose flags placement leaves alone: the
    // roots below it are flagged already, and the diagram's root, which it flags, lies below none. Roots that
    // lie below others share the measures of their subtrees.
    m_rootNeeds.assign(m_roots.size(), std::nullopt);
    CExtentCache remembered;
    m_pCache = m_bCacheMeasures ? &remembered : nullptr;
    CScopeGuard forget([this] { m_pCache = nullptr; });
    const long long margin = m_pDiagram->GetMargin();
    const long long lh = m_nLineHeight;
    while (!AllPlaced()) {
        m_pages.push_back(std::make_unique<CPage>());
        CPage& page = *m_pages.back();
        const int n = GetPageCount();
        const int j = FirstUnplaced();
        SCB* r = m_roots[static_cast<std::size_t>(j)];
        const CNeed first = RootNeed(dc, j);
        page.AddRoot(r);
        r->m_nPage = n;
        m_roots[static_cast<std::size_t>(j)] = nullptr;
        long long remaining = m_sizePage.cy - first.height - 3 * margin - lh * first.footnotes;
        if (m_pCache && !IsFlagged(r))
            m_pCache->Invalidate(r);
        r->m_flags |= SCB_PAGEBREAK;
        if (!multiplePerPage)
            continue;
        // First fit in collection order: a root that does not fit is passed over for later, smaller ones.
        for (std::size_t k = static_cast<std::size_t>(FirstUnplaced()); k > 0 && k < m_roots.size(); ++k) {
            SCB* p = m_roots[k];
            if (!p)
                continue;
            const CNeed need = RootNeed(dc, static_cast<int>(k));
            const long long cost = need.height + 4 * margin + lh * need.footnotes;
            if (CanJoinPage(p, n) && remaining >= cost) {
                page.AddRoot(p);
                p->m_nPage = n;
                m_roots[k] = nullptr;
                remaining -= cost;
            }
        }
    }
}

void CPager::AutoPaginate(CDC* dc)
{
    CDiagram& d = *m_pDiagram;
    CDiagramStateGuard guard(d);
    d.m_bShowHidden = m_bPrintHidden;
    d.m_bPageMode = TRUE;
    // One cache serves every subdiagram: the measures of a subtree whose flags stayed are the same whichever
    // subdiagram holds it, as the diagram's root stays.
    CExtentCache remembered;
    m_pCache = m_bCacheMeasures ? &remembered : nullptr;
    CScopeGuard forget([this] { m_pCache = nullptr; });
    SCB* root = d.m_pRoot;
    ClearBreaks(root);
    m_roots.assign(1, nullptr);
    m_rootPositions.clear();
    m_stack.Push(root);
    AppendRoot(root);
    root->m_flags |= SCB_PAGEBREAK;
    // Breaks set below are pushed, and so processed later, the latest first.
    while (SCB* s = m_stack.Pop()) {
        BreakByWidth(s, 2 * d.m_nIndent);
        BreakByHeight(dc, s);
    }
}

void CPager::BreakByWidth(SCB* st, int x)
{
    const int indent = m_pDiagram->m_nIndent;
    struct Pending {
        SCB* s;
        int x; // the left edge of its text
    };
    // Each statement, then its expansion, then its later siblings, as a recursion over the children would go.
    std::vector<Pending> pending { { st, x } };
    while (!pending.empty()) {
        const Pending at = pending.back();
        pending.pop_back();
        SCB* s = at.s;
        if (!s->m_pChild || ((s->m_flags & SCB_HIDDEN) && !m_bPrintHidden))
            continue;
        const int xc = AddLengths(at.x, 2LL * indent + s->m_sizeText.cx);
        if (!IsFlagged(s)) {
            bool broken = false;
            for (SCB* c = s->m_pChild; c && !broken; c = c->m_pNext) {
                // A child with an expansion may show a page reference after its text.
                const long long right = static_cast<long long>(xc) + c->m_sizeText.cx + (c->m_pChild ? m_nRefWidth : 0);
                if (right > m_sizePage.cx) {
                    SetBreak(s);
                    broken = true;
                }
            }
            if (broken)
                continue;
        }
        const std::size_t first = pending.size();
        for (SCB* c = s->m_pChild; c; c = c->m_pNext)
            pending.push_back({ c, xc });
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
    }
}

void CPager::BreakByHeight(CDC* dc, SCB* s)
{
    if (!s->m_pChild)
        return;
    CDiagram& d = *m_pDiagram;
    CExtentCache* cache = m_pCache;
    const long long limit = static_cast<long long>(m_sizePage.cy) - d.m_nIndent;

    int h = Need(dc, s, cache);
    SCB* q = nullptr;
    while (h > limit) {
        q = FindBreakCandidate(s, q);
        // Nothing is left to break: the subdiagram stays too tall.
        if (q == s)
            break;
        UnmarkBreaks(q);
        SetBreak(q);
        h = Need(dc, s, cache);
    }

    // A break stays only where the subdiagram would not fit without it; the width counts the whole subtree, page
    // breaks ignored, so no flag can change it.
    std::optional<int> width;
    for (SCB* r = FindNextMarked(s, nullptr); r; r = FindNextMarked(s, r)) {
        r->m_flags &= ~SCB_PAGEBREAK;
        if (cache)
            cache->Invalidate(r);
        h = Need(dc, s, cache);
        if (!width || !cache)
            width = d.GetSubtreeWidth(s, 2 * d.m_nIndent, cache);
        if (h <= limit && *width <= m_sizePage.cx) {
            m_stack.Remove(r);
            ForgetRoot(r);
        } else {
            r->m_flags |= SCB_PAGEBREAK;
            if (cache)
                cache->Invalidate(r);
        }
    }
}

SCB* CPager::FindBreakCandidate(SCB* sub, SCB* prev)
{
    SCB* at = sub;
    if (prev) {
        at = prev->m_pPrev;
        while (at && !IsExpandable(at))
            at = at->m_pPrev;
        if (!at)
            return prev->m_pParent;
    }
    // The deepest statement reached by following last expandable children.
    while (SCB* last = LastExpandableChild(at))
        at = last;
    return at;
}

void CPager::UnmarkBreaks(SCB* q)
{
    WalkStatements(q->m_pChild, true, [&](SCB& t, int) {
        if (!IsFlagged(&t))
            return;
        m_stack.Remove(&t);
        ForgetRoot(&t);
        t.m_flags &= ~SCB_PAGEBREAK;
        if (m_pCache)
            m_pCache->Invalidate(&t);
    });
}

SCB* CPager::FindNextMarked(SCB* sub, SCB* prev)
{
    for (SCB* at = NextBelow(prev ? prev : sub, sub); at; at = NextBelow(at, sub))
        if (IsFlagged(at))
            return at;
    return nullptr;
}

void CPager::ClearBreaks(SCB* s)
{
    WalkStatements(s, false, [](SCB& t, int) {
        t.m_flags &= ~SCB_PAGEBREAK;
        t.m_nPage = 0;
    });
}
