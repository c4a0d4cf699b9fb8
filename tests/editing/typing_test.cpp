/*
 * Sends single characters to the editor and checks the three things a keystroke affects: the text
 * or tree, the layout, and the rectangle to repaint. A statement with an expansion to its right
 * gets a reserve of room at the first change of width, so that further letters don't move the
 * expansion; the reserve is tied to that statement and ends when used up, on a new layout or by a
 * timer. The tests place the insertion point with PutCaret and then call TypeChar, because a key
 * is refused while no insertion point is placed.
 */
#include "editing_fixture.h"
#include "model/scb.h"
#include "resources/texts.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The fake metrics' advance of one character at 10 pt.
constexpr int kChar = 17;

class TypingTest : public EditingTest {
protected:
    // root(s(c) t u(d)) : s and u have expansions, t has none.
    void MakeTree()
    {
        m_views.clear();
        Build("root(s(c) t u(d))");
        for (auto& [name, st] : m_tree.m_names)
            SetDescribed(*st, name + name);
        NewView();
    }

    SCB* Root() const { return m_diagramDoc.m_diagram.m_pRoot; }
    CTezomaView* View() const { return m_views.front().get(); }
    int Indent() const { return m_diagramDoc.m_diagram.m_nIndent; }

    // The insertion point at a character of a statement's first line.
    void PutCaret(SCB* s, int offset, int line = 0)
    {
        CEditor& e = Editor();
        // The run is always 0, so the offset counts within the first run of the line.
        e.m_caretInsert = CaretAt(*s, line, 0, offset);
        // Works out the point that belongs to the position just set. It needs the view's device
        // context, so a view must exist by now.
        s->CaretToPoint(&View()->PrepareClientDC(), &e.m_caretInsert, CARET_CURRENT);
        e.m_bCaretPlaced = TRUE;
    }

    static int LastLineBottom(const SCB* s)
    {
        CLineBox box;
        // Line -1 asks for the last line. Its bottom is relative to the statement, hence the added
        // m_y.
        return s->m_y + s->GetLineMetrics(box, -1).GetBottom();
    }
};

} // namespace

