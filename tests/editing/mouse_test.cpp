#include "editing/app_state.h"
#include "editing_fixture.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "platform/core/service_slot.h"
#include "platform/draw/dc.h"
#include "platform/qt/qt_resources.h"
#include "resources/pictures.h"
#include "resources/resource.h"
#include "support/fake_services.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

// Real mouse events sent to the view's window over the fixture's diagram "root(alpha empty gamma/delta omega)"
// (fake metrics, a 96 dpi screen: one pixel is about 3 logical units, a character 17 units wide, a line 35
// high). Points are logical and converted to the window's pixels as the view maps them.

namespace {

class MouseTest : public EditingTest {
protected:
    MouseTest() { m_view = NewView(); }

    // A new tree whose statements carry their names as text, shown in a new view.
    void Rebuild(const std::string& outline)
    {
        m_views.clear();
        Build(outline);
        for (const auto& [name, s] : m_tree.m_names)
            SetLines(*s, MakeLine({ { name } }));
        m_view = NewView();
    }

    // The view shown and active, so that its window has its size and takes the focus.
    void ShowView()
    {
        m_view->show();
        m_view->activateWindow();
        m_view->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_view));
    }
    QWidget* Window() const { return m_view->viewport(); }
    QPoint Client(CPoint logical) const
    {
        CDC& dc = m_view->PrepareClientDC();
        dc.LPtoDP(&logical);
        return { logical.x, logical.y };
    }
    void Press(CPoint logical) { QTest::mousePress(Window(), Qt::LeftButton, {}, Client(logical)); }
    void Release(CPoint logical) { QTest::mouseRelease(Window(), Qt::LeftButton, {}, Client(logical)); }
    void Click(CPoint logical) { QTest::mouseClick(Window(), Qt::LeftButton, {}, Client(logical)); }
    void RightClick(CPoint logical) { QTest::mouseClick(Window(), Qt::RightButton, {}, Client(logical)); }
    // The window gets press, release, double click and release, as a double click gives them.
    void DoubleClick(CPoint logical)
    {
        const QPoint at = Client(logical);
        QTest::mouseClick(Window(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(Window(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, at);
    }
    // A move with the left button held (after Press), in logical units or in the window's pixels.
    void DragTo(CPoint logical) { QTest::mouseMove(Window(), Client(logical)); }
    void DragToPixel(QPoint pixel) { QTest::mouseMove(Window(), pixel); }
    // A move with no button held.
    void Hover(CPoint logical) { HoverPixel(Client(logical)); }
    void HoverPixel(QPoint pixel)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(pixel), Window()->mapToGlobal(QPointF(pixel)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Window(), &move);
    }

    // Sixty statements below the root: taller than the window, not as wide unless the first one's expansion
    // (an outline in parentheses) makes it so.
    static std::string TallOutline(const std::string& firstExpansion = "")
    {
        std::string outline = "root(s0" + firstExpansion;
        for (int i = 1; i < 60; ++i)
            outline += " s" + std::to_string(i);
        return outline + ")";
    }
    // A chain of statements so many levels deep below the root: wider than the window, not as tall.
    static std::string Chain(int levels)
    {
        std::string outline;
        for (int i = 0; i < levels; ++i)
            outline += "(d" + std::to_string(i);
        return outline + std::string(static_cast<std::size_t>(levels), ')');
    }
    SCB* S(const std::string& name) const { return m_tree[name]; }
    // The text top, text bottom and left edge of a statement.
    static int Top(const SCB* s) { return s->m_y + s->m_sizeText.cy / 2; }
    static int Bottom(const SCB* s) { return s->m_y - s->m_sizeText.cy / 2; }
    // The middles of the strips above and below the text, and of the handle square's zone.
    static CPoint StripAbove(const SCB* s) { return { s->m_x + 5, Top(s) - 3 }; }
    static CPoint StripBelow(const SCB* s) { return { s->m_x + 5, Bottom(s) + 3 }; }
    static CPoint Handle(const SCB* s) { return { s->m_x - 11, Top(s) }; }
    std::string CaretName() const
    {
        for (const auto& [name, s] : m_tree.m_names)
            if (s == m_view->GetEditor()->m_caretInsert.m_pStatement)
                return name;
        return "?";
    }
    bool Modified() { return m_diagramDoc.IsModified() != FALSE; }

    CTestPrinter m_printer;
    CTezomaAppState m_app;
    CScopedService<const CPictureProvider> m_pictures { SetPictures, &TezomaPictures() };
    CTezomaView* m_view = nullptr;
};

} // namespace

