#include "editing/find_dlg.h"
#include "editing/replace_dlg.h"
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "platform/commands/framework_ids.h"
#include "platform/docview/app_services.h"
#include "platform/docview/document.h"
#include "platform/docview/mdi_child_wnd.h"
#include "resources/resource.h"
#include "search_fixture.h"
#include "shell/tezoma_doc.h"
#include "support/open_menu.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <string>
#include <vector>

namespace {

constexpr const char* kEnd = "Notice: End of Diagram";

class FindTest : public SearchTest {
protected:
    // A root with three statements below it, the middle one's expansion hidden; "apple" stands in five
    // places, one of them hidden, two in capitals and two in one statement of two lines.
    void SetApples()
    {
        SetDiagram("root(a b(b1) c(c1))",
            {
                { "root", "Start here" },
                { "a", "one apple" },
                { "b", "Banana split" },
                { "b1", "apple pie" },
                { "c", "APPLE cart" },
                { "c1", "crab Apple/apple tree" },
            },
            { "b" });
    }
    // Presses Find Next: what the view shows then, "name:selected text", with " (x open)" while the hidden
    // expansion of x is shown, or the end notice.
    std::string FindNext(CSearchDlg& dlg, int button = IDC_FIND_NEXT)
    {
        Click(dlg, button);
        if (dlg.GetNotice() == kEnd)
            return "end";
        CTezomaView* view = ActiveView();
        const SCB* revealed = view->GetDiagram()->m_pRevealed;
        const std::string name = NameOf(view->GetEditor()->m_caretSelStart.m_pStatement);
        // The insertion point goes to the match.
        EXPECT_EQ(NameOf(view->GetEditor()->m_caretInsert.m_pStatement), name);
        return name + ":" + SelectedText() + (revealed ? " (" + NameOf(revealed) + " open)" : "");
    }
};

} // namespace

