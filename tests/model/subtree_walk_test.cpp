/*
 * Tests the operations that walk a statement tree: text export, zooming, measuring, marking of
 * fonts in use, hiding of objects, label colours, and the general WalkStatements function.
 * Statements are built from a short notation in which / parts lines, | parts runs, a number in
 * brackets is the run's font id and <obj> is an embedded object. The main thing that differs
 * between the operations is their reach: zooming, measuring and font marking go on to later
 * siblings, while export and object hiding stay with the statement and its expansion. Two tests
 * use very long or deep trees, which a recursive walk could not get through.
 */
#include "model/color_table.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "platform/io/archive.h"
#include "support/font_ref_check.h"
#include "support/model_fixture.h"
#include "support/tree_builder.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Expected sizes follow from the font's height: a character is half the height wide, rounded down,
// a bold one is a unit wider, and the ascent is four fifths of the height. At height 52 that gives
// 26, 27 and 41.
class SubtreeWalk : public ModelTest {
protected:
    // The ids are asserted because the tests write them as literals, as in "e(32)"; with other ids
    // the expectations would mean nothing.
    void SetUp() override
    {
        // Nothing but runs holds these bases: the walks that move runs away must let them go.
        ASSERT_EQ(AddUnheldBase(100, 1), 16);
        ASSERT_EQ(AddUnheldBase(400), 32);
    }

    // A statement owned by the test, with its text.
    SCB& Make(const std::string& text)
    {
        // Each statement is allocated on its own, so references handed out earlier stay valid when
        // the vector grows.
        m_owned.push_back(std::make_unique<SCB>());
        SetDescribed(*m_owned.back(), text);
        return *m_owned.back();
    }

    static std::string Exported(const SCB& s, int indent)
    {
        // An archive made without bytes is written to; one made from bytes, as in a later test, is
        // loading.
        CArchive ar;
        s.ExportText(ar, indent);
        const auto& bytes = ar.Buffer();
        return std::string(bytes.begin(), bytes.end());
    }

    // The run must be an object run whose holder has an item, as neither pointer is checked here.
    static CFakeItem* ItemOf(SCB& s, int line, int run)
    {
        return static_cast<CFakeItem*>(s.GetRun(line, run)->m_pHolder->m_pItem.get());
    }

    std::vector<std::unique_ptr<SCB>> m_owned;
};

