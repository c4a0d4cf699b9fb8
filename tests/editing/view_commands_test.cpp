#include "editing/app_state.h"
#include "editing_fixture.h"
#include "model/scb.h"
#include "platform/commands/framework_ids.h"
#include "resources/resource.h"
#include "support/fake_services.h"
#include "support/tree_check.h"

#include <gtest/gtest.h>

namespace {

class ViewCommandsTest : public EditingTest {
protected:
    ViewCommandsTest() { m_view = NewView(); }

    // Runs a command as the framework does: its update handler first, then the command when enabled.
    BOOL Run(UINT id, CTezomaView* view = nullptr) { return ExecuteCommand(view ? *view : *m_view, id); }
    // What the update handlers show for the command.
    struct Shown {
        bool enabled;
        int check;
    };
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
        m_view->ClearSelection();
        CEditor& e = Editor();
        e.m_caretInsert = CaretAt(*s, line, run, offset);
        e.m_bCaretPlaced = TRUE;
        m_view->PlaceCaret(&m_view->PrepareClientDC(), CARET_CURRENT);
    }
    SCB* Root() const { return m_diagramDoc.m_diagram.m_pRoot; }
    // A new tree whose statements carry their names as text, laid out and shown with the insertion point
    // at the root's start.
    void Rebuild(const std::string& outline)
    {
        m_views.clear();
        Build(outline);
        for (const auto& [name, s] : m_tree.m_names)
            SetLines(*s, MakeLine({ { name } }));
        m_view = NewView();
    }

    CTestPrinter m_printer;
    CTezomaAppState m_app;
    CTezomaView* m_view = nullptr;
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

TEST_F(ViewCommandsTest, SelectLevelTogglesAndALevelOfOneStatementSelectsItsTextAgain)
{
    CEditor& e = Editor();
    // The root is a level of its own: its whole text, no statement marked, so repeating selects again.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Run(ID_SELECT_LEVEL));
        EXPECT_EQ(e.GetSelectionKind(), SELKIND_TEXT);
        EXPECT_EQ(e.m_caretSelStart.m_pStatement, Root());
        EXPECT_EQ(Where(e.m_caretSelStart), "0,0,0");
        EXPECT_EQ(Where(e.m_caretSelEnd), "0,0,4");
        EXPECT_FALSE(Root()->m_bSelected);
        EXPECT_EQ(State(ID_SELECT_LEVEL).check, 0);
        EXPECT_FALSE(m_view->HasCaret());
    }
    // The root's children: all four marked; the second run undoes it.
    MoveTo(m_tree["empty"]);
    ASSERT_TRUE(Run(ID_SELECT_LEVEL));
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_STATEMENTS);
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
    EXPECT_FALSE(State(ID_SELECT_LEVEL).enabled);
    ASSERT_TRUE(Run(ID_SELECT_EXPANSION));
    EXPECT_EQ(marked(), "");
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_NONE);
    EXPECT_EQ(e.m_caretInsert.m_pStatement, m_tree["a"]);

    // A selection of siblings gets their expansions added.
    ASSERT_TRUE(Drag(m_tree["a"], InText(m_tree["a"], 0), InText(m_tree["e"], 1)));
    EXPECT_EQ(marked(), "ae");
    ASSERT_TRUE(Run(ID_SELECT_EXPANSION));
    EXPECT_EQ(marked(), "abcdef");
    EXPECT_EQ(e.m_caretSelStart.m_pStatement, m_tree["a"]);
    EXPECT_EQ(e.m_caretSelEnd.m_pStatement, m_tree["e"]);

    // After Select All there is nothing to add.
    Run(ID_SELECT_ALL);
    EXPECT_EQ(marked(), "rootabcdefg");
    EXPECT_FALSE(State(ID_SELECT_EXPANSION).enabled);
    EXPECT_FALSE(Run(ID_SELECT_EXPANSION));
    EXPECT_EQ(marked(), "rootabcdefg");
}

