/*
 * Exercises the diagram's scale constants, label font, tree walks, ownership and page size without
 * drawing anything. Most tests build a small tree from a shape string such as "r(a(b) c)", where
 * parentheses hold a statement's expansion and a space parts siblings, then set flags or text by
 * name and call one operation. The diagram owns the statements, while the builder just maps names
 * to pointers, so a name is of no use once its statement is freed. Where text is involved, the
 * font table's counts tell whether freed statements returned their references.
 */
#include "model/diagram.h"
#include "model/header.h"
#include "model/scb.h"
#include "platform/core/printer_info.h"
#include "support/fake_services.h"
#include "support/model_fixture.h"
#include "support/tree_builder.h"
#include "support/view_mapping.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class DiagramTest : public ModelTest {
protected:
    // Builds the diagram's tree from a shape (see CTreeBuilder).
    void Build(const std::string& shape) { m_diagram.m_pRoot = m_tree.Build(shape); }
    // The pointer is borrowed from the tree and dangles after ReplaceRoot or DeleteSubtree has
    // freed its statement.
    SCB* S(const std::string& name) const { return m_tree[name]; }
    void SetLine(SCB& s, CRunLine line)
    {
        std::vector<CRunLine> lines;
        lines.push_back(std::move(line));
        SetText(s, std::move(lines));
    }

    // Turns statements back into names by searching the builder's map, in the order of the vector,
    // so that a walk's order can be compared as text. A statement the builder did not make adds
    // nothing to the result.
    std::string Names(const std::vector<SCB*>& statements) const
    {
        std::string out;
        for (SCB* s : statements) {
            for (const auto& [name, statement] : m_tree.m_names) {
                if (statement == s)
                    out += (out.empty() ? "" : " ") + name;
            }
        }
        return out;
    }

    CDiagram m_diagram;
    CTreeBuilder m_tree;
};

} // namespace

TEST_F(DiagramTest, NewDiagramHasTheDocumentedDefaults)
{
    CDiagram d;
    EXPECT_EQ(d.m_nScale, 100);
    EXPECT_EQ(d.m_nIndent, 44);
    EXPECT_EQ(d.m_nGap, 30);
    EXPECT_EQ(d.GetMargin(), 59);
    EXPECT_EQ(d.m_nPass, 1);
    EXPECT_EQ(d.m_pRoot, nullptr);
    EXPECT_EQ(d.m_sizePage, CSize(0, 0));
    EXPECT_FALSE(d.m_bShowHidden);
    EXPECT_EQ(d.m_pRevealed, nullptr);
    EXPECT_FALSE(d.m_bPrintPaged);
    EXPECT_FALSE(d.m_bPageMode);
    EXPECT_FALSE(d.m_bMetafile);
    EXPECT_EQ(d.m_nRefFont, 0);
    ASSERT_NE(d.m_pHeader, nullptr);
    EXPECT_EQ(d.m_pHeader->m_nLayout, PRINT_LAYOUT_TREE);
}