TEST_F(MouseTest, ClickOnTextPutsTheCaretThereOnTheRelease)
{
    CEditor& e = Editor(m_view);
    const CARET before = e.m_caretInsert;
    const CPoint at = InText(S("gamma"), 2, 1);
    Press(at);
    // The press moves only the anchor and the selection start.
    EXPECT_EQ(e.m_caretInsert, before);
    EXPECT_EQ(e.m_caretAnchor.m_pStatement, S("gamma"));
    EXPECT_EQ(Where(e.m_caretAnchor), "1,0,2");
    EXPECT_EQ(Where(e.m_caretSelStart), "1,0,2");
    EXPECT_TRUE(m_view->m_bMouseSelecting);
    EXPECT_FALSE(m_view->HasCaret());
    Release(at);
    EXPECT_FALSE(m_view->m_bMouseSelecting);
    EXPECT_EQ(CaretName(), "gamma");
    EXPECT_EQ(Where(e.m_caretInsert), "1,0,2");
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_NONE);
    EXPECT_TRUE(e.m_bCaretPlaced);
    // The caret shows at the insertion point.
    CPoint shown = e.m_caretInsert.m_point;
    m_view->PrepareClientDC().LPtoDP(&shown);
    EXPECT_TRUE(m_view->HasCaret());
    EXPECT_EQ(m_view->GetCaretPos(), shown);
    EXPECT_FALSE(Modified());
}

TEST_F(MouseTest, DraggingSelectsTextInOneStatementAndWholeStatementsAcrossSiblings)
{
    struct Case {
        const char* what;
        const char* from;
        int fromChars;
        const char* to;
        int toChars;
        int kind;
        const char* start; // statement and line,run,offset of the selection start
        const char* startWhere;
        std::vector<const char*> marked;
    } cases[] = {
        { "within gamma's first line", "gamma", 1, "gamma", 4, SELKIND_TEXT, "gamma", "0,0,1", {} },
        { "backwards within alpha", "alpha", 4, "alpha", 2, SELKIND_TEXT, "alpha", "0,0,2", {} },
        { "from alpha down to gamma", "alpha", 2, "gamma", 1, SELKIND_STATEMENTS, "alpha", "0,0,0",
            { "alpha", "empty", "gamma" } },
        { "from omega up to gamma", "omega", 3, "gamma", 1, SELKIND_STATEMENTS, "gamma", "0,0,0",
            { "gamma", "omega" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_view->ClearSelection();
        Press(InText(S(c.from), c.fromChars));
        // On the way the pointer passes a point in between.
        DragTo(InText(S(c.to), c.toChars + 1));
        DragTo(InText(S(c.to), c.toChars));
        Release(InText(S(c.to), c.toChars));
        CEditor& e = Editor(m_view);
        EXPECT_EQ(e.GetSelectionKind(), c.kind);
        EXPECT_EQ(e.m_caretSelStart.m_pStatement, S(c.start));
        EXPECT_EQ(Where(e.m_caretSelStart), c.startWhere);
        // The insertion point goes to the selection's start.
        EXPECT_EQ(e.m_caretInsert, e.m_caretSelStart);
        ASSERT_TRUE(e.m_pSelRgn);
        EXPECT_FALSE(e.m_pSelRgn->IsEmpty());
        for (const char* name : { "root", "alpha", "empty", "gamma", "omega" }) {
            const bool marked = std::find(c.marked.begin(), c.marked.end(), std::string(name)) != c.marked.end();
            EXPECT_EQ(S(name)->m_bSelected != FALSE, marked) << name;
        }
    }
}

TEST_F(MouseTest, PressAndReleaseWithoutMovingOrOnTheSameCharacterSelectNothing)
{
    for (bool jitter : { false, true }) {
        SCOPED_TRACE(jitter ? "a move onto the same character between" : "no move");
        m_view->ClearSelection();
        const CPoint at = InText(S("omega"), 3);
        Press(at);
        if (jitter)
            DragTo(CPoint(at.x + 2, at.y));
        Release(at);
        CEditor& e = Editor(m_view);
        EXPECT_EQ(e.GetSelectionKind(), SELKIND_NONE);
        EXPECT_EQ(CaretName(), "omega");
        EXPECT_EQ(Where(e.m_caretInsert), "0,0,3");
    }
}

TEST_F(MouseTest, PressInsideASelectionReleasedBeforeADragEndsItAsAClick)
{
    CEditor& e = Editor(m_view);
    // A text selection: the caret goes to the pressed point.
    Press(InText(S("gamma"), 1));
    DragTo(InText(S("gamma"), 4));
    Release(InText(S("gamma"), 4));
    ASSERT_EQ(e.GetSelectionKind(), SELKIND_TEXT);
    Press(InText(S("gamma"), 3));
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_TEXT);
    EXPECT_FALSE(m_view->m_bMouseSelecting);
    Release(InText(S("gamma"), 3));
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_NONE);
    EXPECT_EQ(CaretName(), "gamma");
    EXPECT_EQ(Where(e.m_caretInsert), "0,0,3");

    // A statement selection is dropped; its start keeps the caret. Its box takes in empty's zone too.
    Press(InText(S("alpha"), 2));
    DragTo(InText(S("gamma"), 1));
    Release(InText(S("gamma"), 1));
    ASSERT_EQ(e.GetSelectionKind(), SELKIND_STATEMENTS);
    Click(InText(S("empty"), 0));
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_NONE);
    for (const char* name : { "alpha", "empty", "gamma" })
        EXPECT_FALSE(S(name)->m_bSelected) << name;
    EXPECT_EQ(CaretName(), "alpha");
    EXPECT_EQ(Where(e.m_caretInsert), "0,0,0");
}

