/*
 * Builds small statement trees from outline strings, edits them through a view's editor, and
 * compares the result with outline text. A deletion waits in one of two buffers, whole statements
 * or lines of text, until Undelete puts it back or a later deletion replaces it. Alongside the
 * visible outcome the tests check what must stay in step with it: sibling and parent links, font
 * use counts, embedded objects, the insertion point and the beeps. Table-driven tests build or
 * restore the tree for each case, so a case can be read alone, and a second view is added where
 * one view's edit must not upset the other.
 */
#include "editing_fixture.h"
#include "model/scb.h"
#include "resources/texts.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// root(p(a b c) q) with text in two formats, two lines and an embedded object.
class StatementOpsTest : public EditingTest {
protected:
    // The tree is ready before a test body runs. Tests that need another one clear the views,
    // build, set the texts and only then open a view.
    StatementOpsTest() { MakeTree(); }

    // Can be called again within a test: it replaces the tree, so statement pointers taken from
    // m_tree earlier must be looked up anew. The views go first and the new one opens last, when
    // texts and flags are complete, so no editor spans two trees.
    void MakeTree(bool hiddenP = false)
    {
        m_views.clear();
        Build("root(p(a b c) q)");
        // Must come before the texts below, because F() writes this id into them.
        m_f = AddBase(100, 2);
        SetDescribed(*m_tree["root"], "root");
        SetDescribed(*m_tree["p"], "pee");
        SetDescribed(*m_tree["a"], F("al(#)|pha"));
        SetDescribed(*m_tree["b"], F("bra|vo(#)/two"));
        SetDescribed(*m_tree["c"], "<obj>|cee");
        SetDescribed(*m_tree["q"], "queue");
        m_diagramDoc.m_diagram.m_bShowHidden = hiddenP;
        if (hiddenP)
            m_tree["p"]->m_flags |= SCB_HIDDEN;
        NewView();
    }

    // The text with # standing for the second format's id.
    std::string F(std::string text) const
    {
        // Searches from the start each time and still ends, since the digits put in contain no #.
        // With id 7, "al(#)|pha" becomes "al(7)|pha".
        for (std::size_t at; (at = text.find('#')) != std::string::npos;)
            text.replace(at, 1, std::to_string(m_f));
        return text;
    }

    // Read from the diagram on each call, so it follows a rebuild.
    SCB* Root() const { return m_diagramDoc.m_diagram.m_pRoot; }
    // A point right of every line's end, on the given line.
    static CPoint PastEnd(const SCB* s, int line = 0) { return InText(s, 60, line); }
    // Index -1 lies before the first character, so a drag from here takes the text from its very
    // start, including an object that stands first.
    static CPoint BeforeStart(const SCB* s, int line = 0) { return InText(s, -1, line); }

    // Deleted runs keep their font references while they wait, so the use counts agree only when
    // the buffers are counted with the tree. The line buffer is dereferenced only when there is
    // one; a missing statement buffer is passed on as null.
    testing::AssertionResult RefsWithBuffers()
    {
        const CEditor& e = Editor();
        if (e.m_pDeletedLines)
            return RefsMatch({ Root(), e.m_pDeletedStmts.get() }, { e.m_pDeletedLines.get() });
        return RefsMatch({ Root(), e.m_pDeletedStmts.get() });
    }

    // Set anew by each MakeTree. Tables therefore keep the # in their strings and pass them
    // through F() only after the rebuild.
    int m_f = 0;
};

} // namespace