TEST_F(ViewCommandsTest, GoHomeDropsSelectionAndReserveAndStandsAtTheRootsStart)
{
    MoveTo(m_tree["gamma"], 1, 0, 2);
    ASSERT_TRUE(Drag(m_tree["alpha"], InText(m_tree["alpha"], 1), InText(m_tree["alpha"], 3)));
    Editor().m_nTypingReserve = 51;
    EXPECT_EQ(State(ID_GO_HOME).check, 0);
    ASSERT_TRUE(Run(ID_GO_HOME));
    CEditor& e = Editor();
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_NONE);
    EXPECT_EQ(e.m_nTypingReserve, 0);
    EXPECT_EQ(e.m_caretInsert.m_pStatement, Root());
    EXPECT_EQ(Where(e.m_caretInsert), "0,0,0");
    EXPECT_EQ(e.m_caretInsert.m_point, CPoint(Root()->m_x, Root()->m_y + Root()->m_sizeText.cy / 2));
    // The anchor at the start and the active end at the end of the root's text.
    EXPECT_EQ(e.m_caretAnchor.m_pStatement, Root());
    EXPECT_EQ(Where(e.m_caretAnchor), "0,0,0");
    EXPECT_EQ(Where(e.m_caretActive), "0,0,4");
    EXPECT_TRUE(m_view->HasCaret());
    EXPECT_EQ(State(ID_GO_HOME).check, 1);
    EXPECT_FALSE(m_diagramDoc.IsModified());
}

TEST_F(ViewCommandsTest, NotDisplayMovesTheCaretToTheOutermostHiddenExpansionOnTheWayUp)
{
    Rebuild("root(a(b(c(d(e)))) f)");
    m_tree["a"]->m_flags |= SCB_HIDDEN;
    m_tree["c"]->m_flags |= SCB_HIDDEN;
    m_tree["d"]->m_flags |= SCB_HIDDEN;
    EXPECT_EQ(State(ID_DISPLAY_HIDDEN_EXPANSIONS).check, 0);
    EXPECT_EQ(State(ID_HIDE_HIDDEN_EXPANSIONS).check, 1);
    ASSERT_TRUE(Run(ID_DISPLAY_HIDDEN_EXPANSIONS));
    EXPECT_TRUE(m_diagramDoc.m_diagram.m_bShowHidden);
    EXPECT_EQ(State(ID_DISPLAY_HIDDEN_EXPANSIONS).check, 1);
    EXPECT_EQ(State(ID_HIDE_HIDDEN_EXPANSIONS).check, 0);
    // Shown, the hidden expansions were laid out where they stand.
    EXPECT_GT(m_tree["e"]->m_x, m_tree["d"]->m_x);
    MoveTo(m_tree["e"], 0, 0, 1);

    ASSERT_TRUE(Run(ID_HIDE_HIDDEN_EXPANSIONS));
    CEditor& e = Editor();
    EXPECT_FALSE(m_diagramDoc.m_diagram.m_bShowHidden);
    EXPECT_EQ(e.m_caretInsert.m_pStatement, m_tree["a"]);
    EXPECT_EQ(Where(e.m_caretInsert), "0,0,0");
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

TEST_F(ViewCommandsTest, CreateBracketLeftPutsANewStatementInThePlaceOfTheCurrentOne)
{
    struct Case {
        const char* what;
        const char* outline;
        const char* current;
        std::string after;
        bool shown = true; // the later siblings of the root are kept, not shown
    } cases[] = {
        { "the root: the new statement is the diagram's first", "root(a b)", "root", "-(root(a b))" },
        { "a first child", "root(a(x) b c)", "a", "root(-(a(x)) b c)" },
        { "a middle sibling keeps its expansion", "root(a b(x y) c)", "b", "root(a -(b(x y)) c)" },
        { "the last sibling", "root(a b)", "b", "root(a -(b))" },
        { "a root with a later sibling keeps it beside", "root(a) top", "root", "-(root(a)) top" },
        { "a later sibling of the root", "root(a) top", "top", "root(a) -(top)", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild(c.outline);
        SCB* s = m_tree[c.current];
        s->m_flags |= SCB_OR;
        MoveTo(s, 0, 0, 1);
        m_diagramDoc.SetModifiedFlag(FALSE);
        ASSERT_TRUE(State(ID_CREATE_BRACKET_LEFT).enabled);
        ASSERT_TRUE(Run(ID_CREATE_BRACKET_LEFT));
        EXPECT_EQ(Outline(Root()), c.after);
        EXPECT_TRUE(LinksAgree(Root()));
        SCB* n = s->m_pParent;
        ASSERT_TRUE(n);
        EXPECT_EQ(n->m_pChild, s);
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

TEST_F(ViewCommandsTest, CreateBracketLeftIsRefusedWhileASelectionStands)
{
    ASSERT_TRUE(Drag(m_tree["alpha"], InText(m_tree["alpha"], 1), InText(m_tree["alpha"], 3)));
    const std::string before = Outline(Root());
    EXPECT_FALSE(State(ID_CREATE_BRACKET_LEFT).enabled);
    EXPECT_FALSE(Run(ID_CREATE_BRACKET_LEFT));
    EXPECT_EQ(Outline(Root()), before);
}
