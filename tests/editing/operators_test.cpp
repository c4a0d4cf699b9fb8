/*
 * Runs the editor's operator toggles and its expand command on small diagrams and checks what they
 * do to flags, layout, caret and links. A test builds a tree from an outline, opens a view on it,
 * puts the caret in a statement or drags a selection, and then calls the command on Editor()
 * directly. The table-driven tests rebuild tree and view for each case, so no flag or deletion
 * carries over. Flags set by hand come after the tree is built and, where they affect the layout,
 * before RecalcLayout.
 */
#include "editing_fixture.h"
#include "model/scb.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class OperatorsTest : public EditingTest {
protected:
    // root(a b c d): each statement's text is its name twice.
    void MakeTree(const char* outline = "root(a b c d)")
    {
        // The old views go first, because their editors hold carets that point at statements of
        // the tree about to be rebuilt.
        m_views.clear();
        Build(outline);
        // Doubling the name gives even "b" the text "bb", so a drag can start or end inside a
        // statement at offset 1.
        for (auto& [name, s] : m_tree.m_names)
            SetDescribed(*s, name + name);
        NewView();
    }

    SCB* Root() const { return m_diagramDoc.m_diagram.m_pRoot; }
    // Needs MakeTree to have run: front() of an empty container is undefined.
    CTezomaView* View() const { return m_views.front().get(); }

    // Places the caret without a mouse click: the position first, since CaretToPoint works on that
    // same caret, then the flag that marks it as placed.
    void PutCaret(SCB* s)
    {
        CEditor& e = Editor();
        e.m_caretInsert = CaretAt(*s, 0, 0, 1);
        s->CaretToPoint(&View()->PrepareClientDC(), &e.m_caretInsert, CARET_CURRENT);
        e.m_bCaretPlaced = TRUE;
    }
};

constexpr std::uint32_t OR_ = SCB_OR;
constexpr std::uint32_t AND_ = SCB_AND;

} // namespace

// The whole flag word is compared, not single bits, so a label flag left behind fails the case.
// Starting from OR with its label, ToggleAnd must leave exactly AND with the AND label.
TEST_F(OperatorsTest, ToggleSetsOneOperatorAndClearsTheOtherWithItsLabel)
{
    struct Case {
        const char* what;
        const char* target;
        std::uint32_t flags;
        bool isOr;
        bool severalSelected;
        BOOL result;
        std::uint32_t after; // the laid-out flags: a statement with a next sibling gets its label room
    } cases[] = {
        { "OR on", "b", 0, true, false, TRUE, OR_ | SCB_ORLABEL },
        { "OR off, and its label", "b", OR_ | SCB_ORLABEL, true, false, TRUE, 0 },
        { "OR replaces AND and its label", "b", AND_ | SCB_ANDLABEL, true, false, TRUE, OR_ | SCB_ORLABEL },
        { "AND on", "b", 0, false, false, TRUE, AND_ | SCB_ANDLABEL },
        { "AND off, and its label", "b", AND_ | SCB_ANDLABEL, false, false, TRUE, 0 },
        { "AND replaces OR and its label", "b", OR_ | SCB_ORLABEL, false, false, TRUE, AND_ | SCB_ANDLABEL },
        { "the last statement: the flag without label room", "d", 0, true, false, TRUE, OR_ },
        { "the root: nothing", "root", 0, true, false, FALSE, 0 },
        { "the root: nothing for AND either", "root", 0, false, false, FALSE, 0 },
        { "three selected: only the first", "a", 0, false, true, TRUE, AND_ | SCB_ANDLABEL },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeTree();
        SCB* target = m_tree[c.target];
        target->m_flags = c.flags;
        // Laying out before the other flags are recorded keeps changes made by the layout itself
        // from being taken for changes made by the toggle.
        Editor().RecalcLayout();
        // With a selection the caret waits in d while a to c are dragged over. A toggle that
        // followed the caret would change d, and one that took the whole selection would change b
        // and c; both show up in the comparison of the others.
        PutCaret(c.severalSelected ? m_tree["d"] : target);
        if (c.severalSelected) {
            ASSERT_TRUE(Drag(m_tree["a"], InText(m_tree["a"], 1), InText(m_tree["c"], 1)));
        }
        std::string others;
        for (const char* n : { "root", "a", "b", "c", "d" })
            if (m_tree[n] != target)
                others += std::to_string(m_tree[n]->m_flags) + " ";
        EXPECT_EQ(c.isOr ? Editor().ToggleOr() : Editor().ToggleAnd(), c.result);
        EXPECT_EQ(target->m_flags, c.after);
        std::string othersAfter;
        for (const char* n : { "root", "a", "b", "c", "d" })
            if (m_tree[n] != target)
                othersAfter += std::to_string(m_tree[n]->m_flags) + " ";
        EXPECT_EQ(othersAfter, others);
        // The loop does not reset the count, so 0 also covers the cases before. The root's FALSE
        // is thus a silent refusal, unlike a refused complement, which beeps.
        EXPECT_EQ(m_services.m_nBeeps, 0);
    }
}

