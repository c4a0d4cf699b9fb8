/*
 * Checks the view's clipboard commands and its drag and drop, mostly between two windows, m_a and
 * m_b, each with a diagram built from a short outline such as "root(a b(x))". A test makes a
 * selection, runs a command or carries a drag through m_loop, and then compares an outline or the
 * lines of one statement with the expected text. In those texts "/" is a line break, "|" parts two
 * runs and a number in parentheses is a run's format. Tests that call DragOver or Drop directly
 * skip the drag loop, so they first mark the source view themselves, both in the frame and in its
 * m_bDragSource.
 */
#include "editing/transfer_item.h"
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/scb.h"
#include "platform/commands/cmd_target.h"
#include "platform/commands/framework_ids.h"
#include "platform/docview/clipboard_formats.h"
#include "resources/resource.h"
#include "support/tree_check.h"
#include "transfer_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The program's own two formats. Which of them is on the clipboard decides whether the text paste
// or the statement paste is offered.
const char* const kStatementsMime = "application/x-tezoma-statements-private";
const char* const kTextMime = "application/x-tezoma-text-private";

// The clipboard holding these formats, each with its own bytes (or none).
void PutOnClipboard(std::initializer_list<std::pair<const char*, QByteArray>> formats)
{
    // The clipboard takes over the object, so it is not deleted here.
    auto* mime = new QMimeData;
    for (const auto& [type, bytes] : formats)
        mime->setData(type, bytes);
    QApplication::clipboard()->setMimeData(mime);
}

// Adds to the transfer fixture the steps these tests share: asking for a command's state, running
// it, placing the insertion point and dragging.
class ClipboardViewTest : public TransferTest {
protected:
    bool Enabled(CTestWindow& w, UINT id)
    {
        // A fresh object is used for each question, so the answer is what the view's update
        // handler made of it and not a leftover of an earlier one.
        CCmdUI ui;
        ui.m_nID = id;
        UpdateCommandUI(*w.view, ui);
        return ui.m_bEnabled;
    }
    BOOL Run(CTestWindow& w, UINT id) { return ExecuteCommand(*w.view, id); }
    std::string OutlineOf(const CTestWindow& w) const { return Outline(w.doc.GetDiagram()->m_pRoot); }
    // Puts the insertion point of w at a text position, with no selection.
    void MoveTo(CTestWindow& w, const CARET& at)
    {
        // The selection goes first, because a paste with a selection replaces it instead of
        // inserting at the point. Tests that need both therefore select after calling this.
        w.view->ClearSelection();
        w.Editor().m_caretInsert = at;
        w.Editor().m_bCaretPlaced = TRUE;
        w.view->PlaceCaret(&w.view->PrepareClientDC(), CARET_CURRENT);
    }
    // The drag of w's selection, carried by the test's drag loop.
    void DragTo(CTestWindow& from, CTestWindow* to, CPoint pixel, Qt::KeyboardModifiers keys = {})
    {
        // The loop is told the target, the point and the keys beforehand, because DragSelection
        // runs the whole drag, drop included, before it returns. A null window means that the drag
        // ends outside the program.
        m_loop.m_pTarget = to ? to->view.get() : nullptr;
        m_loop.m_point = pixel;
        m_loop.m_keys = keys;
        from.view->DragSelection(0, {});
    }
};

} // namespace

