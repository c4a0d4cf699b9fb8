/*
 * Runs the view's commands against small statement trees and checks their effect on the tree, the
 * selection, the insertion point, the modified flag and a second window. A test shapes the tree,
 * puts the insertion point somewhere with MoveTo or makes a selection with Drag, then calls Run
 * and reads the editor back; State asks the update handlers what a menu would show. The editor and
 * the document are shared by the steps of a test, so the order of the steps matters, and the table
 * tests reset them between cases. Expected trees are written as outlines: brackets hold a
 * statement's text, braces its flags when set, parentheses its children.
 */
#include "editing/app_state.h"
#include "editing_fixture.h"
#include "model/font_table.h"
#include "model/scb.h"
#include "platform/commands/framework_ids.h"
#include "resources/resource.h"
#include "support/fake_services.h"
#include "support/tree_check.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A second window of the document that keeps the hints it gets.
class CHintSpyView : public CTezomaView {
public:
    // Notes the hint before passing it on, so the list holds the hints in order of arrival while
    // the window still updates itself as a normal view would.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override
    {
        m_hints.push_back(lHint);
        CTezomaView::OnUpdate(pSender, lHint, pHint);
    }
    std::vector<LPARAM> m_hints;
};

// Fixture with one main view and, on demand, a second one that listens. The first view is made in
// the constructor, so a test starts with the insertion point at the root and may run a command
// without calling MoveTo first.
class ViewCommandsTest : public EditingTest {
protected:
    ViewCommandsTest() { m_view = NewView(); }

    // Runs a command as the framework does: its update handler first, then the command when enabled.
    BOOL Run(UINT id, CTezomaView* view = nullptr) { return ExecuteCommand(view ? *view : *m_view, id); }
    // What the update handlers show for the command.
    struct Shown {
        // A disabled command makes Run return FALSE without reaching its handler, so tests of a
        // refusal check both this and the result of Run.
        bool enabled;
        int check;
    };
    // Sends a fresh CCmdUI through the main view's update handlers and reads back what they set.
    // The command itself is not run. Unlike Run, it has no parameter for another view.
    Shown State(UINT id)
    {
        CCmdUI ui;
        ui.m_nID = id;
        UpdateCommandUI(*m_view, ui);
        return { ui.m_bEnabled, ui.m_nCheck };
    }
    // Puts the insertion point at (line, run, offset) of s, as a click in its text does.
    void MoveTo(SCB* s, int line = 0, int run = 0, int offset = 0)
    {
        // The old selection goes first, because several commands act on a selection in preference
        // to the insertion point, and some are disabled while one stands.
        m_view->ClearSelection();
        CEditor& e = Editor();
        e.m_caretInsert = CaretAt(*s, line, run, offset);
        // Typing is refused with a beep while this is FALSE, so a caret set by hand has to be
        // marked as placed too.
        e.m_bCaretPlaced = TRUE;
        m_view->PlaceCaret(&m_view->PrepareClientDC(), CARET_CURRENT);
    }
    // Read from the document at each call, since creating a bracket to the left of the root puts a
    // new statement in its place. A pointer kept from before then names the child.
    SCB* Root() const { return m_diagramDoc.m_diagram.m_pRoot; }
    // A new tree whose statements carry their names as text, laid out and shown with the insertion point
    // at the root's start.
    void Rebuild(const std::string& outline)
    {
        // The windows go before the tree they show is replaced. From here until the last line
        // assigns a new view, m_view must not be used, and pointers taken from the old tree or
        // view are of no use afterwards.
        m_spy.reset();
        m_views.clear();
        Build(outline);
        // The texts are set before the view is made, so that its first layout already measures
        // them.
        for (const auto& [name, s] : m_tree.m_names)
            SetLines(*s, MakeLine({ { name } }));
        m_view = NewView();
    }

    // Makes the second window at the first call and returns the same one later. It hears nothing
    // before it exists, so a test calls this ahead of the action it wants to observe and then
    // clears the hints gathered so far.
    CHintSpyView& Spy()
    {
        if (!m_spy) {
            m_spy = std::make_unique<CHintSpyView>();
            // The measurer, the size and the document have to be in place before OnInitialUpdate,
            // which is where the view first works with its document.
            m_spy->SetMeasurer(&m_measurer);
            m_spy->resize(800, 600);
            m_diagramDoc.AddView(m_spy.get());
            m_spy->OnInitialUpdate();
        }
        return *m_spy;
    }

    CTestPrinter m_printer;
    // Members are constructed before the constructor's body runs, so the application state exists
    // by the time the first view is made there.
    CTezomaAppState m_app;
    CTezomaView* m_view = nullptr;
    // Declared last and therefore destroyed first, while the document and the measurer it was
    // attached to still exist in the base class.
    std::unique_ptr<CHintSpyView> m_spy;
};

} // namespace

