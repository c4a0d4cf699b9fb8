#include "model/diagram.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "printing/pager.h"
#include "support/failing_measurer.h"
#include "support/fake_host.h"
#include "support/model_fixture.h"
#include "support/print_geometry.h"
#include "support/tree_builder.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

// Lengths below come from the fake metrics at 100 %: indent I = 44 (a collapsed page break stands 3I = 132 high),
// gap 30, margin M = 59, and the marker font (font 0) has lines 35 high and advances 17 units a character, so the
// reference width is 2I + 9 x 17 = 241. Statements are 10 x 56 unless a case says otherwise: a leaf is 56 high,
// three leaves 3 x 56 + 2 x 30 = 228.

namespace {

struct Extent {
    const char* name;
    int cx;
    int cy;
};

class PagerTest : public ModelTest {
protected:
    ~PagerTest() override
    {
        CDiagram::DeleteChain(m_diagram.m_pRoot);
        m_diagram.m_pRoot = nullptr;
    }

    // The outline's statements, 10 x 56 unless the extents say otherwise, with page breaks on the flagged ones.
    void Build(const std::string& shape, std::initializer_list<Extent> extents = {},
        std::initializer_list<const char*> flagged = {})
    {
        CDiagram::DeleteChain(m_diagram.m_pRoot);
        m_tree = CTreeBuilder();
        m_diagram.m_pRoot = m_tree.Build(shape);
        for (auto& [name, s] : m_tree.m_names)
            CTreeBuilder::SetExtent(s, 10, 56);
        for (const Extent& e : extents)
            CTreeBuilder::SetExtent(S(e.name), e.cx, e.cy);
        for (const char* name : flagged)
            S(name)->m_flags |= SCB_PAGEBREAK;
    }
    SCB* S(const std::string& name) const { return m_tree[name]; }
    std::string Name(const SCB* s) const
    {
        for (const auto& [name, statement] : m_tree.m_names)
            if (statement == s)
                return name;
        return "?";
    }

    std::unique_ptr<CPager> Pager(int width, int height, BOOL printHidden = FALSE, BOOL multiple = TRUE)
    {
        return std::make_unique<CPager>(&m_host, &m_dc, width, height, printHidden, multiple);
    }
    // "r a | b": each page's roots in order, pages separated by bars.
    std::string Pages(const CPager& pager) const
    {
        std::string text;
        for (int n = 1; n <= pager.GetPageCount(); ++n) {
            if (n > 1)
                text += " |";
            for (const SCB* r : pager.GetPage(n)->m_roots)
                text += (text.empty() ? "" : " ") + Name(r);
        }
        return text;
    }
    // The page-break statements in document order.
    std::string Flagged() const
    {
        std::string text;
        WalkStatements(m_diagram.m_pRoot, false, [&](const SCB& s, int) {
            if (s.m_flags & SCB_PAGEBREAK)
                text += (text.empty() ? "" : " ") + Name(&s);
        });
        return text;
    }
    std::string PageNumbers() const
    {
        std::string text;
        WalkStatements(m_diagram.m_pRoot, false, [&](const SCB& s, int) {
            if (s.m_nPage)
                text += (text.empty() ? "" : " ") + Name(&s) + std::to_string(s.m_nPage);
        });
        return text;
    }

    CDiagram m_diagram;
    CTreeBuilder m_tree;
    CFakeHost m_host { &m_diagram, m_measurer };
};

} // namespace