TEST_F(MouseTest, ClickBesideTheTextKeepsTheCaretUnlessItEndsATextSelection)
{
    CEditor& e = Editor(m_view);
    const CPoint nowhere(InText(S("omega")).x + 2000, InText(S("omega")).y);
    Click(InText(S("gamma"), 2, 1));
    Click(nowhere);
    EXPECT_EQ(CaretName(), "gamma");
    EXPECT_EQ(Where(e.m_caretInsert), "1,0,2");
    EXPECT_TRUE(e.m_bCaretPlaced);
    // Ending a text selection beside it: the caret goes to the selection's start.
    Press(InText(S("gamma"), 4));
    DragTo(InText(S("gamma"), 1));
    Release(InText(S("gamma"), 1));
    ASSERT_EQ(e.GetSelectionKind(), SELKIND_TEXT);
    Click(nowhere);
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_NONE);
    EXPECT_EQ(Where(e.m_caretInsert), "0,0,1");
    // Ending a selection over statements: the caret goes back where the insertion point was, and shows there.
    Click(InText(S("omega"), 2));
    Press(InText(S("alpha"), 2));
    DragTo(InText(S("gamma"), 1));
    Release(InText(S("gamma"), 1));
    ASSERT_EQ(e.GetSelectionKind(), SELKIND_STATEMENTS);
    e.m_caretInsert = CaretAt(*S("omega"), 0, 0, 2);
    Click(StripBelow(S("omega")));
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_NONE);
    EXPECT_EQ(CaretName(), "omega");
    EXPECT_EQ(Where(e.m_caretInsert), "0,0,2");
    CPoint shown = e.m_caretInsert.m_point;
    m_view->PrepareClientDC().LPtoDP(&shown);
    EXPECT_EQ(m_view->GetCaretPos(), shown);
}

