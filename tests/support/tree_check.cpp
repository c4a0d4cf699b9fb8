#include "support/tree_check.h"

#include "model/statement_walk.h"

#include <vector>

std::string DescribeTree(const SCB* root, const CFontTable& table)
{
    std::string out;
    WalkStatements(root, true, [&](const SCB& s, int depth) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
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
                const LOGFONT* lf = table.GetLogFont(id);
                out += " '" + run.m_text + "' " + (lf ? lf->Face() : "?") + " " + std::to_string(table.GetSize(id))
                    + " c" + std::to_string(table.GetColorIndex(id)) + " s" + std::to_string(FontStyleOf(id));
            }
        }
        out += "\n";
    });
    return out;
}

std::string Outline(const SCB* root)
{
    std::string out;
    // Statements whose expansion is still open, innermost last: a parenthesis closes when the walk leaves it.
    std::vector<const SCB*> open;
    WalkStatements(root, true, [&](const SCB& s, int depth) {
        while (static_cast<int>(open.size()) > depth) {
            out += ")";
            open.pop_back();
        }
        if (!out.empty() && out.back() != '(')
            out += " ";
        std::string text;
        for (const CRunLine& line : s.m_lines) {
            if (&line != &s.m_lines.front())
                text += "/";
            for (const CStringBlock& run : line)
                text += run.IsObject() ? "<obj>" : run.m_text;
        }
        out += text.empty() ? "-" : text;
        if (s.m_pChild) {
            out += "(";
            open.push_back(&s);
        }
    });
    out.append(open.size(), ')');
    return out;
}

testing::AssertionResult LinksAgree(const SCB* root)
{
    if (!root)
        return testing::AssertionSuccess();
    if (root->m_pParent || root->m_pPrev)
        return testing::AssertionFailure() << "the root has a parent or a previous sibling";
    std::string fault;
    WalkStatements(root, true, [&](const SCB& s, int) {
        if (!fault.empty())
            return;
        if (s.m_pChild && (s.m_pChild->m_pParent != &s || s.m_pChild->m_pPrev))
            fault = "a first child does not name its parent, or has a previous sibling";
        else if (s.m_pNext && (s.m_pNext->m_pPrev != &s || s.m_pNext->m_pParent != s.m_pParent))
            fault = "a next sibling does not name its previous sibling or the same parent";
        else if (s.m_pParent && !s.m_pPrev && s.m_pParent->m_pChild != &s)
            fault = "a statement without a previous sibling is not its parent's first child";
        if (!fault.empty()) {
            std::string text;
            if (!s.m_lines.empty())
                for (const CStringBlock& run : s.m_lines.front())
                    text += run.m_text;
            fault += " (at '" + text + "')";
        }
    });
    if (!fault.empty())
        return testing::AssertionFailure() << fault;
    return testing::AssertionSuccess();
}
