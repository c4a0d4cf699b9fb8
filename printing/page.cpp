/*
 * Measures a page from its subdiagram roots: the widest tree gives the width, the stacked heights
 * with margins and footnote lines the height.
 */
#include "printing/page.h"

#include "model/diagram.h"
#include "model/diagram_units.h"
#include "model/scb.h"
#include "printing/pager.h"

#include <algorithm>

CSize CPage::GetExtent(CDC* dc, CPager* pager)
{
    return { GetWidth(*pager), GetHeight(dc, *pager) };
}

int CPage::GetWidth(CPager& pager)
{
    CDiagramStateGuard guard(pager.GetDiagram());
    int widest = 0;
    for (SCB* r : m_roots) {
        // A flagged root would count as its text alone. Flags go back before the next root, which
        // may lie above this one and must find it still a page break.
        guard.ClearFlags(r, SCB_PAGEBREAK | SCB_HIDDEN);
        widest = std::max(widest, GetSubtreeWidth(r, 0, pager));
        guard.RestoreFlags();
    }
    return widest;
}

int CPage::GetHeight(CDC* dc, CPager& pager)
{
    CDiagramStateGuard guard(pager.GetDiagram());
    const long long margin = pager.GetDiagram().GetMargin();
    long long height = 0;
    for (SCB* r : m_roots) {
        guard.ClearFlags(r, SCB_PAGEBREAK | SCB_HIDDEN);
        const int h = pager.GetSubdiagramHeight(dc, r);
        // With margin 10, roots of 100 and 50 without footnotes add 140 and 90, and the final
        // subtraction leaves 220; a lone root of 100 ends at 110.
        height += h + 4 * margin + static_cast<long long>(pager.GetLineHeight()) * pager.GetFootnoteCount(r);
        guard.RestoreFlags();
    }
    // A page of one subdiagram has no caption below it.
    height -= GetCount() == 1 ? 3 * margin : margin;
    return ClampLength(height);
}

int CPage::GetSubtreeWidth(const SCB* s, int extra, const CPager& pager)
{
    const int width = AddLengths(s->m_sizeText.cx, extra);
    const bool unprinted = (s->m_flags & SCB_HIDDEN) && !pager.GetPrintHidden();
    if (!s->m_pChild || (s->m_flags & SCB_PAGEBREAK) || unprinted)
        return width;
    int widest = 0;
    for (const SCB* c = s->m_pChild; c; c = c->m_pNext)
        widest = std::max(widest, GetSubtreeWidth(c, 0, pager));
    // The expansion begins two indents past the text: text 40, indent 5 and widest child 30 give
    // 80.
    return AddLengths(width, 2LL * pager.GetDiagram().m_nIndent + widest);
}
