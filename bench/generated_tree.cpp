/*
 * Builds a pseudo-random tree of n statements for the benchmarks. The fonts are registered first,
 * then the shape is worked out as nodes that refer to each other by index, and last the statements
 * are made from the nodes in document order and linked. All random choices come from one generator
 * with a fixed seed, so a given n yields the same shape and words on each run. Adding, removing or
 * moving a single draw changes everything drawn after it, and figures measured before and after
 * such a change are no longer comparable.
 */
#include "bench/generated_tree.h"

#include "model/font_table.h"
#include "model/scb.h"

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

class CTreeGenerator {
public:
    explicit CTreeGenerator(CFontTable& table)
        : m_table(table)
    {
        // Must come before any text is made, because MakeRun picks a font modulo the size of
        // m_fonts.
        MakeFonts();
    }

    // Needs n of at least 1, as the walk starts at node 0. The caller owns the tree returned.
    SCB* Make(int n)
    {
        SCB* root = nullptr;
        const std::vector<Node> shape = MakeShape(n);
        // A statement, then its expansion, then its later siblings, as a file lists them.
        struct Pending {
            int node;
            SCB* parent;
            SCB* previous;
        };
        // An explicit stack, so depth and long sibling chains use no call stack. The sibling is
        // pushed before the child, so the child is popped first and a whole expansion is finished
        // before the next sibling starts.
        std::vector<Pending> pending { { 0, nullptr, nullptr } };
        while (!pending.empty()) {
            const Pending at = pending.back();
            pending.pop_back();
            const Node& node = shape[static_cast<std::size_t>(at.node)];
            SCB* s = MakeStatement(node);
            s->m_pParent = at.parent;
            s->m_pPrev = at.previous;
            if (at.previous)
                at.previous->m_pNext = s;
            else if (at.parent)
                at.parent->m_pChild = s;
            else
                root = s;
            if (node.next >= 0)
                pending.push_back({ node.next, at.parent, s });
            if (!node.children.empty())
                pending.push_back({ node.children.front(), s, nullptr });
        }
        return root;
    }

private:
    // Links are indices into the shape's vector; next is -1 for a last sibling.
    struct Node {
        std::vector<int> children;
        int next = -1; // the next sibling
        int depth = 0;
        int size = 1; // statements in its subtree
    };

    void MakeFonts()
    {
        const std::array<const char*, 3> faces = { "Arial", "Times New Roman", "Courier New" };
        // With 3 faces and 4 sizes, the 12 rounds give each pairing once. Round 5, for example, is
        // Courier New at size 100, height -35, and bold, as are rounds 0 and 10.
        for (int f = 0; f < 12; ++f) {
            LOGFONT lf;
            const int size = 80 + 20 * (f % 4);
            lf.lfHeight = -(size * 35 / 100);
            lf.SetFace(faces[static_cast<std::size_t>(f % 3)]);
            const int base = m_table.AddFont(&lf, f % 8, size, 100);
            m_fonts.push_back(base + (f % 5 == 0 ? FS_BOLD : 0));
            m_table.GetFont(m_fonts.back());
        }
    }

    // Each new statement goes under one of the 40 newest, so expansions grow both deep and wide.
    std::vector<Node> MakeShape(int n)
    {
        std::vector<Node> nodes(static_cast<std::size_t>(n));
        std::vector<int> open { 0 };
        for (int i = 1; i < n; ++i) {
            const std::size_t window = std::min<std::size_t>(open.size(), 40);
            // Counts back from the end of open: with 100 entries the parent is one of entries 60
            // to 99. An entry is always an earlier statement, so a parent's index is lower than
            // its child's.
            const int parent = open[open.size() - 1 - m_random() % window];
            std::vector<int>& siblings = nodes[static_cast<std::size_t>(parent)].children;
            if (!siblings.empty())
                nodes[static_cast<std::size_t>(siblings.back())].next = i;
            siblings.push_back(i);
            nodes[static_cast<std::size_t>(i)].depth = nodes[static_cast<std::size_t>(parent)].depth + 1;
            // Statements at depth 14 are never offered as parents, which makes 14 the greatest
            // depth.
            if (nodes[static_cast<std::size_t>(i)].depth < 14)
                open.push_back(i);
        }
        // Every statement comes after its parent.
        for (int i = n - 1; i >= 0; --i) {
            // Going backwards, each child's size is final before it is added to its parent's. In a
            // chain 0, 1, 2 the sizes become 1 for node 2, 2 for node 1 and 3 for node 0.
            for (int c : nodes[static_cast<std::size_t>(i)].children)
                nodes[static_cast<std::size_t>(i)].size += nodes[static_cast<std::size_t>(c)].size;
        }
        return nodes;
    }

    CStringBlock MakeRun(int words)
    {
        static const std::array<const char*, 12> vocabulary = { "release", "tests", "pass", "review", "by", "two",
            "docs", "updated", "signed", "and", "filed", "packaged" };
        std::string text;
        for (int i = 0; i < words; ++i)
            text += std::string(i ? " " : "") + vocabulary[m_random() % vocabulary.size()];
        CStringBlock run = CStringBlock::MakeText(text);
        run.SetFormat(m_fonts[m_random() % m_fonts.size()], &m_table);
        return run;
    }

    // Flags are added with |= so that a complement, an operator and hiding can occur together. The
    // size limit of 20 counts the statement itself, so hiding one conceals at most 19 others.
    SCB* MakeStatement(const Node& node)
    {
        SCB* s = new SCB(FALSE);
        s->m_lines.clear();
        CRunLine first;
        first.push_back(MakeRun(1 + static_cast<int>(m_random() % 4)));
        if (m_random() % 4 == 0)
            first.push_back(MakeRun(1));
        s->m_lines.push_back(std::move(first));
        if (m_random() % 6 == 0) {
            CRunLine second;
            second.push_back(MakeRun(2));
            s->m_lines.push_back(std::move(second));
        }
        s->m_nTextAlign = static_cast<int>(m_random() % 3);
        s->m_nBracket = static_cast<int>(m_random() % 4);
        if (m_random() % 20 == 0)
            s->m_flags |= SCB_COMPLEMENT;
        // An operator to the next sibling; the last child's is never drawn.
        if (m_random() % 4 == 0) {
            s->m_flags |= m_random() % 2 ? SCB_OR : SCB_AND;
            s->m_bOrWord = m_random() % 3 != 0;
        }
        // Hidden expansions are small ones, so that every diagram shows nearly all of its statements.
        if (!node.children.empty() && node.size <= 20 && m_random() % 10 == 0)
            s->m_flags |= SCB_HIDDEN;
        return s;
    }

    CFontTable& m_table;
    std::mt19937 m_random { 12345 };
    std::vector<int> m_fonts;
};

} // namespace

// A new generator for each call restarts the random sequence, so a tree does not depend on those
// made before it.
SCB* MakeGeneratedTree(int n, CFontTable& table)
{
    return CTreeGenerator(table).Make(n);
}