TEST_F(MouseTest, DoubleClickSelectsAStatementOrMakesOneBesideIt)
{
    CEditor& e = Editor(m_view);
    DoubleClick(InText(S("gamma"), 2, 1));
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_STATEMENTS);
    EXPECT_TRUE(S("gamma")->m_bSelected);
    EXPECT_EQ(e.m_caretSelStart.m_pStatement, S("gamma"));
    EXPECT_EQ(Where(e.m_caretSelStart), "0,0,0");
    EXPECT_EQ(e.m_caretSelEnd.m_pStatement, S("gamma"));
    EXPECT_EQ(Where(e.m_caretSelEnd), "1,0,5");
    EXPECT_FALSE(m_view->m_bDoubleClicked);
    EXPECT_FALSE(Modified());

    struct Case {
        const char* what;
        const char* at;
        bool above;
        const char* outline;
    } cases[] = {
        { "below omega", "omega", false, "[root]([alpha] [] [gamma/delta] [omega] [])" },
        { "above alpha", "alpha", true, "[root]([] [alpha] [] [gamma/delta] [omega] [])" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_diagramDoc.SetModifiedFlag(FALSE);
        SCB* beside = S(c.at);
        const CPoint at = c.above ? StripAbove(beside) : StripBelow(beside);
        m_view->m_nCursorMode = 99;
        DoubleClick(at);
        EXPECT_EQ(Outline(m_diagramDoc.m_diagram.m_pRoot), c.outline);
        EXPECT_TRUE(LinksConsistent(m_diagramDoc.m_diagram.m_pRoot));
        SCB* made = c.above ? beside->m_pPrev : beside->m_pNext;
        ASSERT_TRUE(made);
        EXPECT_EQ(e.m_caretInsert.m_pStatement, made);
        EXPECT_EQ(Where(e.m_caretInsert), "0,0,0");
        EXPECT_TRUE(e.m_bCaretPlaced);
        EXPECT_TRUE(m_view->HasCaret());
        EXPECT_TRUE(Modified());
        // The pointer shows what now lies under it, as a move there finds.
        const int shown = m_view->m_nCursorMode;
        EXPECT_NE(shown, 99);
        Hover(at);
        EXPECT_EQ(m_view->m_nCursorMode, shown);
    }
}

TEST_F(MouseTest, DoubleClickInsideASelectionOverStatementsSelectsTheStatementUnderThePointer)
{
    CEditor& e = Editor(m_view);
    Press(InText(S("alpha"), 2));
    DragTo(InText(S("gamma"), 1));
    Release(InText(S("gamma"), 1));
    ASSERT_EQ(e.GetSelectionKind(), SELKIND_STATEMENTS);
    // The first click ends the selection with the caret at its start, in alpha.
    DoubleClick(InText(S("gamma"), 2));
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_STATEMENTS);
    EXPECT_EQ(e.m_caretSelStart.m_pStatement, S("gamma"));
    EXPECT_EQ(e.m_caretSelEnd.m_pStatement, S("gamma"));
    for (const char* name : { "alpha", "empty", "omega" })
        EXPECT_FALSE(S(name)->m_bSelected) << name;
    EXPECT_TRUE(S("gamma")->m_bSelected);
    EXPECT_EQ(CaretName(), "gamma");
}

TEST_F(MouseTest, DoubleClickOnTheFirstStatementsStripsMakesNothing)
{
    CEditor& e = Editor(m_view);
    Click(InText(S("alpha"), 2));
    const CARET before = e.m_caretInsert;
    const std::string outline = Outline(m_diagramDoc.m_diagram.m_pRoot);
    for (CPoint at : { StripAbove(S("root")), StripBelow(S("root")) }) {
        DoubleClick(at);
        EXPECT_EQ(Outline(m_diagramDoc.m_diagram.m_pRoot), outline);
        EXPECT_FALSE(Modified());
        EXPECT_EQ(e.m_caretInsert, before);
    }
}