// Every case makes the full round trip on a fresh tree: select, delete, check the buffered state,
// undelete, check that nothing is left behind.
TEST_F(StatementOpsTest, DeleteThenUndeleteGivesTheTreeTextCaretAndFontUsesBack)
{
    struct Case {
        const char* what;
        bool hiddenP;
        // Looks its statements up in m_tree when it runs, not when the table is made, so it sees
        // the tree that the loop has just rebuilt.
        std::function<void()> select;
        const char* afterDelete;
        bool statements; // which buffer holds the deletion
        const char* caretStatement;
        // Line, run and offset, each from 0: "1,0,0" is the start of the second line.
        const char* caretAt;
        const char* afterUndelete; // null: the tree as it was before
    } cases[] = {
        { "one statement", false, [this] { Editor().SelectWholeStatement(m_tree["b"]); },
            "[root]([pee]([al(#)|pha] [<obj>|cee]) [queue])", true, "b", "0,0,0", nullptr },
        { "a run of siblings", false, [this] { Drag(m_tree["a"], InText(m_tree["a"], 1), InText(m_tree["b"], 1)); },
            "[root]([pee]([<obj>|cee]) [queue])", true, "a", "0,0,0", nullptr },
        { "every child of a hidden statement: its mark goes, and they come back as its expansion", true,
            [this] { Editor().SelectLevel(m_tree["b"]); }, "[root]([pee] [queue])", true, "a", "0,0,0",
            "[root]([pee]([al(#)|pha] [bra|vo(#)/two] [<obj>|cee]) [queue])" },
        { "text within a line", false, [this] { Drag(m_tree["b"], InText(m_tree["b"], 1), InText(m_tree["b"], 3)); },
            "[root]([pee]([al(#)|pha] [b|vo(#)/two] [<obj>|cee]) [queue])", false, "b", "0,0,1", nullptr },
        { "a whole last line taken with its break: it goes back on a line of its own", false,
            [this] { Drag(m_tree["b"], InText(m_tree["b"], 0, 1), PastEnd(m_tree["b"], 1)); },
            "[root]([pee]([al(#)|pha] [bra|vo(#)] [<obj>|cee]) [queue])", false, "b", "1,0,0", nullptr },
        { "the end of a line with its break: the lines join, and part again", false,
            [this] { Drag(m_tree["b"], InText(m_tree["b"], 1), PastEnd(m_tree["b"])); },
            "[root]([pee]([al(#)|pha] [btwo] [<obj>|cee]) [queue])", false, "b", "0,0,1", nullptr },
        { "the whole text: one empty run in the first run's format", false,
            [this] { Drag(m_tree["a"], BeforeStart(m_tree["a"]), PastEnd(m_tree["a"])); },
            "[root]([pee]([(#)] [bra|vo(#)/two] [<obj>|cee]) [queue])", false, "a", "0,0,0", nullptr },
        { "the whole text after an object: the empty run takes format 0", false,
            [this] { Drag(m_tree["c"], BeforeStart(m_tree["c"]), PastEnd(m_tree["c"])); },
            "[root]([pee]([al(#)|pha] [bra|vo(#)/two] []) [queue])", false, "c", "0,0,0", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilt for each case, since the hidden flag differs and the previous case has edited
        // the tree.
        MakeTree(c.hiddenP);
        const std::string before = Outline(Root());
        c.select();
        // Without a selection Delete works at the insertion point instead, and the case would then
        // test something else.
        ASSERT_NE(Editor().GetSelectionKind(), SELKIND_NONE);

        EXPECT_TRUE(Editor().Delete());
        EXPECT_EQ(Outline(Root()), F(c.afterDelete));
        EXPECT_TRUE(LinksConsistent(Root()));
        EXPECT_TRUE(Editor().m_bCanUndelete);
        // Exactly one of the two buffers is filled; the other must be null, or Undelete could not
        // tell which kind of deletion to bring back.
        EXPECT_EQ(Editor().m_pDeletedStmts != nullptr, c.statements);
        EXPECT_EQ(Editor().m_pDeletedLines != nullptr, !c.statements);
        EXPECT_TRUE(RefsWithBuffers());
        EXPECT_EQ(Editor().GetSelectionKind(), SELKIND_NONE);

        EXPECT_TRUE(Editor().Undelete());
        // The outline covers structure, text and formats together, so one comparison shows that
        // runs split by the cut were joined again.
        EXPECT_EQ(Outline(Root()), c.afterUndelete ? F(c.afterUndelete) : before);
        EXPECT_TRUE(LinksConsistent(Root()));
        EXPECT_FALSE(Editor().m_bCanUndelete);
        EXPECT_EQ(Editor().m_pDeletedStmts, nullptr);
        EXPECT_EQ(Editor().m_pDeletedLines, nullptr);
        // Both buffers are gone by now, so the tree alone must account for the font references.
        EXPECT_TRUE(RefsMatch({ Root() }));
        // The pointer in m_tree still holds after a statement was deleted and undeleted: the same
        // object is linked in again, not a copy.
        EXPECT_EQ(Editor().m_caretInsert.m_pStatement, m_tree[c.caretStatement]);
        EXPECT_EQ(Where(Editor().m_caretInsert), c.caretAt);
        EXPECT_EQ(m_services.m_nBeeps, 0);
    }
}

TEST_F(StatementOpsTest, ObjectsOfDeletedTextAndStatementsHideInTheBufferAndShowAgain)
{
    // Kept as a plain pointer through both cases, which shows that deletion and undeletion carry
    // the item along instead of making a new one.
    const CEmbeddedItem* item = m_tree["c"]->m_lines[0][0].m_pHolder->m_pItem.get();
    const CRect shown = item->GetRect();
    // The hidden state is an empty rectangle, so a visible one is needed first for the checks
    // below to mean anything.
    ASSERT_GT(shown.Width(), 0);
    struct Case {
        const char* what;
        std::function<void()> select;
    } cases[] = {
        { "the statement", [this] { Editor().SelectWholeStatement(m_tree["c"]); } },
        { "its text", [this] { Drag(m_tree["c"], BeforeStart(m_tree["c"]), InText(m_tree["c"], 13)); } },
    };
    // Both cases share one tree: the second relies on the first having brought c and its object
    // back completely.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.select();
        ASSERT_TRUE(Editor().Delete());
        // Buffered, it stays the document's, out of view.
        EXPECT_EQ(m_doc.m_items.size(), 1u);
        EXPECT_EQ(item->GetRect(), CRect());
        ASSERT_TRUE(Editor().Undelete());
        EXPECT_EQ(item->GetRect(), shown);
        EXPECT_EQ(m_tree["c"]->m_lines[0][0].m_pHolder->m_pItem.get(), item);
    }
}

