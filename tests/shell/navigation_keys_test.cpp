/*
 * Presses keys on the diagram view of a running application and checks where the insertion point,
 * the selection and the scroll position end up. The fixture starts the application and gives the
 * view the focus, and each test calls Show first, which swaps the document's tree for one built
 * from an outline. MoveTo and SelectText set the editor's state directly, Press sends a key, and
 * CaretName and Where turn the resulting caret into strings to compare. The two tables of caret
 * cases run on one shared diagram, so each case sets its own start. The paging steps are chained
 * instead, each beginning at the scroll position the one before it left.
 */
#include "editing/tezoma_view.h"
#include "gui_fixture.h"
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/scb.h"
#include "platform/draw/dc.h"
#include "support/tree_builder.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <string>

// The keys of the diagram window, pressed on the view of a new diagram in the running application, so that
// they go through the window's accelerator table to the view's commands.

namespace {

class NavigationKeysTest : public GuiTest {
protected:
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and does not
    // compile in a constructor. A failed start is therefore recorded, but the lines after it still
    // run.
    NavigationKeysTest()
    {
        EXPECT_TRUE(Start());
        m_view = dynamic_cast<CTezomaView*>(Frame()->GetActiveView());
        // Qt matches window shortcuts only in the active window, so the constructor activates the
        // frame and waits for that before a test may press its first key.
        Frame()->activateWindow();
        m_view->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }

    // The new diagram's tree replaced by the outline, each statement's text given by texts ("ab/cd": two
    // lines) or its name, in the default font; measured, laid out and shown with the caret at the root.
    void Show(const std::string& outline, const std::map<std::string, std::string>& texts = {})
    {
        CDiagram& d = *m_view->GetDiagram();
        // Treat the root pointer as invalid from here until Build's result is stored below;
        // nothing that reads the diagram may run in between.
        CDiagram::DeleteChain(d.m_pRoot);
        // A fresh builder drops the names of an earlier outline, whose pointers would lead to
        // statements that are gone.
        m_tree = CTreeBuilder();
        d.m_pRoot = m_tree.Build(outline);
        CFontTable& table = *GetAppFontTable();
        for (const auto& [name, s] : m_tree.m_names) {
            const auto given = texts.find(name);
            std::string text = given == texts.end() ? name : given->second;
            s->m_lines.clear();
            // Cuts the text at each slash. For "abcdefgh/ab/abcdefghij" the slashes are found at 8
            // and 11, so the lines start at 0, 9 and 12. A text without a slash takes one pass,
            // and an empty one still gets a line with one empty run.
            for (std::size_t from = 0;;) {
                const std::size_t to = text.find('/', from);
                CRunLine& line = s->m_lines.emplace_back();
                line.push_back(CStringBlock::MakeText(text.substr(from, to == std::string::npos ? to : to - from)));
                line.back().SetFormat(0, &table);
                if (to == std::string::npos)
                    break;
                from = to + 1;
            }
        }
        // Comes after every text is in place, because the layout made here rests on the sizes of
        // the new runs.
        m_view->OnInitialUpdate();
        Flush();
    }
    CEditor& Editor() const { return *m_view->GetEditor(); }
    SCB* S(const std::string& name) const { return m_tree[name]; }
    // Finds the name by comparing pointers. A statement that a command has added is not in the
    // builder's names and gives "?", so a test on such a statement has to compare the pointer
    // itself.
    std::string CaretName() const
    {
        for (const auto& [name, s] : m_tree.m_names)
            if (s == Editor().m_caretInsert.m_pStatement)
                return name;
        return "?";
    }
    // Line, run and offset, all counted from zero: "2,0,10" is offset 10 in the first run of the
    // third line.
    static std::string Where(const CARET& c)
    {
        return std::to_string(c.m_nLine) + "," + std::to_string(c.m_nRun) + "," + std::to_string(c.m_nOffset);
    }
    // The insertion point at (line, offset) of the statement's one run of that line, as a click puts it.
    void MoveTo(const std::string& name, int line = 0, int offset = 0)
    {
        // Ends any selection left by an earlier case, so that the key under test starts from a
        // plain insertion point.
        m_view->ClearSelection();
        CARET& c = Editor().m_caretInsert;
        // Starting from a default CARET also clears the run and the point that the previous case
        // left behind.
        c = CARET();
        c.m_pStatement = S(name);
        c.m_nLine = line;
        c.m_nOffset = offset;
        m_view->PlaceCaret(&m_view->PrepareClientDC(), CARET_CURRENT);
    }
    // A text selection of the statement's first line from one offset to another.
    void SelectText(const std::string& name, int from, int to)
    {
        // Leaves the editor's insertion point to the caller, which lets a test place it somewhere
        // other than the selection's start.
        CARET a;
        a.m_pStatement = S(name);
        a.m_nOffset = from;
        CARET b = a;
        b.m_nOffset = to;
        CDC& dc = m_view->PrepareClientDC();
        // Both ends get their points worked out on the same device context before SetSelection
        // receives them.
        S(name)->CaretToPoint(&dc, &a, CARET_CURRENT);
        S(name)->CaretToPoint(&dc, &b, CARET_CURRENT);
        Editor().SetSelection(&dc, &a, &b);
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // QTest offers a key press to the shortcuts before the widget itself receives it, which is
        // how a key sent to the view reaches the window's accelerators.
        QTest::keyClick(m_view, key, modifiers);
        Flush();
    }