TEST_F(ClipboardViewTest, CopyAndCutNeedASelectionAndThePastesFollowTheClipboard)
{
    Open(m_a, "root(a b)", { { "a", "alpha" } });
    EXPECT_FALSE(Enabled(m_a, ID_EDIT_COPY));
    EXPECT_FALSE(Enabled(m_a, ID_EDIT_CUT));
    SelectText(m_a, At(m_a["a"], 0, 0, 1), At(m_a["a"], 0, 0, 3));
    EXPECT_TRUE(Enabled(m_a, ID_EDIT_COPY));
    EXPECT_TRUE(Enabled(m_a, ID_EDIT_CUT));

    // The data are just "x", which is no readable block: the commands' states depend on the
    // formats present, not on their content. Statements are pasted above the current one, so the
    // first statement offers no place for them, and a statement selection rules them out too.
    // Plain text beside the private statement format does not enable the text paste.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, QByteArray>> clipboard;
        SCB* insertion;
        bool statementSelection;
        bool pasteText;
        bool pasteStatement;
    } cases[] = {
        { "statements with their plain text", { { kStatementsMime, "x" }, { "text/plain", "x" } }, m_a["b"], false,
            false, true },
        { "statements, the insertion point in the first statement", { { kStatementsMime, "x" } }, m_a["root"], false,
            false, false },
        { "statements over a statement selection", { { kStatementsMime, "x" } }, m_a["b"], true, false, false },
        { "text", { { kTextMime, "x" }, { "text/plain", "x" } }, m_a["b"], false, true, false },
        { "plain text of another program", { { "text/plain", "x" } }, m_a["root"], true, true, false },
        { "a picture alone", { { "image/png", "x" } }, m_a["b"], false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* mime = new QMimeData;
        for (const auto& [type, bytes] : c.clipboard)
            mime->setData(type, bytes);
        QApplication::clipboard()->setMimeData(mime);
        // MoveTo clears the selection, so the statements are selected after it.
        MoveTo(m_a, At(c.insertion, 0, 0, 0));
        if (c.statementSelection)
            SelectStatements(m_a, m_a["a"], m_a["b"]);
        EXPECT_EQ(Enabled(m_a, ID_EDIT_PASTE), c.pasteText);
        EXPECT_EQ(Enabled(m_a, ID_PASTE_STATEMENT), c.pasteStatement);
    }
}

TEST_F(ClipboardViewTest, CopiedStatementsArePastedAboveTheCurrentStatementInTheirOrder)
{
    // The format's number is taken from the table and built into the texts, so the test does not
    // depend on which number is given out.
    const int red = AddBase(120, 3);
    Open(m_a, "root(p(q) a b(x) c)",
        { { "a", "A(" + std::to_string(red) + ")" }, { "b", "B" }, { "x", "X" }, { "c", "C" } });
    m_a["b"]->m_footnote = "note";
    // The selection runs over the sibling statements a, b and c. The x under b goes along with it,
    // while p and its q stay out.
    SelectStatements(m_a, m_a["a"], m_a["c"]);
    ASSERT_TRUE(Run(m_a, ID_EDIT_COPY));
    EXPECT_EQ(OutlineOf(m_a), "[root]([p]([q]) [A(" + std::to_string(red) + ")] [B]([X]) [C])");

    Open(m_b, "root(s t)");
    // The point is put after the first letter of t, so that the offset of 0 checked below shows
    // that the paste moved it.
    MoveTo(m_b, At(m_b["t"], 0, 0, 1));
    ASSERT_TRUE(Enabled(m_b, ID_PASTE_STATEMENT));
    ASSERT_TRUE(Run(m_b, ID_PASTE_STATEMENT));
    EXPECT_EQ(OutlineOf(m_b), "[root]([s] [A(" + std::to_string(red) + ")] [B]([X]) [C] [t])");
    EXPECT_TRUE(LinksConsistent(m_b.doc.GetDiagram()->m_pRoot));
    // The pasted statements are reached by their links: the one after s is A and the next is B.
    // The footnote shows that more than the text is carried over.
    const SCB* b = m_b["s"]->m_pNext->m_pNext;
    EXPECT_EQ(b->m_footnote, "note");
    // The caret stands at the start of the statement that was current.
    EXPECT_EQ(m_b.Editor().m_caretInsert.m_pStatement, m_b["t"]);
    EXPECT_EQ(m_b.Editor().m_caretInsert.m_nOffset, 0);
    EXPECT_TRUE(m_b.doc.IsModified());
}