TEST_F(DiagramTest, ConstantsAtEveryOfferedScale)
{
    struct Case {
        int scale, indent, gap, margin;
    };
    // The values are those of scale 100 cut down to whole units: at 75 the gap is 30 * 75 / 100 =
    // 22 and the margin 59 * 75 / 100 = 44. One diagram goes through all the rows, so each scale
    // must start from the base values; 25 % taken from the 4 left by 10 % would give an indent of
    // 10, not 11.
    const Case cases[] = { { 10, 4, 3, 5 }, { 25, 11, 7, 14 }, { 50, 22, 15, 29 }, { 75, 33, 22, 44 },
        { 100, 44, 30, 59 }, { 150, 66, 45, 88 }, { 200, 88, 60, 118 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        m_diagram.SetScale(c.scale);
        EXPECT_EQ(m_diagram.m_nScale, c.scale);
        EXPECT_EQ(m_diagram.m_nIndent, c.indent);
        EXPECT_EQ(m_diagram.m_nGap, c.gap);
        EXPECT_EQ(m_diagram.GetMargin(), c.margin);
    }
}

TEST_F(DiagramTest, LabelFontAtAnotherZoomHoldsOneReferenceAndGivesItBack)
{
    // Slots from this number on can only have been added by the label fonts below.
    const int slots = m_table.GetSlotCount();
    {
        CDiagram d;
        struct Case {
            int zoom;
            // Zoom 50 comes twice in a row to ask for the font the label already has; giving the
            // old reference back before taking the new one could drop that font. Zoom 100 leads
            // back to font 0.
            bool fontZero;
        } cases[] = { { 50, false }, { 50, false }, { 200, false }, { 100, true }, { 10, false } };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.zoom);
            d.ScaleRefFont(m_table, c.zoom);
            EXPECT_EQ(d.m_nRefFont == 0, c.fontZero);
            const CFontEntry* label = m_table.GetEntry(d.m_nRefFont);
            ASSERT_NE(label, nullptr) << "the font the label names is there, also when it was its font already";
            EXPECT_EQ(label->m_nZoom, c.zoom);
            // The label's own reference is the one the check would not find in any statement, so
            // it is named as an extra. A reference kept from an earlier zoom would make the counts
            // differ.
            EXPECT_TRUE(CFontRefCheck().Extra(d.m_nRefFont).Matches(m_table));
        }
    }
    // The diagram gave its label font back as it went: nothing made for it is left.
    for (int id = slots; id < m_table.GetSlotCount(); ++id)
        EXPECT_EQ(m_table.GetEntry(id), nullptr) << id;
    EXPECT_TRUE(CFontRefCheck().Matches(m_table));
}

TEST_F(DiagramTest, CreateRootMakesOneEmptyStatement)
{
    m_diagram.CreateRoot();
    ASSERT_NE(m_diagram.m_pRoot, nullptr);
    EXPECT_TRUE(m_diagram.m_pRoot->IsEmpty());
    // An empty statement has no width but still keeps a height of 56.
    EXPECT_EQ(m_diagram.m_pRoot->m_sizeText, CSize(0, 56));
}

TEST_F(DiagramTest, ReplaceRootFreesTheRootsWholeChainAndPutsOneStatementInItsPlace)
{
    // The fixture holds no reference to this font, so the run in u is its sole user and the entry
    // disappears with that run.
    const int lateFont = AddUnheldBase(400);
    Build("r(a(b)) s t(u)");
    SetLine(*S("u"), MakeLine({ { "late", lateFont } }));
    ASSERT_NE(m_table.GetEntry(lateFont), nullptr);
    struct Case {
        BOOL bare;
        std::size_t lines;
    };
    // The first pass frees the built chain and leaves a root without lines; the second replaces
    // that bare root with one that has a single empty line. The names from Build are dead after
    // the first pass, so the loop works with the returned pointer.
    const Case cases[] = { { TRUE, 0 }, { FALSE, 1 } };
    for (const Case& c : cases) {
        SCB* root = m_diagram.ReplaceRoot(c.bare);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(m_diagram.m_pRoot, root);
        EXPECT_EQ(root->m_lines.size(), c.lines) << c.bare;
        EXPECT_EQ(root->m_pNext, nullptr);
        EXPECT_EQ(root->m_pChild, nullptr);
        EXPECT_EQ(root->m_pParent, nullptr);
    }
    // The font only a later sibling's expansion used went with it; the sanitizer build reports any statement
    // left behind.
    EXPECT_EQ(m_table.GetEntry(lateFont), nullptr);
    EXPECT_TRUE(RefsMatch({ m_diagram.m_pRoot }));
}

TEST_F(DiagramTest, IsHiddenOpensOnlyThePathToTheRevealedStatement)
{
    Build("r(a(b(c) d) e(f))");
    for (const char* n : { "a", "b", "c", "e" })
        S(n)->m_flags |= SCB_HIDDEN;
    // The flags stay as they are; revealing b merely changes what IsHidden answers for b and for a
    // above it.
    m_diagram.m_pRevealed = S("b");
    struct Case {
        const char* name;
        BOOL hidden;
    };
    // b's own hidden expansion shows, and so do its ancestors'; c below it and e beside it stay collapsed.
    const Case cases[] = { { "a", FALSE }, { "b", FALSE }, { "c", TRUE }, { "e", TRUE } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_diagram.IsHidden(S(c.name)), c.hidden);
    }
    // Asking about other statements does not end the reveal while hidden expansions are switched
    // off.
    EXPECT_EQ(m_diagram.m_pRevealed, S("b"));

    m_diagram.m_pRevealed = nullptr;
    EXPECT_TRUE(m_diagram.IsHidden(S("a")));
}

