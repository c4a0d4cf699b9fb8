#pragma once

#include <vector>

// Visits statements in document order (a statement, then its expansion, then its next sibling) with an explicit
// stack instead of recursion, so that neither a long sibling chain nor a deep tree uses up the call stack, and
// stops at the first statement for which test(statement, depth) is true; returns it, or null when none is.
// depth is 0 for first and its siblings. With withSiblings, first's later siblings and their expansions are
// visited too; without, only first and its expansion. descend(statement, depth) is asked, after the test, of
// each statement with an expansion: false leaves the expansion out (a collapsed one, say), and the walk goes on
// with the statement's next sibling.
template <class Statement, class Test, class Descend>
Statement* FindStatement(Statement* first, bool withSiblings, Test&& test, Descend&& descend)
{
    struct Pending {
        Statement* statement;
        int depth;
    };
    std::vector<Pending> pending;
    if (first)
        pending.push_back({ first, 0 });
    while (!pending.empty()) {
        const Pending at = pending.back();
        pending.pop_back();
        if (test(*at.statement, at.depth))
            return at.statement;
        if (at.statement->m_pNext && (at.depth > 0 || withSiblings))
            pending.push_back({ at.statement->m_pNext, at.depth });
        if (at.statement->m_pChild && descend(*at.statement, at.depth))
            pending.push_back({ at.statement->m_pChild, at.depth + 1 });
    }
    return nullptr;
}

// The same walk over every statement: visit(statement, depth) for each.
template <class Statement, class Visit, class Descend>
void WalkStatements(Statement* first, bool withSiblings, Visit&& visit, Descend&& descend)
{
    FindStatement(
        first, withSiblings,
        [&visit](Statement& s, int depth) {
            visit(s, depth);
            return false;
        },
        descend);
}

template <class Statement, class Visit> void WalkStatements(Statement* first, bool withSiblings, Visit&& visit)
{
    WalkStatements(first, withSiblings, visit, [](Statement&, int) { return true; });
}