TEST_F(MouseTest, HandleClickCreatesHidesOrShowsTheExpansionAndThePointerFollows)
{
    Rebuild("root(alpha omega(k1 k2 k3))");
    CEditor& e = Editor(m_view);
    // Where the pointer is after the click: on the statement's handle as it lies now.
    auto pointerOnHandleOf = [this](const char* name) {
        const QPoint handle = Client(CPoint(S(name)->m_x - m_diagramDoc.m_diagram.m_nIndent / 4, Top(S(name))));
        return QCursor::pos() == Window()->mapToGlobal(handle);
    };
    // alpha has no expansion: it gets one empty statement, with the caret in it.
    Click(Handle(S("alpha")));
    ASSERT_TRUE(S("alpha")->m_pChild);
    SCB* made = S("alpha")->m_pChild;
    EXPECT_EQ(Describe(*made), "");
    EXPECT_FALSE(made->m_pNext);
    EXPECT_EQ(e.m_caretInsert.m_pStatement, made);
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(pointerOnHandleOf("alpha"));

    struct Case {
        const char* what;
        bool hiddenAfter;
    } cases[] = { { "a shown expansion hides", true }, { "a hidden one shows", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_diagramDoc.SetModifiedFlag(FALSE);
        const int yBefore = S("omega")->m_y;
        Click(Handle(S("omega")));
        EXPECT_EQ((S("omega")->m_flags & SCB_HIDDEN) != 0, c.hiddenAfter);
        // The caret goes to the start of the statement whose handle it was.
        EXPECT_EQ(CaretName(), "omega");
        EXPECT_EQ(Where(e.m_caretInsert), "0,0,0");
        EXPECT_TRUE(Modified());
        // omega's three statements make it taller than its text: it moves, and the pointer with it.
        EXPECT_NE(S("omega")->m_y, yBefore);
        EXPECT_TRUE(pointerOnHandleOf("omega"));
    }
    EXPECT_EQ(Outline(m_diagramDoc.m_diagram.m_pRoot), "[root]([alpha]([]) [omega]([k1] [k2] [k3]))");
}

TEST_F(MouseTest, RightClickOnAHandleTogglesThePageBreakAndMarksTheDocument)
{
    for (bool set : { true, false }) {
        SCOPED_TRACE(set ? "set" : "cleared");
        m_diagramDoc.SetModifiedFlag(FALSE);
        RightClick(Handle(S("alpha")));
        EXPECT_EQ((S("alpha")->m_flags & SCB_PAGEBREAK) != 0, set);
        EXPECT_TRUE(Modified());
    }
    // Anywhere else it does nothing: on text, on a strip, beside the diagram.
    m_diagramDoc.SetModifiedFlag(FALSE);
    for (CPoint at : { InText(S("gamma"), 1), StripBelow(S("gamma")), CPoint(3000, -3000) }) {
        RightClick(at);
        EXPECT_FALSE(Modified());
        for (const char* name : { "root", "alpha", "empty", "gamma", "omega" })
            EXPECT_EQ(S(name)->m_flags & SCB_PAGEBREAK, 0u) << name;
    }
}

TEST_F(MouseTest, PointerShapeFollowsWhatLiesUnderIt)
{
    struct Case {
        const char* what;
        CPoint at;
        int mode;
        UINT cursor; // 0: the standard arrow
    } cases[] = {
        { "a handle", Handle(S("gamma")), 2, IDC_HANDLE_CURSOR },
        { "text", InText(S("gamma"), 2), 4, IDC_TEXT_CURSOR },
        { "the strip above", StripAbove(S("omega")), 5, IDC_BETWEEN_CURSOR },
        { "the strip below", StripBelow(S("omega")), 6, IDC_BETWEEN_CURSOR },
        { "nothing", CPoint(3000, -3000), 1, IDC_ARROW_CURSOR },
        // The diagram's first statement has no strips for the pointer.
        { "the first statement's strip", StripAbove(S("root")), 1, IDC_ARROW_CURSOR },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hover(c.at);
        EXPECT_EQ(m_view->m_nCursorMode, c.mode);
        const QCursor shown = Window()->cursor();
        EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
        EXPECT_EQ(shown.hotSpot(), CTezomaPictures::CursorHotSpot(c.cursor));
        EXPECT_EQ(shown.pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
            CTezomaPictures::DrawCursor(c.cursor).convertToFormat(QImage::Format_ARGB32));
    }
    // Over a selection's box the standard arrow shows, whatever lies under it.
    Press(InText(S("alpha"), 2));
    DragTo(InText(S("gamma"), 1));
    Release(InText(S("gamma"), 1));
    Hover(InText(S("empty"), 0));
    EXPECT_EQ(m_view->m_nCursorMode, 1);
    EXPECT_EQ(Window()->cursor().shape(), Qt::ArrowCursor);
    Hover(InText(S("omega"), 1));
    EXPECT_EQ(m_view->m_nCursorMode, 4);
}

TEST_F(MouseTest, PointerLeavingTheTypedStatementEndsTheTypingReserve)
{
    // Typing into a statement with an expansion keeps room right of it.
    Rebuild("root(alpha(kid) omega)");
    CEditor& e = Editor(m_view);
    Click(InText(S("alpha"), 2));
    ASSERT_TRUE(e.TypeChar('x'));
    const int reserve = e.GetTypingReserve();
    ASSERT_GT(reserve, 0);
    ASSERT_TRUE(m_view->IsTimerRunning(TYPING_TIMER));
    Hover(InText(S("alpha"), 1));
    EXPECT_EQ(e.GetTypingReserve(), reserve);
    EXPECT_TRUE(m_view->IsTimerRunning(TYPING_TIMER));
    EXPECT_EQ(m_view->m_nCursorMode, 4);
    // kid comes after alpha in the walk, so alpha answers for it.
    Hover(InText(S("kid"), 1));
    EXPECT_EQ(e.GetTypingReserve(), 0);
    EXPECT_FALSE(m_view->IsTimerRunning(TYPING_TIMER));
    EXPECT_EQ(m_view->m_nCursorMode, 1);
    Hover(InText(S("kid"), 1));
    EXPECT_EQ(m_view->m_nCursorMode, 4);
}

TEST_F(MouseTest, SelectionEndsAsAReleaseWhenTheReleaseNeverComes)
{
    ShowView();
    CEditor& e = Editor(m_view);
    struct Case {
        const char* what;
        bool moved;
        bool byFocus;
    } cases[] = {
        { "a move without the button after a drag", true, false },
        { "a move without the button after a press", false, false },
        { "the focus goes to another window after a drag", true, true },
    };
    QLineEdit other;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowView();
        m_view->ClearSelection();
        Press(InText(S("gamma"), 1));
        if (c.moved)
            DragTo(InText(S("gamma"), 4));
        // The release goes to another window.
        QTest::mouseRelease(&other, Qt::LeftButton, {}, QPoint(5, 5));
        if (c.byFocus) {
            other.show();
            other.activateWindow();
            other.setFocus();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        } else {
            Hover(InText(S("omega"), 2));
        }
        EXPECT_FALSE(m_view->m_bMouseSelecting);
        if (c.moved) {
            EXPECT_EQ(e.GetSelectionKind(), SELKIND_TEXT);
            EXPECT_EQ(Where(e.m_caretSelStart), "0,0,1");
            EXPECT_EQ(Where(e.m_caretSelEnd), "0,0,4");
        } else {
            EXPECT_EQ(e.GetSelectionKind(), SELKIND_NONE);
            EXPECT_EQ(CaretName(), "gamma");
            EXPECT_EQ(Where(e.m_caretInsert), "0,0,1");
        }
        other.hide();
    }
    m_view->hide();
}