TEST_F(SubtreeWalk, ExportTextIsIndentedWithItsMarkers)
{
    SCB& root = Make("G");
    SCB& a = Make("A");
    SCB& b = Make("B");
    Children(root, { &a, &b });
    a.m_flags = SCB_OR;
    b.m_flags = SCB_COMPLEMENT;
    const std::string sp10(10, ' ');
    // A and B stand at 10 + 4 = 14. B's markers take 4 + 5 = 9 of those columns, which leaves 5
    // spaces. <OR> comes from the flags of A, the sibling before, and <NOT> from B's own.
    EXPECT_EQ(Exported(root, 10), "\r\n" + sp10 + "G\r\n" + std::string(14, ' ') + "A\r\n     <OR><NOT>B");

    struct Case {
        const char* what;
        const char* text;
        std::uint32_t before; // flags of the previous sibling
        std::uint32_t flags;
        int indent;
        std::string bytes;
    };
    // Markers are taken out of the indent, so the text still starts in its column: 10 - 4 - 5 = 1
    // space in the second row, 12 - 5 - 5 = 2 in the third. With indent 0 there is nothing to take
    // from, and the markers push the text to the right. A line with no text still gets its line
    // break and indent.
    const Case cases[] = {
        { "two lines", "line1/line2", 0, 0, 10, "\r\n" + sp10 + "line1\r\n" + sp10 + "line2" },
        { "both markers, OR first", "x", SCB_OR | SCB_AND, 0, 10, "\r\n <OR><AND>x" },
        { "AND and NOT", "x", SCB_AND, SCB_COMPLEMENT, 12, "\r\n  <AND><NOT>x" },
        { "markers wider than the indent", "x", SCB_OR, SCB_COMPLEMENT, 0, "\r\n<OR><NOT>x" },
        { "objects write nothing", "ab|<obj>|cd(16)/<obj>", 0, 0, 2, "\r\n  abcd\r\n  " },
        { "an empty statement", "", 0, 0, 3, "\r\n   " },
        { "other flags are not written", "x", SCB_PAGEBREAK | SCB_HIDDEN, SCB_HIDDEN | SCB_LINKED, 1, "\r\n x" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCB& before = Make("w");
        SCB& s = Make(c.text);
        // Only s is exported, so the "w" before it must not appear, although its flags decide the
        // joining marker.
        After(before, s);
        before.m_flags = c.before;
        s.m_flags = c.flags;
        EXPECT_EQ(Exported(s, c.indent), c.bytes);
    }
}

TEST_F(SubtreeWalk, ExportTextCoversTheExpansionButNotLaterSiblings)
{
    SCB& root = Make("r");
    SCB& child = Make("c");
    SCB& grandchild = Make("g");
    SCB& uncle = Make("u");
    SCB& next = Make("n");
    Children(root, { &child, &uncle });
    Children(child, { &grandchild });
    After(root, next);
    // Each level adds 4 columns: r at 10, c at 14, g at 18, then back to 14 for u. The sibling n
    // of the exported statement must be missing.
    EXPECT_EQ(Exported(root, 10),
        "\r\n" + std::string(10, ' ') + "r\r\n" + std::string(14, ' ') + "c\r\n" + std::string(18, ' ') + "g\r\n"
            + std::string(14, ' ') + "u");
    // A loading archive is left alone.
    CArchive loading(std::vector<std::uint8_t> { 1, 2, 3 });
    root.ExportText(loading, 10);
    EXPECT_EQ(loading.BytesLeft(), 3u);
}

TEST_F(SubtreeWalk, SetZoomMovesRunsToScaledFontsAndBack)
{
    // Holding 16 keeps it in the table while no run uses it. Zooming back to 100 then finds the
    // same id, and cd can return to 17, its bold variant.
    HoldFont(16);
    SCB& root = Make("ab|(16)");
    SCB& child = Make("cd(17)");
    SCB& next = Make("e(32)");
    Children(root, { &child });
    After(root, next);
    // This is a copy, not a pointer, so the comparison further down can tell whether font 0 was
    // edited in place.
    const LOGFONT zeroBefore = *m_table.GetLogFont(0);

    root.SetZoom(&m_dc, 150);
    // -(150 x (100 x 35 / 100) / 100) and -(150 x (400 x 35 / 100) / 100).
    const int ab = root.m_lines[0][0].GetFormat();
    const int cd = child.m_lines[0][0].GetFormat();
    const int e = next.m_lines[0][0].GetFormat();
    EXPECT_EQ(m_table.GetLogFont(ab)->lfHeight, -52);
    EXPECT_EQ(m_table.GetEntry(ab)->m_nZoom, 150);
    EXPECT_EQ(FontStyleOf(cd), FS_BOLD);
    EXPECT_EQ(m_table.GetLogFont(cd)->lfHeight, -52);
    EXPECT_EQ(m_table.GetColorIndex(cd), 1);
    EXPECT_EQ(m_table.GetLogFont(e)->lfHeight, -210);
    EXPECT_EQ(m_table.GetEntry(FontBaseOf(e))->m_nZoom, 150);
    // The empty run took the scaled font too, and its height.
    EXPECT_EQ(m_table.GetEntry(root.m_lines[0][1].GetFormat())->m_nZoom, 150);
    EXPECT_EQ(root.m_lines[0][1].m_size, CSize(0, 52));
    EXPECT_EQ(root.m_lines[0][0].m_size, CSize(52, 52));
    EXPECT_EQ(root.m_lines[0][0].m_nAscent, 41);
    EXPECT_EQ(child.m_lines[0][0].m_size, CSize(54, 52));
    EXPECT_EQ(root.m_sizeText, CSize(52, 52));
    EXPECT_EQ(next.m_sizeText, CSize(105, 210));
    // No entry was edited, and the fonts no run uses went.
    EXPECT_EQ(*m_table.GetLogFont(0), zeroBefore);
    EXPECT_EQ(m_table.GetLogFont(16)->lfHeight, -35);
    EXPECT_EQ(m_table.GetEntry(17), nullptr);
    EXPECT_EQ(m_table.GetEntry(32), nullptr);
    EXPECT_TRUE(RefsMatch({ &root }));

    root.SetZoom(&m_dc, 100);
    EXPECT_EQ(Describe(root), "ab|(16)");
    EXPECT_EQ(Describe(child), "cd(17)");
    // Font 32 was dropped by the first zoom, so the font for the way back may have another id.
    // Only its height is checked: 400 x 35 / 100 = 140.
    EXPECT_EQ(m_table.GetLogFont(next.m_lines[0][0].GetFormat())->lfHeight, -140);
    EXPECT_EQ(root.m_lines[0][0].m_size, CSize(34, 35));
    // Slots without an entry are passed over. An entry still at 150 would show that a scaled font
    // had not been let go.
    for (int id = 0; id < m_table.GetSlotCount(); ++id) {
        if (const CFontEntry* entry = m_table.GetEntry(id)) {
            EXPECT_EQ(entry->m_nZoom, 100) << id;
        }
    }
    EXPECT_TRUE(RefsMatch({ &root }));
}

TEST_F(SubtreeWalk, RescaleFontsOfAListReturnsItsSize)
{
    SCB& s = Make("xyz");
    CLineList list = Lines("ab(32)/c|<obj>");
    // The first line is 70 by 70. The second is 8 + 200 = 208 wide and 130 high, because the zoom
    // does not scale the object. The result is the widest line by the sum of the heights: 208 by
    // 70 + 130.
    const CSize size = s.RescaleFonts(&m_dc, list, 50);
    // 40 pt at 50 %: height 70; 10 pt: 17.
    EXPECT_EQ(size, CSize(208, 200));
    EXPECT_EQ(list[0][0].m_size, CSize(70, 70));
    EXPECT_EQ(list[1][0].m_size, CSize(8, 17));
    // The statement's own text is not touched.
    EXPECT_EQ(s.m_sizeText, CSize(51, 35));
    EXPECT_EQ(s.m_lines[0][0].GetFormat(), 0);
    EXPECT_TRUE(RefsMatch({ &s }, { &list }));
}

TEST_F(SubtreeWalk, MeasureTextMeasuresTextRunsOnly)
{
    SCB& root = Make("ab(32)|(16)|<obj>/c");
    SCB& next = Make("de");
    SCB& child = Make("f(16)");
    Children(root, { &child });
    After(root, next);
    // Wipes the sizes left from building the texts, so that right values afterwards must come from
    // MeasureText. The 77 is a height that no font here has, which makes the empty run's untouched
    // extent easy to recognise.
    for (SCB* s : { &root, &next, &child }) {
        for (CRunLine& line : s->m_lines) {
            for (CStringBlock& run : line) {
                if (run.IsText()) {
                    run.m_size = { 1, run.m_text.empty() ? 77 : 1 };
                    run.m_nAscent = 0;
                }
            }
        }
        s->m_sizeText = {};
    }
    root.m_lines[0][2].m_size = { 150, 90 };
    // A count that does not fit the two lines of text, to show that measuring leaves m_nLines
    // alone.
    root.m_nLines = 9;
    // Measuring has to select other fonts, so the caller's own font must be selected again at the
    // end.
    CFont* selected = m_table.GetFont(16);
    m_dc.SelectObject(selected);
    root.MeasureText(&m_dc);
    EXPECT_EQ(root.m_lines[0][0].m_size, CSize(140, 140));
    EXPECT_EQ(root.m_lines[0][0].m_nAscent, 112);
    // An empty run and an object keep their extents; the empty run's ascent is its font's.
    EXPECT_EQ(root.m_lines[0][1].m_size, CSize(1, 77));
    EXPECT_EQ(root.m_lines[0][1].m_nAscent, 28);
    EXPECT_EQ(root.m_lines[0][2].m_size, CSize(150, 90));
    // The first line is 140 + 1 + 150 = 291 wide and as high as its tallest run, 140; the line
    // with c adds 35.
    EXPECT_EQ(root.m_sizeText, CSize(291, 175));
    EXPECT_EQ(root.m_nLines, 9);
    EXPECT_EQ(next.m_sizeText, CSize(34, 35));
    EXPECT_EQ(child.m_sizeText, CSize(17, 35));
    EXPECT_EQ(m_dc.GetCurrentFont(), selected);
    EXPECT_TRUE(RefsMatch({ &root }));
}

TEST_F(SubtreeWalk, MarkUsedFontsCoversTheTreeAndLaterSiblings)
{
    SCB& root = Make("a|b(33)|<obj>");
    CStringBlock far = CStringBlock::MakeText("z");
    far.SetFormat(1600, nullptr); // a base index beyond the stored table
    root.m_lines[0].push_back(std::move(far));
    SCB& child = Make("c(48)");
    SCB& next = Make("d(16)");
    SCB& after = Make("e(1599)");
    Children(root, { &child });
    After(root, next);
    After(next, after);
    // There is one element for each font base, at id / 16: 33 marks 2, 48 marks 3 and 1599 marks
    // 99. Id 1600 would need index 100, one past the end, and must be passed over. Element 7 is
    // set beforehand to show that marks are added and old ones are not cleared.
    std::vector<WORD> used(100, 0);
    used[7] = 1;
    root.MarkUsedFonts(used);
    std::vector<WORD> expected(100, 0);
    for (int b : { 0, 1, 2, 3, 7, 99 })
        expected[static_cast<std::size_t>(b)] = 1;
    EXPECT_EQ(used, expected);
}

TEST_F(SubtreeWalk, ShowObjectsHidesAndShowsTheExpansionOnly)
{
    SCB& root = Make("<obj>");
    SCB& child = Make("a|<obj>");
    SCB& next = Make("<obj>");
    Children(root, { &child });
    After(root, next);
    ItemOf(root, 0, 0)->m_rect = { 1, 1, 201, 131 };
    ItemOf(child, 0, 1)->m_rect = { 5, 5, 205, 135 };
    ItemOf(next, 0, 0)->m_rect = { 9, 9, 209, 139 };
    // Hiding saves the rectangle and leaves an empty one. The empty rectangle is how showing later
    // tells a hidden item from one that was placed meanwhile.
    root.ShowObjects(FALSE);
    EXPECT_EQ(ItemOf(root, 0, 0)->m_rect, CRect());
    EXPECT_EQ(ItemOf(child, 0, 1)->m_rect, CRect());
    EXPECT_EQ(ItemOf(next, 0, 0)->m_rect, CRect(9, 9, 209, 139));
    // An item placed meanwhile keeps its place.
    ItemOf(child, 0, 1)->m_rect = { 50, 50, 60, 60 };
    root.ShowObjects(TRUE);
    EXPECT_EQ(ItemOf(root, 0, 0)->m_rect, CRect(1, 1, 201, 131));
    EXPECT_EQ(ItemOf(child, 0, 1)->m_rect, CRect(50, 50, 60, 60));
    EXPECT_EQ(ItemOf(next, 0, 0)->m_rect, CRect(9, 9, 209, 139));
    EXPECT_TRUE(RefsMatch({ &root }));
}

TEST_F(SubtreeWalk, LabelColourAndFormatComeFromTheNearestTextRun)
{
    struct Case {
        const char* text;
        COLORREF first, last;
        int format;
    };
    // The search passes over objects and crosses lines: in the third row the last line holds only
    // an object, so the last colour and format come from ab in the line above. Without any text
    // run the answer is font 0 and its colour.
    const Case cases[] = {
        { "ab(16)", RGB(0, 0, 255), RGB(0, 0, 255), 16 },
        { "<obj>|ab(16)/cd(32)|<obj>", RGB(0, 0, 255), RGB(0, 0, 0), 32 },
        { "ab(17)/<obj>", RGB(0, 0, 255), RGB(0, 0, 255), 17 },
        { "<obj>", RGB(0, 0, 0), RGB(0, 0, 0), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SCB& s = Make(c.text);
        EXPECT_EQ(s.GetFirstRunColor(), c.first);
        EXPECT_EQ(s.GetLastRunColor(), c.last);
        EXPECT_EQ(s.GetLastRunFormat(), c.format);
    }
    // This statement has no lines, so the three calls must do without a first or last one.
    SCB bare(TRUE);
    EXPECT_EQ(bare.GetFirstRunColor(), g_colorTable[0]);
    EXPECT_EQ(bare.GetLastRunColor(), g_colorTable[0]);
    EXPECT_EQ(bare.GetLastRunFormat(), 0);
}

// A walk that recursed along sibling chains would run out of stack long before this.
TEST_F(SubtreeWalk, WalksOverAHundredThousandSiblings)
{
    constexpr int kCount = 100000;
    SCB& parent = Make("p");
    std::vector<std::unique_ptr<SCB>> chain;
    chain.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        chain.push_back(std::make_unique<SCB>());
        SCB& s = *chain.back();
        s.m_lines[0][0].m_text = i % 2 ? "x" : "y";
        s.m_pParent = &parent;
        if (i) {
            s.m_pPrev = chain[static_cast<std::size_t>(i - 1)].get();
            s.m_pPrev->m_pNext = &s;
        }
    }
    parent.m_pChild = chain.front().get();
    // Font 16 goes on the last sibling only, so the size, mark and height checked below show that
    // the walks reached the end of the chain.
    chain.back()->m_lines[0][0].SetFormat(16, &m_table);

    SCB& first = *chain.front();
    first.MeasureText(&m_dc);
    EXPECT_EQ(chain.back()->m_sizeText, CSize(17, 35));
    std::vector<WORD> used(100, 0);
    first.MarkUsedFonts(used);
    EXPECT_EQ(used[1], 1);
    first.SetZoom(&m_dc, 200);
    EXPECT_EQ(m_table.GetLogFont(chain.back()->m_lines[0][0].GetFormat())->lfHeight, -70);
    EXPECT_EQ(chain.back()->m_sizeText, CSize(35, 70));
    // Nothing is checked after this call; it only has to come back without running out of stack.
    parent.ShowObjects(FALSE);
    CArchive ar;
    parent.ExportText(ar, 0);
    // Each child: CR LF, four spaces and its character; the parent: CR LF and p.
    EXPECT_EQ(ar.Buffer().size(), 3u + 7u * kCount);
    EXPECT_TRUE(RefsMatch({ &parent }));
}

TEST_F(SubtreeWalk, WalkLeavesOutTheExpansionsItIsToldToAndGoesOnAfterThem)
{
    CTreeBuilder tree;
    CDiagram owner;
    owner.m_pRoot = tree.Build("r(a(b(c) d) e(f) g) s(t)");
    // Turns the statements that the walk hands out back into the names used in the tree string.
    std::map<const SCB*, std::string> names;
    for (const auto& [name, s] : tree.m_names)
        names[s] = name;
    struct Case {
        const char* what;
        std::set<std::string> pruned;
        bool withSiblings;
        std::string visits;
        std::string asked; // the statements whose expansion the walk asked about, in order
    };
    // A visit is written as name and depth. After a visit the walk asks whether to enter the
    // expansion, and only if there is one. Pruning b drops c3, but d2 still follows. Without
    // siblings s and t are left out, yet siblings inside the expansion, such as e and g, are still
    // walked.
    const Case cases[] = {
        { "nothing pruned", {}, true, "r0 a1 b2 c3 d2 e1 f2 g1 s0 t1", "r a b e s" },
        { "an expansion inside", { "b" }, true, "r0 a1 b2 d2 e1 f2 g1 s0 t1", "r a b e s" },
        { "two at one level", { "a", "e" }, true, "r0 a1 e1 g1 s0 t1", "r a e s" },
        { "the first statement's own", { "r" }, true, "r0 s0 t1", "r s" },
        { "a later sibling's", { "s" }, true, "r0 a1 b2 c3 d2 e1 f2 g1 s0", "r a b e s" },
        { "without siblings", { "a" }, false, "r0 a1 e1 f2 g1", "r a e" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string visits, asked;
        WalkStatements(
            static_cast<const SCB*>(owner.m_pRoot), c.withSiblings,
            [&](const SCB& s, int depth) { visits += (visits.empty() ? "" : " ") + names[&s] + std::to_string(depth); },
            [&](const SCB& s, int depth) {
                EXPECT_NE(s.m_pChild, nullptr) << "asked of " << names[&s];
                // The newest entry in visits is a name and a one-digit depth, so its last
                // name-length + 1 characters must be this statement. This works while depths stay
                // below 10.
                EXPECT_EQ(visits.substr(visits.size() - names[&s].size() - 1), names[&s] + std::to_string(depth))
                    << "asked before its visit";
                asked += (asked.empty() ? "" : " ") + names[&s];
                return c.pruned.count(names[&s]) == 0;
            });
        EXPECT_EQ(visits, c.visits);
        EXPECT_EQ(asked, c.asked);
    }
}

// Pruning must not bring back recursion: not along a long chain of siblings, nor down a deep tree.
TEST_F(SubtreeWalk, PrunedWalkOverAHundredThousandSiblingsAndTenThousandLevels)
{
    constexpr int kSiblings = 100000;
    constexpr int kLevels = 10000;
    CDiagram owner;
    SCB* parent = owner.ReplaceRoot(TRUE);
    // Every sibling has a one-statement expansion; every other one is pruned.
    SCB* previous = nullptr;
    // The first statement hangs under the parent, and each later one follows the one before. Only
    // child and next links are set, so the walk has no parent links to climb back by.
    for (int i = 0; i < kSiblings; ++i) {
        SCB* s = new SCB(TRUE);
        s->m_nPage = i;
        (previous ? previous->m_pNext : parent->m_pChild) = s;
        s->m_pChild = new SCB(TRUE);
        s->m_pChild->m_nPage = -1;
        previous = s;
    }
    // Down the last sibling's expansion, kLevels deep; the walk stops below level 9000.
    SCB* bottom = previous->m_pChild;
    // The last sibling's page, 99999, is odd, so its expansion is not pruned and the walk gets
    // down here. Its -1 statement is at depth 2, so this chain reaches from depth 3 to 10002.
    for (int level = 0; level < kLevels; ++level) {
        bottom->m_pChild = new SCB(TRUE);
        bottom = bottom->m_pChild;
        bottom->m_nPage = -2;
    }
    long siblings = 0, expansions = 0, deepest = 0;
    WalkStatements(
        parent, false,
        [&](SCB& s, int depth) {
            // The depth test keeps the parent, at depth 0, out of the count. The -2 statements of
            // the deep chain match neither branch.
            if (s.m_nPage >= 0 && depth == 1)
                ++siblings;
            else if (s.m_nPage == -1)
                ++expansions;
            deepest = std::max<long>(deepest, depth);
        },
        [](SCB& s, int depth) { return depth < 9000 && (depth != 1 || s.m_nPage % 2 == 1); });
    EXPECT_EQ(siblings, kSiblings);
    // Only odd pages are entered at depth 1, so half of the expansions are seen. At depth 9000 a
    // statement is still visited, but its expansion is refused, which makes 9000 the deepest
    // visit.
    EXPECT_EQ(expansions, kSiblings / 2);
    EXPECT_EQ(deepest, 9000);
}

} // namespace