TEST_F(PagerTest, PlacementAsATable)
{
    // Placement as printing does it, on the paged measures. Page 1 charges the root's H + 3M: the root of
    // "r(a(a1 a2 a3) b(b1))" with a and b flagged is 132 + 30 + 132 = 294 high, so 471 of the page are gone; a
    // joins for 228 + 4M = 464, b for 56 + 4M = 292.
    struct Case {
        const char* what;
        const char* shape;
        std::vector<const char*> flagged; // h, where there is one, has a hidden expansion
        int height;
        BOOL multiple;
        BOOL printHidden;
        const char* pages;
        const char* numbers;
    } cases[] = {
        { "no page breaks: the root alone", "r(a b)", {}, 5000, TRUE, FALSE, "r", "r1" },
        { "one page per root, in collection order", "r(a(p(x)) b(q(y)))", { "a", "b", "p", "q" }, 5000, FALSE, FALSE,
            "r | a | b | q | p", "r1 a2 p5 b3 q4" },
        { "all on one page where they fit", "r(a(p(x)) b(q(y)))", { "a", "b", "p", "q" }, 5000, TRUE, FALSE,
            "r a b q p", "r1 a1 p1 b1 q1" },
        { "first fit: the large root is passed over", "r(a(a1 a2 a3) b(b1))", { "a", "b" }, 800, TRUE, FALSE, "r b | a",
            "r1 a2 b1" },
        { "the first root that fits joins", "r(a(a1 a2 a3) b(b1))", { "a", "b" }, 950, TRUE, FALSE, "r a | b",
            "r1 a1 b2" },
        { "a later root joins a later page", "r(a(a1 a2 a3) b(b1))", { "a", "b" }, 700, TRUE, FALSE, "r | a b",
            "r1 a2 b2" },
        // p (56 + 236) would fit beside r (132 + 177 of 700), but the page that refers to it is not placed yet.
        { "no page before the referring one", "r(a(p(x) a2 a3))", { "a", "p" }, 700, TRUE, FALSE, "r | a | p",
            "r1 a2 p3" },
        { "a hidden expansion's breaks are not printed", "r(h(p(x)) b(q(y)))", { "p", "q" }, 5000, FALSE, FALSE,
            "r | q", "r1 q2" },
        { "unless hidden expansions are printed", "r(h(p(x)) b(q(y)))", { "p", "q" }, 5000, FALSE, TRUE, "r | p | q",
            "r1 p2 q3" },
        { "a hidden page break is no subdiagram", "r(h(x) b(y))", { "h", "b" }, 5000, FALSE, FALSE, "r | b", "r1 b2" },
        { "a printed hidden page break is one", "r(h(x) b(y))", { "h", "b" }, 5000, FALSE, TRUE, "r | h | b",
            "r1 h2 b3" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.shape);
        for (const char* name : c.flagged)
            S(name)->m_flags |= SCB_PAGEBREAK;
        if (m_tree.m_names.count("h"))
            S("h")->m_flags |= SCB_HIDDEN;
        m_diagram.m_bPrintPaged = TRUE;
        m_diagram.m_bShowHidden = c.printHidden;
        auto pager = Pager(5000, c.height, c.printHidden, c.multiple);
        EXPECT_EQ(Pages(*pager), c.pages);
        EXPECT_EQ(PageNumbers(), c.numbers);
        // The first root of every page is left flagged, the diagram's root too.
        EXPECT_TRUE(S("r")->m_flags & SCB_PAGEBREAK);
        EXPECT_EQ(CPager::GetReferencePage(S("r")), 1);
    }
}

// A number stored from an earlier print would let p join page 1, before a, which refers to it, is placed.
TEST_F(PagerTest, StalePageNumbersArePlacedAgain)
{
    Build("r(a(p(x) a2 a3) k(z))", {}, { "a", "p" });
    S("a")->m_nPage = 1;
    S("p")->m_nPage = 9;
    S("k")->m_nPage = 4; // no page break: not placed, and kept
    m_diagram.m_bPrintPaged = TRUE;
    auto pager = Pager(5000, 700);
    EXPECT_EQ(Pages(*pager), "r | a | p");
    EXPECT_EQ(PageNumbers(), "r1 a2 p3 k4");
}

TEST_F(PagerTest, ReferencePageIsThatOfTheNearestPageBreakAbove)
{
    Build("r(a(b(c(d))))", {}, { "a", "c" });
    S("a")->m_nPage = 3;
    S("c")->m_nPage = 0;
    EXPECT_EQ(CPager::GetReferencePage(S("b")), 3);
    EXPECT_EQ(CPager::GetReferencePage(S("c")), 3);
    EXPECT_EQ(CPager::GetReferencePage(S("d")), 0); // c's number, even before it is placed
    EXPECT_EQ(CPager::GetReferencePage(S("a")), 1);
}