TEST_F(MouseTest, DraggingPastTheWindowEdgeScrollsTheView)
{
    // Taller than the 600-pixel window.
    Rebuild(TallOutline());
    ShowView();
    const int h = Window()->height();
    ASSERT_GT(m_view->GetTotalSize().cy, h + 100);
    m_view->ScrollToPosition(CPoint(0, 0));
    // A statement near the window's bottom.
    SCB* low = nullptr;
    for (SCB* s = S("root")->m_pChild; s; s = s->m_pNext)
        if (Client(InText(s)).y() < h - 40)
            low = s;
    ASSERT_TRUE(low);
    Press(InText(low, 1));
    const int x = Client(InText(low, 2)).x();
    DragToPixel(QPoint(x, h + 30));
    // A step at once, and the timer for the next ones, with the pointer's place pulled back inside.
    EXPECT_EQ(m_view->GetScrollPosition(), CPoint(0, 10));
    EXPECT_TRUE(m_view->IsTimerRunning(AUTOSCROLL_TIMER));
    EXPECT_EQ(m_view->m_ptAutoScroll, CPoint(x, h - 4));
    // The timer keeps scrolling while the pointer stays there.
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_view->GetScrollPosition().y >= 20; }));
    // The selection runs from the press down to the statement at the pointer, over several statements.
    Release(InText(low->m_pNext->m_pNext, 1));
    EXPECT_FALSE(m_view->IsTimerRunning(AUTOSCROLL_TIMER));
    EXPECT_EQ(m_view->m_nScrollTimer, 0u);
    EXPECT_EQ(Editor(m_view).GetSelectionKind(), SELKIND_STATEMENTS);
    EXPECT_TRUE(low->m_bSelected);
}