TEST_F(ClipboardViewTest, PastesRoundTripEveryKindOfData)
{
    struct Case {
        const char* what;
        std::string source; // the text copied, all of it
        bool plainOnly; // only the plain text reaches the target, as from another program
        std::string expected; // the target statement's text after the paste
    } cases[] = {
        { "text with several runs", "ab|cd(16)/ef", false, "ab|cd(16)/ef" },
        // Plain text of a text selection ends every line with a line break, the last one too.
        { "text with several runs as plain text", "ab|cd(16)/ef", true, "abcd/ef/" },
        { "Windows-1252 letters of 0x80 to 0x9F", "\x80\x85\x8A\x91\x93\x99\x9C\x9F", true,
            "\x80\x85\x8A\x91\x93\x99\x9C\x9F/" },
    };
    // The cases below spell the format out as 16, so the test stops here if the table gives
    // another number.
    ASSERT_EQ(AddBase(140), 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(m_a, "root(s)", { { "s", c.source } });
        SCB* s = m_a["s"];
        SelectText(m_a, At(s, 0, 0, 0),
            At(s, s->GetLineCount() - 1, static_cast<int>(s->m_lines.back().size()) - 1,
                s->m_lines.back().back().GetLength()));
        ASSERT_TRUE(Run(m_a, ID_EDIT_COPY));
        // The plain text is copied out of the clipboard before the new data replace the old, which
        // leaves the private format behind. Runs and formats are then lost: "ab|cd(16)" arrives as
        // "abcd".
        if (c.plainOnly)
            PutOnClipboard({ { "text/plain", QApplication::clipboard()->mimeData()->data("text/plain") } });
        Open(m_b, "root(t)", { { "t", "" } });
        MoveTo(m_b, At(m_b["t"], 0, 0, 0));
        ASSERT_TRUE(Run(m_b, ID_EDIT_PASTE));
        EXPECT_EQ(DescribeLines(m_b["t"]->m_lines), c.expected);
        // Both views are closed before the next case opens the same windows again.
        m_a.view.reset();
        m_b.view.reset();
    }
}

TEST_F(ClipboardViewTest, PlainTextOfOtherProgramsIsPastedLineByLine)
{
    // CR LF counts as one line break, and a line end after the last line leaves an empty line
    // behind it. The bytes are read as UTF-8 and turned into the code page: C3 A9 becomes the
    // single byte E9, while the character of E4 B8 AD has no place there and becomes "?".
    struct Case {
        const char* what;
        QByteArray plain;
        const char* expected;
    } cases[] = {
        { "LF line ends without a last one", "ab\ncd", "ab/cd" },
        { "with a last line end", "ab\ncd\n", "ab/cd/" },
        { "CR LF line ends", "ab\r\ncd", "ab/cd" },
        { "UTF-8 beyond the code page", "\xC3\xA9\xE4\xB8\xAD", "\xE9?" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutOnClipboard({ { "text/plain", c.plain } });
        Open(m_b, "root(t)", { { "t", "" } });
        MoveTo(m_b, At(m_b["t"], 0, 0, 0));
        ASSERT_TRUE(Run(m_b, ID_EDIT_PASTE));
        EXPECT_EQ(DescribeLines(m_b["t"]->m_lines), c.expected);
        m_b.view.reset();
    }
}

TEST_F(ClipboardViewTest, PasteTextReplacesTheSelectionAndAStatementSelectionGoesWhole)
{
    PutOnClipboard({ { "text/plain", "XY" } });
    Open(m_a, "root(a b c)", { { "a", "alpha" } });
    // Offsets 1 to 4 of "alpha" are "lph", so the paste of "XY" leaves "aXYa".
    SelectText(m_a, At(m_a["a"], 0, 0, 1), At(m_a["a"], 0, 0, 4));
    ASSERT_TRUE(Run(m_a, ID_EDIT_PASTE));
    EXPECT_EQ(DescribeLines(m_a["a"]->m_lines), "aXYa");

    // The text selection was replaced inside its statement, but here b and c go as whole
    // statements, and the text lands at the start of a: "XY" before "aXYa".
    SelectStatements(m_a, m_a["b"], m_a["c"]);
    ASSERT_TRUE(Run(m_a, ID_EDIT_PASTE));
    // The deletion leaves the insertion point at the start of the statement before them.
    EXPECT_EQ(OutlineOf(m_a), "[root]([XYaXYa])");
    // Undo brings back the deleted statements and leaves the pasted text where it is.
    ASSERT_TRUE(Run(m_a, ID_EDIT_UNDO));
    EXPECT_EQ(OutlineOf(m_a), "[root]([XYaXYa] [b] [c])");
}

TEST_F(ClipboardViewTest, CutTakesTheSelectionIntoTheUndeleteBufferAfterCopyingIt)
{
    Open(m_a, "root(a b(x) c)");
    SelectStatements(m_a, m_a["b"], m_a["b"]);
    ASSERT_TRUE(Run(m_a, ID_EDIT_CUT));
    EXPECT_EQ(OutlineOf(m_a), "[root]([a] [c])");
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(kStatementsMime));
    // A paste goes above the current statement, so b returns in front of a rather than to its old
    // place, with x still under it.
    MoveTo(m_a, At(m_a["a"], 0, 0, 0));
    ASSERT_TRUE(Run(m_a, ID_PASTE_STATEMENT));
    EXPECT_EQ(OutlineOf(m_a), "[root]([b]([x]) [a] [c])");
}