TEST_F(PagerTest, PageExtentOfOneRootAndOfSeveral)
{
    // Page 1 holds r (294 high, see above) and a (228, with one footnote line); page 2 holds b (56).
    Build("r(a(a1 a2 a3) b(b1))", { { "a1", 300, 56 } }, { "a", "b" });
    S("a2")->m_footnote = "see the plan";
    m_diagram.m_bPrintPaged = TRUE;
    auto pager = Pager(5000, 1000);
    ASSERT_EQ(Pages(*pager), "r a | b");
    // Several roots: every one charged H + 4M + 35 F, less M; the widest is a with a1: 10 + 2I + 300.
    EXPECT_EQ(pager->GetPageExtent(&m_dc, 1), CSize(398, (294 + 236) + (228 + 236 + 35) - 59));
    // One root: H + M.
    EXPECT_EQ(pager->GetPageExtent(&m_dc, 2), CSize(108, 56 + 59));
    EXPECT_EQ(pager->GetPageExtent(&m_dc, 3), CSize());
    EXPECT_EQ(Flagged(), "r a b");
}

// The extent measures a root with its hidden flag cleared too, so a collapsed diagram root counts in full.
TEST_F(PagerTest, PageExtentCountsAHiddenRootsExpansionAndKeepsItsFlags)
{
    Build("r(a b c)", { { "b", 200, 56 } });
    S("r")->m_flags |= SCB_HIDDEN;
    m_diagram.m_bPrintPaged = TRUE;
    auto pager = Pager(5000, 5000);
    EXPECT_EQ(pager->GetPageExtent(&m_dc, 1), CSize(10 + 88 + 200, 228 + 59));
    EXPECT_EQ(S("r")->m_flags & (SCB_HIDDEN | SCB_PAGEBREAK), SCB_HIDDEN | SCB_PAGEBREAK);
}

TEST_F(PagerTest, AutoPaginateOfADiagramThatFitsLeavesOnlyTheRoot)
{
    Build("r(a(x) b(y(z)) h(k(w)))", {}, { "a", "y", "k" });
    S("h")->m_flags |= SCB_HIDDEN;
    S("a")->m_nPage = 3;
    S("y")->m_nPage = 4;
    S("k")->m_nPage = 5; // inside a hidden expansion
    auto pager = Pager(5000, 5000);
    pager->AutoPaginate(&m_dc);
    EXPECT_EQ(Flagged(), "r");
    EXPECT_EQ(PageNumbers(), "");
}

TEST_F(PagerTest, AutoPaginateBreaksByWidthAtTheParent)
{
    // Texts 100 wide: r's text starts at 2I = 88, its children's at 276, theirs at 464, 652 and 840. A child with
    // an expansion needs the reference width 241 beyond its text. The unmark pass keeps a break only under a
    // subdiagram that would not fit without it, measured with its whole subtree and without references.
    struct Case {
        const char* what;
        const char* shape;
        std::vector<Extent> extents;
        int width;
        const char* flagged;
    } cases[] = {
        { "c's reference reaches 805: a breaks, not c", "r(a(b c(d)))", {}, 700, "r a" },
        { "the break for a reference goes when the subtree fits", "r(a(b c(d)))", {}, 752, "r" },
        { "a leaf needs no reference: b ends at 764", "r(a(b))", { { "b", 300, 56 } }, 770, "r" },
        { "a leaf that does not fit", "r(a(b))", { { "b", 300, 56 } }, 763, "r a" },
        // In r(a(b(x) e(f(g)))) g, 300 wide, ends at 1140: every break stays. b's reference reaches 805 and breaks
        // a (x, a leaf, breaks no b); from a's own page e's reaches 805 too.
        { "b's reference breaks a", "r(a(b(x) e(f(g))))", { { "g", 300, 56 } }, 800, "r a e" },
        { "one unit short", "r(a(b(x) e(f(g))))", { { "g", 300, 56 } }, 804, "r a e" },
        { "b's reference fits; f's from e (993) does not", "r(a(b(x) e(f(g))))", { { "g", 300, 56 } }, 805, "r e" },
        { "only g is beyond the page", "r(a(b(x) e(f(g))))", { { "g", 300, 56 } }, 1139, "r f" },
        { "all fits", "r(a(b(x) e(f(g))))", { { "g", 300, 56 } }, 1140, "r" },
        // d's reference from c reaches 993; c, paginated at 88, then fits.
        { "a deeper break, then none below it", "r(a(c(d(e))))", {}, 900, "r c" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.shape);
        for (auto& [name, s] : m_tree.m_names)
            CTreeBuilder::SetExtent(s, 100, 56);
        for (const Extent& e : c.extents)
            CTreeBuilder::SetExtent(S(e.name), e.cx, e.cy);
        auto pager = Pager(c.width, 10000);
        pager->AutoPaginate(&m_dc);
        EXPECT_EQ(Flagged(), c.flagged);
    }
}