TEST_F(StatementOpsTest, LaterDeletionFreesTheBufferWithItsFontUsesAndObjects)
{
    // The second format is held by a's first run, b's second run and the fixture.
    const int uses = m_table.GetUseCount(m_f);
    Editor().SelectWholeStatement(m_tree["c"]);
    ASSERT_TRUE(Editor().Delete());
    Editor().SelectWholeStatement(m_tree["b"]);
    ASSERT_TRUE(Editor().Delete());
    // c left for good, and its object with it; b waits in the buffer.
    EXPECT_TRUE(m_doc.m_items.empty());
    EXPECT_EQ(Outline(Editor().m_pDeletedStmts.get()), F("[bra|vo(#)/two]"));
    // b has left the tree but not the buffer, so its run still holds its reference and the count
    // is unchanged.
    EXPECT_EQ(m_table.GetUseCount(m_f), uses);
    EXPECT_TRUE(RefsWithBuffers());

    // A text deletion replaces the statement buffer: b's reference goes, the others stay.
    ASSERT_TRUE(Drag(m_tree["q"], InText(m_tree["q"], 1), InText(m_tree["q"], 2)));
    ASSERT_TRUE(Editor().Delete());
    // The two buffers share one undelete step, so filling the line buffer must empty this one.
    EXPECT_EQ(Editor().m_pDeletedStmts, nullptr);
    EXPECT_EQ(m_table.GetUseCount(m_f), uses - 1);
    EXPECT_TRUE(RefsWithBuffers());
}