TEST_F(ClipboardViewTest, AStatementMoveInOneDiagramIsRefusedOnItselfUnlessCopied)
{
    Open(m_a, "root(a b(x y) c d)");
    SelectStatements(m_a, m_a["b"], m_a["c"]);
    // Only the data are made here; no drag is started, so the cases below can ask for the effect
    // at one place after another.
    const std::unique_ptr<QMimeData> data = DataOf(m_a);
    // The drag runs from this view.
    m_frame.SetDragSourceView(m_a.view.get());
    m_a.view->m_bDragSource = TRUE;
    // Moving b and c just above b, just below c or into b's own expansion is refused. With Ctrl
    // the same places take a copy, also when Shift is held, while Alt alone leaves it a move. The
    // first statement takes nothing above or below it, copied or not, since the diagram has a
    // single root.
    struct Case {
        const char* what;
        SCB* statement;
        int zone;
        Qt::KeyboardModifiers keys;
        Qt::DropAction shown;
    } cases[] = {
        { "above the first dragged", m_a["b"], HIT_ABOVE, Qt::NoModifier, Qt::IgnoreAction },
        { "into the expansion", m_a["y"], HIT_BELOW, Qt::NoModifier, Qt::IgnoreAction },
        { "below the last dragged", m_a["c"], HIT_BELOW, Qt::NoModifier, Qt::IgnoreAction },
        { "into the expansion, copied", m_a["y"], HIT_BELOW, Qt::ControlModifier, Qt::CopyAction },
        { "below the last dragged, copied", m_a["c"], HIT_BELOW, Qt::ControlModifier | Qt::ShiftModifier,
            Qt::CopyAction },
        { "above an earlier statement", m_a["a"], HIT_ABOVE, Qt::NoModifier, Qt::MoveAction },
        { "below a later statement", m_a["d"], HIT_BELOW, Qt::AltModifier, Qt::MoveAction },
        { "above the first statement", m_a["root"], HIT_ABOVE, Qt::NoModifier, Qt::IgnoreAction },
        { "below the first statement, copied", m_a["root"], HIT_BELOW, Qt::ControlModifier, Qt::IgnoreAction },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DragOver(m_a, *data, PixelOf(m_a, c.statement, c.zone), c.keys), c.shown);
    }
    EXPECT_EQ(m_a.view->m_dropEffect, DROPEFFECT_NONE); // the leave reset it
    // Asking for the effect must not change the diagram.
    EXPECT_EQ(OutlineOf(m_a), "[root]([a] [b]([x] [y]) [c] [d])");
}

TEST_F(ClipboardViewTest, DraggedStatementsMoveInOneDiagramAndCopyWithCtrl)
{
    Open(m_a, "root(a b(x) c d)");
    SelectStatements(m_a, m_a["b"], m_a["c"]);
    // The dragged pair leaves its place and follows d in the same order, b still with its x.
    DragTo(m_a, &m_a, PixelOf(m_a, m_a["d"], HIT_BELOW));
    EXPECT_EQ(OutlineOf(m_a), "[root]([a] [d] [b]([x]) [c])");
    // The insertion point goes to the first of the statements that arrived.
    EXPECT_EQ(m_a.Editor().m_caretInsert.m_pStatement, m_a["d"]->m_pNext);
    // The source view learns through this pointer that the drop came back to itself. The two marks
    // of a running drag are gone again once it is over.
    EXPECT_EQ(m_a.view->m_pDropView, m_a.view.get());
    EXPECT_FALSE(m_a.view->m_bDragSource);
    EXPECT_EQ(m_frame.GetDragSourceView(), nullptr);
    EXPECT_TRUE(LinksConsistent(m_a.doc.GetDiagram()->m_pRoot));

    SelectStatements(m_a, m_a["a"], m_a["a"]);
    // With Ctrl the statement stays, so a second a appears behind d, and the selection ends.
    DragTo(m_a, &m_a, PixelOf(m_a, m_a["d"], HIT_BELOW), Qt::ControlModifier);
    EXPECT_EQ(OutlineOf(m_a), "[root]([a] [d] [a] [b]([x]) [c])");
    EXPECT_EQ(m_a.Editor().GetSelectionKind(), SELKIND_NONE);
    // Every drag leaves a copy of what it dragged on the clipboard.
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(kStatementsMime));
}