TEST_F(MouseTest, AutoScrollStepsOnlyWhereTheDiagramCanScroll)
{
    // Points and positions along the axis that scrolls and across it; L and A are the window's size along and
    // across, last the end of the scroll range.
    struct Case {
        const char* what;
        int start;
        int along;
        int across;
        int end;
        bool timer;
        int pulledAlong;
        int pulledAcross;
    };
    auto cases = [](int L, int A, int last) {
        return std::vector<Case> {
            { "inside", 100, L / 2, A / 2, 100, false, 0, 0 },
            { "inside, just off the far zone", 100, L - 5, A / 2, 100, false, 0, 0 },
            { "far zone", 100, L - 4, A / 2, 110, true, L - 4, A / 2 },
            { "beyond the far edge", 100, L + 50, A / 2, 110, true, L - 4, A / 2 },
            { "near zone", 100, 3, A / 2, 90, true, 3, A / 2 },
            { "beyond the near edge", 100, -40, A / 2, 90, true, 3, A / 2 },
            { "near zone, less than a step from the start", 4, 0, A / 2, 0, true, 3, A / 2 },
            // The other axis does not scroll: the pointer stays and nothing moves.
            { "beyond the near edge across", 100, L / 2, -30, 100, false, 0, 0 },
            { "far edge across", 100, L / 2, A - 1, 100, false, 0, 0 },
            { "beyond both far edges", 100, L + 30, A + 30, 110, true, L - 4, A + 30 },
            // At the end of the range nothing is left to scroll, so no timer keeps trying.
            { "near zone at the start", 0, 2, A / 2, 0, false, 0, 0 },
            { "beyond the far edge at the end", last, L + 20, A / 2, last, false, 0, 0 },
        };
    };
    for (bool vertical : { true, false }) {
        SCOPED_TRACE(vertical ? "a tall diagram" : "a wide diagram");
        Rebuild(vertical ? TallOutline() : "root" + Chain(30));
        ShowView();
        const int w = Window()->width();
        const int h = Window()->height();
        const CSize total = m_view->GetTotalSize();
        const int last = vertical ? total.cy - h : total.cx - w;
        ASSERT_GT(last, 100);
        ASSERT_LT(vertical ? total.cx : total.cy, vertical ? w : h);
        auto xy
            = [vertical](int along, int across) { return vertical ? CPoint(across, along) : CPoint(along, across); };
        m_view->m_bMouseSelecting = TRUE;
        for (const Case& c : cases(vertical ? h : w, vertical ? w : h, last)) {
            SCOPED_TRACE(c.what);
            m_view->ScrollToPosition(xy(c.start, 0));
            m_view->m_bSkipAutoScroll = FALSE;
            m_view->KillTimer(AUTOSCROLL_TIMER);
            m_view->m_nScrollTimer = 0;
            m_view->m_ptAutoScroll = CPoint(-999, -999);
            m_view->AutoScroll(xy(c.along, c.across), TRUE);
            EXPECT_EQ(m_view->GetScrollPosition(), xy(c.end, 0));
            EXPECT_EQ(m_view->IsTimerRunning(AUTOSCROLL_TIMER), c.timer);
            EXPECT_EQ(m_view->m_nScrollTimer != 0, c.timer);
            if (c.timer) {
                EXPECT_EQ(m_view->m_ptAutoScroll, xy(c.pulledAlong, c.pulledAcross));
            }
        }
        m_view->m_bMouseSelecting = FALSE;
        m_view->KillTimer(AUTOSCROLL_TIMER);
    }
}