TEST_F(TypingTest, WhatAKeystrokeDoes)
{
    struct Case {
        const char* what;
        std::function<void()> setup;
        char ch;
        // Independent of the beep: Backspace at the text start beeps and still returns TRUE, while
        // a refused key beeps and returns FALSE.
        BOOL result;
        int beeps;
        const char* message;
        const char* after; // the outline of the tree
    } cases[] = {
        { "a letter extends the run", [this] { PutCaret(m_tree["t"], 2); }, 'x', TRUE, 0, nullptr,
            "[rootroot]([ss]([cc]) [ttx] [uu]([dd]))" },
        { "a line break splits the line", [this] { PutCaret(m_tree["t"], 1); }, '\r', TRUE, 0, nullptr,
            "[rootroot]([ss]([cc]) [t/t] [uu]([dd]))" },
        { "a control code goes into the text", [this] { PutCaret(m_tree["t"], 0); }, '\t', TRUE, 0, nullptr,
            "[rootroot]([ss]([cc]) [\ttt] [uu]([dd]))" },
        { "Backspace in an empty statement deletes it",
            [this] {
                SetDescribed(*m_tree["t"], "");
                PutCaret(m_tree["t"], 0);
            },
            '\b', TRUE, 0, nullptr, "[rootroot]([ss]([cc]) [uu]([dd]))" },
        { "Backspace in the empty root: the root's message",
            [this] {
                // The caret isn't placed here, because a new view starts with its insertion point
                // in the root.
                m_views.clear();
                Build("root");
                NewView();
            },
            '\b', TRUE, 0, kMsgCannotDeleteFirst, "[]" },
        { "Backspace at the text start beeps and changes nothing", [this] { PutCaret(m_tree["t"], 0); }, '\b', TRUE, 1,
            nullptr, "[rootroot]([ss]([cc]) [tt] [uu]([dd]))" },
        { "a selection over two statements: refused",
            [this] { Drag(m_tree["s"], InText(m_tree["s"], 1), InText(m_tree["t"], 1)); }, 'x', FALSE, 1, nullptr,
            "[rootroot]([ss]([cc]) [tt] [uu]([dd]))" },
        { "selected expansions: refused",
            [this] {
                Editor().SelectWholeStatement(m_tree["s"]);
                Editor().SelectExpansions(&View()->PrepareClientDC());
            },
            'x', FALSE, 1, nullptr, "[rootroot]([ss]([cc]) [tt] [uu]([dd]))" },
        { "no insertion point placed: refused", [this] { Editor().m_bCaretPlaced = FALSE; }, 'x', FALSE, 1, nullptr,
            "[rootroot]([ss]([cc]) [tt] [uu]([dd]))" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeTree();
        // The counters build up over the whole test, so they are cleared for each case.
        m_services.m_nBeeps = 0;
        m_services.m_messages.clear();
        c.setup();
        EXPECT_EQ(Editor().TypeChar(c.ch), c.result);
        EXPECT_EQ(m_services.m_nBeeps, c.beeps);
        EXPECT_EQ(m_services.m_messages.size(), c.message ? 1u : 0u);
        // EXPECT doesn't stop the test, so the list is checked again before its first entry is
        // read.
        if (c.message && !m_services.m_messages.empty()) {
            EXPECT_EQ(m_services.m_messages[0].text, c.message);
        }
        EXPECT_EQ(Outline(Root()), c.after);
        EXPECT_TRUE(LinksConsistent(Root()));
        EXPECT_TRUE(RefsMatch({ Root() }));
    }
}

TEST_F(TypingTest, OnlyAChangeOfTextHeightLaysTheDiagramOutAgain)
{
    MakeTree();
    SCB* s = m_tree["s"];
    SCB* t = m_tree["t"];
    const int tTop = t->m_y;
    const int childX = m_tree["c"]->m_x;
    // A letter: s's expansion stays where it was drawn, and so does everything else.
    PutCaret(s, 2);
    ASSERT_TRUE(Editor().TypeChar('x'));
    // The reserve takes up the width of the letter, so c isn't moved although s has grown.
    EXPECT_EQ(m_tree["c"]->m_x, childX);
    EXPECT_EQ(t->m_y, tTop);
    ASSERT_EQ(Editor().m_nTypingReserve, 3 * kChar);
    // A line break lays out again without the reserve: the expansion moves by the letter, t moves down.
    ASSERT_TRUE(Editor().TypeChar('\r'));
    EXPECT_EQ(Editor().m_nTypingReserve, 0);
    // Until now c was drawn as if s had its old width. The new layout drops the reserve and shows
    // the one letter typed, 17 units.
    EXPECT_EQ(m_tree["c"]->m_x, childX + kChar);
    // Smaller means lower, as y grows upwards.
    EXPECT_LT(t->m_y, tTop);
    EXPECT_EQ(Where(Editor().m_caretInsert), "1,0,0");
}

TEST_F(TypingTest, ReserveFollowsTheKeystrokesOfAStatementWithAnExpansion)
{
    MakeTree();
    SCB* s = m_tree["s"];
    PutCaret(s, 2);
    // One continuous sequence in one statement, so the order matters. With 17 per character the
    // value runs 51, 34, 17, then -1 instead of 0; after the fresh 51, deleting raises it to 68,
    // 85 and 102, and the next step would pass 6 * 17 and gives -1.
    struct Step {
        char ch;
        int reserve;
    } steps[] = {
        { 'x', 3 * kChar }, // the first width change sets three characters of room
        { 'x', 2 * kChar },
        { 'x', kChar },
        { 'x', -1 }, // used up
        { 'x', 3 * kChar }, // and the next keystroke starts afresh
        { '\b', 4 * kChar }, // deleting gives room back
        { '\b', 5 * kChar },
        { '\b', 6 * kChar }, // six characters are still allowed
        { '\b', -1 }, // more are too many
        { 'x', 3 * kChar },
    };
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(++n);
        ASSERT_TRUE(Editor().TypeChar(step.ch));
        EXPECT_EQ(Editor().m_nTypingReserve, step.reserve);
        EXPECT_EQ(Editor().m_nLastCharWidth, kChar);
        EXPECT_EQ(Editor().m_pReserveStmt, s);
    }
    EXPECT_TRUE(View()->IsTimerRunning(TYPING_TIMER));
    // Called directly instead of waiting for the timer. It ends the reserve and must also stop the
    // timer.
    View()->OnTimer(TYPING_TIMER);
    EXPECT_EQ(Editor().GetTypingReserve(), 0);
    EXPECT_FALSE(View()->IsTimerRunning(TYPING_TIMER));
}