TEST_F(DiagramTest, ShowingHiddenExpansionsForgetsTheRevealedStatement)
{
    Build("r(a(b) e(f))");
    S("e")->m_flags |= SCB_HIDDEN;
    m_diagram.m_pRevealed = S("b");
    m_diagram.m_bShowHidden = TRUE;
    // The query itself forgets the revealed statement once the switch is on, so it has to run
    // before the check below.
    EXPECT_FALSE(m_diagram.IsHidden(S("e")));
    EXPECT_EQ(m_diagram.m_pRevealed, nullptr);
}

TEST_F(DiagramTest, CollectFootnotesInPreOrderWithItsCutOffs)
{
    Build("r(a(b c(d)) e(f) g)");
    // With a note on every statement, a name absent from a result means the walk did not go there.
    for (const char* n : { "r", "a", "b", "c", "d", "e", "f", "g" })
        S(n)->m_footnote = std::string("note ") + n;
    S("c")->m_flags |= SCB_PAGEBREAK;
    S("e")->m_flags |= SCB_HIDDEN;
    struct Case {
        const char* start;
        BOOL all;
        const char* expected;
    };
    // The walk stays within the start statement: from c it may go down to d but must not climb to
    // a and on to e.
    const Case cases[] = {
        // The page break c is listed, its expansion is another page's; e's collapsed expansion is never entered.
        { "r", FALSE, "r a b c e g" },
        { "r", TRUE, "r a b c d e g" },
        // A page-break start statement that is not the root is listed without its expansion.
        { "c", FALSE, "c" },
        { "c", TRUE, "c d" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " all=" << c.all);
        std::vector<SCB*> found;
        m_diagram.CollectFootnotes(S(c.start), found, c.all);
        EXPECT_EQ(Names(found), c.expected);
    }
    // The root itself is never cut off by its page-break flag.
    S("r")->m_flags |= SCB_PAGEBREAK;
    std::vector<SCB*> found;
    m_diagram.CollectFootnotes(S("r"), found, FALSE);
    EXPECT_EQ(Names(found), "r a b c e g");
}

TEST_F(DiagramTest, CollectFootnotesSkipsStatementsWithoutOne)
{
    Build("r(a b)");
    S("b")->m_footnote = std::string();
    std::vector<SCB*> found;
    m_diagram.CollectFootnotes(S("r"), found, TRUE);
    // An empty footnote is still a footnote; a missing one is not.
    EXPECT_EQ(Names(found), "b");
}

