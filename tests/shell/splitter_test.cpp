/*
 * Drives split diagram windows with mouse, keys and commands, and checks the panes, scrolling,
 * focus, painting, carets and titles that result. The fixtures start with a whole window, with the
 * sample diagram split into two rows, or with the sample in two low columns. Tests call Flush
 * between an action and the checks that depend on it. Tests that loop over cases hand a whole
 * window to the next case, because a split box can be dragged only while its direction is not yet
 * split.
 */
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "platform/commands/framework_ids.h"
#include "platform/docview/splitter_wnd.h"
#include "platform/draw/dc.h"
#include "resources/resource.h"
#include "resources/texts.h"
#include "selection_fixture.h"
#include "shell/child_frame.h"
#include "shell/tezoma_doc.h"
#include "split_fixture.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Counts the paints of a widget.
class CPaintCounter : public QObject {
public:
    // No removal is needed at the end: Qt stops calling a filter object once it is destroyed, so a
    // counter may go before its widget does.
    explicit CPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_nPaints;
        // False passes the event on, so the widget still paints while it is counted.
        return false;
    }
    int m_nPaints = 0;
};

// Starts with no file on the command line. The drag helpers use ASSERT inside functions of their
// own, so a failed drag marks the test as failed but the test body runs on to its next line.
class SplitterTest : public SplitWindowTest {
protected:
    void SetUp() override { StartRestored(); }

    // Drags the split box of the orientation out to the given splitter position, as the user does.
    void DragBox(Qt::Orientation orientation, QPoint to) { ASSERT_TRUE(DragSplitBox(orientation, to)); }
    // Drags the bar between the rows (vertical) or the columns so that the first pane ends at position.
    void DragBar(Qt::Orientation orientation, int position)
    {
        // The drag puts the pointer at the middle of the bar, and the first pane ends half a bar
        // before it. For position 80 the pointer therefore goes to 80 + kBarWidth / 2.
        ASSERT_TRUE(DragSplitBar(orientation, position + CSplitterWnd::kBarWidth / 2));
    }
    // Needs a whole window: once a direction is split its box is gone and the drag fails. The
    // second drag splits both rows at once, which is why two drags make four panes.
    void SplitFour()
    {
        DragBox(Qt::Vertical, QPoint(10, 200));
        DragBox(Qt::Horizontal, QPoint(300, 10));
        ASSERT_EQ(Splitter().GetRowCount(), 2);
        ASSERT_EQ(Splitter().GetColumnCount(), 2);
    }
};

} // namespace

TEST_F(SplitterTest, SplitBoxesMakeUpToFourPanesOfTheOneDiagram)
{
    CDocument* doc = Documents().front();
    EXPECT_EQ(doc->GetViews().size(), 1u);
    ASSERT_TRUE(Splitter().GetSplitBox(Qt::Vertical));
    ASSERT_TRUE(Splitter().GetSplitBox(Qt::Horizontal));

    DragBox(Qt::Vertical, QPoint(10, 200));
    EXPECT_EQ(Splitter().GetRowCount(), 2);
    EXPECT_EQ(Splitter().GetColumnCount(), 1);
    // The bar's middle stands where the box was dropped, so the first row gets the 200 pixels less
    // half the bar.
    EXPECT_EQ(Splitter().GetFirstRowHeight(), 200 - CSplitterWnd::kBarWidth / 2);
    EXPECT_EQ(Splitter().GetSplitBox(Qt::Vertical), nullptr);

    DragBox(Qt::Horizontal, QPoint(300, 10));
    EXPECT_EQ(Splitter().GetColumnCount(), 2);
    EXPECT_EQ(Splitter().GetSplitBox(Qt::Horizontal), nullptr);

    std::set<CView*> panes;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(testing::Message() << r << "," << c);
            CTezomaView* pane = Pane(r, c);
            ASSERT_TRUE(pane);
            EXPECT_EQ(pane->GetDocument(), doc);
            EXPECT_EQ(pane->GetDiagram(), dynamic_cast<CTezomaDoc*>(doc)->GetDiagram());
            EXPECT_TRUE(pane->isVisible());
            EXPECT_GE(pane->width(), 10);
            EXPECT_GE(pane->height(), 10);
            EXPECT_EQ(pane->GetParentFrame(), m_pChild);
            panes.insert(pane);
        }
    // The set drops repeats, so a size of four proves that the places hold four different views;
    // the document's own count then shows that it has no further ones.
    EXPECT_EQ(panes.size(), 4u);
    EXPECT_EQ(doc->GetViews().size(), 4u);
    // The panes of a row stand side by side, the rows one above the other.
    EXPECT_EQ(Pane(0, 0)->geometry().top(), Pane(0, 1)->geometry().top());
    // QRect's right and bottom are the last pixels inside the rectangle, so a strict comparison
    // already means that the panes share no pixel.
    EXPECT_LT(Pane(0, 0)->geometry().right(), Pane(0, 1)->geometry().left());
    EXPECT_LT(Pane(0, 0)->geometry().bottom(), Pane(1, 0)->geometry().top());
}

