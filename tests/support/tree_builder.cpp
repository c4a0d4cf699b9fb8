/*
 * Parses an outline in one left-to-right pass and links each statement as its name is read,
 * holding only the open parents and the latest sibling between steps. Names stay in the map, so a
 * test can fetch statements by name after Build.
 */
#include "support/tree_builder.h"

#include <cctype>
#include <stdexcept>
#include <vector>

SCB* CTreeBuilder::Build(const std::string& outline)
{
    SCB* first = nullptr;
    std::vector<SCB*> parents; // the open parentheses
    SCB* last = nullptr; // the statement before the current position at this level
    std::size_t i = 0;
    while (i < outline.size()) {
        const char ch = outline[i];
        if (std::isspace(static_cast<unsigned char>(ch))) {
            ++i;
        } else if (ch == '(') {
            if (!last)
                throw std::invalid_argument("tree outline: '(' without a statement");
            parents.push_back(last);
            // No sibling yet: the next name becomes the first child, as a does in "r(a".
            last = nullptr;
            ++i;
        } else if (ch == ')') {
            if (parents.empty())
                throw std::invalid_argument("tree outline: unbalanced ')'");
            // The closed parent is the latest sibling again: in "r(a b(c d) e)" e follows b, not
            // d.
            last = parents.back();
            parents.pop_back();
            ++i;
        } else {
            std::size_t end = i;
            while (end < outline.size() && !std::isspace(static_cast<unsigned char>(outline[end]))
                && outline[end] != '(' && outline[end] != ')')
                ++end;
            const std::string name = outline.substr(i, end - i);
            i = end;
            SCB* s = new SCB(FALSE);
            // A repeated name replaces its map entry, so lookup finds the newest statement.
            m_names[name] = s;
            s->m_pParent = parents.empty() ? nullptr : parents.back();
            s->m_pPrev = last;
            if (last)
                last->m_pNext = s;
            else if (s->m_pParent)
                s->m_pParent->m_pChild = s;
            if (!first)
                first = s;
            last = s;
        }
    }
    if (!parents.empty())
        throw std::invalid_argument("tree outline: unbalanced '('");
    return first;
}

void CTreeBuilder::SetExtent(SCB* s, int cx, int cy)
{
    s->m_sizeText = { cx, cy };
}