TEST_F(FindTest, TheWalkGoesInPreOrderEntersHiddenExpansionsOnlyWhenAskedAndEndsWithoutWrapping)
{
    struct Case {
        const char* what;
        bool matchCase;
        bool hidden;
        std::vector<std::string> found;
    } cases[] = {
        { "any case, hidden left out", false, false, { "a:apple", "c:APPLE", "c1:Apple", "c1:apple", "end" } },
        { "any case, hidden searched", false, true,
            { "a:apple", "b1:apple (b open)", "c:APPLE", "c1:Apple", "c1:apple", "end" } },
        { "match case", true, false, { "a:apple", "c1:apple", "end" } },
        { "match case, hidden searched", true, true, { "a:apple", "b1:apple (b open)", "c1:apple", "end" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetApples();
        CFindDlg* dlg = OpenFind();
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(IsChecked(*dlg, IDC_FIND_FROM_CURRENT));
        Type(*dlg, IDC_FIND_WHAT, "apple");
        Check(*dlg, IDC_FIND_MATCH_CASE, c.matchCase);
        Check(*dlg, IDC_SEARCH_HIDDEN, c.hidden);
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < c.found.size(); ++i)
            seen.push_back(FindNext(*dlg));
        EXPECT_EQ(seen, c.found);
        // The end turns the start to the diagram's beginning, and the next search starts at the root.
        EXPECT_TRUE(IsChecked(*dlg, IDC_FIND_FROM_BEGINNING));
        EXPECT_FALSE(IsChecked(*dlg, IDC_FIND_FROM_CURRENT));
        EXPECT_EQ(FindNext(*dlg), c.found.front());
        EXPECT_TRUE(IsChecked(*dlg, IDC_FIND_FROM_CURRENT));
        EXPECT_EQ(dlg->GetNotice(), std::string(37, ' '));
        Click(*dlg, IDCANCEL);
        Flush();
    }
}

TEST_F(FindTest, AMatchLiesWithinOneLineAndMaySpanRunsAndCaseCountsOnlyWhenAsked)
{
    struct Case {
        const char* pattern;
        bool matchCase;
        std::vector<std::string> found;
    } cases[] = {
        // "xa|by": across the two runs of one line, not across the end of t's first line.
        { "aby", false, { "s:aby", "end" } },
        { "ABC", false, { "u:ABC", "u:aBc", "u:abc", "end" } },
        { "abc", true, { "u:abc", "end" } },
        { "\xc9t\xc9", false, { "v:\xe9t\xe9", "end" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        SetDiagram("root(s t u v)",
            { { "root", "r" }, { "s", "xa|*by" }, { "t", "end a/by next" }, { "u", "ABC aBc abc" },
                { "v", "l'\xe9t\xe9" } });
        CFindDlg* dlg = OpenFind();
        ASSERT_NE(dlg, nullptr);
        Type(*dlg, IDC_FIND_WHAT, c.pattern);
        Check(*dlg, IDC_FIND_MATCH_CASE, c.matchCase);
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < c.found.size(); ++i)
            seen.push_back(FindNext(*dlg));
        EXPECT_EQ(seen, c.found);
        Click(*dlg, IDCANCEL);
        Flush();
    }
    SetDiagram("root(s)", { { "root", "r" }, { "s", "xa|*by" } });
    CFindDlg* dlg = OpenFind();
    Type(*dlg, IDC_FIND_WHAT, "aby");
    Click(*dlg, IDC_FIND_NEXT);
    EXPECT_EQ(Selection(), "s 0,0,1-0,1,2");
}

TEST_F(FindTest, ASearchGoesOnInItsStatementUntilTheInsertionPointMovesToAnother)
{
    SetApples();
    CFindDlg* dlg = OpenFind();
    ASSERT_NE(dlg, nullptr);
    Type(*dlg, IDC_FIND_WHAT, "apple");
    EXPECT_EQ(FindNext(*dlg), "a:apple");
    // Into c1: the search starts again at its beginning, not after a's match and not at the caret.
    MoveInsertionTo(ActiveView(), S("c1"));
    EXPECT_EQ(FindNext(*dlg), "c1:Apple");
    EXPECT_EQ(FindNext(*dlg), "c1:apple");
    CARET& insert = ActiveView()->GetEditor()->m_caretInsert;
    insert = CARET();
    insert.m_pStatement = S("a");
    ActiveView()->PlaceCaret(&ActiveView()->PrepareClientDC(), CARET_TEXT_END);
    EXPECT_EQ(FindNext(*dlg), "a:apple");
    EXPECT_EQ(FindNext(*dlg), "c:APPLE");
}

TEST_F(FindTest, AnEmptyFindWhatDoesNothing)
{
    SetApples();
    CFindDlg* dlg = OpenFind();
    ASSERT_NE(dlg, nullptr);
    Type(*dlg, IDC_FIND_WHAT, "");
    Click(*dlg, IDC_FIND_NEXT);
    EXPECT_EQ(Selection(), "none");
    EXPECT_EQ(dlg->GetNotice(), "");
    EXPECT_EQ(m_services.m_nBeeps, 0);
    EXPECT_EQ(ActiveView()->m_strLastFind, "");
}

TEST_F(FindTest, EachViewOpensOneDialogOfEachKindAndItsLastValuesPresetTheNext)
{
    SetApples();
    CTezomaView* first = ActiveView();
    CFindDlg* dlg = OpenFind();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->parentWidget(), Frame());
    QLabel* notice = qobject_cast<QLabel*>(dlg->GetDlgItem(IDC_FIND_NOTICE));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // While it is open neither Find nor Replace can be chosen in this window.
    QMenu* edit = OpenMenu(*Frame(), "Edit");
    EXPECT_FALSE(FindMenuItem(edit, ID_EDIT_FIND)->isEnabled());
    EXPECT_FALSE(FindMenuItem(edit, ID_EDIT_REPLACE)->isEnabled());
    edit->hide();
    Type(*dlg, IDC_FIND_WHAT, "CART");
    Check(*dlg, IDC_FIND_MATCH_CASE, true);
    Check(*dlg, IDC_SEARCH_HIDDEN, true);
    EXPECT_EQ(FindNext(*dlg), "end"); // "cart" stands in small letters only
    Click(*dlg, IDC_FIND_HELP);
    ASSERT_EQ(m_help.m_requests.size(), 1u);
    EXPECT_EQ(m_help.m_requests[0].command, HELP_CONTEXT);
    EXPECT_EQ(m_help.m_requests[0].data, 0x1002u);
    QPointer<CFindDlg> gone = dlg;
    Click(*dlg, IDCANCEL);
    Flush();
    EXPECT_TRUE(gone.isNull());
    EXPECT_TRUE(first->m_pFindDlg.isNull());

    // Another window of the diagram opens a dialog of its own, preset from its own last values.
    Frame()->OnCommand(ID_WINDOW_NEW);
    Flush();
    CFindDlg* other = OpenFind();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit*>(other->GetDlgItem(IDC_FIND_WHAT))->text(), "");
    Click(*other, IDCANCEL);
    Flush();

    Frame()->MDIActivate(dynamic_cast<CMDIChildWnd*>(first->GetParentFrame()));
    Flush();
    ASSERT_EQ(ActiveView(), first);
    CFindDlg* again = OpenFind();
    ASSERT_NE(again, nullptr);
    auto* findWhat = qobject_cast<QLineEdit*>(again->GetDlgItem(IDC_FIND_WHAT));
    EXPECT_EQ(findWhat->text(), "CART");
    // It takes the keyboard with the last text selected, so that typing replaces it.
    EXPECT_EQ(again->focusWidget(), findWhat);
    EXPECT_EQ(findWhat->selectedText(), "CART");
    EXPECT_TRUE(IsChecked(*again, IDC_FIND_MATCH_CASE));
    EXPECT_TRUE(IsChecked(*again, IDC_SEARCH_HIDDEN));
    // The start is always the current statement.
    EXPECT_TRUE(IsChecked(*again, IDC_FIND_FROM_CURRENT));
}