TEST_F(TypingTest, StatementWithoutExpansionNeverGetsAReserve)
{
    MakeTree();
    PutCaret(m_tree["t"], 2);
    for (char ch : { 'x', 'y', '\b', 'z' }) {
        SCOPED_TRACE(ch);
        ASSERT_TRUE(Editor().TypeChar(ch));
        // Without an expansion there is nothing to the right to hold still, so neither letters nor
        // Backspace make a reserve, and the timer isn't started.
        EXPECT_EQ(Editor().m_nTypingReserve, 0);
        EXPECT_EQ(Editor().m_nLastCharWidth, kChar);
    }
    EXPECT_FALSE(View()->IsTimerRunning(TYPING_TIMER));
}

TEST_F(TypingTest, ReserveBelongsToTheStatementItWasMadeFor)
{
    // Regression: a reserve made in s went on in u when the insertion point moved there without a scroll.
    MakeTree();
    SCB* u = m_tree["u"];
    SCB* d = m_tree["d"];
    const int childX = d->m_x;
    PutCaret(m_tree["s"], 2);
    ASSERT_TRUE(Editor().TypeChar('x'));
    ASSERT_TRUE(Editor().TypeChar('x'));
    ASSERT_EQ(Editor().m_nTypingReserve, 2 * kChar);
    PutCaret(u, 2);
    // Layout and drawing see no reserve in u: its expansion stays where it belongs.
    EXPECT_EQ(Editor().GetTypingReserve(), 0);
    Editor().RecalcLayout();
    EXPECT_EQ(d->m_x, childX);
    // The first keystroke in u makes u's own reserve.
    ASSERT_TRUE(Editor().TypeChar('x'));
    // A full three characters, not what was left of s's two.
    EXPECT_EQ(Editor().m_nTypingReserve, 3 * kChar);
    EXPECT_EQ(Editor().m_pReserveStmt, u);
}