TEST_F(PagerTest, AutoPaginateBreaksByHeight)
{
    // r(a1(x y z w) a2(u v t)): a1 is 314 high, a2 228, r 314 + 30 + 228 + I = 616; with a2 collapsed r is 476,
    // with both 294, and with a1 alone 390. A subdiagram must fit the page less I.
    struct Case {
        const char* what;
        int width;
        int height;
        const char* flagged;
    } cases[] = {
        { "fits", 5000, 660, "r" },
        { "the last expansion first", 5000, 520, "r a2" },
        { "then the one before; a2 is no longer needed", 5000, 480, "r a1" },
        { "both needed", 5000, 400, "r a1 a2" },
        { "too tall whatever is broken", 5000, 300, "r a1 a2" },
        // 294 wide in all: the unmark pass keeps every break of a subdiagram wider than the page.
        { "a2 stays under a wide subdiagram", 293, 480, "r a1 a2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build("r(a1(x y z w) a2(u v t))");
        auto pager = Pager(c.width, c.height);
        pager->AutoPaginate(&m_dc);
        EXPECT_EQ(Flagged(), c.flagged);
        EXPECT_EQ(PageNumbers(), "");
    }
}

// The candidates run a2, a1, then their parent a; flagging a takes the breaks of a1 and a2 away again, and they
// are not paginated on their own. The root is 530 + 30 + 300 = 860 high, 720 with a2, 624 with a1 and a2 and
// 462 with a collapsed; a alone (530) fits the page less I (550).
TEST_F(PagerTest, AParentBreakClearsTheBreaksBelowIt)
{
    Build("r(a(a1(x y z) a2(u v w)) c)", { { "c", 10, 300 } });
    auto pager = Pager(5000, 594);
    pager->AutoPaginate(&m_dc);
    EXPECT_EQ(Flagged(), "r a");
}

namespace {

// Random diagrams over the fake metrics: each new statement goes under one of the 12 newest, so expansions are
// deep and wide; texts of 10 to 400 by 35 to 140 units, operators between a quarter of the siblings, some
// hidden expansions, footnotes and page breaks (with page numbers) left from before.
class RandomDiagram {
public:
    RandomDiagram(CDiagram& diagram, unsigned seed, int n)
        : m_diagram(diagram)
    {
        std::mt19937 random(seed);
        SCB* root = new SCB(FALSE);
        m_statements.push_back(root);
        CDiagram::DeleteChain(diagram.m_pRoot);
        diagram.m_pRoot = root;
        std::vector<SCB*> open { root };
        std::map<SCB*, SCB*> lastChild;
        for (int i = 1; i < n; ++i) {
            const std::size_t window = std::min<std::size_t>(open.size(), 12);
            SCB* parent = open[open.size() - 1 - random() % window];
            SCB* s = new SCB(FALSE);
            s->m_pParent = parent;
            if (SCB* last = lastChild[parent]) {
                last->m_pNext = s;
                s->m_pPrev = last;
            } else {
                parent->m_pChild = s;
            }
            lastChild[parent] = s;
            open.push_back(s);
            m_statements.push_back(s);
        }
        for (SCB* s : m_statements) {
            CTreeBuilder::SetExtent(s, 10 + static_cast<int>(random() % 390), 35 + static_cast<int>(random() % 105));
            if (random() % 4 == 0)
                s->m_flags |= random() % 2 ? SCB_OR : SCB_AND;
            if (s->m_pChild && random() % 8 == 0)
                s->m_flags |= SCB_HIDDEN;
            if (random() % 6 == 0)
                s->m_footnote = "note";
            if (s->m_pChild && random() % 5 == 0) {
                s->m_flags |= SCB_PAGEBREAK;
                s->m_nPage = 1 + static_cast<int>(random() % 9);
            }
        }
    }

    // Every statement's flags, page number and extents, in document order.
    struct State {
        std::uint32_t flags;
        int page;
        int above;
        int below;
        bool operator==(const State&) const = default;
    };
    std::vector<State> States() const
    {
        std::vector<State> all;
        for (const SCB* s : m_statements)
            all.push_back({ s->m_flags, s->m_nPage, s->m_nAbove, s->m_nBelow });
        return all;
    }
    std::vector<std::uint32_t> Flags(std::uint32_t mask) const
    {
        std::vector<std::uint32_t> all;
        for (const SCB* s : m_statements)
            all.push_back(s->m_flags & mask);
        return all;
    }
    std::vector<const SCB*> Flagged() const
    {
        std::vector<const SCB*> all;
        for (const SCB* s : m_statements)
            if (s->m_flags & SCB_PAGEBREAK)
                all.push_back(s);
        return all;
    }

    CDiagram& m_diagram;
    std::vector<SCB*> m_statements;
};

constexpr std::uint32_t kLayoutMarks = SCB_PAGEBREAK | SCB_ORLABEL | SCB_ANDLABEL;

} // namespace

// Over random diagrams and pages: automatic pagination ends, flags only statements with an expansion (and the
// root), gives the same breaks when run again, and leaves the switches and every other flag as they were.
TEST_F(PagerTest, AutoPaginateOfRandomDiagrams)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        RandomDiagram d(m_diagram, seed, 30 + static_cast<int>(seed * 7 % 300));
        const BOOL printHidden = seed % 3 == 0;
        m_diagram.m_bShowHidden = static_cast<BOOL>(seed % 2);
        m_diagram.m_pRevealed = m_diagram.m_bShowHidden ? nullptr : d.m_statements[d.m_statements.size() / 2];
        SCB* const revealed = m_diagram.m_pRevealed;
        const std::vector<std::uint32_t> marks = d.Flags(~kLayoutMarks);
        const int width = 400 + static_cast<int>(seed * 131 % 2000);
        const int height = 300 + static_cast<int>(seed * 977 % 4000);

        auto pager = Pager(width, height, printHidden);
        pager->AutoPaginate(&m_dc);
        const std::vector<const SCB*> first = d.Flagged();
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first.front(), m_diagram.m_pRoot);
        for (const SCB* s : first)
            EXPECT_TRUE(s == m_diagram.m_pRoot || s->m_pChild);
        for (const SCB* s : d.m_statements)
            EXPECT_EQ(s->m_nPage, 0);
        EXPECT_FALSE(m_diagram.m_bPageMode);
        EXPECT_EQ(m_diagram.m_bShowHidden, static_cast<BOOL>(seed % 2));
        EXPECT_EQ(m_diagram.m_pRevealed, revealed);
        EXPECT_EQ(d.Flags(~kLayoutMarks), marks);

        auto again = Pager(width, height, printHidden);
        again->AutoPaginate(&m_dc);
        EXPECT_EQ(d.Flagged(), first);
    }
}