TEST_F(ViewCommandsTest, SelectAllTwiceReturnsToTheInsertionPointAndHidesTheCaretMeanwhile)
{
    MoveTo(m_tree["gamma"], 1, 0, 3);
    ASSERT_TRUE(m_view->HasCaret());
    EXPECT_EQ(State(ID_SELECT_ALL).check, 0);
    ASSERT_TRUE(Run(ID_SELECT_ALL));
    CEditor& e = Editor();
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_STATEMENTS);
    // This flag tells a selection that includes expansions from one that marks only the siblings
    // of a level, although both have the kind SELKIND_STATEMENTS.
    EXPECT_TRUE(e.m_bExpansionsSelected);
    for (const char* name : { "root", "alpha", "empty", "gamma", "omega" })
        EXPECT_TRUE(m_tree[name]->m_bSelected) << name;
    EXPECT_FALSE(m_view->HasCaret());
    EXPECT_EQ(State(ID_SELECT_ALL).check, 1);

    ASSERT_TRUE(Run(ID_SELECT_ALL));
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_NONE);
    for (const char* name : { "root", "alpha", "empty", "gamma", "omega" })
        EXPECT_FALSE(m_tree[name]->m_bSelected) << name;
    EXPECT_EQ(e.m_caretInsert.m_pStatement, m_tree["gamma"]);
    EXPECT_EQ(Where(e.m_caretInsert), "1,0,3");
    EXPECT_TRUE(m_view->HasCaret());
    EXPECT_EQ(State(ID_SELECT_ALL).check, 0);
}

// Covers both forms of a level. A lone statement gives a text selection that never counts as
// checked, so it cannot be toggled off; several siblings give a statement selection that can.
TEST_F(ViewCommandsTest, SelectLevelTogglesAndALevelOfOneStatementSelectsItsTextAgain)
{
    CEditor& e = Editor();
    // The root is a level of its own: its whole text, no statement marked, so repeating selects again.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Run(ID_SELECT_LEVEL));
        EXPECT_EQ(e.GetSelectionKind(), SELKIND_TEXT);
        EXPECT_EQ(e.m_caretSelStart.m_pStatement, Root());
        EXPECT_EQ(Where(e.m_caretSelStart), "0,0,0");
        // The end lies behind the last character: the text "root" has four, so the selection runs
        // from offset 0 to offset 4.
        EXPECT_EQ(Where(e.m_caretSelEnd), "0,0,4");
        EXPECT_FALSE(Root()->m_bSelected);
        EXPECT_EQ(State(ID_SELECT_LEVEL).check, 0);
        EXPECT_FALSE(m_view->HasCaret());
    }
    // The root's children: all four marked; the second run undoes it.
    MoveTo(m_tree["empty"]);
    ASSERT_TRUE(Run(ID_SELECT_LEVEL));
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_STATEMENTS);
    // Only the siblings are marked, without what hangs below them, which is the difference from
    // Select All and Select Expansions.
    EXPECT_FALSE(e.m_bExpansionsSelected);
    EXPECT_EQ(e.m_caretSelStart.m_pStatement, m_tree["alpha"]);
    EXPECT_EQ(e.m_caretSelEnd.m_pStatement, m_tree["omega"]);
    for (const char* name : { "alpha", "empty", "gamma", "omega" })
        EXPECT_TRUE(m_tree[name]->m_bSelected) << name;
    EXPECT_FALSE(Root()->m_bSelected);
    EXPECT_EQ(State(ID_SELECT_LEVEL).check, 1);
    ASSERT_TRUE(Run(ID_SELECT_LEVEL));
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_NONE);
    EXPECT_EQ(e.m_caretInsert.m_pStatement, m_tree["empty"]);
    EXPECT_TRUE(m_view->HasCaret());
}