TEST_F(StatementOpsTest, RootIsNeverGivenSiblingsDeletedOrLinkedBefore)
{
    CEditor& e = Editor();
    // An earlier deletion whose buffer must survive the refusals.
    ASSERT_TRUE(Drag(m_tree["q"], InText(m_tree["q"], 1), InText(m_tree["q"], 2)));
    ASSERT_TRUE(e.Delete());
    const std::string withDeletion = Outline(Root());
    // The address is compared later: an equal one shows that the refused commands neither replaced
    // nor dropped the buffer.
    const CLineList* buffer = e.m_pDeletedLines.get();
    ASSERT_NE(buffer, nullptr);

    // Inserting beside this root reports success without a beep, although nothing is inserted.
    // Callers can't learn from the result that the tree stayed as it was.
    EXPECT_TRUE(e.InsertStatement(Root(), INSERT_ABOVE));
    EXPECT_TRUE(e.InsertStatement(Root(), INSERT_BELOW));
    EXPECT_EQ(Outline(Root()), withDeletion);
    EXPECT_EQ(m_services.m_nBeeps, 0);

    e.SelectWholeStatement(Root());
    // Also reports success, but tells the user with exactly one message. Neither the tree nor the
    // earlier deletion may change.
    EXPECT_TRUE(e.Delete());
    ASSERT_EQ(m_services.m_messages.size(), 1u);
    EXPECT_EQ(m_services.m_messages[0].text, kMsgCannotDeleteFirst);
    EXPECT_EQ(m_services.m_messages[0].caption, AppTitle());
    EXPECT_EQ(m_services.m_messages[0].style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(Outline(Root()), withDeletion);
    EXPECT_EQ(e.m_pDeletedLines.get(), buffer);
    EXPECT_FALSE(e.UnlinkStatement(Root()));

    // Lives on the stack, so each attempt to link it has to fail; a successful one would leave the
    // tree pointing at a local that is about to go.
    SCB loose;
    // The refusal to link before the root must not depend on its kind, so both values used in
    // these tests are tried.
    for (std::uint32_t kind : { 0u, 0x0300u }) {
        Root()->m_flags = (Root()->m_flags & ~SCB_KIND) | kind;
        EXPECT_FALSE(e.LinkStatement(&loose, Root(), LINK_BEFORE)) << kind;
    }
    // The loop ends with kind 0x0300, which does allow a statement after the root. The bits are
    // cleared because the next refusal holds for kind 0.
    Root()->m_flags &= ~SCB_KIND;
    EXPECT_FALSE(e.LinkStatement(&loose, Root(), LINK_AFTER));
    EXPECT_EQ(Outline(Root()), withDeletion);
    EXPECT_TRUE(LinksConsistent(Root()));
    EXPECT_EQ(loose.m_pParent, nullptr);
    EXPECT_EQ(e.m_pDeletedLines.get(), buffer);
}

TEST_F(StatementOpsTest, NoNewStatementBesideATiedOne)
{
    SCB* b = m_tree["b"];
    struct Case {
        const char* what;
        SCB* tied;
        SCB* at;
        // Both cases name the same gap, the one between a and b, reached once from either side. A
        // check of only the statement passed in would miss the second.
        int place;
    } cases[] = {
        { "above a tied statement", b, b, INSERT_ABOVE },
        { "below a statement whose next one is tied", b, m_tree["a"], INSERT_BELOW },
    };
    const std::string before = Outline(Root());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_services.m_nBeeps = 0;
        // The mark is on for the attempt only. It is taken off again before the outlines are
        // compared, so the next case starts from the same tree.
        c.tied->m_flags |= SCB_LINKED;
        EXPECT_FALSE(Editor().InsertStatement(c.at, c.place));
        EXPECT_EQ(m_services.m_nBeeps, 1);
        c.tied->m_flags &= ~SCB_LINKED;
        EXPECT_EQ(Outline(Root()), before);
    }
}

TEST_F(StatementOpsTest, NewStatementTakesItsNeighboursLookAndTheNearestTextsFormat)
{
    SCB* a = m_tree["a"];
    // a and p get different values, so a look copied from the wrong neighbour shows up in the
    // comparisons.
    a->m_nTextAlign = 2;
    a->m_nOpAlign = 0;
    a->m_nBracket = 3;
    a->m_bOrWord = FALSE;
    SCB* p = m_tree["p"];
    p->m_nBracket = 1;
    p->m_bAndWord = FALSE;
    const int big = AddBase(140);
    // Ends p's text in the large format, so the run nearest above a is not in the format p starts
    // with.
    SetDescribed(*p, "pee|big(" + std::to_string(big) + ")");
    struct Case {
        const char* what;
        SCB* at;
        int place;
        const SCB* look; // whose display attributes it copies
        int format;
        int height;
    } cases[] = {
        { "below: from the statement before it", a, INSERT_BELOW, a, 0, 0 },
        { "above a first child: from the parent", a, INSERT_ABOVE, p, big, 0 },
    };
    // The statement added below a stays in the tree for the second case. It does no harm there,
    // since the search for a model goes backwards from a and never meets it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read again for each case, because an earlier insertion may have added a use.
        const int uses = m_table.GetUseCount(big);
        ASSERT_TRUE(Editor().InsertStatement(c.at, c.place));
        SCB* n = Editor().m_caretInsert.m_pStatement;
        ASSERT_NE(n, c.at);
        // Above, the new statement must come directly before the given one; below, directly after
        // it. LinksConsistent then covers the links in the other direction.
        EXPECT_EQ(c.place == INSERT_ABOVE ? n->m_pNext : n->m_pPrev, c.at);
        EXPECT_TRUE(LinksConsistent(Root()));
        EXPECT_EQ(n->m_nTextAlign, c.look->m_nTextAlign);
        EXPECT_EQ(n->m_nOpAlign, c.look->m_nOpAlign);
        EXPECT_EQ(n->m_nBracket, c.look->m_nBracket);
        EXPECT_EQ(n->m_bOrWord, c.look->m_bOrWord);
        EXPECT_EQ(n->m_bAndWord, c.look->m_bAndWord);
        ASSERT_EQ(n->GetLineCount(), 1);
        const CStringBlock& run = n->m_lines[0][0];
        EXPECT_TRUE(run.IsEmptyText());
        // No width, but the height and ascent of the model, so the empty line stands as high as
        // the text typed into it will.
        EXPECT_EQ(run.m_size.cx, 0);
        // The nearest earlier text run of some width: a's "pha" below a, p's big text above a.
        const CStringBlock& model = c.place == INSERT_BELOW ? a->m_lines[0][1] : p->m_lines[0][1];
        EXPECT_EQ(run.GetFormat(), model.GetFormat());
        EXPECT_EQ(run.m_size.cy, model.m_size.cy);
        EXPECT_EQ(run.m_nAscent, model.m_nAscent);
        // Below a the model "pha" has format 0 and the count stays; above a the model is p's large
        // run and the count rises by one.
        EXPECT_EQ(m_table.GetUseCount(big), uses + (run.GetFormat() == big ? 1 : 0));
        EXPECT_EQ(Where(Editor().m_caretInsert), "0,0,0");
        EXPECT_TRUE(Editor().m_bCaretPlaced);
        EXPECT_TRUE(RefsMatch({ Root() }));
    }
}