TEST_F(OperatorsTest, ToggleLaysOutAgainAndMovesTheHighlightWithTheStatements)
{
    // Regression: the highlight stayed where the selected statements were before the label made room.
    MakeTree();
    SCB* b = m_tree["b"];
    SCB* c = m_tree["c"];
    ASSERT_TRUE(Drag(b, InText(b, 1), InText(c, 1)));
    const int cBefore = c->m_y;
    ASSERT_TRUE(Editor().ToggleAnd());
    // If c had not moved, its old and new places would coincide and the region checks below would
    // prove nothing.
    ASSERT_NE(c->m_y, cBefore);
    const CRgn* region = Editor().m_pSelRgn.get();
    ASSERT_NE(region, nullptr);
    // The bottom of c's text where it is now, and of b's.
    EXPECT_TRUE(region->PtInRegion(c->m_x + 5, c->m_y - c->m_sizeText.cy / 2 + 2));
    EXPECT_TRUE(region->PtInRegion(b->m_x + 5, b->m_y - b->m_sizeText.cy / 2 + 2));
    // Here m_y is the middle of the text and y grows upward. With a text 35 high, cy / 2 is 17 and
    // this point lies 15 above c's old middle, near its old top, which the highlight must have
    // left when c moved down.
    EXPECT_FALSE(region->PtInRegion(c->m_x + 5, cBefore + c->m_sizeText.cy / 2 - 2));
}

// The refusal looks at the insertion point and its next sibling, while the toggle goes to the
// selection's first statement. In the last case a is selected and not tied, yet the command is
// refused because the caret is in the tied c.
TEST_F(OperatorsTest, ComplementIsRefusedBesideATiedStatementAndChangesNoLayout)
{
    struct Case {
        const char* what;
        const char* current;
        const char* tied;
        bool selectFromA; // the selection's first statement is the target
        BOOL result;
        const char* toggled;
    } cases[] = {
        { "a statement", "b", nullptr, false, TRUE, "b" },
        { "the root may carry one", "root", nullptr, false, TRUE, "root" },
        { "the current statement tied: a beep", "b", "b", false, FALSE, nullptr },
        { "its next statement tied: a beep", "b", "c", false, FALSE, nullptr },
        { "a selection: its first statement", "d", nullptr, true, TRUE, "a" },
        { "a selection, the insertion point tied: a beep", "c", "c", true, FALSE, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeTree();
        m_services.m_nBeeps = 0;
        if (c.tied)
            m_tree[c.tied]->m_flags |= SCB_LINKED;
        PutCaret(m_tree[c.current]);
        if (c.selectFromA) {
            ASSERT_TRUE(Drag(m_tree["a"], InText(m_tree["a"], 1), InText(m_tree["a"], 2)));
        }
        std::vector<CPoint> places;
        for (const char* n : { "root", "a", "b", "c", "d" })
            places.push_back({ m_tree[n]->m_x, m_tree[n]->m_y });
        EXPECT_EQ(Editor().ToggleComplement(), c.result);
        EXPECT_EQ(m_services.m_nBeeps, c.result ? 0 : 1);
        std::size_t i = 0;
        for (const char* n : { "root", "a", "b", "c", "d" }) {
            // The null test must come first, because comparing a std::string with a null pointer
            // is undefined.
            const bool toggled = c.toggled && std::string(n) == c.toggled;
            EXPECT_EQ((m_tree[n]->m_flags & SCB_COMPLEMENT) != 0, toggled) << n;
            EXPECT_EQ(CPoint(m_tree[n]->m_x, m_tree[n]->m_y), places[i++]) << n;
        }
        if (c.toggled) {
            // Toggling again takes the flag off and also returns TRUE, so the result tells whether
            // the command ran, not whether the flag is now set.
            ASSERT_TRUE(Editor().ToggleComplement());
            EXPECT_EQ(m_tree[c.toggled]->m_flags & SCB_COMPLEMENT, 0u);
        }
    }
}

TEST_F(OperatorsTest, ExpansionIsCreatedHiddenAndShownWithItsObjects)
{
    MakeTree("root(p(a(x)) q)");
    const int f = AddBase(100, 4);
    SCB* p = m_tree["p"];
    SCB* a = m_tree["a"];
    SCB* x = m_tree["x"];
    SetDescribed(*p, "<obj>|pee");
    SetDescribed(*a, "<obj>|aa");
    SetDescribed(*x, "<obj>|ex(" + std::to_string(f) + ")");
    // Three different numbers, so that a mix-up between these fields in the new statement would
    // show.
    x->m_nTextAlign = 1;
    x->m_nOpAlign = 2;
    x->m_nBracket = 3;
    x->m_bOrWord = FALSE;
    x->m_bAndWord = FALSE;
    Editor().RecalcLayout();
    auto itemOf = [](SCB* s) { return s->m_lines[0][0].m_pHolder->m_pItem.get(); };
    const CRect pRect = itemOf(p)->GetRect();
    const CRect aRect = itemOf(a)->GetRect();
    const CRect xRect = itemOf(x)->GetRect();
    // Hidden objects are expected to have an empty rectangle, which means something only if they
    // had a real one before.
    ASSERT_GT(aRect.Width(), 0);

    // x has no expansion: a new empty statement like x, in the format of x's text.
    PutCaret(x);
    const int uses = m_table.GetUseCount(f);
    ASSERT_EQ(Editor().ExpandStatement(), EXPAND_CREATED);
    SCB* n = x->m_pChild;
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->m_pNext, nullptr);
    EXPECT_EQ(n->m_pParent, x);
    EXPECT_EQ(Editor().m_caretInsert.m_pStatement, n);
    EXPECT_EQ(Where(Editor().m_caretInsert), "0,0,0");
    EXPECT_TRUE(Editor().m_bCaretPlaced);
    EXPECT_EQ(n->m_nTextAlign, 1);
    EXPECT_EQ(n->m_nOpAlign, 2);
    EXPECT_EQ(n->m_nBracket, 3);
    EXPECT_FALSE(n->m_bOrWord);
    EXPECT_FALSE(n->m_bAndWord);
    EXPECT_EQ(Describe(*n), "(" + std::to_string(f) + ")");
    // The empty statement still holds the format f, and that counts as one more use in the table.
    EXPECT_EQ(m_table.GetUseCount(f), uses + 1);
    EXPECT_TRUE(LinksConsistent(Root()));

    // p's expansion hides: its own object stays, those below it go.
    PutCaret(p);
    ASSERT_EQ(Editor().ExpandStatement(), EXPAND_HIDDEN);
    EXPECT_TRUE(p->m_flags & SCB_HIDDEN);
    EXPECT_EQ(itemOf(p)->GetRect(), pRect);
    EXPECT_EQ(itemOf(a)->GetRect(), CRect());
    EXPECT_EQ(itemOf(x)->GetRect(), CRect());
    // The same command shows the expansion again. The rectangles must match those taken before x
    // got its child n.
    ASSERT_EQ(Editor().ExpandStatement(), EXPAND_SHOWN);
    EXPECT_FALSE(p->m_flags & SCB_HIDDEN);
    EXPECT_EQ(itemOf(p)->GetRect(), pRect);
    EXPECT_EQ(itemOf(a)->GetRect(), aRect);
    EXPECT_EQ(itemOf(x)->GetRect(), xRect);
    EXPECT_EQ(m_doc.m_items.size(), 3u);
    EXPECT_TRUE(RefsMatch({ Root() }));
}