// Remembered measures change nothing: the same breaks, and the same extents left in every statement, as
// measuring the subdiagram anew after every step; the same for placing subdiagrams on pages.
TEST_F(PagerTest, RememberedMeasuresGiveTheSameResults)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        const int n = 30 + static_cast<int>(seed * 37 % 400);
        const BOOL printHidden = seed % 3 == 1;
        const int width = 400 + static_cast<int>(seed * 131 % 2000);
        const int height = 300 + static_cast<int>(seed * 977 % 4000);
        std::vector<RandomDiagram::State> placed[2];
        std::vector<RandomDiagram::State> placedUnpaged[2];
        std::vector<RandomDiagram::State> results[2];
        std::vector<std::vector<int>> placements[2];
        for (int cached = 0; cached < 2; ++cached) {
            RandomDiagram d(m_diagram, seed, n);
            m_diagram.m_bShowHidden = printHidden;
            // Placement as printing does it, with the breaks the diagram brings.
            m_diagram.m_bPrintPaged = TRUE;
            CPager placing(&m_host, &m_dc, width, height, printHidden, TRUE, cached == 1);
            placed[cached] = d.States();
            for (int p = 1; p <= placing.GetPageCount(); ++p) {
                std::vector<int> page;
                for (const SCB* r : placing.GetPage(p)->m_roots)
                    page.push_back(static_cast<int>(
                        std::find(d.m_statements.begin(), d.m_statements.end(), r) - d.m_statements.begin()));
                const CSize extent = placing.GetPageExtent(&m_dc, p);
                page.push_back(extent.cx);
                page.push_back(extent.cy);
                placements[cached].push_back(page);
            }
            m_diagram.m_bPrintPaged = FALSE;
            // Placement without the paged measures, as Paginate places before it breaks anew.
            CPager pager(&m_host, &m_dc, width, height, printHidden, TRUE, cached == 1);
            placedUnpaged[cached] = d.States();
            pager.AutoPaginate(&m_dc);
            results[cached] = d.States();
        }
        EXPECT_TRUE(placed[1] == placed[0]);
        EXPECT_TRUE(placedUnpaged[1] == placedUnpaged[0]);
        EXPECT_EQ(placements[1], placements[0]);
        EXPECT_TRUE(results[1] == results[0]);
    }
}