TEST_F(ViewCommandsTest, SelectExpansionsTakesTheSubtreeOrAddsToAStatementSelection)
{
    Rebuild("root(a(b c(d)) e(f) g)");
    CEditor& e = Editor();
    // Joins the names of the marked statements in a fixed order, so one comparison shows both what
    // is marked and that nothing else is. "ae" means a and e are marked while b, c and d below a
    // are not.
    auto marked = [&] {
        std::string out;
        for (const char* name : { "root", "a", "b", "c", "d", "e", "f", "g" })
            if (m_tree[name]->m_bSelected)
                out += name;
        return out;
    };
    // Without a selection: the current statement with everything below it.
    MoveTo(m_tree["a"]);
    ASSERT_TRUE(Run(ID_SELECT_EXPANSION));
    EXPECT_EQ(marked(), "abcd");
    EXPECT_TRUE(e.m_bExpansionsSelected);
    EXPECT_FALSE(m_view->HasCaret());
    EXPECT_EQ(State(ID_SELECT_EXPANSION).check, 1);
    // With an expansion selected, Select Level is disabled, while Select Expansions stays enabled
    // and checked so that it can be undone.
    EXPECT_FALSE(State(ID_SELECT_LEVEL).enabled);
    ASSERT_TRUE(Run(ID_SELECT_EXPANSION));
    EXPECT_EQ(marked(), "");
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_NONE);
    EXPECT_EQ(e.m_caretInsert.m_pStatement, m_tree["a"]);

    // A selection of siblings gets their expansions added.
    ASSERT_TRUE(Drag(m_tree["a"], InText(m_tree["a"], 0), InText(m_tree["e"], 1)));
    EXPECT_EQ(marked(), "ae");
    ASSERT_TRUE(Run(ID_SELECT_EXPANSION));
    // The expansions of a (b, c, d) and of e (f) join in. The sibling g stays out because the drag
    // ended at e.
    EXPECT_EQ(marked(), "abcdef");
    // Adding the expansions must not move the ends of the selection: they remain on the siblings
    // that were dragged over, not on the deepest statement added.
    EXPECT_EQ(e.m_caretSelStart.m_pStatement, m_tree["a"]);
    EXPECT_EQ(e.m_caretSelEnd.m_pStatement, m_tree["e"]);

    // After Select All there is nothing to add.
    Run(ID_SELECT_ALL);
    EXPECT_EQ(marked(), "rootabcdefg");
    EXPECT_FALSE(State(ID_SELECT_EXPANSION).enabled);
    // The update handler disables the command, so Run returns FALSE and the selection stays
    // instead of being toggled off.
    EXPECT_FALSE(Run(ID_SELECT_EXPANSION));
    EXPECT_EQ(marked(), "rootabcdefg");
}

TEST_F(ViewCommandsTest, GoHomeDropsSelectionAndReserveAndStandsAtTheRootsStart)
{
    MoveTo(m_tree["gamma"], 1, 0, 2);
    ASSERT_TRUE(Drag(m_tree["alpha"], InText(m_tree["alpha"], 1), InText(m_tree["alpha"], 3)));
    // An arbitrary value other than zero, so that the check for 0 below proves the command reset
    // it.
    Editor().m_nTypingReserve = 51;
    EXPECT_EQ(State(ID_GO_HOME).check, 0);
    ASSERT_TRUE(Run(ID_GO_HOME));
    CEditor& e = Editor();
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_NONE);
    EXPECT_EQ(e.m_nTypingReserve, 0);
    EXPECT_EQ(e.m_caretInsert.m_pStatement, Root());
    EXPECT_EQ(Where(e.m_caretInsert), "0,0,0");
    // The caret's stored point has to agree with the layout as well as its position in the text,
    // because the caret is drawn from the point.
    EXPECT_EQ(e.m_caretInsert.m_point, CPoint(Root()->m_x, Root()->m_y + Root()->m_sizeText.cy / 2));
    // The anchor at the start and the active end at the end of the root's text.
    EXPECT_EQ(e.m_caretAnchor.m_pStatement, Root());
    EXPECT_EQ(Where(e.m_caretAnchor), "0,0,0");
    EXPECT_EQ(Where(e.m_caretActive), "0,0,4");
    EXPECT_TRUE(m_view->HasCaret());
    EXPECT_EQ(State(ID_GO_HOME).check, 1);
    // Moving the insertion point and dropping a selection change nothing that is stored.
    EXPECT_FALSE(m_diagramDoc.IsModified());
}

