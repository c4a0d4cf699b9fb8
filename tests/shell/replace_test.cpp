/*
 * Drives the Replace dialog by menu choices, typing and mouse clicks on small diagrams, then
 * compares statement texts, runs, selection, notice and flags with expected values. Each test
 * builds its diagram before it opens the dialog, since S(name) and the text helpers read the tree
 * built last. Between clicks the dialog keeps the remembered match, and the view keeps the
 * insertion point and the revealed expansion, so the order of the clicks matters.
 */
#include "editing/find_dlg.h"
#include "editing/replace_dlg.h"
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/font_table.h"
#include "platform/commands/framework_ids.h"
#include "platform/docview/app_services.h"
#include "platform/docview/document.h"
#include "resources/resource.h"
#include "search_fixture.h"
#include "shell/tezoma_doc.h"
#include "support/open_menu.h"

#include <QPointer>
#include <string>
#include <vector>

namespace {

constexpr const char* kEnd = "Notice: End of Diagram";

class ReplaceTest : public SearchTest {
protected:
    // Returns null after recording a failure, because EXPECT_NE does not stop the test; callers
    // assert on the result before they use it. From Beginning is toggled by one click, so passing
    // true relies on the box being clear when the dialog opens.
    CReplaceDlg* Open(const std::string& find, const std::string& with, bool fromBeginning = false)
    {
        CReplaceDlg* dlg = OpenReplace();
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return nullptr;
        Type(*dlg, IDC_REPLACE_FIND_WHAT, find);
        Type(*dlg, IDC_REPLACE_WITH, with);
        if (fromBeginning)
            Click(*dlg, IDC_REPLACE_FROM_BEGINNING);
        return dlg;
    }
    // The texts of the named statements, "name=text" each.
    std::string Texts(const std::vector<std::string>& names) const
    {
        std::string out;
        for (const std::string& n : names)
            out += (out.empty() ? "" : " ") + n + "=" + TextOf(n);
        return out;
    }
    // Each run of a statement's first line with its bold flag: "ab*|c".
    std::string Runs(const std::string& name) const
    {
        std::string out;
        // The star follows a bold run here, while SetDiagram wants it in front: "x|*ab|y ab" comes
        // back as "x|ab*|y ab". The statement must have at least one line, as front() is undefined
        // on an empty list.
        for (const CStringBlock& run : S(name)->m_lines.front())
            out += (out.empty() ? "" : "|") + run.m_text + ((run.GetFormat() & FS_BOLD) ? "*" : "");
        return out;
    }
};

} // namespace

