/*
 * Tallies the references expected per font id, then compares the tallies with the table's use
 * counts. Statements and trees are broken down into runs, and a run that holds a table is counted
 * through Extra. Key -1 is set apart for text runs that name a format but hold no table. The
 * tallies are never reset, so counting the same run twice doubles it.
 */
#include "support/font_ref_check.h"

#include <sstream>

CFontRefCheck& CFontRefCheck::Extra(int id)
{
    if (id <= 0 || id == OBJECT_FORMAT)
        return *this;
    ++m_expected[id];
    // A reference to a styled variant is expected on its base as well: two runs in a variant and
    // one in its base make 2 for the variant and 3 for the base.
    if (FontStyleOf(id))
        ++m_expected[FontBaseOf(id)];
    return *this;
}

CFontRefCheck& CFontRefCheck::Lines(const CLineList& lines)
{
    for (const CRunLine& line : lines) {
        for (const CStringBlock& run : line) {
            // A run that claims a format without holding its reference is exactly the fault to catch.
            if (run.GetFontTable())
                Extra(run.GetFormat());
            else if (run.IsText() && run.GetFormat() > 0)
                ++m_expected[-1];
        }
    }
    return *this;
}

CFontRefCheck& CFontRefCheck::Statement(const SCB& statement)
{
    return Lines(statement.m_lines);
}

CFontRefCheck& CFontRefCheck::Tree(const SCB* root)
{
    // Iterative preorder over root, its expansion and its later siblings; it needs the parent links.
    const SCB* const stop = root ? root->m_pParent : nullptr;
    // Reaching stop on the way up means root's last sibling is done; for a top-level root it is
    // null.
    const SCB* s = root;
    while (s) {
        Statement(*s);
        if (s->m_pChild) {
            s = s->m_pChild;
            continue;
        }
        // Statements were counted on the way down, so the climb counts nothing. For A with child B
        // and sibling C the order is A, B, up to A, C, up to stop. The test against stop comes
        // before the next look at s, which may be null by then.
        while (!s->m_pNext) {
            s = s->m_pParent;
            if (s == stop)
                return *this;
        }
        s = s->m_pNext;
    }
    return *this;
}

testing::AssertionResult CFontRefCheck::Matches(const CFontTable& table) const
{
    std::ostringstream problems;
    if (auto it = m_expected.find(-1); it != m_expected.end())
        problems << it->second << " text run(s) with a format but no reference; ";
    for (int id = 1; id < table.GetSlotCount(); ++id) {
        const auto it = m_expected.find(id);
        const int expected = it == m_expected.end() ? 0 : it->second;
        const CFontEntry* entry = table.GetEntry(id);
        // An empty slot counts as zero, so it is a problem only if something refers to it.
        const int actual = entry ? entry->m_nUseCount : 0;
        if (!entry && expected > 0)
            problems << "id " << id << " is referenced " << expected << " time(s) but has no entry; ";
        else if (actual != expected)
            problems << "id " << id << ": table counts " << actual << ", runs hold " << expected << "; ";
    }
    // The loop above ends at the last slot, so references to higher ids have to be looked for
    // here.
    for (const auto& [id, n] : m_expected) {
        if (id >= table.GetSlotCount())
            problems << "id " << id << " beyond the table is referenced " << n << " time(s); ";
    }
    const std::string text = problems.str();
    if (text.empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << text;
}

testing::AssertionResult FontRefsMatch(const CFontTable& table, const SCB* root)
{
    // A null root expects no references, so a nonzero count in any slot but 0 fails. References
    // held outside the tree need Extra on a checker of their own.
    return CFontRefCheck().Tree(root).Matches(table);
}