TEST_F(StatementOpsTest, NewStatementWithoutEarlierTextTakesFormatZeroMeasured)
{
    m_views.clear();
    // Build alone leaves the statements without text, so there is no earlier run with a width to
    // serve as a model.
    Build("root(a)");
    NewView();
    ASSERT_TRUE(Editor().InsertStatement(m_tree["a"], INSERT_BELOW));
    const CStringBlock& run = Editor().m_caretInsert.m_pStatement->m_lines[0][0];
    // An empty run measured separately gives the expected height and ascent, which keeps the test
    // free of fixed font metrics.
    const CStringBlock measured = MakeRun({ "" });
    EXPECT_EQ(run.GetFormat(), 0);
    EXPECT_EQ(run.m_size, CSize(0, measured.m_size.cy));
    EXPECT_EQ(run.m_nAscent, measured.m_nAscent);
    // Not the stored defaults of a new statement: measured with format 0's font.
    EXPECT_NE(run.m_size.cy, 56);
}

TEST_F(StatementOpsTest, EmptySelectionDeletedOrTypedOverLeavesTheOlderBufferAlone)
{
    // Regression: the undelete flag was set without a cut, and Undelete of nothing crashed.
    struct Case {
        const char* what;
        bool olderText;
        bool typed;
    } cases[] = {
        { "Del, nothing before", false, false },
        { "typing, nothing before", false, true },
        { "Del after a text deletion", true, false },
        { "typing after a text deletion", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_views.clear();
        Build(c.olderText ? "root(x)" : "root");
        if (c.olderText)
            SetDescribed(*m_tree["x"], "abc");
        NewView();
        CEditor& e = Editor();
        if (c.olderText) {
            ASSERT_TRUE(Drag(m_tree["x"], InText(m_tree["x"], 1), InText(m_tree["x"], 2)));
            ASSERT_TRUE(e.Delete());
            // The insertion point leaves x, so the later Undelete must find its place from what
            // the deletion recorded, not from here.
            e.m_caretInsert = CaretAt(*Root(), 0, 0, 0);
        }
        // A new diagram's only statement: Select Level gives an empty text selection.
        e.SelectLevel(Root());
        ASSERT_EQ(e.GetSelectionKind(), SELKIND_TEXT);
        // Start and end coincide: there is a selection by kind but nothing in it to cut. That is
        // the state under test.
        ASSERT_EQ(e.m_caretSelStart, e.m_caretSelEnd);
        if (c.typed) {
            EXPECT_TRUE(e.TypeChar('a'));
        } else {
            EXPECT_TRUE(e.Delete());
        }
        // An empty cut must neither set the flag nor clear one left by a real deletion.
        EXPECT_EQ(e.m_bCanUndelete, c.olderText);
        const BOOL undone = e.Undelete();
        EXPECT_EQ(undone, c.olderText);
        // The older deletion comes back as it was cut, in its own mode.
        const std::string expect = std::string(c.typed ? "[a]" : "[]") + (c.olderText ? "([abc])" : "");
        EXPECT_EQ(Outline(Root()), expect);
        EXPECT_EQ(m_services.m_nBeeps, 0);
    }
}

TEST_F(StatementOpsTest, UndeletingATypeOverPutsTheTextBeforeWhatWasTypedAndKeepsTheCaretAfterIt)
{
    struct Case {
        const char* what;
        const char* text;
        int fromLine, from, toLine, to;
        const char* typed;
        const char* afterTyping;
        const char* afterUndelete;
        const char* caret;
    } cases[] = {
        { "ll of hello by X", "hello", 0, 2, 0, 4, "X", "heXo", "hellXo", "0,0,5" },
        { "a line break by X", "hel/lo", 0, 2, 1, 1, "X", "heXo", "hel/lXo", "1,0,2" },
        { "by a new line and a letter", "hello", 0, 1, 0, 3, "\rY", "h/Ylo", "hel/Ylo", "1,0,1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_views.clear();
        Build("root(x)");
        SCB* x = m_tree["x"];
        SetDescribed(*x, c.text);
        NewView();
        CEditor& e = Editor();
        ASSERT_TRUE(Drag(x, InText(x, c.from, c.fromLine), InText(x, c.to, c.toLine)));
        // Only the first key replaces the selection. The ones after it must leave the buffer and
        // its recorded place intact.
        for (const char* ch = c.typed; *ch; ++ch)
            ASSERT_TRUE(e.TypeChar(*ch));
        EXPECT_EQ(Describe(*x), c.afterTyping);
        ASSERT_TRUE(e.Undelete());
        EXPECT_EQ(Describe(*x), c.afterUndelete);
        EXPECT_EQ(e.m_caretInsert.m_pStatement, x);
        EXPECT_EQ(Where(e.m_caretInsert), c.caret);
        EXPECT_TRUE(RefsMatch({ Root() }));
    }
}

TEST_F(StatementOpsTest, TopLevelStatementsBesideTheRootComeAndGo)
{
    // Files hold later siblings of the root; they have no parent.
    for (std::uint32_t kind : { 0x0300u, 0u }) {
        SCOPED_TRACE(kind);
        m_views.clear();
        Build("root(r1) x y");
        for (auto& [name, s] : m_tree.m_names)
            SetDescribed(*s, name);
        Root()->m_flags |= kind;
        NewView();
        CEditor& e = Editor();
        const std::string before = Outline(Root());
        // The missing parent must not make x look like an only child: it has the root before it
        // and y after it.
        EXPECT_FALSE(e.IsOnlyChild(m_tree["x"]));
        EXPECT_TRUE(e.IsOnlyChild(m_tree["r1"]));
        for (const char* name : { "x", "y" }) {
            SCOPED_TRACE(name);
            e.SelectWholeStatement(m_tree[name]);
            ASSERT_TRUE(e.Delete());
            // With no parent to go by, Undelete has to find the place from the siblings alone.
            EXPECT_EQ(e.m_pDelParent, nullptr);
            EXPECT_TRUE(LinksConsistent(Root()));
            ASSERT_TRUE(e.Undelete());
            EXPECT_EQ(Outline(Root()), before);
            EXPECT_TRUE(LinksConsistent(Root()));
            EXPECT_EQ(e.m_caretInsert.m_pStatement, m_tree[name]);
        }
        // Empty, at the end of its text: Del takes the statement, and Undelete brings it back.
        SetDescribed(*m_tree["y"], "");
        e.m_caretInsert = CaretAt(*m_tree["y"], 0, 0, 0);
        ASSERT_TRUE(e.Delete());
        // y was the last statement, so this shows that it was really unlinked and not merely
        // emptied.
        EXPECT_EQ(m_tree["x"]->m_pNext, nullptr);
        ASSERT_TRUE(e.Undelete());
        EXPECT_EQ(m_tree["x"]->m_pNext, m_tree["y"]);
        EXPECT_EQ(m_tree["y"]->m_pParent, nullptr);
    }
}

TEST_F(StatementOpsTest, UndeleteFindsItsPlaceWhenTheNeighboursMoved)
{
    struct Case {
        const char* what;
        // Runs between b's deletion in the first view and its undeletion there, so the place that
        // the first editor remembered is out of date by then.
        std::function<void()> change; // after b was deleted
        const char* after;
    } cases[] = {
        { "the previous sibling still there", [] {}, "[a] [b] [c]" },
        { "the previous sibling gone: before the next",
            [this] {
                Editor(m_views[1].get()).SelectWholeStatement(m_tree["a"]);
                Editor(m_views[1].get()).Delete();
            },
            "[b] [c]" },
        { "both gone: at the end of the expansion",
            [this] {
                CEditor& other = Editor(m_views[1].get());
                other.SelectLevel(m_tree["a"]);
                other.Delete();
                // Each command of the other view ends with its hint, as the view sends it.
                m_diagramDoc.UpdateAllViews(m_views[1].get(), 0);
                other.m_caretInsert = CaretAt(*m_tree["p"], 0, 0, 0);
                // Gives the emptied p a new child without text. b has lost both old neighbours and
                // goes behind it, hence "[] [b]".
                other.ExpandStatement();
            },
            "[] [b]" },
        { "the previous one moved under another statement: before the next",
            [this] {
                SCB* a = m_tree["a"];
                SCB* q = m_tree["q"];
                // As a new bracket to the left of a would: a is no longer p's.
                m_tree["p"]->m_pChild = m_tree["c"];
                m_tree["c"]->m_pPrev = nullptr;
                a->m_pNext = nullptr;
                a->m_pParent = q;
                q->m_pChild = a;
            },
            "[b] [c]" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_views.clear();
        Build("root(p(a b c) q)");
        for (auto& [name, s] : m_tree.m_names)
            SetDescribed(*s, name == "p" ? "pee" : name);
        // Two views, two editors: this one deletes and undeletes b, while m_views[1] makes the
        // changes in between.
        CTezomaView* mine = NewView();
        NewView();
        CEditor& e = Editor(mine);
        e.SelectWholeStatement(m_tree["b"]);
        ASSERT_TRUE(e.Delete());
        c.change();
        // Lets the first view's editor learn of the change before it looks for b's place.
        m_diagramDoc.UpdateAllViews(m_views[1].get(), 0);
        ASSERT_TRUE(e.Undelete());
        EXPECT_EQ(Outline(m_tree["p"]->m_pChild), c.after);
        // Wherever the neighbours went, b must return to the parent it was cut from.
        EXPECT_EQ(m_tree["b"]->m_pParent, m_tree["p"]);
        EXPECT_TRUE(LinksConsistent(Root()));
        EXPECT_EQ(m_services.m_nBeeps, 0);
    }
}

TEST_F(StatementOpsTest, DeletionInOneViewNeverLeavesTheOtherPointingAtFreedStatements)
{
    CTezomaView* mine = m_views.front().get();
    CTezomaView* other = NewView();
    CEditor& e = Editor(mine);
    CEditor& o = Editor(other);
    // The other view's deletion remembers p as the place; its caret stands in b.
    o.SelectWholeStatement(m_tree["a"]);
    ASSERT_TRUE(o.Delete());
    o.m_caretInsert = CaretAt(*m_tree["b"], 1, 0, 2);
    // This view deletes p with b, tells the other, then frees p with its next deletion.
    e.SelectWholeStatement(m_tree["p"]);
    ASSERT_TRUE(e.Delete());
    // Must be sent while p and b are still alive in the buffer: the other editor can then drop its
    // pointers to them before the next deletion frees both.
    m_diagramDoc.UpdateAllViews(mine, 0);
    e.SelectWholeStatement(m_tree["q"]);
    ASSERT_TRUE(e.Delete());
    m_diagramDoc.UpdateAllViews(mine, 0);
    EXPECT_EQ(Outline(Root()), "[root]");

    // p is gone: Undelete has no place for a, beeps and keeps it.
    EXPECT_FALSE(o.Undelete());
    EXPECT_EQ(m_services.m_nBeeps, 1);
    // A failed Undelete keeps the flag and the buffer, so the deleted text isn't lost.
    EXPECT_TRUE(o.m_bCanUndelete);
    EXPECT_EQ(Outline(o.m_pDeletedStmts.get()), F("[al(#)|pha]"));
    // Typing goes to the root, where the other view's insertion point went.
    EXPECT_TRUE(o.TypeChar('z'));
    EXPECT_EQ(Outline(Root()), "[zroot]");
    // Painting forces the other view to walk its state, which would expose a pointer to a freed
    // statement.
    other->viewport()->grab();
    // Three owners hold runs now: the tree, q in this view's buffer and a in the other's.
    EXPECT_TRUE(RefsMatch({ Root(), e.m_pDeletedStmts.get(), o.m_pDeletedStmts.get() }));
}

TEST_F(StatementOpsTest, DeleteWithoutSelection)
{
    struct Case {
        const char* what;
        const char* statement;
        const char* text;
        // Offset into the first run of the first line. In "alpha", 2 stands before "p"; in
        // "al/pha" it is the end of the line, where the next thing to delete is the break.
        int offset;
        // When FALSE, a position is stored but doesn't count, so Delete refuses although there is
        // a character after it.
        BOOL placed;
        BOOL result;
        int beeps;
        const char* after; // of p's expansion
    } cases[] = {
        { "the character after the insertion point", "a", "alpha", 2, TRUE, TRUE, 0, "[alha] [b] [c]" },
        { "the line break at a line's end", "a", "al/pha", 2, TRUE, TRUE, 0, "[alpha] [b] [c]" },
        { "an empty statement goes", "b", "", 0, TRUE, TRUE, 0, "[a] [c]" },
        { "at the end of a statement with text: a beep", "a", "alpha", 5, TRUE, FALSE, 1, "[alpha] [b] [c]" },
        { "no insertion point placed: a beep", "a", "alpha", 2, FALSE, FALSE, 1, "[alpha] [b] [c]" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_views.clear();
        Build("root(p(a b c) q)");
        for (auto& [name, s] : m_tree.m_names)
            SetDescribed(*s, name);
        // Overrides the name given as text in the loop above, so it has to come after it.
        SetDescribed(*m_tree[c.statement], c.text);
        NewView();
        m_services.m_nBeeps = 0;
        CEditor& e = Editor();
        e.m_caretInsert = CaretAt(*m_tree[c.statement], 0, 0, c.offset);
        e.m_bCaretPlaced = c.placed;
        EXPECT_EQ(e.Delete(), c.result);
        EXPECT_EQ(m_services.m_nBeeps, c.beeps);
        EXPECT_EQ(Outline(m_tree["p"]->m_pChild), c.after);
        EXPECT_TRUE(LinksConsistent(Root()));
    }
}

TEST_F(StatementOpsTest, LinkingAsFirstChildOfAStatementWithAnExpansionKeepsTheExpansion)
{
    // Allocated on the heap because the tree keeps it once the link succeeds; the test doesn't
    // delete it.
    SCB* n = new SCB();
    SetDescribed(*n, "new");
    // p already has a, b and c. The new statement has to go in front of them and not take their
    // place.
    ASSERT_TRUE(Editor().LinkStatement(n, m_tree["p"], LINK_FIRST_CHILD));
    EXPECT_EQ(m_tree["p"]->m_pChild, n);
    EXPECT_EQ(n->m_pNext, m_tree["a"]);
    EXPECT_TRUE(LinksConsistent(Root()));
    // After a kind 3 root: a top-level statement.
    SCB* top = new SCB();
    // This kind is what permits a sibling after the root; with kind 0 the same call is refused.
    Root()->m_flags |= 0x0300;
    ASSERT_TRUE(Editor().LinkStatement(top, Root(), LINK_AFTER));
    EXPECT_EQ(Root()->m_pNext, top);
    EXPECT_EQ(top->m_pParent, nullptr);
    EXPECT_TRUE(LinksConsistent(Root()));
}

TEST_F(StatementOpsTest, UndeleteBringsTextBackAtTheZoomOfNow)
{
    SCB* q = m_tree["q"];
    ASSERT_TRUE(Drag(q, InText(q, 1), InText(q, 3)));
    ASSERT_TRUE(Editor().Delete());
    // The zoom changes while "ue" waits in the buffer.
    CDC& dc = m_views.front()->PrepareClientDC();
    m_diagramDoc.m_diagram.SetScale(200);
    // Measures the statements in the tree again. The cut text isn't among them and still carries
    // what it was measured with at the old zoom.
    Root()->SetZoom(&dc, 200);
    ASSERT_TRUE(Editor().Undelete());
    ASSERT_EQ(q->GetLineCount(), 1);
    // The restored text joins "q" and "ue" in one run, which requires its format to match theirs
    // at the new zoom.
    ASSERT_EQ(q->m_lines[0].size(), 1u);
    const CStringBlock& run = q->m_lines[0][0];
    EXPECT_EQ(run.m_text, "queue");
    const CFontEntry* entry = m_table.GetEntry(FontBaseOf(run.GetFormat()));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_nZoom, 200);
    EXPECT_TRUE(RefsMatch({ Root() }));
}