// A first pane of less than 4 pixels, or a last one of less than 2, is under the 10 pixels a pane
// must have. The drop is then without effect: no pane is made and the document keeps its single
// view.
TEST_F(SplitterTest, ASplitBoxDroppedTooNearTheEdgeLeavesTheWindowWhole)
{
    DragBox(Qt::Vertical, QPoint(10, 4));
    EXPECT_EQ(Splitter().GetRowCount(), 1);
    DragBox(Qt::Horizontal, QPoint(Splitter().width() - 2, 10));
    EXPECT_EQ(Splitter().GetColumnCount(), 1);
    EXPECT_EQ(Documents().front()->GetViews().size(), 1u);
}

// Tries the least size from both sides: 9 pixels removes the pane, 10 keeps it. Each case starts
// from four panes, so removing a row leaves one row of two columns, and removing a column leaves
// two rows of one.
TEST_F(SplitterTest, APaneDraggedUnderTheLeastSizeGoesWithItsRowOrColumn)
{
    struct Case {
        const char* name;
        Qt::Orientation orientation;
        int position; // where the first pane is to end; negative counts from the far edge
        int rows;
        int cols;
        int firstKept; // the pane that stays in the first place: 0 the first, 1 the second
    } cases[] = {
        { "top row to 9 pixels", Qt::Vertical, 9, 1, 2, 1 },
        { "bottom row to 9 pixels", Qt::Vertical, -9, 1, 2, 0 },
        { "left column to 9 pixels", Qt::Horizontal, 9, 2, 1, 1 },
        { "right column to 9 pixels", Qt::Horizontal, -9, 2, 1, 0 },
        { "top row to 10 pixels stays", Qt::Vertical, 10, 2, 2, 0 },
        { "right column to 10 pixels stays", Qt::Horizontal, -10, 2, 2, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplitFour();
        // The panes are noted before the drag, since afterwards only their identity tells which
        // one moved into the first place. Some of them may be gone by then, so these pointers are
        // compared and not followed.
        CView* before[2][2] = { { Pane(0, 0), Pane(0, 1) }, { Pane(1, 0), Pane(1, 1) } };
        const bool rows = c.orientation == Qt::Vertical;
        const int extent = rows ? Pane(0, 0)->height() + CSplitterWnd::kBarWidth + Pane(1, 0)->height()
                                : Pane(0, 0)->width() + CSplitterWnd::kBarWidth + Pane(0, 1)->width();
        // A negative position counts from the far end, with the bar taken out as well. If the
        // extent were 400 and the bar 6, -9 would give 385, and 400 - 385 - 6 leaves the second
        // pane 9 pixels.
        const int position = c.position >= 0 ? c.position : extent - CSplitterWnd::kBarWidth + c.position;
        DragBar(c.orientation, position);
        EXPECT_EQ(Splitter().GetRowCount(), c.rows);
        EXPECT_EQ(Splitter().GetColumnCount(), c.cols);
        EXPECT_EQ(Documents().front()->GetViews().size(), static_cast<std::size_t>(c.rows * c.cols));
        // The pane left in the first place is the one that was kept.
        EXPECT_EQ(Splitter().GetPane(0, 0), rows ? before[c.firstKept][0] : before[0][c.firstKept]);
        // Only the 10 pixel cases come here, with both bars still in place, so both have to be
        // dragged away. Dragging a bar to 0 leaves the first pane no room and removes its row or
        // column.
        if (c.rows == 2 && c.cols == 2) {
            EXPECT_EQ(rows ? Pane(0, 0)->height() : Pane(0, 0)->width(), position);
            // Back to one pane for the next case.
            DragBar(Qt::Vertical, 0);
            DragBar(Qt::Horizontal, 0);
        } else {
            // The drag under test already took one bar away, so only the other direction is still
            // split.
            DragBar(rows ? Qt::Horizontal : Qt::Vertical, 0);
        }
        ASSERT_EQ(Splitter().GetRowCount() * Splitter().GetColumnCount(), 1);
    }
}

TEST_F(SplitterTest, F6AndShiftF6GoRoundThePanes)
{
    SplitFour();
    // The active pane is set outright, so that the expected order starts from a known place.
    Splitter().SetActivePane(0, 0);
    Flush();
    // The order runs along a row and then on to the next, and from the last pane back to the
    // first. The key goes to whichever widget has the focus, so a step that failed to move the
    // focus would throw off the steps after it.
    const std::pair<int, int> forward[] = { { 0, 1 }, { 1, 0 }, { 1, 1 }, { 0, 0 } };
    for (const auto& [row, col] : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        Flush();
        EXPECT_EQ(m_pChild->GetActiveView(), Splitter().GetPane(row, col)) << row << "," << col;
        EXPECT_TRUE(Splitter().GetPane(row, col)->hasFocus());
    }
    const std::pair<int, int> backward[] = { { 1, 1 }, { 1, 0 }, { 0, 1 }, { 0, 0 } };
    for (const auto& [row, col] : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        Flush();
        EXPECT_EQ(m_pChild->GetActiveView(), Splitter().GetPane(row, col)) << row << "," << col;
    }
    // Commands go to the pane the user is in.
    Splitter().GetPane(1, 0)->setFocus();
    Flush();
    // Here the focus was set directly and not by F6; the frame must take the pane as active all
    // the same.
    EXPECT_EQ(Frame()->GetActiveView(), Splitter().GetPane(1, 0));
}

TEST_F(SplitterTest, ThePanesOfARowShareTheirVerticalScrollAndOfAColumnTheirHorizontal)
{
    SplitFour();
    // Large sizes give each pane room to scroll in both directions. In MM_TEXT one logical unit is
    // one pixel, so bar values and scroll positions can be compared without conversion.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            Pane(r, c)->SetScrollSizes(MM_TEXT, CSize(5000, 5000));
    Flush();
    Splitter().GetRowScrollBar(1)->setValue(120);
    EXPECT_EQ(Pane(1, 0)->GetScrollPosition().y, 120);
    EXPECT_EQ(Pane(1, 1)->GetScrollPosition().y, 120);
    // The other row must stay put: a row's bar moves just the panes of that row, as a column's bar
    // moves just those of its column.
    EXPECT_EQ(Pane(0, 0)->GetScrollPosition().y, 0);
    Splitter().GetColumnScrollBar(0)->setValue(70);
    EXPECT_EQ(Pane(0, 0)->GetScrollPosition().x, 70);
    EXPECT_EQ(Pane(1, 0)->GetScrollPosition().x, 70);
    EXPECT_EQ(Pane(0, 1)->GetScrollPosition().x, 0);
    // A pane that scrolls itself (to keep its caret in sight) takes its row's bar and neighbour along.
    Pane(0, 1)->ScrollToPosition(CPoint(30, 40));
    EXPECT_EQ(Splitter().GetRowScrollBar(0)->value(), 40);
    EXPECT_EQ(Pane(0, 0)->GetScrollPosition().y, 40);
    EXPECT_EQ(Splitter().GetColumnScrollBar(1)->value(), 30);
    EXPECT_EQ(Pane(1, 1)->GetScrollPosition().x, 30);
    // This pane shares neither row nor column with the one that scrolled, so it keeps the 70 from
    // its column's bar and the 120 from its row's bar.
    EXPECT_EQ(Pane(1, 0)->GetScrollPosition(), CPoint(70, 120));
    // A click in the trough moves by the pane's page, a tenth of the whole.
    QScrollBar* bar = Splitter().GetRowScrollBar(1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The bar stood at 120, and a tenth of 5000 is 500, which makes 620.
    EXPECT_EQ(Pane(1, 0)->GetScrollPosition().y, 620);
    EXPECT_EQ(bar->value(), 620);
}

TEST_F(SplitterTest, TypingInOnePaneRepaintsTheOthers)
{
    SplitFour();
    // A QObject cannot be copied; the elements are built in place from these temporaries, which
    // C++17 guarantees.
    CPaintCounter others[] = { CPaintCounter(Pane(0, 0)->viewport()), CPaintCounter(Pane(0, 1)->viewport()),
        CPaintCounter(Pane(1, 0)->viewport()) };
    Pane(1, 1)->setFocus();
    Flush();
    // Splitting and the change of focus cause paints too. The counts are cleared after the Flush,
    // so that what is counted next comes from the typing.
    for (CPaintCounter& c : others)
        c.m_nPaints = 0;
    QTest::keyClicks(Pane(1, 1), "Go");
    Flush();
    CDiagram* diagram = Pane(1, 1)->GetDiagram();
    ASSERT_EQ(diagram->m_pRoot->GetLineCount(), 1);
    EXPECT_EQ(diagram->m_pRoot->m_lines.front().front().m_text, "Go");
    for (const CPaintCounter& c : others)
        EXPECT_GT(c.m_nPaints, 0);
    EXPECT_TRUE(Documents().front()->IsModified());
}

TEST_F(SplitterTest, AfterTheWindowShrankTheBarIsWhereItShowsAndDragsFromThere)
{
    struct Case {
        const char* name;
        Qt::Orientation orientation;
        QSize shrunk;
    } cases[] = {
        { "rows", Qt::Vertical, QSize(700, 220) },
        { "columns", Qt::Horizontal, QSize(260, 500) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool rows = c.orientation == Qt::Vertical;
        // The bar is first put at a place the shrunken window no longer has: 300 against a height
        // of 220, or 400 against a width of 260. The bar must then show somewhere other than where
        // it was dropped.
        DragBox(c.orientation, rows ? QPoint(10, 300) : QPoint(400, 10));
        ASSERT_EQ(rows ? Splitter().GetRowCount() : Splitter().GetColumnCount(), 2);
        m_pChild->MDIRestore();
        m_pChild->GetSubWindow()->resize(c.shrunk);
        Flush();
        CView* first = Splitter().GetPane(0, 0);
        CView* second = rows ? Splitter().GetPane(1, 0) : Splitter().GetPane(0, 1);
        const int firstEnd = rows ? first->geometry().bottom() : first->geometry().right();
        const int secondStart = rows ? second->geometry().top() : second->geometry().left();
        ASSERT_LT(firstEnd, 300);
        // The bar stands in the gap between the panes.
        const QRect bar = Splitter().GetSplitterBarRect(c.orientation);
        // The pane edges are inclusive pixels, so the bar begins one pixel after the first pane's
        // last and ends one before the second pane's first.
        EXPECT_EQ(rows ? bar.top() : bar.left(), firstEnd + 1);
        EXPECT_EQ(rows ? bar.bottom() : bar.right(), secondStart - 1);
        // Pressed there, it moves.
        const QPoint gap = rows ? QPoint(100, firstEnd + CSplitterWnd::kBarWidth / 2)
                                : QPoint(firstEnd + CSplitterWnd::kBarWidth / 2, 100);
        const QPoint to
            = rows ? QPoint(100, 80 + CSplitterWnd::kBarWidth / 2) : QPoint(80 + CSplitterWnd::kBarWidth / 2, 100);
        // The mouse is driven by hand here because DragBar asks the splitter where its bar is. The
        // press point comes from the panes' geometry instead, so this checks that the bar can be
        // gripped where the user sees the gap.
        QTest::mousePress(&Splitter(), Qt::LeftButton, {}, gap);
        QTest::mouseMove(&Splitter(), to);
        QTest::mouseRelease(&Splitter(), Qt::LeftButton, {}, to);
        Flush();
        EXPECT_EQ(rows ? first->height() : first->width(), 80);
        // Back to one pane and the first size for the next case.
        DragBar(c.orientation, 0);
        m_pChild->MDIRestore();
        m_pChild->GetSubWindow()->resize(700, 500);
        Flush();
    }
}

TEST_F(SplitterTest, ANewWindowOfASplitWindowHasOnePaneAndEitherWindowClosesWithoutTheOther)
{
    for (const bool closeSplit : { true, false }) {
        SCOPED_TRACE(closeSplit ? "closing the split window" : "closing the new window");
        SplitFour();
        CDocument* doc = Documents().front();
        Frame()->OnCommand(ID_WINDOW_NEW);
        Flush();
        auto* added = dynamic_cast<CChildFrame*>(Frame()->MDIGetActive());
        ASSERT_TRUE(added);
        ASSERT_NE(added, m_pChild);
        EXPECT_EQ(added->m_wndSplitter.GetRowCount() * added->m_wndSplitter.GetColumnCount(), 1);
        // The split window's four panes and the new window's single one are all views of the same
        // document.
        EXPECT_EQ(doc->GetViews().size(), 5u);
        EXPECT_EQ(m_pChild->windowTitle().toStdString(), doc->GetTitle() + ":1");
        EXPECT_EQ(added->windowTitle().toStdString(), doc->GetTitle() + ":2");

        // Both windows are held in pointers of their own, because m_pChild is the one that closes
        // in the first round. It is set to the window left at the end, since the fixture's helpers
        // go through it.
        CChildFrame* going = closeSplit ? m_pChild : added;
        CChildFrame* staying = closeSplit ? added : m_pChild;
        Frame()->MDIActivate(going);
        Flush();
        going->OnClose();
        Flush();
        ASSERT_EQ(Frame()->GetChildren().size(), 1u);
        ASSERT_EQ(Frame()->MDIGetActive(), staying);
        // Closing the split window takes four of the five views away; closing the new window takes
        // one.
        EXPECT_EQ(doc->GetViews().size(), closeSplit ? 1u : 4u);
        // The window left takes typing in its active pane, and its title has no number.
        auto* view = dynamic_cast<CTezomaView*>(staying->GetActiveView());
        ASSERT_TRUE(view);
        view->setFocus();
        QTest::keyClicks(view, "Up");
        Flush();
        // Only the first two characters are compared: both rounds type into the same document, so
        // in the second round the text of the first is still there.
        EXPECT_EQ(view->GetDiagram()->m_pRoot->m_lines.front().front().m_text.substr(0, 2), "Up");
        EXPECT_EQ(staying->windowTitle().toStdString(), doc->GetTitle());
        // The next case splits the window left.
        m_pChild = staying;
    }
}

namespace {

// The sample diagram in a window of its own size, split into two rows.
class SplitSampleTest : public SplitterTest {
protected:
    void SetUp() override
    {
        StartRestored({ Sample() });
        // An ASSERT that fails in StartRestored ends that function but not this one. Going on
        // could then reach the splitter through a null m_pChild.
        ASSERT_FALSE(HasFatalFailure());
        DragBox(Qt::Vertical, QPoint(10, 250));
        ASSERT_EQ(Splitter().GetRowCount(), 2);
    }
    // The sample's statement "Stock is on hand", given the footnote kNote; null when the sample lacks it.
    SCB* NotedStatement() const
    {
        // The note is written straight into the open diagram, without an editing command, so tests
        // call this before they move a caret to the statement.
        SCB* stock = Statement("Stock");
        if (stock)
            stock->m_footnote = kNote;
        return stock;
    }
    static constexpr const char* kNote = "Counted on Monday";

    // The caret's point as the text of its statement stands now.
    static CPoint FreshCaretPoint(CTezomaView* view)
    {
        // Works on a copy: the editor's own caret stays untouched, and a test can compare its
        // stored point with the one worked out here.
        CARET fresh = view->GetEditor()->m_caretInsert;
        fresh.m_pStatement->CaretToPoint(&view->PrepareClientDC(), &fresh, CARET_CURRENT);
        return fresh.m_point;
    }
};

} // namespace

TEST_F(SplitSampleTest, AnEditInOnePaneMovesTheCaretAndHighlightOfAnotherWithTheirText)
{
    CTezomaView* upper = Pane(0, 0);
    CTezomaView* lower = Pane(1, 0);
    SCB* stock = Statement("Stock");
    ASSERT_TRUE(stock);
    upper->setFocus();
    Flush();
    // The insertion caret and the selection are placed separately, since the test follows both:
    // the caret by its point, the highlight by the box around its region.
    MoveInsertionTo(upper, stock);
    SelectStatementRun(*upper, stock, stock);
    Flush();
    CEditor& e = *upper->GetEditor();
    ASSERT_TRUE(e.m_pSelRgn);
    CRect highlight;
    e.m_pSelRgn->GetRgnBox(&highlight);
    const CPoint caret = e.m_caretInsert.m_point;

    // The lower pane puts a new statement above it and types into it: the statement moves down.
    lower->setFocus();
    Flush();
    MoveInsertionTo(lower, stock);
    QTest::keyClick(lower, Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClicks(lower, "New");
    Flush();
    // Logical y grows upwards here, so a statement that moves down the page gets a smaller y and
    // the difference is negative. Adding it to the old caret and to the old top and bottom gives
    // their expected places.
    const int moved = FreshCaretPoint(upper).y - caret.y;
    ASSERT_LT(moved, 0);

    EXPECT_EQ(e.m_caretInsert.m_point.x, FreshCaretPoint(upper).x);
    EXPECT_EQ(e.m_caretInsert.m_point.y, caret.y + moved);
    // The region is read from the editor again, as an edit may have replaced or dropped the one
    // seen before.
    ASSERT_TRUE(e.m_pSelRgn);
    CRect now;
    e.m_pSelRgn->GetRgnBox(&now);
    EXPECT_EQ(now, CRect(highlight.left, highlight.top + moved, highlight.right, highlight.bottom + moved));
    // Back in the upper pane, the caret shows at the statement's new place.
    QTest::keyClick(lower, Qt::Key_F6);
    Flush();
    ASSERT_TRUE(upper->hasFocus());
    // GetCaretPos gives device pixels, while the caret's point is in logical units, so the point
    // is converted before the two are compared.
    CPoint shown = FreshCaretPoint(upper);
    upper->PrepareClientDC().LPtoDP(&shown);
    EXPECT_EQ(upper->GetCaretPos().x, shown.x);
    EXPECT_EQ(upper->GetCaretPos().y, shown.y);
}

TEST_F(SplitSampleTest, TheFootnoteBarFollowsThePaneThatHasTheFocus)
{
    SCB* stock = NotedStatement();
    ASSERT_TRUE(stock);
    CTezomaView* upper = Pane(0, 0);
    CTezomaView* lower = Pane(1, 0);
    upper->setFocus();
    Flush();
    MoveInsertionTo(upper, stock);
    const std::string noted = std::string(kFootnoteBarPrefix) + kNote;
    const std::string none = kFootnoteBarPrefix;
    ASSERT_EQ(Frame()->m_wndFootnoteBar.GetPaneText(0), noted);
    // With two panes F6 goes back and forth, starting from the upper one. The middle step shows
    // that the note comes back, and the last that it is cleared again.
    const std::pair<CTezomaView*, std::string> steps[] = { { lower, none }, { upper, noted }, { lower, none } };
    for (const auto& [pane, text] : steps) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        Flush();
        ASSERT_TRUE(pane->hasFocus());
        EXPECT_EQ(Frame()->m_wndFootnoteBar.GetPaneText(0), text);
    }
}

TEST_F(SplitSampleTest, WhenThePaneWithTheFocusGoesTheOneLeftTakesCommandsCombosAndFootnoteBar)
{
    SCB* stock = NotedStatement();
    ASSERT_TRUE(stock);
    CTezomaView* upper = Pane(0, 0);
    CTezomaView* lower = Pane(1, 0);
    // Puts the three combo boxes and the footnote bar into one list, so that a single comparison
    // covers all four.
    const auto shown = [this] {
        return std::vector<std::string> { Frame()->m_comboFace.GetWindowText(), Frame()->m_comboSize.GetWindowText(),
            Frame()->m_comboColor.GetWindowText(), Frame()->m_wndFootnoteBar.GetPaneText(0) };
    };
    upper->setFocus();
    Flush();
    const std::vector<std::string> upperShows = shown();
    // The lower pane's caret stands after the statement's second run, in a format of its own.
    lower->setFocus();
    Flush();
    MoveInsertionTo(lower, stock);
    QTest::keyClick(lower, Qt::Key_End);
    Flush();
    // The two panes must show something different, or the comparison after the lower one has gone
    // would pass even if nothing had been refreshed.
    ASSERT_NE(shown(), upperShows);

    // A bar two pixels from the end leaves the lower pane under the least size, so it is removed
    // while it has the focus.
    DragBar(Qt::Vertical, Splitter().height() - 2);
    ASSERT_EQ(Splitter().GetRowCount(), 1);
    ASSERT_EQ(Splitter().GetPane(0, 0), upper);
    EXPECT_EQ(m_pChild->GetActiveView(), upper);
    EXPECT_EQ(Frame()->GetActiveView(), upper);
    EXPECT_TRUE(upper->hasFocus());
    EXPECT_EQ(shown(), upperShows);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K);
    Flush();
    EXPECT_EQ(Documents().front()->GetViews().size(), 1u);
    // The upper pane's caret is still at the start of the root's text, so the typed k stands
    // before the S that the text began with.
    EXPECT_EQ(upper->GetDiagram()->m_pRoot->m_lines.front().front().m_text.substr(0, 2), "kS");
}

// The window is made only 160 pixels high after the split, so that the enlarged sample is taller
// than the panes and has to scroll.
class SplitColumnsSampleTest : public SplitWindowTest {
protected:
    void SetUp() override
    {
        StartRestored({ Sample() });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(DragSplitBox(Qt::Horizontal, QPoint(350, 10)));
        ASSERT_EQ(Splitter().GetColumnCount(), 2);
        m_pChild->MDIRestore();
        m_pChild->GetSubWindow()->resize(700, 160);
        Flush();
    }
};

TEST_F(SplitColumnsSampleTest, ZoomingInOnePaneKeepsItsCaretInSightWhateverThePaneBesideItShows)
{
    CTezomaView* left = Pane(0, 0);
    CTezomaView* right = Pane(0, 1);
    // The right pane's caret goes to the diagram's lowest statement, the left pane's stays at the top.
    SCB* lowest = ActiveDoc()->GetDiagram()->m_pRoot;
    // Each round goes down one level and then along to the last sibling, until a statement has no
    // child. With children a and b under the root, and c under b, it passes a and b and ends at c.
    while (lowest->m_pChild)
        for (lowest = lowest->m_pChild; lowest->m_pNext;)
            lowest = lowest->m_pNext;
    right->setFocus();
    Flush();
    MoveInsertionTo(right, lowest);
    left->setFocus();
    Flush();
    Frame()->OnCommand(ID_SCALE_200);
    Flush();
    // If the whole diagram fitted into the pane, the caret would be in sight without any scrolling
    // and the checks below would prove nothing.
    ASSERT_GT(left->GetTotalSize().cy, left->viewport()->height());
    CPoint caret = left->GetEditor()->m_caretInsert.m_point;
    left->PrepareClientDC().LPtoDP(&caret);
    EXPECT_GE(caret.y, 0);
    EXPECT_LT(caret.y, left->viewport()->height());
    // Both panes lie in one row and so have one vertical position. It must suit the left pane,
    // where the zoom was given, although the right pane's caret is far below.
    EXPECT_EQ(right->GetScrollPosition().y, left->GetScrollPosition().y);
}