TEST_F(ClipboardViewTest, StatementsMovedToAnotherDiagramArePastedThereBeforeTheSourceGoes)
{
    Open(m_a, "root(a b(x) c)");
    Open(m_b, "root(s)");
    SelectStatements(m_a, m_a["b"], m_a["b"]);
    // A move between two diagrams is a paste in the target and a deletion in the source, so both
    // documents count as modified.
    DragTo(m_a, &m_b, PixelOf(m_b, m_b["s"], HIT_BELOW));
    EXPECT_EQ(OutlineOf(m_b), "[root]([s] [b]([x]))");
    EXPECT_EQ(OutlineOf(m_a), "[root]([a] [c])");
    // The source's undelete buffer holds them.
    ASSERT_TRUE(Run(m_a, ID_EDIT_UNDO));
    EXPECT_EQ(OutlineOf(m_a), "[root]([a] [b]([x]) [c])");
    EXPECT_EQ(m_b.Editor().m_caretInsert.m_pStatement, m_b["s"]->m_pNext);
    EXPECT_TRUE(m_a.doc.IsModified());
    EXPECT_TRUE(m_b.doc.IsModified());
}

TEST_F(ClipboardViewTest, AStatementDropWhoseDataFailLeavesTheSourceWhole)
{
    Open(m_a, "root(a b c)");
    Open(m_b, "root(s)");
    SelectStatements(m_a, m_a["b"], m_a["b"]);
    // Drop is called without the drag loop, so the test sets the marks that a running drag would
    // have set.
    m_frame.SetDragSourceView(m_a.view.get());
    m_a.view->m_bDragSource = TRUE;
    const std::unique_ptr<QMimeData> good = DataOf(m_a);
    const QByteArray block = good->data(kStatementsMime);
    // Three ways for the block to be unreadable: it ends too early, it has no bytes, or its first
    // three bytes are overwritten so that the count at its start promises more than follows.
    struct Case {
        const char* what;
        QByteArray data;
    } cases[] = {
        { "cut short", block.left(100) },
        { "empty", QByteArray() },
        { "a count beyond the data", QByteArray("\xFF\xFF\xFF", 3) + block.mid(3) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QMimeData data;
        data.setData(kStatementsMime, c.data);
        // Readable plain text is offered as well, yet it is not used in place of the broken
        // statements: the target stays as it was.
        data.setData("text/plain", "b");
        EXPECT_FALSE(Drop(m_b, data, PixelOf(m_b, m_b["s"], HIT_BELOW)));
        EXPECT_EQ(OutlineOf(m_a), "[root]([a] [b] [c])");
        EXPECT_EQ(OutlineOf(m_b), "[root]([s])");
    }
    // A failed drop is silent; the user gets no message in the three cases.
    EXPECT_TRUE(m_services.m_messages.empty());
}

TEST_F(ClipboardViewTest, TextMovedInsideOneStatementArrivesWhereItWasDropped)
{
    // A run's format is its base number with the style added, so this one is the new base in bold.
    const std::string bold = std::to_string(AddBase(120) + FS_BOLD);
    // A place in the statement: line, run, offset, and whether the line break after the line goes too.
    struct Place {
        int line, run, offset;
        BOOL endOfLine = FALSE;
    };
    struct Case {
        const char* what;
        std::string text;
        Place start, end, drop;
        std::string expected;
    } cases[] = {
        { "later in the same run", "abcdefgh", { 0, 0, 1 }, { 0, 0, 3 }, { 0, 0, 6 }, "adefbcgh" },
        { "into a later run", "abcd|XYZ(" + bold + ")", { 0, 0, 1 }, { 0, 0, 3 }, { 0, 1, 2 },
            "ad|XY(" + bold + ")|bc|Z(" + bold + ")" },
        { "across runs of one format that the deletion joins", "ab|XY(" + bold + ")|cd", { 0, 1, 0 }, { 0, 1, 2 },
            { 0, 2, 1 }, "abc|XY(" + bold + ")|d" },
        { "with its line break, onto the next line", "abc/defg", { 0, 0, 1 }, { 0, 0, 3, TRUE }, { 1, 0, 2 },
            "adebc/fg" },
        { "from an earlier line to a later one", "abc/de/fgh", { 0, 0, 2 }, { 1, 0, 1 }, { 2, 0, 1 }, "abe/fc/dgh" },
        { "to an earlier place", "abcdef", { 0, 0, 4 }, { 0, 0, 6 }, { 0, 0, 1 }, "aefbcd" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(m_a, "root(s t)", { { "s", c.text } });
        SCB* s = m_a["s"];
        const auto in = [s](const Place& p) { return At(s, p.line, p.run, p.offset, p.endOfLine); };
        SelectText(m_a, in(c.start), in(c.end));
        // With this flag on the end, the line break after the line belongs to the selection.
        // "abc/defg" then shrinks to "adefg", and "bc" with its break goes in after "ade".
        m_a.Editor().m_caretSelEnd.m_bEndOfLine = c.end.endOfLine;
        DragTo(m_a, &m_a, PixelAt(m_a, in(c.drop)));
        EXPECT_EQ(DescribeLines(s->m_lines), c.expected);
        // The moved text waits in the undelete buffer as well.
        const CLineList* deleted = m_a.Editor().m_pDeletedLines.get();
        ASSERT_NE(deleted, nullptr);
        EXPECT_TRUE(RefsMatch({ m_a.doc.GetDiagram()->m_pRoot }, { deleted }));
        m_a.view.reset();
    }
}

TEST_F(ClipboardViewTest, TextDroppedOnItselfChangesNothing)
{
    Open(m_a, "root(s t)", { { "s", "abcdef" } });
    SelectText(m_a, At(m_a["s"], 0, 0, 1), At(m_a["s"], 0, 0, 4));
    const std::unique_ptr<QMimeData> data = DataOf(m_a);
    m_frame.SetDragSourceView(m_a.view.get());
    m_a.view->m_bDragSource = TRUE;
    // The two ends of the selection count as part of it, since moving the text there would change
    // nothing. Offset 5 is the first place beyond it that takes a move.
    for (int offset : { 1, 2, 4 })
        EXPECT_EQ(DragOver(m_a, *data, PixelAt(m_a, At(m_a["s"], 0, 0, offset))), Qt::IgnoreAction) << offset;
    EXPECT_EQ(DragOver(m_a, *data, PixelAt(m_a, At(m_a["s"], 0, 0, 5))), Qt::MoveAction);

    // Another window of the diagram shows the effect, but the release changes nothing, and that window keeps
    // its own insertion point.
    CTestWindow other;
    // The second window is put together by hand because it has to show m_a's document instead of
    // one of its own. It is added to that document before its first update, which needs the
    // diagram.
    other.view = std::make_unique<CTezomaView>();
    other.view->m_pMainFrame = &m_frame;
    other.view->SetMeasurer(&m_measurer);
    other.view->resize(800, 600);
    other.view->RegisterDropTarget();
    m_a.doc.AddView(other.view.get());
    other.view->OnInitialUpdate();
    const CARET before = other.Editor().m_caretInsert;
    // Both windows show the same statements, so the place is named through m_a but measured in the
    // other view.
    EXPECT_EQ(DragOver(other, *data, PixelAt(other, At(m_a["s"], 0, 0, 2))), Qt::MoveAction);
    EXPECT_FALSE(Drop(other, *data, PixelAt(other, At(m_a["s"], 0, 0, 2))));
    EXPECT_EQ(DescribeLines(m_a["s"]->m_lines), "abcdef");
    EXPECT_EQ(other.Editor().m_caretInsert, before);
    other.view.reset();
}

TEST_F(ClipboardViewTest, TextMovedToAnotherDiagramIsReadBeforeTheSourceGoes)
{
    Open(m_a, "root(s)", { { "s", "abcdef" } });
    Open(m_b, "root(t)", { { "t", "xy" } });
    SelectText(m_a, At(m_a["s"], 0, 0, 1), At(m_a["s"], 0, 0, 3));
    // The "bc" goes in between "x" and "y", and the source closes up to "adef".
    DragTo(m_a, &m_b, PixelAt(m_b, At(m_b["t"], 0, 0, 1)));
    EXPECT_EQ(DescribeLines(m_b["t"]->m_lines), "xbcy");
    EXPECT_EQ(DescribeLines(m_a["s"]->m_lines), "adef");

    // Data that cannot be read delete nothing.
    SelectText(m_a, At(m_a["s"], 0, 0, 1), At(m_a["s"], 0, 0, 3));
    m_frame.SetDragSourceView(m_a.view.get());
    m_a.view->m_bDragSource = TRUE;
    QMimeData broken;
    broken.setData(kTextMime, QByteArray(150, '\0'));
    EXPECT_FALSE(Drop(m_b, broken, PixelAt(m_b, At(m_b["t"], 0, 0, 1))));
    EXPECT_EQ(DescribeLines(m_a["s"]->m_lines), "adef");
    EXPECT_EQ(DescribeLines(m_b["t"]->m_lines), "xbcy");
}

TEST_F(ClipboardViewTest, PlainTextDroppedFromAnotherProgramGoesInAtThePoint)
{
    const int big = AddBase(140);
    // The text goes in after the "x" of "xy", so "ab" makes the first line "xab" and "cd" the last
    // "cdy". The 700 letters are broken every 300: the lines hold 1 + 300, 300 and 100 + 1
    // letters.
    struct Case {
        QByteArray plain;
        std::vector<std::size_t> lengths;
    } cases[] = {
        { "ab\ncd", { 3, 3 } },
        { "ab\r\ncd", { 3, 3 } },
        { QByteArray(700, 'k'), { 301, 300, 101 } },
    };
    for (const Case& c : cases) {
        Open(m_b, "root(t)", { { "t", "xy(" + std::to_string(big) + ")" } });
        QMimeData data;
        data.setData("text/plain", c.plain);
        ASSERT_TRUE(Drop(m_b, data, PixelAt(m_b, At(m_b["t"], 0, 0, 1))));
        const SCB& t = *m_b["t"];
        ASSERT_EQ(t.m_lines.size(), c.lengths.size());
        for (std::size_t l = 0; l < c.lengths.size(); ++l) {
            // A line may consist of several runs, so their lengths are added up. Plain text has no
            // format of its own and must take that of the text it is dropped into.
            std::size_t length = 0;
            for (const CStringBlock& run : t.m_lines[l]) {
                length += run.m_text.size();
                EXPECT_EQ(run.GetFormat(), big);
            }
            EXPECT_EQ(length, c.lengths[l]) << "line " << l;
        }
        m_b.view.reset();
    }
}

TEST_F(ClipboardViewTest, ADragOutOfTheProgramDecidesWhatBecomesOfTheSelection)
{
    Open(m_a, "root(a b c)");
    SelectStatements(m_a, m_a["b"], m_a["b"]);
    // The effect that the other program reports back. With a copy the statements stay and only the
    // selection ends.
    m_loop.m_otherProgram = DROPEFFECT_COPY;
    DragTo(m_a, nullptr, {});
    EXPECT_EQ(OutlineOf(m_a), "[root]([a] [b] [c])");
    EXPECT_EQ(m_a.Editor().GetSelectionKind(), SELKIND_NONE);
    // The drag offers the private block, plain text and a picture together, so that another
    // program can take what it understands.
    EXPECT_TRUE(m_loop.m_formats.contains(kStatementsMime));
    EXPECT_TRUE(m_loop.m_formats.contains("text/plain"));
    EXPECT_TRUE(m_loop.m_formats.contains("image/png"));

    SelectStatements(m_a, m_a["b"], m_a["b"]);
    // With a move the other program has taken the statements over, so the source deletes them, and
    // undo can bring them back.
    m_loop.m_otherProgram = DROPEFFECT_MOVE;
    DragTo(m_a, nullptr, {});
    EXPECT_EQ(OutlineOf(m_a), "[root]([a] [c])");
    ASSERT_TRUE(Run(m_a, ID_EDIT_UNDO));
    EXPECT_EQ(OutlineOf(m_a), "[root]([a] [b] [c])");

    // Nothing taken: a statement selection goes, the statements stay.
    SelectStatements(m_a, m_a["b"], m_a["b"]);
    m_loop.m_otherProgram = DROPEFFECT_NONE;
    DragTo(m_a, nullptr, {});
    EXPECT_EQ(OutlineOf(m_a), "[root]([a] [b] [c])");
    EXPECT_EQ(m_a.Editor().GetSelectionKind(), SELKIND_NONE);
}

TEST_F(ClipboardViewTest, APressOnTheSelectionThatMovesDragsItAndOneThatDoesNotIsAClick)
{
    Open(m_a, "root(s)", { { "s", "abcdef" } });
    Open(m_b, "root(t)", { { "t", "xy" } });
    m_a.view->show();
    SelectText(m_a, At(m_a["s"], 0, 0, 1), At(m_a["s"], 0, 0, 4));
    const CPoint on = PixelAt(m_a, At(m_a["s"], 0, 0, 2));
    const QPoint press(on.x, on.y);

    // Press and release at the same point: no drag loop is run, and the selection ends as with an
    // ordinary click.
    QTest::mousePress(m_a.view->viewport(), Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseRelease(m_a.view->viewport(), Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_EQ(m_loop.m_nRuns, 0);
    EXPECT_EQ(m_a.Editor().GetSelectionKind(), SELKIND_NONE);

    // The click has ended the selection, so it is made again. The loop's target and keys are set
    // before the press, because the mouse move below already carries the drag to its end.
    SelectText(m_a, At(m_a["s"], 0, 0, 1), At(m_a["s"], 0, 0, 4));
    m_loop.m_pTarget = m_b.view.get();
    m_loop.m_point = PixelAt(m_b, At(m_b["t"], 0, 0, 1));
    m_loop.m_keys = Qt::ControlModifier;
    QTest::mousePress(m_a.view->viewport(), Qt::LeftButton, Qt::NoModifier, press);
    // The move goes two pixels beyond the distance at which Qt counts a press as a drag.
    QTest::mouseMove(m_a.view->viewport(), press + QPoint(QApplication::startDragDistance() + 2, 0));
    EXPECT_EQ(m_loop.m_nRuns, 1);
    EXPECT_EQ(DescribeLines(m_b["t"]->m_lines), "xbcdy");
    // A copy leaves the source's text and ends its selection.
    EXPECT_EQ(DescribeLines(m_a["s"]->m_lines), "abcdef");
    EXPECT_EQ(m_a.Editor().GetSelectionKind(), SELKIND_NONE);
    EXPECT_FALSE(m_a.view->m_bDragSource);
}

TEST_F(ClipboardViewTest, APasteThatFailsPartWayShowsWhatItLinked)
{
    Open(m_a, "root(a b)");
    SelectStatements(m_a, m_a["a"], m_a["b"]);
    // Ten bytes are cut from the end, which damages the second statement and leaves the first
    // whole. The paste therefore links a and fails at b.
    QByteArray block = DataOf(m_a)->data(kStatementsMime);
    block.chop(10);
    PutOnClipboard({ { kStatementsMime, block } });
    Open(m_b, "root(s t)");
    MoveTo(m_b, At(m_b["t"], 0, 0, 0));
    // Cleared here so that the modified state at the end can only come from the paste.
    m_b.doc.SetModifiedFlag(FALSE);
    // The command counts as carried out although it failed part way, and what was linked before
    // the failure stays.
    ASSERT_TRUE(Run(m_b, ID_PASTE_STATEMENT));
    EXPECT_EQ(OutlineOf(m_b), "[root]([s] [a] [t])");
    // Laid out with the others, and the document knows it changed.
    const SCB* a = m_b["s"]->m_pNext;
    // The pasted statement lines up with its siblings and lies between them. The y values fall
    // down the page, so it is below s with a smaller y and above t with a larger one.
    EXPECT_EQ(a->m_x, m_b["s"]->m_x);
    EXPECT_LT(a->m_y, m_b["s"]->m_y);
    EXPECT_GT(a->m_y, m_b["t"]->m_y);
    EXPECT_TRUE(m_b.doc.IsModified());
    EXPECT_TRUE(m_services.m_messages.empty());
}