TEST_F(OperatorsTest, NewExpansionUnderTheParentOfDeletedStatementsEmptiesTheBuffer)
{
    struct Case {
        const char* what;
        // Makes the selection only; the loop calls Delete() afterwards. The names are looked up
        // when the function runs, so they find the statements of the tree built for that case.
        std::function<void()> deletion;
        const char* expanded;
        bool kept;
    } cases[] = {
        { "every child of p deleted, p expanded", [this] { Editor().SelectLevel(m_tree["a"]); }, "p", false },
        { "a child deleted, another statement expanded", [this] { Editor().SelectLevel(m_tree["a"]); }, "q", true },
        { "text deleted, some statement expanded",
            [this] { Drag(m_tree["a"], InText(m_tree["a"], 0), InText(m_tree["a"], 1)); }, "q", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeTree("root(p(a b) q)");
        c.deletion();
        ASSERT_TRUE(Editor().Delete());
        // Makes sure there is something to lose; otherwise the case that expects an empty buffer
        // would pass without testing it.
        ASSERT_TRUE(Editor().m_bCanUndelete);
        PutCaret(m_tree[c.expanded]);
        ASSERT_EQ(Editor().ExpandStatement(), EXPAND_CREATED);
        EXPECT_EQ(Editor().m_bCanUndelete, c.kept);
        // Deleted statements and deleted text have separate buffers, so either one counts as kept
        // and both must be null when emptied.
        EXPECT_EQ(Editor().m_pDeletedStmts != nullptr || Editor().m_pDeletedLines != nullptr, c.kept);
        EXPECT_EQ(Editor().Undelete(), c.kept);
        EXPECT_TRUE(LinksConsistent(Root()));
        EXPECT_TRUE(RefsMatch({ Root() }));
    }
}