TEST_F(DiagramTest, RelinkRestoresParentAndPreviousLinks)
{
    Build("r(a(b c(d)) e)");
    // A tree as read from a stream: only next-sibling and first-child links are trusted.
    for (auto& [name, s] : m_tree.m_names) {
        // Neither value is null, so a link that Relink leaves alone shows up even where null is
        // expected, and following one instead of writing it would crash.
        s->m_pParent = reinterpret_cast<SCB*>(0x10);
        s->m_pPrev = reinterpret_cast<SCB*>(0x20);
    }
    EXPECT_EQ(CDiagram::Relink(S("r"), nullptr, nullptr), S("r"));
    struct Case {
        const char *name, *parent, *prev;
    };
    // The first statement takes the two arguments as its links, here null. Below it, a first child
    // has no previous statement, and a later one such as c points back to b.
    const Case cases[] = { { "r", nullptr, nullptr }, { "a", "r", nullptr }, { "b", "a", nullptr }, { "c", "a", "b" },
        { "d", "c", nullptr }, { "e", "r", "a" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(S(c.name)->m_pParent, c.parent ? S(c.parent) : nullptr);
        EXPECT_EQ(S(c.name)->m_pPrev, c.prev ? S(c.prev) : nullptr);
    }
}

TEST_F(DiagramTest, RelinkOfAChainReturnsItsLastStatement)
{
    Build("x y(z) w");
    SCB* parent = new SCB(FALSE);
    SCB* previous = new SCB(FALSE);
    // The result is the end of the chain passed in, not z, which is deeper. The parent argument
    // goes to each statement of the chain, the previous one just to x.
    EXPECT_EQ(CDiagram::Relink(S("x"), parent, previous), S("w"));
    EXPECT_EQ(S("x")->m_pPrev, previous);
    EXPECT_EQ(S("w")->m_pPrev, S("y"));
    EXPECT_EQ(S("w")->m_pParent, parent);
    EXPECT_EQ(S("z")->m_pParent, S("y"));
    // These two were never linked into the diagram's tree, so the test frees them itself.
    delete parent;
    delete previous;
}

TEST_F(DiagramTest, ClearPageBreaksReachesCollapsedExpansionsAndKeepsPages)
{
    Build("r(a(b(c)) d)");
    for (const char* n : { "r", "a", "b", "c", "d" }) {
        // The OR bit is there to show that clearing takes out the page-break bit alone.
        S(n)->m_flags |= SCB_PAGEBREAK | SCB_OR;
        S(n)->m_nPage = 7;
    }
    S("a")->m_flags |= SCB_HIDDEN;
    m_diagram.ClearPageBreaks();
    for (const char* n : { "r", "a", "b", "c", "d" }) {
        SCOPED_TRACE(n);
        EXPECT_EQ(S(n)->m_flags & SCB_PAGEBREAK, 0u);
        EXPECT_NE(S(n)->m_flags & SCB_OR, 0u);
        EXPECT_EQ(S(n)->m_nPage, 7);
    }
}

TEST_F(DiagramTest, ClearPageBreaksNeverWalksTheRootsOwnSiblings)
{
    struct Case {
        const char* shape;
    };
    // A childless root, and a root whose expansion ends the walk by climbing back to it.
    const Case cases[] = { { "r s(t)" }, { "r(a) s(t)" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        CTreeBuilder tree;
        CDiagram d;
        d.m_pRoot = tree.Build(c.shape);
        for (auto& [name, s] : tree.m_names)
            s->m_flags |= SCB_PAGEBREAK;
        d.ClearPageBreaks();
        // In the second shape the walk goes from r to a and climbs back to r; it has to stop
        // there, not step on to the sibling s.
        EXPECT_EQ(tree["r"]->m_flags & SCB_PAGEBREAK, 0u);
        EXPECT_NE(tree["s"]->m_flags & SCB_PAGEBREAK, 0u);
        EXPECT_NE(tree["t"]->m_flags & SCB_PAGEBREAK, 0u);
    }
}

TEST_F(DiagramTest, SubtreeWidthCountsShownExpansionsOnly)
{
    Build("r(a(b) c)");
    CTreeBuilder::SetExtent(S("r"), 100, 56);
    CTreeBuilder::SetExtent(S("a"), 50, 56);
    CTreeBuilder::SetExtent(S("b"), 70, 56);
    CTreeBuilder::SetExtent(S("c"), 140, 56);
    // a's subtree: 50 + 88 + 70 = 208, wider than c.
    EXPECT_EQ(m_diagram.GetSubtreeWidth(S("r"), 2), 100 + 2 + 88 + 208);
    S("a")->m_flags |= SCB_HIDDEN | SCB_PAGEBREAK;
    EXPECT_EQ(m_diagram.GetSubtreeWidth(S("a"), 0), 50);
    // Collapsed, a counts with its own 50, so c's 140 is now the widest and the sum is 330.
    EXPECT_EQ(m_diagram.GetSubtreeWidth(S("r"), 2), 100 + 2 + 88 + 140);
    m_diagram.m_bShowHidden = TRUE;
    // Page breaks are not looked at: a's full expansion counts again.
    EXPECT_EQ(m_diagram.GetSubtreeWidth(S("r"), 2), 100 + 2 + 88 + 208);
}

TEST_F(DiagramTest, DiagramSizeOfALoneRoot)
{
    Build("r");
    CTreeBuilder::SetExtent(S("r"), 100, 56);
    S("r")->m_nAbove = S("r")->m_nBelow = 28;
    CSize size;
    EXPECT_EQ(&m_diagram.GetDiagramSize(size), &size);
    // The height is 28 + 28 plus two margins of 59. The width is 100 plus the same two margins and
    // 2 more.
    EXPECT_EQ(size, CSize(220, 174));
}

TEST_F(DiagramTest, HasOperatorNeedsAnOperatorAndKindZero)
{
    struct Case {
        std::uint32_t flags;
        BOOL expected;
    };
    // The label bits do not count as operators, and a real operator bit does not either when
    // 0x0100 or 0x0400 is set beside it.
    const Case cases[] = { { 0, FALSE }, { SCB_OR, TRUE }, { SCB_AND, TRUE }, { SCB_OR | SCB_AND, TRUE },
        { SCB_ORLABEL | SCB_ANDLABEL, FALSE }, { SCB_OR | 0x0100, FALSE }, { SCB_AND | 0x0400, FALSE } };
    SCB s(FALSE);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags);
        s.m_flags = c.flags;
        EXPECT_EQ(CDiagram::HasOperator(&s), c.expected);
    }
    // Null is a valid argument and means no operator.
    EXPECT_FALSE(CDiagram::HasOperator(nullptr));
}