TEST_F(TypingTest, RepaintRectangleOfEachKindOfKeystroke)
{
    // s(c) has an expansion, t none; operators between the statements widen the band to the label.
    struct Case {
        const char* what;
        const char* statement;
        int line, offset;
        // Operator bits added to the statement before and to the tested one. They decide how far
        // the rectangle reaches up and down.
        std::uint32_t prevFlags, ownFlags;
        bool last; // the statement has no next sibling
        std::function<void()> before; // keystrokes that come first
        char ch;
        // A is a change of width without a reserve in use, B a keystroke that leaves the width
        // alone, C a change of width within the reserve.
        char kind; // 'A', 'B' or 'C'
    } cases[] = {
        { "A: no expansion", "t", 0, 2, 0, 0, false, {}, 'x', 'A' },
        { "A: an expansion, so an indent of pad", "s", 0, 2, 0, 0, false, {}, 'x', 'A' },
        { "A: an operator above", "t", 0, 2, SCB_AND, 0, false, {}, 'x', 'A' },
        { "A: its own operator, down to the next statement", "t", 0, 2, 0, SCB_OR, false, {}, 'x', 'A' },
        { "A: both operators", "t", 0, 2, SCB_OR, SCB_AND, false, {}, 'x', 'A' },
        { "A: its own operator and no next statement", "u", 0, 2, 0, SCB_OR, true, {}, 'x', 'A' },
        { "B: the width stays", "t", 1, 1, 0, 0, false, {}, 'x', 'B' },
        { "B: an operator above", "t", 1, 1, SCB_OR, SCB_AND, false, {}, 'x', 'B' },
        { "B: its own operator", "t", 1, 1, 0, SCB_AND, false, {}, 'x', 'B' },
        { "C: typing into the reserve", "s", 0, 2, 0, 0, false, [this] { Editor().TypeChar('x'); }, 'x', 'C' },
        { "C: deleting from it", "s", 0, 2, 0, 0, false, [this] { Editor().TypeChar('x'); }, '\b', 'C' },
        { "C: an operator above", "s", 0, 2, SCB_OR, SCB_OR, false, [this] { Editor().TypeChar('x'); }, 'x', 'C' },
        { "C: its own operator", "s", 0, 2, 0, SCB_AND, false, [this] { Editor().TypeChar('x'); }, 'x', 'C' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_views.clear();
        // r stands before s so that each tested statement has a previous sibling, which the flags
        // below are written to.
        Build("root(r s(c) t u)");
        for (auto& [name, st] : m_tree.m_names)
            SetDescribed(*st, name + name);
        // t's second line is the shorter one: typing there leaves the text width alone.
        SetDescribed(*m_tree["t"], "tttt/t");
        SCB* s = m_tree[c.statement];
        // Set before the view opens, so its first layout already allows for the operators.
        s->m_pPrev->m_flags |= c.prevFlags;
        s->m_flags |= c.ownFlags;
        NewView();
        PutCaret(s, c.offset, c.line);
        // An empty function counts as false. For C the extra letter makes the reserve that the
        // tested key then uses.
        if (c.before)
            c.before();
        // Taken after the preparing keys and before the tested one, since C has to cover both the
        // old and the new extent.
        const int w0 = s->GetTextWidth();
        const int h0 = s->m_sizeText.cy;
        ASSERT_TRUE(Editor().TypeChar(c.ch));
        ASSERT_EQ(s->m_pNext == nullptr, c.last);
        const int x = s->m_x;
        const int y = s->m_y;
        const int h = s->m_sizeText.cy;
        const int w = s->GetTextWidth();
        const int indent = Indent();
        CRect want;
        switch (c.kind) {
        case 'A': {
            // An expansion adds a whole indent above and below, while a plain statement needs a
            // margin of 1.
            const int pad = s->m_pChild ? indent : 1;
            want = CRect(x, y + s->m_nAbove + pad, x + 25000, y - s->m_nBelow - pad);
            break;
        }
        case 'B':
            ASSERT_EQ(w, w0);
            // Only the statement's own width is needed, since nothing beside the text moves.
            want = CRect(x, y + h / 2, x + w, LastLineBottom(s));
            break;
        default: {
            const int tallest = std::max(h, h0);
            // Takes the larger extent of before and after. For Backspace that is the old width:
            // going from 51 to 34 must still repaint up to 51, or the deleted letter would stay on
            // screen.
            want = CRect(x, y + tallest / 2 + 1, x + (w > w0 ? w : w0), y - tallest / 2 - 1);
        }
        }
        const SCB* prev = s->m_pPrev;
        const SCB* next = s->m_pNext;
        // The label reaches down to the top edge of the next text. Without a next statement it is
        // taken to end two indents below this text.
        const int labelBottom = next ? next->m_y + next->m_sizeText.cy / 2 : y - h / 2 - 2 * indent;
        if (c.prevFlags)
            want.top = LastLineBottom(prev);
        // A covers the label below whenever the statement has its own operator. B and C do so only
        // when there is none above: with both operators, just the top is widened.
        if (c.ownFlags && (c.kind == 'A' || !c.prevFlags))
            want.bottom = labelBottom;
        EXPECT_EQ(Editor().m_rectDirty, want);
        EXPECT_GT(want.top, want.bottom); // y up
    }
}

TEST_F(TypingTest, TypingOverASelectionTakesTheFormatBeforeIt)
{
    // Added once, before the table, because the expected strings contain the id.
    const int f = AddBase(100, 3);
    const std::string id = std::to_string(f);
    struct Case {
        const char* what;
        int from, to;
        std::string after;
    } cases[] = {
        { "the format of the character before", 2, 4, "abX(" + id + ")" },
        { "at the text start, the first run left", 0, 2, "Xcd" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_views.clear();
        Build("root(x)");
        SCB* x = m_tree["x"];
        SetDescribed(*x, "ab(" + id + ")|cd");
        NewView();
        ASSERT_TRUE(Drag(x, InText(x, c.from), InText(x, c.to)));
        ASSERT_TRUE(Editor().TypeChar('X'));
        EXPECT_EQ(Describe(*x), c.after);
        EXPECT_EQ(Editor().GetSelectionKind(), SELKIND_NONE);
        EXPECT_EQ(Editor().m_nTextUndeleteKind, 1);
        EXPECT_TRUE(Editor().m_bCanUndelete);
        // The cut text waits in the line buffer and keeps its font references there, so it is
        // counted along with the tree.
        EXPECT_TRUE(RefsMatch({ Root() }, { Editor().m_pDeletedLines.get() }));
    }
}

TEST_F(TypingTest, HighByteIsStoredMeasuredAndDrawn)
{
    MakeTree();
    SCB* t = m_tree["t"];
    PutCaret(t, 2);
    const int w0 = t->GetTextWidth();
    // Where char is signed this value is negative (-23), so it mustn't be taken for a control code
    // or used as an index without conversion.
    ASSERT_TRUE(Editor().TypeChar(static_cast<char>(0xE9)));
    EXPECT_EQ(t->m_lines[0][0].m_text, "tt\xE9");
    EXPECT_EQ(t->GetTextWidth(), w0 + kChar);
    EXPECT_EQ(Where(Editor().m_caretInsert), "0,0,3");
    // Draws the text once, so that the byte passes through painting as well as measuring.
    View()->viewport()->grab();
}