    CTezomaView* m_view = nullptr;
    CTreeBuilder m_tree;
};

// One row: the caret is put at line and offset of the statement "from", the key is pressed, and
// the caret must then be in the statement "to" at "where", written as the fixture's Where writes
// it.
struct KeyCase {
    const char* what;
    const char* from; // statement
    int line;
    int offset;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* to; // statement
    const char* where; // line,run,offset
};

constexpr Qt::KeyboardModifiers NONE = Qt::NoModifier;
constexpr Qt::KeyboardModifiers SHIFT = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers ALT = Qt::AltModifier;

// a1 has three lines of different lengths that begin alike, so that a caret keeps its x exactly where the
// line is long enough, whatever the font's widths.
const std::map<std::string, std::string> kTexts
    = { { "a1", "abcdefgh/ab/abcdefghij" }, { "a2", "two" }, { "a3", "three" } };
// The root expands into a and b, and a into three siblings. The statement b has no expansion,
// which the test that makes one relies on.
constexpr const char* kOutline = "root(a(a1 a2 a3) b)";

// The starting offsets are mostly 2 or 3, so that staying put differs from going to the text
// start. On a3, Shift+Down finds no sibling and keeps "0,0,3", while Shift+PgDn goes to "0,0,0".
// Going down from offset 6 of a1's first line gives 2, since "ab" has only two characters.
const KeyCase kKeyCases[] = {
    // Inside a statement's text.
    { "Left", "a2", 0, 2, Qt::Key_Left, NONE, "a2", "0,0,1" },
    { "Right", "a2", 0, 2, Qt::Key_Right, NONE, "a2", "0,0,3" },
    { "Alt+Left: line start", "a1", 2, 5, Qt::Key_Left, ALT, "a1", "2,0,0" },
    { "Alt+Right: line end", "a1", 1, 1, Qt::Key_Right, ALT, "a1", "1,0,2" },
    { "Home: text start", "a1", 2, 5, Qt::Key_Home, NONE, "a1", "0,0,0" },
    { "End: text end", "a1", 0, 3, Qt::Key_End, NONE, "a1", "2,0,10" },
    { "Down keeps x", "a1", 0, 1, Qt::Key_Down, NONE, "a1", "1,0,1" },
    { "Down to a shorter line ends at its end", "a1", 0, 6, Qt::Key_Down, NONE, "a1", "1,0,2" },
    { "Up keeps x", "a1", 2, 2, Qt::Key_Up, NONE, "a1", "1,0,2" },
    { "Up from a shorter line", "a1", 1, 2, Qt::Key_Up, NONE, "a1", "0,0,2" },
    // Between statements, always to the start of the text.
    { "Shift+Up: previous sibling", "a2", 0, 2, Qt::Key_Up, SHIFT, "a1", "0,0,0" },
    { "Shift+Down: next sibling", "a2", 0, 2, Qt::Key_Down, SHIFT, "a3", "0,0,0" },
    { "Shift+Left: parent", "a2", 0, 2, Qt::Key_Left, SHIFT, "a", "0,0,0" },
    { "Shift+Right: first statement of the expansion", "a", 0, 2, Qt::Key_Right, SHIFT, "a1", "0,0,0" },
    { "Shift+Home: the first statement", "a3", 0, 2, Qt::Key_Home, SHIFT, "root", "0,0,0" },
    { "Shift+PgUp: first of the level", "a3", 0, 2, Qt::Key_PageUp, SHIFT, "a1", "0,0,0" },
    { "Shift+PgDn: last of the level", "a1", 0, 2, Qt::Key_PageDown, SHIFT, "a3", "0,0,0" },
    { "Shift+PgDn on the last of its level: its text start", "a3", 0, 2, Qt::Key_PageDown, SHIFT, "a3", "0,0,0" },
    // Where nothing moves.
    { "Up on the first line", "a1", 0, 3, Qt::Key_Up, NONE, "a1", "0,0,3" },
    { "Down on the last line", "a1", 2, 3, Qt::Key_Down, NONE, "a1", "2,0,3" },
    { "Left at the text start", "a2", 0, 0, Qt::Key_Left, NONE, "a2", "0,0,0" },
    { "Right at the text end", "a2", 0, 3, Qt::Key_Right, NONE, "a2", "0,0,3" },
    { "Shift+Up on the first sibling", "a1", 0, 3, Qt::Key_Up, SHIFT, "a1", "0,0,3" },
    { "Shift+Down on the last sibling", "a3", 0, 3, Qt::Key_Down, SHIFT, "a3", "0,0,3" },
    { "Shift+Down on the first statement", "root", 0, 2, Qt::Key_Down, SHIFT, "root", "0,0,2" },
    { "Shift+Left on the first statement", "root", 0, 2, Qt::Key_Left, SHIFT, "root", "0,0,2" },
    { "Shift+PgUp on the first statement", "root", 0, 2, Qt::Key_PageUp, SHIFT, "root", "0,0,2" },
    { "Shift+PgDn on the first statement", "root", 0, 2, Qt::Key_PageDown, SHIFT, "root", "0,0,2" },
    { "Shift+End", "a2", 0, 2, Qt::Key_End, SHIFT, "a2", "0,0,2" },
    { "PgUp", "a2", 0, 2, Qt::Key_PageUp, NONE, "a2", "0,0,2" },
    { "PgDn", "a2", 0, 2, Qt::Key_PageDown, NONE, "a2", "0,0,2" },
};

} // namespace