TEST_F(DiagramTest, DestructorFreesTheRootsSiblingChainWithTextAndItems)
{
    const int big = AddBase(240, 2);
    {
        CDiagram d;
        CTreeBuilder tree;
        // A stored root may come with later siblings; they belong to the diagram as well.
        d.m_pRoot = tree.Build("r(a(b)) s(t) u");
        for (const char* n : { "r", "b", "s", "u" })
            SetLine(*tree[n], MakeLine({ { "text", big }, Obj() }));
        // One embedded object went into each of the four statements, and the document lists them
        // all. Destroying the diagram must take them off that list again.
        EXPECT_EQ(m_doc.m_items.size(), 4u);
        EXPECT_TRUE(RefsMatch({ d.m_pRoot }));
    }
    EXPECT_TRUE(m_doc.m_items.empty());
    // Only the fixture's own reference is left.
    EXPECT_TRUE(RefsMatch());
    EXPECT_EQ(m_table.GetEntry(big)->m_nUseCount, 1);
}

TEST_F(DiagramTest, DeleteSubtreeFreesTheExpansionButNotTheSiblings)
{
    const int big = AddBase(240);
    Build("r(a(b c(d)) e)");
    for (const char* n : { "a", "b", "d", "e" })
        SetLine(*S(n), MakeLine({ { "x", big } }));
    SCB* e = S("e");
    // Unlink a the way the editor does before it frees a statement.
    S("r")->m_pChild = e;
    e->m_pPrev = nullptr;
    // The next link of a still points to e, so the call has to free a with b, c and d and leave
    // that link unfollowed.
    CDiagram::DeleteSubtree(S("a"));
    EXPECT_TRUE(RefsMatch({ m_diagram.m_pRoot }));
    // e's run and the fixture's reference.
    EXPECT_EQ(m_table.GetEntry(big)->m_nUseCount, 2);
    // Deleting nothing is allowed.
    CDiagram::DeleteSubtree(nullptr);
}

TEST_F(DiagramTest, DeletingVeryWideAndVeryDeepTreesDoesNotRecurse)
{
    CDiagram wide;
    wide.CreateRoot();
    SCB* last = wide.m_pRoot;
    // A function that called itself once per sibling would need 100000 nested calls here and could
    // exhaust the stack. The same chain serves Relink below, which has to reach its last
    // statement.
    for (int i = 0; i < 100000; ++i) {
        SCB* s = new SCB(FALSE);
        last->m_pNext = s;
        s->m_pPrev = last;
        last = s;
    }
    EXPECT_EQ(CDiagram::Relink(wide.m_pRoot, nullptr, nullptr), last);

    CDiagram deep;
    deep.CreateRoot();
    SCB* bottom = deep.m_pRoot;
    // The same for depth, where walking down and back up must not cost a call per level.
    for (int i = 0; i < 10000; ++i) {
        SCB* s = new SCB(FALSE);
        bottom->m_pChild = s;
        s->m_pParent = bottom;
        bottom = s;
    }
    // The flag sits on the deepest statement alone, so it is gone only if the walk got all the way
    // down.
    bottom->m_flags |= SCB_PAGEBREAK;
    deep.ClearPageBreaks();
    EXPECT_EQ(bottom->m_flags & SCB_PAGEBREAK, 0u);
    // The destructors free both trees here; the sanitizer build reports any leak.
}

