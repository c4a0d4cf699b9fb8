#include "editing/app_state.h"
#include "editing/tezoma_view.h"
#include "gui_fixture.h"
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "platform/commands/framework_ids.h"
#include "platform/docview/document.h"
#include "platform/docview/mdi_child_wnd.h"
#include "resources/resource.h"
#include "resources/texts.h"
#include "shell/tezoma_doc.h"
#include "support/event_loop.h"
#include "support/font_ref_check.h"
#include "support/open_menu.h"
#include "support/tree_check.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The whole program, driven as a person drives it: keys on the diagram window, menu items, toolbar buttons.
class EditingGuiTest : public GuiTest {
protected:
    SCB* Root() const { return ActiveDoc()->GetDiagram()->m_pRoot; }
    CEditor& Editor() const { return *ActiveView()->GetEditor(); }
    CFontTable& Fonts() const { return *CTezomaAppState::Get()->m_pFontTable; }

    // The diagram window active, its view with the keyboard.
    void Focus()
    {
        Frame()->activateWindow();
        ActiveView()->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }
    void Type(const char* text) { QTest::keyClicks(ActiveView(), text); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(ActiveView(), key, modifiers);
    }
    // A key whose text the test gives, as an input method or a keyboard layout gives it.
    void KeyWithText(const QString& text)
    {
        QTest::sendKeyEvent(QTest::Click, ActiveView(), Qt::Key_unknown, text, {});
    }
    // Clicks the main toolbar's button once the idle update has shown it; false when it is disabled.
    bool Button(UINT id)
    {
        RunEventLoopFor(20);
        CToolBar& bar = Frame()->m_wndToolBar;
        QAction* action = bar.GetButtonAction(bar.CommandToIndex(id));
        if (!action || !action->isEnabled())
            return false;
        QTest::mouseClick(bar.widgetForAction(action), Qt::LeftButton);
        return true;
    }
    bool Menu(const std::vector<std::string>& path, UINT id)
    {
        const bool chosen = ChooseMenuItem(*Frame(), path, id);
        Flush();
        return chosen;
    }
    // The insertion point at (line, run, offset) of s, as a click in its text puts it.
    void MoveTo(CTezomaView* view, SCB* s, int line = 0, int run = 0, int offset = 0)
    {
        view->ClearSelection();
        CEditor& e = *view->GetEditor();
        e.m_caretInsert = CARET();
        e.m_caretInsert.m_pStatement = s;
        e.m_caretInsert.m_nLine = line;
        e.m_caretInsert.m_nRun = run;
        e.m_caretInsert.m_nOffset = offset;
        e.m_bCaretPlaced = TRUE;
        view->PlaceCaret(&view->PrepareClientDC(), CARET_CURRENT);
    }
    // A text selection in s between two positions, as a drag over it leaves it.
    void SelectText(CTezomaView* view, SCB* s, CARET from, CARET to)
    {
        view->ClearSelection();
        CEditor& e = *view->GetEditor();
        from.m_pStatement = to.m_pStatement = s;
        CDC& dc = view->PrepareClientDC();
        s->CaretToPoint(&dc, &from, CARET_CURRENT);
        s->CaretToPoint(&dc, &to, CARET_CURRENT);
        e.m_caretAnchor = from;
        e.m_caretActive = to;
        ASSERT_TRUE(e.CommitSelection(&dc));
    }
    static CARET At(int line, int run, int offset, BOOL endOfLine = FALSE)
    {
        CARET c;
        c.m_nLine = line;
        c.m_nRun = run;
        c.m_nOffset = offset;
        c.m_bEndOfLine = endOfLine;
        return c;
    }
    std::vector<int> UseCounts() const
    {
        std::vector<int> counts;
        for (int id = 0; id < Fonts().GetSlotCount(); ++id)
            counts.push_back(Fonts().GetUseCount(id));
        return counts;
    }
};

std::string Where(const CARET& c)
{
    return std::to_string(c.m_nLine) + "," + std::to_string(c.m_nRun) + "," + std::to_string(c.m_nOffset);
}

} // namespace