// Memory running out part-way leaves the breaks as far as they were set, and the switches and every flag
// cleared for a measurement as they were.
TEST_F(PagerTest, AutoPaginateThatRunsOutOfMemoryRestoresTheDiagram)
{
    CFailingMeasurer failing;
    CDC dc(failing);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        for (int after : { 0, 3, 20, 150 }) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", after " << after);
            RandomDiagram d(m_diagram, seed, 200);
            m_diagram.m_bShowHidden = FALSE;
            m_diagram.m_pRevealed = d.m_statements[5];
            const std::vector<std::uint32_t> marks = d.Flags(~kLayoutMarks);
            failing.m_nLeft = -1;
            CPager pager(&m_host, &dc, 900, 1200, TRUE, TRUE);
            failing.m_nLeft = after;
            try {
                pager.AutoPaginate(&dc);
            } catch (const std::bad_alloc&) {
            }
            EXPECT_FALSE(m_diagram.m_bPageMode);
            EXPECT_FALSE(m_diagram.m_bShowHidden);
            EXPECT_EQ(m_diagram.m_pRevealed, d.m_statements[5]);
            EXPECT_EQ(d.Flags(~kLayoutMarks), marks);
        }
    }
    // Operators are measured on the way, so the runs fail part-way.
    EXPECT_GT(failing.m_nFailures, 60);
}

// Ten thousand levels: placing, measuring a page and paginating run to the end without running out of stack,
// and the width breaks the chain into pieces that fit.
TEST_F(PagerTest, TenThousandLevelsArePaginated)
{
    CDiagram::DeleteChain(m_diagram.m_pRoot);
    m_diagram.CreateRoot();
    SCB* bottom = m_diagram.m_pRoot;
    CTreeBuilder::SetExtent(bottom, 10, 56);
    std::vector<SCB*> chain { bottom };
    for (int i = 0; i < 10000; ++i) {
        SCB* s = new SCB(FALSE);
        CTreeBuilder::SetExtent(s, 10, 56);
        s->m_footnote = "step";
        bottom->m_pChild = s;
        s->m_pParent = bottom;
        bottom = s;
        chain.push_back(s);
    }
    chain[5000]->m_flags |= SCB_PAGEBREAK;
    m_diagram.m_bPrintPaged = TRUE;
    {
        CPager printing(&m_host, &m_dc, 2400, 100000, FALSE, TRUE);
        ASSERT_EQ(printing.GetPageCount(), 2);
        // The chain down to the break: 5000 levels of 98 units, then the break's own text.
        EXPECT_EQ(printing.GetPageExtent(&m_dc, 1).cx, 10 + 5000 * 98);
    }
    m_diagram.m_bPrintPaged = FALSE;
    CPager pager(&m_host, &m_dc, 2400, 100000, FALSE, TRUE);
    pager.AutoPaginate(&m_dc);
    // Every subdiagram holds at most 2400 / 98 levels: the breaks stand at most 24 levels apart.
    int breaks = 0;
    int last = 0;
    for (int level = 1; level <= 10000; ++level) {
        if (!(chain[static_cast<std::size_t>(level)]->m_flags & SCB_PAGEBREAK))
            continue;
        ++breaks;
        EXPECT_LE(level - last, 24) << level;
        last = level;
    }
    EXPECT_GT(breaks, 10000 / 24);
}