TEST_F(NavigationKeysTest, EachKeyMovesTheCaretOrLeavesItWhereItIs)
{
    // One diagram serves all rows, so no row may edit it. Shift+Right is tried only on a, which
    // has an expansion; on a1 or b it would add a statement and change the tree for the rows that
    // follow.
    Show(kOutline, kTexts);
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.what);
        MoveTo(c.from, c.line, c.offset);
        Press(c.key, c.modifiers);
        EXPECT_EQ(CaretName(), c.to);
        EXPECT_EQ(Where(Editor().m_caretInsert), c.where);
        // The caret shows where the insertion point now is.
        CARET placed = Editor().m_caretInsert;
        // Worked out on a copy, so that the check does not touch the editor's caret. CaretToPoint
        // gives a logical point, and LPtoDP turns it into the device coordinates that GetCaretPos
        // is compared in.
        CDC& dc = m_view->PrepareClientDC();
        placed.m_pStatement->CaretToPoint(&dc, &placed, CARET_CURRENT);
        dc.LPtoDP(&placed.m_point);
        EXPECT_EQ(m_view->GetCaretPos(), placed.m_point);
        EXPECT_TRUE(m_view->HasCaret());
    }
}

TEST_F(NavigationKeysTest, EveryCaretKeyEndsASelectionEvenWhereItCannotMove)
{
    Show(kOutline, kTexts);
    // The selection runs from 1 to 3 while the caret is placed at 3, which tells the two starting
    // points apart: Left gives 0 counted from the selection's start, but would give 2 counted from
    // the caret.
    struct Case {
        const char* what;
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* to;
        const char* where;
    } cases[] = {
        // From the selection's start, not from where the caret stood.
        { "Right: one past the selection's start", "a2", Qt::Key_Right, NONE, "a2", "0,0,2" },
        { "Left: one before it", "a2", Qt::Key_Left, NONE, "a2", "0,0,0" },
        { "Up on the first line", "a2", Qt::Key_Up, NONE, "a2", "0,0,1" },
        { "Down on the last line", "a2", Qt::Key_Down, NONE, "a2", "0,0,1" },
        { "Shift+Up on the first sibling", "a1", Qt::Key_Up, SHIFT, "a1", "0,0,1" },
        { "Shift+Left on the first statement", "root", Qt::Key_Left, SHIFT, "root", "0,0,1" },
        { "Shift+PgUp on the first statement", "root", Qt::Key_PageUp, SHIFT, "root", "0,0,1" },
        { "Shift+PgDn on the first statement", "root", Qt::Key_PageDown, SHIFT, "root", "0,0,1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveTo(c.name, 0, 3);
        SelectText(c.name, 1, 3);
        // Without this check a selection that was never made would let the later test for
        // SELKIND_NONE pass for nothing.
        ASSERT_EQ(Editor().GetSelectionKind(), SELKIND_TEXT);
        Press(c.key, c.modifiers);
        EXPECT_EQ(Editor().GetSelectionKind(), SELKIND_NONE);
        EXPECT_EQ(CaretName(), c.to);
        EXPECT_EQ(Where(Editor().m_caretInsert), c.where);
    }
}

TEST_F(NavigationKeysTest, ShiftRightEntersAHiddenExpansionAndShiftLeftHidesItAgain)
{
    Show(kOutline, kTexts);
    CDiagram& d = *m_view->GetDiagram();
    // Setting the flag alone moves nothing; the layout has to be recalculated before b's position
    // with the expansion hidden can be read.
    S("a")->m_flags |= SCB_HIDDEN;
    m_view->RecalcLayout(&m_view->PrepareClientDC());
    // Logical y falls towards the bottom of the diagram, so a smaller value later means that b
    // stands lower.
    const int bHidden = S("b")->m_y;
    MoveTo("a", 0, 2);
    Press(Qt::Key_Right, SHIFT);
    EXPECT_EQ(CaretName(), "a1");
    // m_pRevealed names the statement whose hidden expansion is shown for the time being, and is
    // null when there is none.
    EXPECT_EQ(d.m_pRevealed, S("a"));
    // Shown while the caret is inside: b moved down to make room.
    EXPECT_LT(S("b")->m_y, bHidden);
    // Moving between statements of the revealed expansion must keep it open; only leaving it for
    // the parent closes it.
    Press(Qt::Key_Down, SHIFT);
    EXPECT_EQ(CaretName(), "a2");
    EXPECT_EQ(d.m_pRevealed, S("a"));
    Press(Qt::Key_Left, SHIFT);
    EXPECT_EQ(CaretName(), "a");
    EXPECT_EQ(d.m_pRevealed, nullptr);
    EXPECT_TRUE(d.IsHidden(S("a")));
    EXPECT_EQ(S("b")->m_y, bHidden);
    // Seeing it changed nothing the file stores.
    EXPECT_FALSE(m_view->GetDocument()->IsModified());
}

TEST_F(NavigationKeysTest, ShiftRightOnAStatementWithoutExpansionMakesOne)
{
    Show(kOutline, kTexts);
    MoveTo("b", 0, 3);
    Press(Qt::Key_Right, SHIFT);
    SCB* made = S("b")->m_pChild;
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->m_pNext);
    // Compared by pointer, because the new statement has no name in the builder and CaretName
    // would give "?".
    EXPECT_EQ(Editor().m_caretInsert.m_pStatement, made);
    EXPECT_EQ(Where(Editor().m_caretInsert), "0,0,0");
    EXPECT_TRUE(m_view->GetDocument()->IsModified());
}