TEST_F(EditingGuiTest, DiagramTypedWithKeysMenusAndButtonsOpensAgainAsTyped)
{
    ASSERT_TRUE(Start());
    Focus();
    Type("Plan");
    Key(Qt::Key_Return);
    Type("today");
    ASSERT_TRUE(Menu({ "Edit" }, ID_EXPAND_STATEMENT));
    Type("Buy milk");
    ASSERT_TRUE(Button(ID_INSERT_AND));
    Key(Qt::Key_Return, Qt::ControlModifier);
    Type("Pay rent");
    Key(Qt::Key_C, Qt::AltModifier);
    Key(Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    Type("Call bank");
    ASSERT_TRUE(Menu({ "Edit" }, ID_CREATE_BRACKET_LEFT));
    Type("Money");
    ASSERT_TRUE(Menu({ "Edit", "Insert Operator" }, ID_INSERT_OR));
    // AND and OR with their label room (0x60, 0x18), the complement bar (2).
    const std::string typed = "[Plan/today]([Buy milk]{60} [Money]{18}([Call bank]) [Pay rent]{2})";
    EXPECT_EQ(Outline(Root()), typed);
    EXPECT_TRUE(LinksConsistent(Root()));
    EXPECT_TRUE(FontRefsMatch(Fonts(), Root()));
    EXPECT_TRUE(ActiveDoc()->IsModified());
    EXPECT_EQ(m_services.m_nBeeps, 0);
    const std::string described = DescribeTree(Root(), Fonts());

    const std::string path = Path("typed.tzd");
    m_prompt.m_answers = { path };
    Key(Qt::Key_S, Qt::ControlModifier);
    Flush();
    ASSERT_EQ(ActiveDoc()->GetTitle(), "typed.tzd");
    EXPECT_FALSE(ActiveDoc()->IsModified());
    Frame()->OnCommand(ID_FILE_CLOSE);
    Flush();
    ASSERT_TRUE(Documents().empty());
    ASSERT_TRUE(m_app.OpenDocumentFile(path));
    Flush();
    EXPECT_EQ(Outline(Root()), typed);
    EXPECT_EQ(DescribeTree(Root(), Fonts()), described);
    EXPECT_TRUE(m_services.m_messages.empty());
}

TEST_F(EditingGuiTest, KeysTypeTheirCharacterMessagesAndCommandKeysTypeNothing)
{
    ASSERT_TRUE(Start({ Sample() }));
    Focus();
    SCB* carrier = Statement("Carrier booked");
    ASSERT_TRUE(carrier);
    MoveTo(ActiveView(), carrier);
    // One after the other in the same statement; at is where a case puts the insertion point first (-1: where
    // the last one left it).
    struct Case {
        const char* what;
        int at;
        std::function<void()> keys;
        std::string text; // of the statement afterwards
        int beeps;
        bool modified;
    } cases[] = {
        { "Ctrl with a letter no command takes: its control code", 0, [this] { Key(Qt::Key_B, Qt::ControlModifier); },
            "\x02"
            "Carrier booked",
            0, true },
        { "Tab", -1, [this] { Key(Qt::Key_Tab); }, "\x02\tCarrier booked", 0, true },
        { "e acute: its byte, measured and drawn", -1,
            [this, carrier] {
                const int width = carrier->GetTextWidth();
                KeyWithText(QString(QChar(0xE9)));
                EXPECT_GT(carrier->GetTextWidth(), width);
                ActiveView()->viewport()->grab();
            },
            "\x02\t\xE9"
            "Carrier booked",
            0, true },
        { "a character the code page lacks: a beep and nothing else", -1,
            [this] { KeyWithText(QString(QChar(0x4E2D))); },
            "\x02\t\xE9"
            "Carrier booked",
            1, false },
        { "command keys type nothing: undelete twice, the AND toggled twice, escape", -1,
            [this] {
                Key(Qt::Key_Z, Qt::ControlModifier);
                Key(Qt::Key_A, Qt::AltModifier);
                Key(Qt::Key_Escape);
                Key(Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier);
                Key(Qt::Key_Backspace, Qt::AltModifier);
            },
            "\x02\t\xE9"
            "Carrier booked",
            0, true },
        { "Backspace at the start of the text beeps, and still counts as typing", 0, [this] { Key(Qt::Key_Backspace); },
            "\x02\t\xE9"
            "Carrier booked",
            1, true },
        { "a typed character and Backspace", 3,
            [this] {
                Type("x");
                Key(Qt::Key_Backspace);
            },
            "\x02\t\xE9"
            "Carrier booked",
            0, true },
        { "Backspace takes the character before the insertion point", 3, [this] { Key(Qt::Key_Backspace); },
            "\x02\t"
            "Carrier booked",
            0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.at >= 0)
            MoveTo(ActiveView(), carrier, 0, 0, c.at);
        ActiveDoc()->SetModifiedFlag(FALSE);
        m_services.m_nBeeps = 0;
        c.keys();
        ASSERT_EQ(carrier->m_lines.size(), 1u);
        std::string text;
        for (const CStringBlock& run : carrier->m_lines[0])
            text += run.m_text;
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(m_services.m_nBeeps, c.beeps);
        EXPECT_EQ(ActiveDoc()->IsModified() != FALSE, c.modified);
        EXPECT_EQ(carrier->m_flags & SCB_AND, 0u);
    }
    EXPECT_TRUE(FontRefsMatch(Fonts(), Root()));
}

TEST_F(EditingGuiTest, DeleteAndUndeleteByTheKeysGiveTreeTextCaretAndFontUsesBack)
{
    ASSERT_TRUE(Start({ Sample() }));
    Focus();
    struct Case {
        const char* what;
        std::function<void()> select;
        std::function<void()> remove;
        const char* removed; // the statement that changed, as it is after the deletion; null: it went
        const char* caretStatement; // where the insertion point is after the undelete
        const char* caretAt;
        // The outline after the undelete when it is not the one before.
        std::string undone = "";
    } cases[] = {
        { "a statement selection by Delete",
            [this] {
                CEditor& e = Editor();
                e.m_caretAnchor = At(0, 0, 0);
                e.m_caretAnchor.m_pStatement = Statement("Payment");
                e.m_caretActive = At(0, 0, 0);
                e.m_caretActive.m_pStatement = Statement("Account on hold");
                Statement("Account on hold")->CaretToPoint(nullptr, &e.m_caretActive, CARET_TEXT_END);
                ASSERT_TRUE(e.CommitSelection(&ActiveView()->PrepareClientDC()));
                ASSERT_EQ(e.GetSelectionKind(), SELKIND_STATEMENTS);
            },
            [this] { Key(Qt::Key_Delete); }, nullptr, "Payment", "0,0,0" },
        { "a statement with its expansion (the Select Expansions button) by Backspace",
            [this] {
                MoveTo(ActiveView(), Statement("Account on hold"), 0, 0, 3);
                ASSERT_TRUE(Button(ID_SELECT_EXPANSION));
                ASSERT_TRUE(Editor().m_bExpansionsSelected);
            },
            [this] { Key(Qt::Key_Backspace); }, nullptr, "Account on hold", "0,0,0",
            // Put back, a statement is shown with its expansion.
            "[Ship the order]([Stock is |on hand(1)]{60} [Payment (32)|cleared(34)/by the bank]{18} "
            "[Account on hold(17)]{2}([Credit review pending]) [Carrier booked(4)])" },
        { "text within a line by Delete",
            [this] { SelectText(ActiveView(), Statement("Account on hold"), At(0, 0, 8), At(0, 0, 11)); },
            [this] { Key(Qt::Key_Delete); }, "Account hold", "Account on hold", "0,0,8" },
        { "a line break by Backspace: the lines join",
            [this] { SelectText(ActiveView(), Statement("Payment"), At(0, 1, 7), At(1, 0, 0)); },
            [this] { Key(Qt::Key_Backspace); }, "Payment ", "Payment ", "0,1,7" },
        { "the whole text of the first statement (Select Level) by Delete",
            [this] {
                MoveTo(ActiveView(), Root(), 0, 0, 4);
                ASSERT_TRUE(Menu({ "Edit", "Select" }, ID_SELECT_LEVEL));
                ASSERT_EQ(Editor().GetSelectionKind(), SELKIND_TEXT);
            },
            [this] { Key(Qt::Key_Delete); }, "", "Ship the order", "0,0,0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = DescribeTree(Root(), Fonts());
        const std::string outline = Outline(Root());
        const std::vector<int> uses = UseCounts();
        c.select();
        c.remove();
        EXPECT_NE(Outline(Root()), outline);
        if (c.removed) {
            EXPECT_TRUE(Statement(c.removed));
        }
        EXPECT_TRUE(LinksConsistent(Root()));
        EXPECT_TRUE(Editor().m_bCanUndelete);
        EXPECT_TRUE(ActiveDoc()->IsModified());
        EXPECT_EQ(Editor().GetSelectionKind(), SELKIND_NONE);

        ActiveDoc()->SetModifiedFlag(FALSE);
        Key(Qt::Key_Z, Qt::ControlModifier);
        if (c.undone.empty()) {
            EXPECT_EQ(Outline(Root()), outline);
            EXPECT_EQ(DescribeTree(Root(), Fonts()), before);
        } else {
            EXPECT_EQ(Outline(Root()), c.undone);
        }
        EXPECT_EQ(UseCounts(), uses);
        EXPECT_TRUE(LinksConsistent(Root()));
        EXPECT_FALSE(Editor().m_bCanUndelete);
        EXPECT_TRUE(ActiveDoc()->IsModified());
        ASSERT_TRUE(Statement(c.caretStatement));
        EXPECT_EQ(Editor().m_caretInsert.m_pStatement, Statement(c.caretStatement));
        EXPECT_EQ(Where(Editor().m_caretInsert), c.caretAt);
        EXPECT_TRUE(ActiveView()->HasCaret());
    }
    EXPECT_EQ(m_services.m_nBeeps, 0);
    EXPECT_TRUE(m_services.m_messages.empty());
}

TEST_F(EditingGuiTest, TypingOverASelectionComesBackBeforeTheTypedTextWithTheCaretAfterIt)
{
    ASSERT_TRUE(Start({ Sample() }));
    Focus();
    SCB* stock = Statement("Stock is");
    // "on " of the second run, in its own format.
    SelectText(ActiveView(), stock, At(0, 1, 0), At(0, 1, 3));
    Type("X");
    EXPECT_EQ(DescribeLines(stock->m_lines), "Stock is X|hand(1)");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(DescribeLines(stock->m_lines), "Stock is |on (1)|X|hand(1)");
    EXPECT_EQ(Editor().m_caretInsert.m_pStatement, stock);
    EXPECT_EQ(Where(Editor().m_caretInsert), "0,2,1");
    // The second run is two now, each holding its reference.
    EXPECT_TRUE(FontRefsMatch(Fonts(), Root()));
    // Typing goes on after the X.
    Type("Y");
    EXPECT_EQ(DescribeLines(stock->m_lines), "Stock is |on (1)|XY|hand(1)");
    EXPECT_TRUE(FontRefsMatch(Fonts(), Root()));
}

TEST_F(EditingGuiTest, DeletionsInOneWindowNeverTripTheOtherWindowOfTheDocument)
{
    ASSERT_TRUE(Start({ Sample() }));
    const auto [first, second] = NewWindow();
    ASSERT_NE(first, second);
    Frame()->MDITile();
    Flush();
    // Every reference the tree and both undelete buffers hold, and nothing else.
    auto refsMatch = [&] {
        CFontRefCheck check;
        check.Tree(Root());
        for (CTezomaView* v : { first, second }) {
            check.Tree(v->GetEditor()->m_pDeletedStmts.get());
            if (v->GetEditor()->m_pDeletedLines)
                check.Lines(*v->GetEditor()->m_pDeletedLines);
        }
        return check.Matches(Fonts());
    };
    auto use = [&](CTezomaView* v) {
        Frame()->MDIActivate(dynamic_cast<CMDIChildWnd*>(v->GetParentFrame()));
        Flush();
        ASSERT_EQ(ActiveView(), v);
        Focus();
    };
    // Paints and the idle update of the menus and buttons look at every pointer the views keep.
    auto settle = [&] {
        for (CTezomaView* v : { first, second })
            v->viewport()->grab();
        RunEventLoopFor(20);
        EXPECT_TRUE(LinksConsistent(Root()));
        EXPECT_TRUE(refsMatch());
    };

    // In the window, the statement with its expansion by the Select Expansions button and Delete.
    auto deleteStatement = [&](CTezomaView* v, const char* text) {
        use(v);
        MoveTo(v, Statement(text), 0, 0, 1);
        ASSERT_TRUE(Button(ID_SELECT_EXPANSION));
        Key(Qt::Key_Delete);
        ASSERT_FALSE(Statement(text));
    };

    // The second window stands with a selection in a statement that the first one deletes.
    use(second);
    SelectText(second, Statement("Account on hold"), At(0, 0, 2), At(0, 0, 6));
    deleteStatement(first, "Account on hold");
    settle();
    use(second);
    EXPECT_EQ(second->GetEditor()->GetSelectionKind(), SELKIND_NONE);
    EXPECT_EQ(second->GetEditor()->m_caretInsert.m_pStatement, Root());
    Type("Z");
    Key(Qt::Key_Delete);
    settle();
    // A second deletion in the first window frees the first one's statements for good.
    use(first);
    MoveTo(first, Statement("Carrier booked"), 0, 0, 3);
    ASSERT_TRUE(Menu({ "Edit", "Select" }, ID_SELECT_LEVEL));
    Key(Qt::Key_Delete);
    EXPECT_EQ(Root()->m_pChild, nullptr);
    settle();

    // The second window's deletion has lost its neighbours to the first's, not its parent: it comes back
    // under the parent.
    use(second);
    MoveTo(second, Root(), 0, 0, 0);
    ASSERT_TRUE(Menu({ "Edit" }, ID_EXPAND_STATEMENT));
    Type("kid");
    deleteStatement(second, "kid");
    EXPECT_EQ(Root()->m_pChild, nullptr);
    use(first);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Outline(Root()),
        "[Zhip the order]([Stock is |on hand(1)]{60} [Payment (32)|cleared(34)/by the bank]{18} "
        "[Carrier booked(4)])");
    settle();
    use(second);
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(Statement("kid"));
    EXPECT_EQ(Statement("kid")->m_pParent, Root());
    EXPECT_EQ(Statement("kid")->m_pNext, nullptr);
    settle();

    // A deletion whose parent the other window deletes stays in its buffer, with a beep.
    use(second);
    MoveTo(second, Statement("kid"), 0, 0, 3);
    ASSERT_TRUE(Menu({ "Edit" }, ID_EXPAND_STATEMENT));
    Key(Qt::Key_Backspace); // in an empty statement: the statement goes
    ASSERT_TRUE(second->GetEditor()->m_pDeletedStmts);
    deleteStatement(first, "kid");
    settle();
    use(second);
    m_services.m_nBeeps = 0;
    const std::string before = Outline(Root());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_services.m_nBeeps, 1);
    EXPECT_EQ(Outline(Root()), before);
    settle();

    // Text the other window joins: the caret on the line that went comes back inside the text.
    SCB* payment = Statement("Payment");
    use(second);
    MoveTo(second, payment, 1, 0, 6);
    use(first);
    SelectText(first, payment, At(0, 1, 7), At(1, 0, 0));
    Key(Qt::Key_Backspace);
    ASSERT_EQ(payment->m_lines.size(), 1u);
    settle();
    use(second);
    Type("Q");
    EXPECT_EQ(second->GetEditor()->m_caretInsert.m_pStatement, payment);
    // The line went: the caret kept its run and offset on the last line there is.
    EXPECT_EQ(DescribeLines(payment->m_lines), "PaymenQt (32)|cleared(34)|by the bank");
    settle();
    EXPECT_TRUE(m_services.m_messages.empty());
}
