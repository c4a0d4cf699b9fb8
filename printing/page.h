#pragma once

#include "platform/core/geometry.h"

#include <vector>

class CDC;
class CPager;
class SCB;

// One printed page of a Tree layout: the subdiagram roots placed on it, first placed first. Made and owned by
// the pager; it points at statements and owns none.
class CPage {
public:
    void AddRoot(SCB* s) { m_roots.push_back(s); }
    int GetCount() const { return static_cast<int>(m_roots.size()); }

    // The width and height of the page's content as the pager measures it on dc; each root is measured with
    // its page-break and hidden flags cleared, and gets them back afterwards.
    CSize GetExtent(CDC* dc, CPager* pager);

    std::vector<SCB*> m_roots;

private:
    // The widest of the roots' subtree widths; page-break markers are not counted.
    int GetWidth(CPager& pager);
    // The heights of the roots with their footnote lines and the margins between them.
    int GetHeight(CDC* dc, CPager& pager);
    // s's text width plus extra, and its expansion's widest subtree unless the expansion is not printed: s is a
    // page break, or hidden while hidden expansions are not printed.
    static int GetSubtreeWidth(const SCB* s, int extra, const CPager& pager);
};