TEST_F(ReplaceTest, ReplaceAllReplacesToTheEndOfTheDiagramAndEnds)
{
    // In the first case each a in s becomes aa, giving six, which works only if the search resumes
    // behind what was just inserted. In the second, a/a loses both letters but keeps its two
    // lines, hence t=/ in the result.
    struct Case {
        const char* what;
        std::string s, t, h; // h stands in t's hidden expansion
        std::string find;
        std::string with;
        bool hidden;
        std::string after;
    } cases[] = {
        { "a replacement holding the pattern", "aaa", "bab", "a", "a", "aa", false, "s=aaaaaa t=baab h=a" },
        { "an empty replacement", "aaaa", "a/a", "", "a", "", false, "s= t=/ h=" },
        { "in any case, hidden expansions left out", "Apple apple", "x", "apple", "APPLE", "pear", false,
            "s=pear pear t=x h=apple" },
        { "hidden expansions searched", "Apple", "x", "apple", "apple", "pear", true, "s=pear t=x h=pear" },
        { "longer than the match, across a line", "ab/ab ab", "", "", "ab", "xyz", false, "s=xyz/xyz xyz t= h=" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetDiagram("root(s t(h))", { { "root", "r" }, { "s", c.s }, { "t", c.t }, { "h", c.h } }, { "t" });
        ActiveDoc()->SetModifiedFlag(FALSE);
        CReplaceDlg* dlg = Open(c.find, c.with, true);
        ASSERT_NE(dlg, nullptr);
        Check(*dlg, IDC_SEARCH_HIDDEN, c.hidden);
        Click(*dlg, IDC_REPLACE_ALL);
        EXPECT_EQ(Texts({ "s", "t", "h" }), c.after);
        EXPECT_EQ(dlg->GetNotice(), kEnd);
        EXPECT_EQ(Selection(), "none");
        EXPECT_TRUE(ActiveDoc()->IsModified());
        // Replace All only selects its matches: a hidden expansion stays closed.
        EXPECT_EQ(ActiveView()->GetDiagram()->m_pRevealed, nullptr);
        EXPECT_FALSE(ActiveView()->m_bReplaceAllRunning);
        EXPECT_FALSE(dlg->m_bReplaceAll);
        Click(*dlg, IDCANCEL);
        // The dialog must be gone before the next round, because the Edit menu refuses Replace
        // while one is open.
        Flush();
    }
}

TEST_F(ReplaceTest, ReplaceAllPutsTheInsertionPointBackInsideWhatIsLeftOfItsText)
{
    SetDiagram("root(s t)", { { "root", "r" }, { "s", "aaaa" }, { "t", "bab" } });
    MoveInsertionTo(ActiveView(), S("s"));
    CARET& insert = ActiveView()->GetEditor()->m_caretInsert;
    // Puts the insertion point behind the fourth a, an offset that no longer exists once Replace
    // All has emptied s.
    ActiveView()->PlaceCaret(&ActiveView()->PrepareClientDC(), CARET_TEXT_END);
    ASSERT_EQ(insert.m_nOffset, 4);
    CReplaceDlg* dlg = Open("a", "");
    ASSERT_NE(dlg, nullptr);
    Click(*dlg, IDC_REPLACE_ALL);
    EXPECT_EQ(Texts({ "s", "t" }), "s= t=bb");
    EXPECT_EQ(insert.m_pStatement, S("s"));
    EXPECT_EQ(insert.m_nLine, 0);
    EXPECT_EQ(insert.m_nRun, 0);
    EXPECT_EQ(insert.m_nOffset, 0);
}

TEST_F(ReplaceTest, AnEmptyFindWhatReplacesNothing)
{
    SetDiagram("root(s)", { { "root", "r" }, { "s", "aaa" } });
    ActiveDoc()->SetModifiedFlag(FALSE);
    CReplaceDlg* dlg = Open("", "b", true);
    ASSERT_NE(dlg, nullptr);
    for (int button : { IDC_REPLACE_ALL, IDC_REPLACE, IDC_REPLACE_FIND_NEXT }) {
        Click(*dlg, button);
        EXPECT_EQ(TextOf("s"), "aaa");
        EXPECT_FALSE(ActiveDoc()->IsModified());
        EXPECT_EQ(dlg->GetNotice(), "");
        EXPECT_FALSE(dlg->m_bMatchFound);
    }
}

TEST_F(ReplaceTest, ReplaceTakesTheRememberedMatchInTheFormatOfItsFirstCharacterAndSearchesOn)
{
    // Three runs: plain x, bold ab, plain y ab. The first match fills run 1, the second takes
    // offsets 2 to 4 of run 2.
    SetDiagram("root(s t)", { { "root", "r" }, { "s", "x|*ab|y ab" }, { "t", "ab" } });
    CReplaceDlg* dlg = Open("ab", "cde");
    ASSERT_NE(dlg, nullptr);
    // Replace without a remembered match is a Find Next.
    Click(*dlg, IDC_REPLACE);
    EXPECT_EQ(Runs("s"), "x|ab*|y ab");
    EXPECT_EQ(Selection(), "s 0,1,0-0,1,2");
    EXPECT_TRUE(dlg->m_bMatchFound);
    // Now ab is remembered, so it is swapped for cde, which stays bold like the a it replaces. The
    // run keeps its index, so the next match is still found in run 2.
    Click(*dlg, IDC_REPLACE);
    EXPECT_EQ(Runs("s"), "x|cde*|y ab");
    // The search went on right after the replacement.
    EXPECT_EQ(SelectedText(), "ab");
    EXPECT_EQ(Selection(), "s 0,2,2-0,2,4");
    EXPECT_TRUE(ActiveDoc()->IsModified());
    Click(*dlg, IDC_REPLACE);
    EXPECT_EQ(Runs("s"), "x|cde*|y cde");
    EXPECT_EQ(Selection(), "t 0,0,0-0,0,2");
    // What the match was goes to the undelete buffer, as a delete puts it there.
    ASSERT_TRUE(ActiveView()->GetEditor()->m_pDeletedLines);
    EXPECT_EQ(ActiveView()->GetEditor()->m_pDeletedLines->front().front().m_text, "ab");
}

TEST_F(ReplaceTest, AfterTheEndNoticeReplaceTakesTheLastMatchAndSearchesFromTheRoot)
{
    SetDiagram("root(a b)", { { "root", "r" }, { "a", "one apple" }, { "b", "an apple" } });
    // Starting in b makes the first Find Next pass over the match in a, which leaves that one for
    // the search from the root.
    MoveInsertionTo(ActiveView(), S("b"));
    CReplaceDlg* dlg = Open("apple", "pear");
    ASSERT_NE(dlg, nullptr);
    Click(*dlg, IDC_REPLACE_FIND_NEXT);
    EXPECT_EQ(Selection(), "b 0,0,3-0,0,8");
    // No match follows in b, so this click gives the notice and ticks From Beginning, which sends
    // the search after the next Replace back to the root.
    Click(*dlg, IDC_REPLACE_FIND_NEXT);
    EXPECT_EQ(dlg->GetNotice(), kEnd);
    EXPECT_TRUE(IsChecked(*dlg, IDC_REPLACE_FROM_BEGINNING));
    // The last match is still selected and remembered.
    EXPECT_EQ(Selection(), "b 0,0,3-0,0,8");
    // Two steps in one click: the apple in b becomes pear, then the search from the root selects
    // offsets 4 to 9 of "one apple".
    Click(*dlg, IDC_REPLACE);
    EXPECT_EQ(Texts({ "a", "b" }), "a=one apple b=an pear");
    EXPECT_EQ(Selection(), "a 0,0,4-0,0,9");
    // Once the end notice has been wiped, the notice reads as 37 blanks and not as an empty
    // string.
    EXPECT_EQ(dlg->GetNotice(), std::string(37, ' '));
}

// If Replace took a whole-statement selection for its match, deleting the selection would remove
// the statement from the tree. The first case is the harder one, as the text of a equals the find
// text; in the second the selected statement holds no match.
TEST_F(ReplaceTest, AStatementSelectionIsNeverTheMatchSoReplaceDeletesNoStatement)
{
    struct Case {
        const char* what;
        const char* selected; // the statement the user selects whole after Find Next
    } cases[] = {
        { "the matched statement, whose text is the match", "a" },
        { "another statement", "b" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetDiagram("root(a b c)", { { "root", "r" }, { "a", "apple" }, { "b", "banana" }, { "c", "apple" } });
        MoveInsertionTo(ActiveView(), S("a"));
        CReplaceDlg* dlg = Open("apple", "pear");
        ASSERT_NE(dlg, nullptr);
        Click(*dlg, IDC_REPLACE_FIND_NEXT);
        ASSERT_EQ(Selection(), "a 0,0,0-0,0,5");
        // The user selects a whole statement meanwhile, as a double click on it does.
        CEditor* e = ActiveView()->GetEditor();
        e->SelectWholeStatement(S(c.selected));
        ASSERT_EQ(e->GetSelectionKind(), SELKIND_STATEMENTS);
        Click(*dlg, IDC_REPLACE);
        EXPECT_EQ(Texts({ "a", "b", "c" }), "a=apple b=banana c=apple");
        // The links are compared as well, since equal texts alone would not show that a still
        // hangs under root with b behind it.
        EXPECT_EQ(S("root")->m_pChild, S("a"));
        EXPECT_EQ(S("a")->m_pNext, S("b"));
        EXPECT_FALSE(S("a")->m_bSelected);
        EXPECT_FALSE(S("b")->m_bSelected);
        // It was a Find Next: a match is selected as text.
        EXPECT_EQ(e->GetSelectionKind(), SELKIND_TEXT);
        EXPECT_TRUE(dlg->m_bMatchFound);
        Click(*dlg, IDCANCEL);
        Flush();
    }
}

TEST_F(ReplaceTest, ReplaceAllEndsWhenTheViewRefusesToDelete)
{
    SetDiagram("root(s)", { { "root", "r" }, { "s", "aaa" } });
    CReplaceDlg* dlg = Open("a", "aa", true);
    ASSERT_NE(dlg, nullptr);
    // A mouse selection that never saw its release: the view's delete does nothing meanwhile.
    ActiveView()->m_bMouseSelecting = TRUE;
    // Coming back from this click is part of the check: a loop that went on until no match was
    // left would never end, since the text stays aaa.
    Click(*dlg, IDC_REPLACE_ALL);
    EXPECT_EQ(TextOf("s"), "aaa");
    EXPECT_FALSE(ActiveView()->m_bReplaceAllRunning);
    ActiveView()->m_bMouseSelecting = FALSE;
}

TEST_F(ReplaceTest, ReplaceOpensAHiddenExpansionToShowItsMatch)
{
    SetDiagram("root(t(h) u)", { { "root", "r" }, { "t", "x" }, { "h", "apple" }, { "u", "apple" } }, { "t" });
    CReplaceDlg* dlg = Open("apple", "pear");
    ASSERT_NE(dlg, nullptr);
    Check(*dlg, IDC_SEARCH_HIDDEN, true);
    Click(*dlg, IDC_REPLACE);
    // m_pRevealed holds the statement whose expansion is open, here t, and not the matched
    // statement h inside it.
    EXPECT_EQ(ActiveView()->GetDiagram()->m_pRevealed, S("t"));
    EXPECT_EQ(Selection(), "h 0,0,0-0,0,5");
    EXPECT_EQ(ActiveView()->GetEditor()->m_caretInsert.m_pStatement, S("h"));
    Click(*dlg, IDC_REPLACE);
    EXPECT_EQ(Texts({ "h", "u" }), "h=pear u=apple");
    // The next match lies outside: the expansion closes again.
    EXPECT_EQ(Selection(), "u 0,0,0-0,0,5");
    EXPECT_EQ(ActiveView()->GetDiagram()->m_pRevealed, nullptr);
}

TEST_F(ReplaceTest, TheDialogClearsTheSelectionOpensOnceAndGoesWithItsView)
{
    SetDiagram("root(a b)", { { "root", "r" }, { "a", "apple" }, { "b", "banana" } });
    ActiveView()->GetEditor()->SelectWholeStatement(S("a"));
    // QPointer turns null when the dialog is destroyed, so the last check can tell without
    // touching freed memory.
    QPointer<CReplaceDlg> dlg = OpenReplace();
    ASSERT_FALSE(dlg.isNull());
    EXPECT_EQ(Selection(), "none");
    EXPECT_EQ(dlg->parentWidget(), ActiveView());
    // Disabled while it is open.
    EXPECT_FALSE(ChooseMenuItem(*Frame(), { "Edit" }, ID_EDIT_REPLACE));
    Click(*dlg, IDC_REPLACE_HELP);
    ASSERT_EQ(m_help.m_requests.size(), 1u);
    EXPECT_EQ(m_help.m_requests[0].data, 0x1004u);
    Type(*dlg, IDC_REPLACE_FIND_WHAT, "an");
    Type(*dlg, IDC_REPLACE_WITH, "AN");
    Check(*dlg, IDC_REPLACE_MATCH_CASE, true);
    // One Find Next is enough to hand both texts and Match Case to the view, though nothing has
    // been replaced.
    Click(*dlg, IDC_REPLACE_FIND_NEXT);
    EXPECT_EQ(ActiveView()->m_strLastReplaceFind, "an");
    EXPECT_EQ(ActiveView()->m_strLastReplaceWith, "AN");
    EXPECT_TRUE(ActiveView()->m_bLastReplaceMatchCase);
    Frame()->OnCommand(ID_FILE_CLOSE);
    Flush();
    EXPECT_TRUE(dlg.isNull());
}

TEST_F(ReplaceTest, ReplaceAllFromInsideAHiddenExpansionLeavesItOpenAroundTheInsertionPoint)
{
    SetDiagram("root(t(h) u)", { { "root", "r" }, { "t", "x" }, { "h", "keep" }, { "u", "apple" } }, { "t" });
    // The insertion point goes into the hidden expansion as a found match takes it there.
    CFindDlg* find = OpenFind();
    ASSERT_NE(find, nullptr);
    Type(*find, IDC_FIND_WHAT, "keep");
    Check(*find, IDC_SEARCH_HIDDEN, true);
    Click(*find, IDC_FIND_NEXT);
    Click(*find, IDCANCEL);
    Flush();
    ASSERT_EQ(ActiveView()->GetEditor()->m_caretInsert.m_pStatement, S("h"));
    ASSERT_EQ(ActiveView()->GetDiagram()->m_pRevealed, S("t"));
    CReplaceDlg* dlg = Open("apple", "pear");
    ASSERT_NE(dlg, nullptr);
    // The single match lies in u, outside the open expansion. Even so t must stay revealed, or the
    // insertion point would sit in a statement that is not shown.
    Click(*dlg, IDC_REPLACE_ALL);
    EXPECT_EQ(Texts({ "h", "u" }), "h=keep u=pear");
    EXPECT_EQ(ActiveView()->GetEditor()->m_caretInsert.m_pStatement, S("h"));
    EXPECT_EQ(ActiveView()->GetDiagram()->m_pRevealed, S("t"));
}

TEST_F(ReplaceTest, ReplaceAllAfterTheUserSelectedStatementsReplacesTheTextAndLeavesNoStatementMarked)
{
    SetDiagram("root(a b c)", { { "root", "r" }, { "a", "apple" }, { "b", "apple" }, { "c", "x" } });
    CReplaceDlg* dlg = Open("apple", "pear", true);
    ASSERT_NE(dlg, nullptr);
    // The statements are selected after the dialog is open, because opening Replace clears the
    // selection.
    ActiveView()->GetEditor()->SelectLevel(S("a"));
    ASSERT_EQ(ActiveView()->GetEditor()->GetSelectionKind(), SELKIND_STATEMENTS);
    Click(*dlg, IDC_REPLACE_ALL);
    EXPECT_EQ(Texts({ "a", "b", "c" }), "a=pear b=pear c=x");
    for (const char* name : { "a", "b", "c" })
        EXPECT_FALSE(S(name)->m_bSelected) << name;
    EXPECT_EQ(S("root")->m_pChild, S("a"));
}