TEST_F(DiagramTest, StateGuardPutsTheRootAndSwitchesBackOnAnException)
{
    Build("r(a(b))");
    m_diagram.m_nPass = 1;
    // The guard lives inside the lambda, so unwinding destroys it before the exception reaches
    // EXPECT_THROW, and the checks see the restored state. It must be made before the first
    // change, since it puts back what it found.
    auto printPage = [&] {
        CDiagramStateGuard guard(m_diagram);
        m_diagram.m_pRoot = S("a");
        m_diagram.m_bPrintPaged = TRUE;
        m_diagram.m_bPageMode = TRUE;
        m_diagram.m_bMetafile = TRUE;
        m_diagram.m_nPass = 0;
        m_diagram.m_nPrintTop = 500;
        throw std::runtime_error("printer gone");
    };
    EXPECT_THROW(printPage(), std::runtime_error);
    EXPECT_EQ(m_diagram.m_pRoot, S("r"));
    EXPECT_FALSE(m_diagram.m_bPrintPaged);
    EXPECT_FALSE(m_diagram.m_bPageMode);
    EXPECT_FALSE(m_diagram.m_bMetafile);
    EXPECT_EQ(m_diagram.m_nPass, 1);
    EXPECT_EQ(m_diagram.m_nPrintTop, 0);
}

TEST_F(DiagramTest, PageSizeFromThePrinterThroughWholePixels)
{
    struct Case {
        std::optional<CSize> mm;
        int dpi;
        CSize expected;
    };
    // 1.5 mm come off each side length, so 203 x 271 gives 201.5 x 269.5. Each length is rounded
    // to pixels and then to units of 300 per inch: 201.5 mm at 96 dpi are 762 pixels, and 762 *
    // 300 / 96 gives 2381. Without a printer, 969 pixels at 96 dpi and 1211 at 120 both round to
    // 3028.
    const Case cases[] = {
        // No printer: 256.4 mm square, 969 pixels at 96 dpi, 1211 at 120; 3028 units either way.
        { std::nullopt, 96, { 3028, 3028 } },
        { std::nullopt, 120, { 3028, 3028 } },
        // 201.5 x 269.5 mm: 762 x 1019 pixels at 96 dpi.
        { CSize(203, 271), 96, { 2381, 3184 } },
        // A printer without a printable area is taken as none: nothing may divide by its size.
        { CSize(1, 0), 96, { 3028, 3028 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        // The printer is not passed to SetPageSize, so it has to exist before that call.
        CTestPrinter printer(c.mm);
        CDC dc(m_measurer);
        CDeviceCaps caps;
        caps.logPixelsX = caps.logPixelsY = c.dpi;
        dc.SetDeviceCaps(caps);
        PrepareViewMapping(dc);
        CDiagram d;
        d.SetPageSize(dc);
        EXPECT_EQ(d.m_sizePage, c.expected);
    }
    CTestPrinter printer(CSize(203, 271));
    // This size is in hundredths of a millimetre, before any rounding to pixels.
    EXPECT_EQ(CDiagram::GetPrinterPageSize(PrinterInfo()), CSize(20150, 26950));
}

TEST_F(DiagramTest, EnsurePageSizeDeterminesItOnceBeforeAnyPaint)
{
    CTestPrinter none(std::nullopt);
    CDiagram d;
    ASSERT_EQ(d.m_sizePage, CSize(0, 0));
    // Without a view the page is measured as on a 96 dpi screen.
    EXPECT_EQ(d.EnsurePageSize(), CSize(3028, 3028));
    // A size that differs from the computed one shows that a page size already set is kept and not
    // worked out again.
    d.m_sizePage = CSize(1000, 2000);
    EXPECT_EQ(d.EnsurePageSize(), CSize(1000, 2000));
}