// Three of the expansions around e are hidden: those of d, c and a. Stopping at d, the nearest,
// would leave the caret inside the hidden expansions of c and a, so the walk has to go on to a.
TEST_F(ViewCommandsTest, NotDisplayMovesTheCaretToTheOutermostHiddenExpansionOnTheWayUp)
{
    Rebuild("root(a(b(c(d(e)))) f)");
    m_tree["a"]->m_flags |= SCB_HIDDEN;
    m_tree["c"]->m_flags |= SCB_HIDDEN;
    m_tree["d"]->m_flags |= SCB_HIDDEN;
    // The two commands are a pair showing one switch, m_bShowHidden, so exactly one of them is
    // checked at each point tested here.
    EXPECT_EQ(State(ID_DISPLAY_HIDDEN_EXPANSIONS).check, 0);
    EXPECT_EQ(State(ID_HIDE_HIDDEN_EXPANSIONS).check, 1);
    ASSERT_TRUE(Run(ID_DISPLAY_HIDDEN_EXPANSIONS));
    EXPECT_TRUE(m_diagramDoc.m_diagram.m_bShowHidden);
    EXPECT_EQ(State(ID_DISPLAY_HIDDEN_EXPANSIONS).check, 1);
    EXPECT_EQ(State(ID_HIDE_HIDDEN_EXPANSIONS).check, 0);
    // Shown, the hidden expansions were laid out where they stand.
    EXPECT_GT(m_tree["e"]->m_x, m_tree["d"]->m_x);
    // Offset 1 rather than 0, so that the return to the start of a statement can be seen.
    MoveTo(m_tree["e"], 0, 0, 1);

    ASSERT_TRUE(Run(ID_HIDE_HIDDEN_EXPANSIONS));
    CEditor& e = Editor();
    EXPECT_FALSE(m_diagramDoc.m_diagram.m_bShowHidden);
    EXPECT_EQ(e.m_caretInsert.m_pStatement, m_tree["a"]);
    EXPECT_EQ(Where(e.m_caretInsert), "0,0,0");
    // The caret has left the hidden part, so no expansion may stay open on its account.
    EXPECT_EQ(m_diagramDoc.m_diagram.m_pRevealed, nullptr);
    // Outside every hidden expansion the caret only goes to its statement's start.
    ASSERT_TRUE(Run(ID_DISPLAY_HIDDEN_EXPANSIONS));
    MoveTo(m_tree["f"], 0, 0, 1);
    ASSERT_TRUE(Run(ID_HIDE_HIDDEN_EXPANSIONS));
    EXPECT_EQ(e.m_caretInsert.m_pStatement, m_tree["f"]);
    EXPECT_EQ(Where(e.m_caretInsert), "0,0,0");
    // The switch is not stored in the file.
    EXPECT_FALSE(m_diagramDoc.IsModified());
}