TEST_F(MouseTest, AutoScrollTakesALogicalPointAndSkipsOnceAfterPullingThePointer)
{
    Rebuild(TallOutline());
    ShowView();
    const int h = Window()->height();
    m_view->m_bMouseSelecting = TRUE;
    m_view->ScrollToPosition(CPoint(0, 100));
    CPoint below(10, h + 10);
    m_view->PrepareClientDC().DPtoLP(&below);
    m_view->AutoScroll(below, FALSE);
    EXPECT_EQ(m_view->GetScrollPosition(), CPoint(0, 110));
    EXPECT_EQ(m_view->m_ptAutoScroll, CPoint(10, h - 4));
    // The program pulled the pointer back: that move's request is skipped, once.
    EXPECT_TRUE(m_view->m_bSkipAutoScroll);
    m_view->AutoScroll(CPoint(10, h + 10), TRUE);
    EXPECT_EQ(m_view->GetScrollPosition(), CPoint(0, 110));
    EXPECT_FALSE(m_view->m_bSkipAutoScroll);
    m_view->AutoScroll(CPoint(10, h + 10), TRUE);
    EXPECT_EQ(m_view->GetScrollPosition(), CPoint(0, 120));
    m_view->m_bMouseSelecting = FALSE;
    m_view->KillTimer(AUTOSCROLL_TIMER);
}

TEST_F(MouseTest, KeepingTheCaretInViewCentresItOnlyAlongTheAxisItLeft)
{
    // A diagram larger than a small window both ways: sixty statements, the first ten levels deep.
    Rebuild(TallOutline(Chain(10)));
    m_view->resize(300, 200);
    ShowView();
    const int w = Window()->width();
    const int h = Window()->height();
    const CSize total = m_view->GetTotalSize();
    ASSERT_GT(total.cx, w);
    ASSERT_GT(total.cy, h);
    // A caret at the given pixel of the window, for the scroll position given.
    auto caretAt = [&](CPoint scroll, QPoint pixel) {
        m_view->ScrollToPosition(scroll);
        CPoint p(pixel.x(), pixel.y());
        m_view->PrepareClientDC().DPtoLP(&p);
        CARET c;
        c.m_pStatement = S("s10");
        c.m_point = p;
        return c;
    };
    struct Case {
        const char* what;
        CPoint scroll;
        QPoint pixel;
        bool movesX;
        bool movesY;
    } cases[] = {
        { "inside the margin", { 20, 100 }, { 25, 25 }, false, false },
        { "inside, last pixel before the margin", { 20, 100 }, { w - 26, h - 26 }, false, false },
        { "24 pixels from the bottom", { 20, 100 }, { w / 2, h - 24 }, false, true },
        { "24 pixels from the left", { 20, 100 }, { 24, h / 2 }, true, false },
        { "out both ways", { 20, 100 }, { w + 10, -5 }, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CARET caret = caretAt(c.scroll, c.pixel);
        Editor(m_view).m_nTypingReserve = 9;
        m_view->EnsureCaretVisible(&m_view->PrepareClientDC(), &caret);
        const CPoint pos = m_view->GetScrollPosition();
        // From the diagram's top left the caret lies at scroll + pixel; centred, it sits in the window's middle.
        const int centredX = std::clamp(c.scroll.x + c.pixel.x() - w / 2, 0, total.cx - w);
        const int centredY = std::clamp(c.scroll.y + c.pixel.y() - h / 2, 0, total.cy - h);
        EXPECT_EQ(pos.x, c.movesX ? centredX : c.scroll.x);
        EXPECT_EQ(pos.y, c.movesY ? centredY : c.scroll.y);
        EXPECT_EQ(Editor(m_view).m_nTypingReserve, c.movesX || c.movesY ? 0 : 9);
    }
    // Near the diagram's bottom the centring stops at the end of the range.
    const CARET last = caretAt({ 0, total.cy - h - 5 }, { w / 2, h - 10 });
    m_view->EnsureCaretVisible(&m_view->PrepareClientDC(), &last);
    EXPECT_EQ(m_view->GetScrollPosition().y, total.cy - h);
}