TEST_F(NavigationKeysTest, PageScrollingMovesByTheWindowAndStopsAtTheEdges)
{
    // Taller and wider than the window: a hundred and twenty siblings, and a chain forty levels deep.
    std::string outline = "root(";
    for (int i = 0; i < 120; ++i)
        outline += "s" + std::to_string(i) + " ";
    // Each level opens one parenthesis, and the forty closing ones shut them again before the last
    // one shuts the root's. With two levels the piece would read "deep(d0(d1))".
    std::string chain;
    for (int i = 0; i < 40; ++i)
        chain += "(d" + std::to_string(i);
    outline += "deep" + chain + std::string(40, ')') + ")";
    Show(outline);
    const int w = m_view->viewport()->width();
    const int h = m_view->viewport()->height();
    const CSize total = m_view->GetTotalSize();
    ASSERT_GT(total.cy, 2 * h);
    ASSERT_GT(total.cx, 2 * w);
    // The caret at the root, in the middle of the diagram's height, scrolled the view there.
    m_view->ScrollToPosition(CPoint(0, 0));
    const CARET before = Editor().m_caretInsert;
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    auto pos = [this] { return m_view->GetScrollPosition(); };

    struct Step {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        CPoint expected;
    };
    // The order matters, as every expected position follows from the step before: down to h and
    // 2h, back to h, right to w and left again. The plain PgDn and PgUp in between must leave the
    // position as it was.
    const Step steps[] = {
        { "PgDn does nothing", Qt::Key_PageDown, NONE, CPoint(0, 0) },
        { "down a page", Qt::Key_Down, ctrlAlt, CPoint(0, h) },
        { "down another", Qt::Key_Down, ctrlAlt, CPoint(0, 2 * h) },
        { "PgUp does nothing", Qt::Key_PageUp, NONE, CPoint(0, 2 * h) },
        { "up a page", Qt::Key_Up, ctrlAlt, CPoint(0, h) },
        { "right a page", Qt::Key_Right, ctrlAlt, CPoint(w, h) },
        { "left a page", Qt::Key_Left, ctrlAlt, CPoint(0, h) },
        { "left at the left edge", Qt::Key_Left, ctrlAlt, CPoint(0, h) },
        { "up to the top, not beyond", Qt::Key_Up, ctrlAlt, CPoint(0, 0) },
        { "up at the top", Qt::Key_Up, ctrlAlt, CPoint(0, 0) },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Press(s.key, s.modifiers);
        EXPECT_EQ(pos(), s.expected);
    }
    // Down to the bottom: the last page ends at the diagram's bottom edge and goes no further.
    const int bottom = total.cy - h;
    // The division rounds down, so one extra press covers the remainder and another pushes against
    // the edge. With a height of 2500 and a page of 600 that makes six presses, of which the
    // fourth already arrives at 1900.
    for (int i = 0; i < total.cy / h + 2; ++i)
        Press(Qt::Key_Down, ctrlAlt);
    EXPECT_EQ(pos().y, bottom);
    // Set to something other than zero at a place where the view can scroll no further, so that
    // the zero found afterwards shows that the key drops the reserve even when the position stays.
    Editor().m_nTypingReserve = 12;
    Press(Qt::Key_Down, ctrlAlt);
    EXPECT_EQ(pos().y, bottom);
    EXPECT_EQ(Editor().m_nTypingReserve, 0);
    // None of it moved the caret.
    EXPECT_EQ(Editor().m_caretInsert.m_pStatement, before.m_pStatement);
    EXPECT_EQ(Where(Editor().m_caretInsert), Where(before));
}

TEST_F(NavigationKeysTest, PageScrollingInADiagramThatFitsLeavesThePosition)
{
    Show(kOutline, kTexts);
    // Makes sure that the diagram is lower than the viewport; otherwise the first Ctrl+Alt+Down
    // could rightly scroll.
    ASSERT_LT(m_view->GetTotalSize().cy, m_view->viewport()->height());
    for (Qt::Key key : { Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left }) {
        Press(key, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(m_view->GetScrollPosition(), CPoint(0, 0));
    }
}