// The new statement takes over the links of the current one, which becomes its only child and
// keeps its own children. For "root(a b(x y) c)" at b, the new statement stands between a and c,
// with b below it and x and y still below b.
TEST_F(ViewCommandsTest, CreateBracketLeftPutsANewStatementInThePlaceOfTheCurrentOne)
{
    struct Case {
        const char* what;
        const char* outline;
        const char* current;
        std::string after;
        bool shown = true; // the later siblings of the root are kept, not shown
    } cases[] = {
        { "the root: the new statement is the diagram's first", "root(a b)", "root", "[]([root]{8}([a] [b]))" },
        { "a first child", "root(a(x) b c)", "a", "[root]([]([a]{8}([x])) [b] [c])" },
        { "a middle sibling keeps its expansion", "root(a b(x y) c)", "b", "[root]([a] []([b]{8}([x] [y])) [c])" },
        { "the last sibling", "root(a b)", "b", "[root]([a] []([b]{8}))" },
        { "a root with a later sibling keeps it beside", "root(a) top", "root", "[]([root]{8}([a])) [top]" },
        { "a later sibling of the root", "root(a) top", "top", "[root]([a]) []([top]{8})", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild(c.outline);
        SCB* s = m_tree[c.current];
        // A flag to follow through the change. It prints as {8}, so the outlines show it moving
        // inward with the old statement while the new one has none.
        s->m_flags |= SCB_OR;
        MoveTo(s, 0, 0, 1);
        // Building the tree and moving the caret must not count; the check at the end of the loop
        // is about the command alone.
        m_diagramDoc.SetModifiedFlag(FALSE);
        ASSERT_TRUE(State(ID_CREATE_BRACKET_LEFT).enabled);
        ASSERT_TRUE(Run(ID_CREATE_BRACKET_LEFT));
        EXPECT_EQ(Outline(Root()), c.after);
        EXPECT_TRUE(LinksConsistent(Root()));
        SCB* n = s->m_pParent;
        ASSERT_TRUE(n);
        EXPECT_EQ(n->m_pChild, s);
        // The next sibling now belongs to the new statement. A link left here would make that
        // sibling a child of the new bracket too.
        EXPECT_EQ(s->m_pNext, nullptr);
        EXPECT_EQ(n->m_flags, 0u);
        // The operator stays with the statement inside the new bracket.
        EXPECT_EQ(s->m_flags & SCB_OR, SCB_OR);
        CEditor& e = Editor();
        EXPECT_EQ(e.m_caretInsert.m_pStatement, n);
        EXPECT_EQ(Where(e.m_caretInsert), "0,0,0");
        // Laid out: the wrapped statement stands to the right of its new parent.
        if (c.shown) {
            EXPECT_GT(s->m_x, n->m_x);
        }
        EXPECT_TRUE(m_diagramDoc.IsModified());
    }
}

// Runs refer to fonts by an index into a table that counts its users. A statement made while
// zoomed has to take the index of the zoomed font and be counted as one more user of it.
TEST_F(ViewCommandsTest, CreateBracketLeftAtAnotherScaleGivesTheNewStatementTheFontOfThatScale)
{
    Rebuild("root(a)");
    m_view->SetScale(50);
    SCB* root = Root();
    const int zoomed = root->m_lines[0][0].GetFormat();
    // Guards the test itself: if the scale left the format at 0, the comparison below could not
    // tell the zoomed font from the default one.
    ASSERT_NE(zoomed, 0);
    // Taken before the command, so the difference of one at the end is the new statement's run and
    // nothing else.
    const int uses = GetAppFontTable()->GetUseCount(zoomed);
    MoveTo(root);
    ASSERT_TRUE(Run(ID_CREATE_BRACKET_LEFT));
    SCB* n = Root();
    ASSERT_EQ(n->m_pChild, root);
    EXPECT_EQ(n->m_lines[0][0].GetFormat(), zoomed);
    EXPECT_EQ(n->m_lines[0][0].m_size.cy, root->m_lines[0][0].m_size.cy);
    EXPECT_EQ(GetAppFontTable()->GetUseCount(zoomed), uses + 1);
}

TEST_F(ViewCommandsTest, CreateBracketLeftIsRefusedWhileASelectionStands)
{
    ASSERT_TRUE(Drag(m_tree["alpha"], InText(m_tree["alpha"], 1), InText(m_tree["alpha"], 3)));
    const std::string before = Outline(Root());
    EXPECT_FALSE(State(ID_CREATE_BRACKET_LEFT).enabled);
    EXPECT_FALSE(Run(ID_CREATE_BRACKET_LEFT));
    EXPECT_EQ(Outline(Root()), before);
}

// Three outcomes are told apart. A change to stored content sets the modified flag and sends one
// hint of 0; switching the display of hidden expansions sends HINT_PLACE_CARET and leaves the flag
// alone; selecting, moving, or a command that finds nothing to do gives neither.
TEST_F(ViewCommandsTest, WhatTheFileStoresMarksTheDocumentAndTellsTheOtherViews)
{
    struct Case {
        const char* what;
        // Called after the tree is rebuilt, so the lookups by name inside find the new statements.
        // An empty one leaves the insertion point at the root.
        std::function<void()> prepare;
        UINT command;
        bool modified;
        std::vector<LPARAM> hints; // what the other window got
    } cases[] = {
        { "a new statement below", [this] { MoveTo(m_tree["alpha"]); }, ID_NEW_STATEMENT_BELOW, true, { 0 } },
        { "a new statement above", [this] { MoveTo(m_tree["alpha"]); }, ID_NEW_STATEMENT_ABOVE, true, { 0 } },
        { "none beside the first statement, silently", [] {}, ID_NEW_STATEMENT, false, {} },
        { "a new expansion", [this] { MoveTo(m_tree["alpha"]); }, ID_EXPAND_STATEMENT, true, { 0 } },
        { "into an expansion that is there: nothing made", [] {}, ID_EXPAND_STATEMENT, false, {} },
        { "a new bracket to the left", [this] { MoveTo(m_tree["gamma"]); }, ID_CREATE_BRACKET_LEFT, true, { 0 } },
        { "AND", [this] { MoveTo(m_tree["alpha"]); }, ID_INSERT_AND, true, { 0 } },
        { "OR", [this] { MoveTo(m_tree["alpha"]); }, ID_INSERT_OR, true, { 0 } },
        { "the complement bar, on the first statement too", [] {}, ID_COMPLEMENT, true, { 0 } },
        { "a deletion", [this] { MoveTo(m_tree["alpha"], 0, 0, 2); }, ID_DELETE_SELECTION, true, { 0 } },
        { "deleting the first statement still counts", [this] { Editor().SelectWholeStatement(Root()); },
            ID_DELETE_SELECTION, true, { 0 } },
        { "an undelete",
            [this] {
                // Undelete needs something in its buffer, so a deletion comes first, and its own
                // flag and hint are wiped.
                Editor().SelectWholeStatement(m_tree["gamma"]);
                Run(ID_DELETE_SELECTION);
                m_diagramDoc.SetModifiedFlag(FALSE);
                Spy().m_hints.clear();
            },
            ID_EDIT_UNDO, true, { 0 } },
        { "Select All", [] {}, ID_SELECT_ALL, false, {} },
        { "Select Level", [this] { MoveTo(m_tree["alpha"]); }, ID_SELECT_LEVEL, false, {} },
        { "Select Expansions", [] {}, ID_SELECT_EXPANSION, false, {} },
        { "Go To Home Position", [this] { MoveTo(m_tree["omega"]); }, ID_GO_HOME, false, {} },
        { "displaying hidden expansions", [] {}, ID_DISPLAY_HIDDEN_EXPANSIONS, false, { HINT_PLACE_CARET } },
        { "no longer displaying them",
            [this] {
                Run(ID_DISPLAY_HIDDEN_EXPANSIONS);
                Spy().m_hints.clear();
            },
            ID_HIDE_HIDDEN_EXPANSIONS, false, { HINT_PLACE_CARET } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild("root(alpha gamma omega)");
        // The listener is attached before the preparation, and the flag and the hints are cleared
        // after it, so that what remains comes from the command alone.
        Spy();
        c.prepare();
        m_diagramDoc.SetModifiedFlag(FALSE);
        Spy().m_hints.clear();
        // The command must be enabled even in the cases where it makes nothing: doing nothing is
        // not the same as being refused.
        ASSERT_TRUE(Run(c.command));
        EXPECT_EQ(m_diagramDoc.IsModified() != FALSE, c.modified);
        EXPECT_EQ(Spy().m_hints, c.hints);
    }
}

// AND, OR and the complement follow the current statement or the one whose text is selected, and
// are disabled once whole statements are selected. The first statement takes only the complement.
TEST_F(ViewCommandsTest, UpdateRulesEnableAndCheckTheItems)
{
    Rebuild("root(a(b) c d)");
    m_tree["a"]->m_flags |= SCB_AND;
    m_tree["c"]->m_flags |= SCB_OR;
    m_tree["root"]->m_flags |= SCB_COMPLEMENT;
    struct Case {
        const char* what;
        std::function<void()> state;
        // AND, OR and Complement: enabled and checked.
        bool andOn;
        int andCheck;
        bool orOn;
        int orCheck;
        bool complementOn;
        int complementCheck;
    } cases[] = {
        { "on the first statement only the complement", [this] { MoveTo(Root()); }, false, 0, false, 0, true, 1 },
        { "a statement with AND", [this] { MoveTo(m_tree["a"]); }, true, 1, true, 0, true, 0 },
        { "a statement with OR", [this] { MoveTo(m_tree["c"]); }, true, 0, true, 1, true, 0 },
        { "text selected in one statement: its marks",
            [this] {
                // The insertion point is first put in d, which has no marks. The check on OR can
                // then only come from c, where the selected text is.
                MoveTo(m_tree["d"]);
                Drag(m_tree["c"], InText(m_tree["c"], 0), InText(m_tree["c"], 1));
            },
            true, 0, true, 1, true, 0 },
        { "several statements selected",
            [this] {
                MoveTo(m_tree["d"]);
                Drag(m_tree["a"], InText(m_tree["a"], 0), InText(m_tree["c"], 1));
            },
            false, 0, false, 0, false, 0 },
        { "one statement with its expansion selected",
            [this] {
                // One statement selected together with its expansion is a selection of statements,
                // so the marks are off even though a itself has AND.
                MoveTo(m_tree["a"]);
                Run(ID_SELECT_EXPANSION);
            },
            false, 0, false, 0, false, 0 },
        { "everything selected",
            [this] {
                MoveTo(m_tree["a"]);
                Run(ID_SELECT_ALL);
            },
            false, 0, false, 0, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.state();
        const Shown a = State(ID_INSERT_AND);
        const Shown o = State(ID_INSERT_OR);
        const Shown n = State(ID_COMPLEMENT);
        EXPECT_EQ(a.enabled, c.andOn);
        EXPECT_EQ(a.check, c.andCheck);
        EXPECT_EQ(o.enabled, c.orOn);
        EXPECT_EQ(o.check, c.orCheck);
        EXPECT_EQ(n.enabled, c.complementOn);
        EXPECT_EQ(n.check, c.complementCheck);
        // These are always there.
        for (UINT id : { ID_NEW_STATEMENT, ID_EXPAND_STATEMENT, ID_SELECT_ALL, ID_GO_HOME, ID_DISPLAY_HIDDEN_EXPANSIONS,
                 ID_HIDE_HIDDEN_EXPANSIONS, ID_NEW_STATEMENT_BELOW, ID_NEW_STATEMENT_ABOVE, ID_DELETE_SELECTION })
            EXPECT_TRUE(State(id).enabled) << id;
        EXPECT_EQ(State(ID_CREATE_BRACKET_LEFT).enabled, Editor().GetSelectionKind() == SELKIND_NONE);
        // Cases share one tree and one editor, so a selection must not reach the next case.
        m_view->ClearSelection();
    }
    // Undelete follows the buffer.
    EXPECT_FALSE(State(ID_EDIT_UNDO).enabled);
    MoveTo(m_tree["d"]);
    ASSERT_TRUE(Run(ID_SELECT_EXPANSION));
    ASSERT_TRUE(Run(ID_DELETE_SELECTION));
    EXPECT_TRUE(State(ID_EDIT_UNDO).enabled);
    ASSERT_TRUE(Run(ID_EDIT_UNDO));
    // One undelete empties the buffer, so a second is disabled and refused until something is
    // deleted again.
    EXPECT_FALSE(State(ID_EDIT_UNDO).enabled);
    EXPECT_FALSE(Run(ID_EDIT_UNDO));
}

// The first statement gets no sibling and no beep. A tied pair gives a beep and stays as it is.
// Elsewhere a statement is inserted and takes the caret.
TEST_F(ViewCommandsTest, NewStatementsAboveAndBelow)
{
    Rebuild("root(a b c)");
    // Beside the first statement: nothing, not even a beep.
    for (UINT id : { ID_NEW_STATEMENT, ID_NEW_STATEMENT_BELOW, ID_NEW_STATEMENT_ABOVE }) {
        ASSERT_TRUE(Run(id));
        EXPECT_EQ(Outline(Root()), "[root]([a] [b] [c])");
    }
    EXPECT_EQ(m_services.m_nBeeps, 0);
    // Beside a tied statement: a beep and no change.
    m_tree["c"]->m_flags |= SCB_LINKED;
    // The tie on c joins it to b above. Below b and above c are the same gap, so it is refused
    // from either side, with one beep each.
    MoveTo(m_tree["b"]);
    ASSERT_TRUE(Run(ID_NEW_STATEMENT_BELOW));
    EXPECT_EQ(m_services.m_nBeeps, 1);
    MoveTo(m_tree["c"]);
    ASSERT_TRUE(Run(ID_NEW_STATEMENT_ABOVE));
    EXPECT_EQ(m_services.m_nBeeps, 2);
    EXPECT_EQ(Outline(Root()), "[root]([a] [b] [c]{4})");
    EXPECT_FALSE(m_diagramDoc.IsModified());
    // The tie is removed, because the cases below insert around these statements.
    m_tree["c"]->m_flags = 0;
    // Otherwise the caret goes into the new statement, which typing fills.
    struct Case {
        UINT command;
        const char* at;
        const char* after;
    } cases[] = {
        { ID_NEW_STATEMENT, "a", "[root]([a] [N] [b] [c])" },
        { ID_NEW_STATEMENT_BELOW, "b", "[root]([a] [N] [b] [N] [c])" },
        { ID_NEW_STATEMENT_ABOVE, "a", "[root]([N] [a] [N] [b] [N] [c])" },
    };
    // The cases build on one another, so each expected outline contains the statements made before
    // it: the first puts N below a, the second below b, the third above a. Changing their order
    // would change the outlines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        MoveTo(m_tree[c.at], 0, 0, 1);
        ASSERT_TRUE(Run(c.command));
        ASSERT_NE(Editor().m_caretInsert.m_pStatement, m_tree[c.at]);
        EXPECT_EQ(Where(Editor().m_caretInsert), "0,0,0");
        EXPECT_TRUE(m_view->HasCaret());
        // Typing fills the empty statement, which proves the caret is really in it and makes it
        // visible in the outline.
        m_view->OnChar('N', 1, 0);
        EXPECT_EQ(Outline(Root()), c.after);
        EXPECT_TRUE(LinksConsistent(Root()));
    }
    EXPECT_EQ(m_services.m_nBeeps, 2);
}

TEST_F(ViewCommandsTest, CreateBracketRightShowsAHiddenExpansionOrMakesOne)
{
    Rebuild("root(a(b c) d)");
    m_tree["a"]->m_flags |= SCB_HIDDEN;
    // The flag was set directly, so the layout has to be redone for the height noted next to be
    // that of the closed expansion.
    m_view->RecalcLayout(&m_view->PrepareClientDC());
    const int hiddenHeight = m_tree["a"]->m_nAbove;
    MoveTo(m_tree["a"], 0, 0, 1);
    ASSERT_TRUE(Run(ID_EXPAND_STATEMENT));
    CEditor& e = Editor();
    // Into the hidden expansion, which shows while the caret is inside; the mark stays.
    EXPECT_EQ(e.m_caretInsert.m_pStatement, m_tree["b"]);
    EXPECT_EQ(Where(e.m_caretInsert), "0,0,0");
    // The expansion is opened through this pointer and not by clearing SCB_HIDDEN, which is why
    // the document stays unmodified.
    EXPECT_EQ(m_diagramDoc.m_diagram.m_pRevealed, m_tree["a"]);
    EXPECT_TRUE(m_tree["a"]->m_flags & SCB_HIDDEN);
    EXPECT_GT(m_tree["a"]->m_nAbove, hiddenHeight);
    EXPECT_EQ(e.m_caretInsert.m_point, CPoint(m_tree["b"]->m_x, m_tree["b"]->m_y + m_tree["b"]->m_sizeText.cy / 2));
    EXPECT_EQ(Outline(Root()), "[root]([a]{8000}([b] [c]) [d])");
    EXPECT_FALSE(m_diagramDoc.IsModified());
    // Leaving it closes it again.
    MoveTo(m_tree["d"]);
    EXPECT_EQ(m_diagramDoc.m_diagram.m_pRevealed, nullptr);
    // Without an expansion: a new one, with the caret in its statement.
    m_tree["d"]->m_nBracket = 2;
    // The caret is still in d from the move above. The new child takes over d's bracket value of
    // 2, which differs from what it would otherwise get.
    ASSERT_TRUE(Run(ID_EXPAND_STATEMENT));
    EXPECT_EQ(Outline(Root()), "[root]([a]{8000}([b] [c]) [d]([]))");
    EXPECT_EQ(e.m_caretInsert.m_pStatement, m_tree["d"]->m_pChild);
    EXPECT_EQ(m_tree["d"]->m_pChild->m_nBracket, 2);
    EXPECT_TRUE(m_diagramDoc.IsModified());
}

TEST_F(ViewCommandsTest, DeleteThenUndeleteOfThreeSiblingsPutsThemBackInOrderAndPlace)
{
    Rebuild("root(a b c d e)");
    ASSERT_TRUE(Drag(m_tree["b"], InText(m_tree["b"], 0), InText(m_tree["d"], 1)));
    ASSERT_TRUE(Run(ID_DELETE_SELECTION));
    EXPECT_EQ(Outline(Root()), "[root]([a] [e])");
    EXPECT_EQ(Editor().m_caretInsert.m_pStatement, m_tree["a"]);
    EXPECT_TRUE(m_diagramDoc.IsModified());
    // Saved in between: the undelete is a change of its own.
    m_diagramDoc.SetModifiedFlag(FALSE);
    ASSERT_TRUE(Run(ID_EDIT_UNDO));
    EXPECT_EQ(Outline(Root()), "[root]([a] [b] [c] [d] [e])");
    EXPECT_TRUE(LinksConsistent(Root()));
    // The comparison is by pointer: undelete puts back the same statement objects, so the names in
    // m_tree still lead to them after a deletion and its undoing.
    EXPECT_EQ(Editor().m_caretInsert.m_pStatement, m_tree["b"]);
    EXPECT_TRUE(m_diagramDoc.IsModified());
    // Laid out again in their order.
    EXPECT_GT(m_tree["b"]->m_y, m_tree["c"]->m_y);
    EXPECT_GT(m_tree["c"]->m_y, m_tree["d"]->m_y);
}

// A refused key must have no effect besides one beep: no change to the tree, no modified flag, no
// hint to the other window.
TEST_F(ViewCommandsTest, RefusedTypingLeavesTheDocumentAndTheOtherViewsAlone)
{
    Spy();
    struct Case {
        const char* what;
        std::function<void()> state;
    } cases[] = {
        { "everything selected", [this] { Run(ID_SELECT_ALL); } },
        { "several statements selected",
            [this] { Drag(m_tree["alpha"], InText(m_tree["alpha"], 1), InText(m_tree["omega"], 1)); } },
        { "no placed insertion point", [this] { Editor().m_bCaretPlaced = FALSE; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also clears the selection left by the case before and marks the caret as placed again,
        // so each case starts from the same state.
        MoveTo(m_tree["alpha"], 0, 0, 2);
        c.state();
        const std::string before = Outline(Root());
        m_diagramDoc.SetModifiedFlag(FALSE);
        Spy().m_hints.clear();
        // Reset for each case, since the counter would otherwise add up over the loop.
        m_services.m_nBeeps = 0;
        QTest::keyClick(m_view, Qt::Key_X);
        EXPECT_EQ(m_services.m_nBeeps, 1);
        EXPECT_EQ(Outline(Root()), before);
        EXPECT_FALSE(m_diagramDoc.IsModified());
        EXPECT_TRUE(Spy().m_hints.empty());
    }
    // Typed where typing is allowed, the key changes the text and reports it.
    MoveTo(m_tree["alpha"], 0, 0, 2);
    m_diagramDoc.SetModifiedFlag(FALSE);
    QTest::keyClick(m_view, Qt::Key_X);
    // Offset 2 lies between "al" and "pha", so the typed x lands there.
    EXPECT_EQ(DescribeLines(m_tree["alpha"]->m_lines), "alxpha");
    EXPECT_TRUE(m_diagramDoc.IsModified());
    EXPECT_EQ(Spy().m_hints, std::vector<LPARAM> { 0 });
}