TEST_F(FindTest, ADialogWhoseViewClosedOnlyBeepsAndClosesCleanly)
{
    SetApples();
    QPointer<CFindDlg> dlg = OpenFind();
    ASSERT_FALSE(dlg.isNull());
    Type(*dlg, IDC_FIND_WHAT, "apple");
    Frame()->OnCommand(ID_FILE_CLOSE);
    Flush();
    ASSERT_TRUE(Documents().empty());
    ASSERT_FALSE(dlg.isNull());
    Click(*dlg, IDC_FIND_NEXT);
    EXPECT_EQ(m_services.m_nBeeps, 1);
    // A new diagram window does not take up a dialog whose view went.
    Frame()->OnCommand(ID_FILE_NEW);
    Flush();
    Click(*dlg, IDC_FIND_NEXT);
    EXPECT_EQ(m_services.m_nBeeps, 2);
    EXPECT_EQ(Selection(), "none");
    Click(*dlg, IDCANCEL);
    Flush();
    EXPECT_TRUE(dlg.isNull());
}

TEST_F(FindTest, ADialogSearchesTheActiveDiagramWindow)
{
    SetApples();
    CTezomaView* first = ActiveView();
    CFindDlg* dlg = OpenFind();
    ASSERT_NE(dlg, nullptr);
    Type(*dlg, IDC_FIND_WHAT, "apple");
    Frame()->OnCommand(ID_WINDOW_NEW);
    Flush();
    CTezomaView* second = ActiveView();
    ASSERT_NE(second, first);
    EXPECT_EQ(FindNext(*dlg), "a:apple");
    EXPECT_TRUE(second->GetEditor()->m_pSelRgn);
    EXPECT_FALSE(first->GetEditor()->m_pSelRgn);
    // The values are remembered by the view searched.
    EXPECT_EQ(second->m_strLastFind, "apple");
    EXPECT_EQ(first->m_strLastFind, "");
}
