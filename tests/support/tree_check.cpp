/*
 * Turns statement trees into text for comparison and checks their links. DescribeTree resolves
 * each format through the font table, while Outline builds on DescribeLines, which prints the bare
 * format numbers. LinksConsistent uses DescribeLines only to name the statement at fault, and
 * stops at the first mismatch.
 */
#include "support/tree_check.h"

#include "model/statement_walk.h"

#include <sstream>
#include <vector>

std::string DescribeTree(const SCB* root, const CFontTable& table)
{
    std::string out;
    WalkStatements(root, true, [&](const SCB& s, int depth) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
        // The five attribute values follow one another without separators: 1, 0, 0, 1, 0 reads
        // "attrs 10010".
        out += "flags " + std::to_string(s.m_flags) + " spare " + std::to_string(s.m_bySpare) + " page "
            + std::to_string(s.m_nPage) + " attrs " + std::to_string(s.m_nTextAlign) + std::to_string(s.m_nOpAlign)
            + std::to_string(s.m_nBracket) + std::to_string(s.m_bOrWord) + std::to_string(s.m_bAndWord);
        if (s.m_footnote)
            out += " note '" + *s.m_footnote + "'";
        out += " text";
        for (const CRunLine& line : s.m_lines) {
            out += " /";
            for (const CStringBlock& run : line) {
                if (run.IsObject()) {
                    out += " <object>";
                    continue;
                }
                const int id = run.GetFormat();
                // An id the table has no LOGFONT for shows "?" as its face.
                const LOGFONT* lf = table.GetLogFont(id);
                out += " '" + run.m_text + "' " + (lf ? lf->Face() : "?") + " " + std::to_string(table.GetSize(id))
                    + " c" + std::to_string(table.GetColorIndex(id)) + " s" + std::to_string(FontStyleOf(id));
            }
        }
        out += "\n";
    });
    return out;
}

std::string DescribeLines(const CLineList& lines)
{
    std::string out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (l)
            out += "/";
        for (std::size_t r = 0; r < lines[l].size(); ++r) {
            if (r)
                out += "|";
            const CStringBlock& run = lines[l][r];
            if (run.IsObject())
                out += "<obj>";
            else
                out += run.m_text + (run.GetFormat() ? "(" + std::to_string(run.GetFormat()) + ")" : "");
        }
    }
    return out;
}

std::string Outline(const SCB* first)
{
    std::ostringstream out;
    for (const SCB* s = first; s; s = s->m_pNext) {
        if (s != first)
            out << ' ';
        out << '[' << DescribeLines(s->m_lines) << ']';
        if (s->m_flags)
            out << '{' << std::hex << s->m_flags << std::dec << '}';
        if (s->m_pChild)
            out << '(' << Outline(s->m_pChild) << ')';
    }
    return out.str();
}

testing::AssertionResult LinksConsistent(const SCB* root)
{
    // Each entry is the first statement of a sibling chain; a null root leaves nothing to check
    // and counts as consistent.
    std::vector<const SCB*> levels { root };
    while (!levels.empty()) {
        const SCB* first = levels.back();
        levels.pop_back();
        const SCB* prev = nullptr;
        for (const SCB* s = first; s; prev = s, s = s->m_pNext) {
            const std::string name = "[" + DescribeLines(s->m_lines) + "]";
            // The first of a chain must have no previous sibling, so a chain that loops back on
            // itself fails here instead of running forever.
            if (s->m_pPrev != prev)
                return testing::AssertionFailure() << name << " has the wrong previous sibling";
            // Comparing with the first is enough below the root, because the first child's parent
            // was checked before its level was pushed; at the root's level this shows only that
            // the siblings agree.
            if (s->m_pParent != first->m_pParent)
                return testing::AssertionFailure() << name << " has the wrong parent";
            if (s->m_pChild) {
                if (s->m_pChild->m_pParent != s || s->m_pChild->m_pPrev)
                    return testing::AssertionFailure() << name << "'s first child is not its own";
                levels.push_back(s->m_pChild);
            }
        }
    }
    return testing::AssertionSuccess();
}
