#include "editing/app_state.h"
#include "editing_fixture.h"
#include "model/scb.h"
#include "platform/core/services.h"
#include "platform/draw/device_caps.h"
#include "platform/testing/recording_dc.h"
#include "resources/texts.h"
#include "support/fake_services.h"
#include "support/log_capture.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A document that counts the closes asked of it.
class CClosingDoc : public CTestDiagramDoc {
public:
    void OnCloseDocument() override { ++m_nCloses; }
    int m_nCloses = 0;
};

// Pixels darker than light grey: what the drawing put there.
int InkedPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 160;
    return n;
}

// The page size of hundredths of a millimetre as the screen's pixels take it: to whole pixels, then to
// logical units.
int PageUnits(int hundredths, int dpi)
{
    const int pixels = MulDiv(hundredths, dpi, 2540);
    return MulDiv(pixels, 300, dpi);
}

class ViewTest : public EditingTest {
protected:
    CTestPrinter m_printer;
    CTezomaAppState m_app;
};

} // namespace

TEST_F(ViewTest, FirstPaintReadsThePageAndDrawsNothing)
{
    struct Case {
        const char* what;
        bool printer;
        CSize mm;
        CSize hundredths;
    } cases[] = {
        { "no default printer: the fallback", false, {}, { 25640, 25640 } },
        { "a printable area of 200 x 287 mm, less 1.5 mm", true, { 200, 287 }, { 19850, 28550 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_views.clear();
        m_diagramDoc.m_diagram.m_sizePage = {};
        m_app.m_bPrinterChanged = TRUE;
        m_printer.m_bHasPrinter = c.printer;
        m_printer.m_printableMM = c.mm;
        CTezomaView* view = NewView();
        const int dpi = view->viewport()->logicalDpiX();
        const QImage first = view->viewport()->grab().toImage();
        const CSize page = m_diagramDoc.m_diagram.m_sizePage;
        EXPECT_EQ(page, CSize(PageUnits(c.hundredths.cx, dpi), PageUnits(c.hundredths.cy, dpi)));
        if (dpi == 96) {
            EXPECT_EQ(page, c.printer ? CSize(2344, 3372) : CSize(3028, 3028));
        }
        EXPECT_FALSE(m_app.m_bPrinterChanged);
        EXPECT_EQ(InkedPixels(first), 0);
        // The next paint draws the diagram.
        EXPECT_GT(InkedPixels(view->viewport()->grab().toImage()), 50);
    }
}

TEST_F(ViewTest, PrinterWithoutInformationContextClosesTheDocumentAfterThePaint)
{
    m_views.clear();
    CClosingDoc doc;
    CDiagram::DeleteChain(doc.m_diagram.m_pRoot);
    doc.m_diagram.m_pRoot = m_tree.Build("only");
    m_printer.m_bHasPrinter = true;
    m_printer.m_bICFails = true;
    CLogCapture log("tezoma.editing");
    auto view = std::make_unique<CTezomaView>();
    view->SetMeasurer(&m_measurer);
    view->resize(400, 300);
    doc.AddView(view.get());
    view->OnInitialUpdate();
    view->viewport()->grab();
    // Nothing happens inside the paint; the message and the close follow it.
    EXPECT_TRUE(m_services.m_messages.empty());
    EXPECT_EQ(doc.m_nCloses, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(m_services.m_messages.size(), 1u);
    EXPECT_EQ(m_services.m_messages[0].text, kMsgMemoryExhausted);
    EXPECT_EQ(m_services.m_messages[0].caption, kCaptionDiagramFailure);
    EXPECT_EQ(m_services.m_messages[0].style, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(doc.m_nCloses, 1);
    // The message speaks of memory; the log says it was the printer.
    EXPECT_TRUE(log.OneWarningNaming({ "printer" }));
    view->viewport()->grab(); // later paints of the failing view draw nothing and ask nothing
    QCoreApplication::processEvents();
    EXPECT_EQ(m_services.m_messages.size(), 1u);
    doc.RemoveView(view.get());
}

TEST_F(ViewTest, EveryDiagramGetsItsPageSizeNotOnlyTheFirstPainted)
{
    // Regression: one flag for the whole application left a second diagram's page at 0 x 0.
    m_views.clear();
    CTestDiagramDoc second;
    auto other = std::make_unique<CTezomaView>();
    other->SetMeasurer(&m_measurer);
    other->resize(400, 300);
    second.AddView(other.get());
    other->OnInitialUpdate();
    CTezomaView* view = NewView();
    m_printer.m_bHasPrinter = true;
    m_printer.m_printableMM = { 200, 287 };
    view->viewport()->grab();
    other->viewport()->grab();
    EXPECT_GT(m_diagramDoc.m_diagram.m_sizePage.cx, 0);
    EXPECT_GT(second.m_diagram.m_sizePage.cx, 0);
    EXPECT_EQ(second.m_diagram.m_sizePage, m_diagramDoc.m_diagram.m_sizePage);
    // After Print Setup each diagram takes the new page at its next paint.
    m_printer.m_printableMM = { 100, 100 };
    m_app.PrinterChanged();
    view->viewport()->grab();
    other->viewport()->grab();
    const int dpi = view->viewport()->logicalDpiX();
    EXPECT_EQ(m_diagramDoc.m_diagram.m_sizePage.cx, PageUnits(9850, dpi));
    EXPECT_EQ(second.m_diagram.m_sizePage.cx, PageUnits(9850, dpi));
    second.RemoveView(other.get());
}

TEST_F(ViewTest, PrintingContextsTakeNeitherThePageStepNorTheInversion)
{
    CTezomaView* view = NewView();
    ASSERT_TRUE(Drag(m_tree["alpha"], InText(m_tree["alpha"], 1), InText(m_tree["alpha"], 3)));
    m_app.m_bPrinterChanged = TRUE;
    CRecordingDC printer(m_measurer);
    printer.SetDeviceCaps(CDeviceCaps { 600, 600 });
    printer.SetPrinting(true);
    view->OnPrepareDC(&printer);
    view->OnDraw(&printer);
    EXPECT_EQ(m_diagramDoc.m_diagram.m_sizePage, CSize(0, 0));
    EXPECT_TRUE(m_app.m_bPrinterChanged);
    EXPECT_TRUE(printer.Get<CRecordedInvert>().empty());
    EXPECT_FALSE(printer.Get<CRecordedText>().empty()); // the diagram itself is printed
    // On the screen (after its first paint) the selection is inverted over the drawing.
    CRecordingDC screen(m_measurer);
    view->OnPrepareDC(&screen);
    view->OnDraw(&screen); // the page step
    view->OnDraw(&screen);
    ASSERT_EQ(screen.Get<CRecordedInvert>().size(), 1u);
    EXPECT_FALSE(screen.Get<CRecordedInvert>()[0].rects.empty());
}

TEST_F(ViewTest, UpdateHintsPlaceTheCaretOnlyWhenAsked)
{
    CTezomaView* sender = NewView();
    CTezomaView* view = NewView();
    struct Case {
        LPARAM hint;
        bool placed;
    } cases[] = { { 0, false }, { HINT_PLACE_CARET, true }, { 0xF0002, false }, { 7, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        // Another view's change moved the diagram; this view's caret point is stale until placed again.
        CARET& insert = Editor(view).m_caretInsert;
        insert.m_point = CPoint(-1, -1);
        m_diagramDoc.UpdateAllViews(sender, c.hint);
        EXPECT_EQ(insert.m_point != CPoint(-1, -1), c.placed);
        EXPECT_EQ(Editor(sender).m_caretInsert.m_point != CPoint(-1, -1), true); // the sender is skipped
    }
}

TEST_F(ViewTest, HandlersBeforeTheEditorExistDoNothing)
{
    CTezomaView view;
    m_diagramDoc.AddView(&view);
    view.OnUpdate(nullptr, HINT_PLACE_CARET, nullptr);
    view.OnSize(0, 100, 100);
    view.OnSetFocus(nullptr);
    CRecordingDC dc(m_measurer);
    view.OnDraw(&dc);
    EXPECT_TRUE(dc.Calls().empty());
    EXPECT_EQ(view.GetEditor(), nullptr);
    m_diagramDoc.RemoveView(&view);
}

TEST_F(ViewTest, SecondInitialUpdateReplacesTheEditor)
{
    CTezomaView* view = NewView();
    ASSERT_TRUE(Drag(m_tree["alpha"], InText(m_tree["alpha"], 1), InText(m_tree["omega"], 1)));
    const CEditor* first = view->GetEditor();
    view->OnInitialUpdate();
    EXPECT_NE(view->GetEditor(), first);
    EXPECT_EQ(view->GetEditor()->GetSelectionKind(), SELKIND_NONE);
    EXPECT_EQ(view->GetEditor()->m_caretInsert.m_pStatement, m_diagramDoc.m_diagram.m_pRoot);
}

TEST_F(ViewTest, AnotherViewsDeletionNeverLeavesThisViewPointingAtFreedStatements)
{
    // Regression: view A's carets, selection and undelete places pointed into statements that view B freed.
    CTezomaView* a = NewView();
    CTezomaView* b = NewView();
    SCB* gamma = m_tree["gamma"];
    ASSERT_TRUE(Drag(m_tree["empty"], InText(m_tree["empty"], 0), InText(gamma, 2)));
    CEditor& e = Editor(a);
    e.m_caretInsert = CaretAt(*gamma, 1, 0, 2);
    e.m_pPasteTarget = gamma;
    e.m_pDelPrev = gamma;
    e.m_pDelParent = m_tree["root"];
    // B unlinks gamma and frees it, as a deletion that empties its buffer would.
    gamma->m_pPrev->m_pNext = gamma->m_pNext;
    gamma->m_pNext->m_pPrev = gamma->m_pPrev;
    gamma->m_pNext = nullptr;
    CDiagram::DeleteSubtree(gamma);
    m_diagramDoc.m_diagram.Layout(&b->PrepareClientDC(), b);
    m_diagramDoc.UpdateAllViews(b, 0);
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_NONE);
    EXPECT_EQ(e.m_caretInsert.m_pStatement, m_diagramDoc.m_diagram.m_pRoot);
    EXPECT_EQ(Where(e.m_caretInsert), "0,0,0");
    EXPECT_EQ(e.m_pPasteTarget, nullptr);
    EXPECT_EQ(e.m_pDelPrev, nullptr);
    EXPECT_EQ(e.m_pDelParent, m_tree["root"]); // still there
    // A paints and lays out without touching the freed statement.
    a->viewport()->grab();
    a->viewport()->grab();
    EXPECT_TRUE(e.ValidateStatements());
}

TEST_F(ViewTest, CaretIsTwoPixelsWideAtTheInsertionPoint)
{
    CTezomaView* view = NewView();
    view->show();
    view->activateWindow();
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    ASSERT_TRUE(view->hasFocus());
    // In the empty statement, where nothing else is drawn under the caret.
    Editor(view).m_caretInsert = CaretAt(*m_tree["empty"], 0, 0, 0);
    view->PlaceCaret(&view->PrepareClientDC(), CARET_CURRENT);
    const CRect caret = view->GetCaretRect();
    EXPECT_EQ(caret.Width(), 2);
    CDC& dc = view->PrepareClientDC();
    CPoint top = Editor(view).m_caretInsert.m_point;
    dc.LPtoDP(&top);
    EXPECT_EQ(caret.TopLeft(), top);
    CSize height(0, Editor(view).m_caretInsert.m_nHeight);
    dc.LPtoDP(&height);
    EXPECT_EQ(caret.Height(), height.cy);
    EXPECT_TRUE(view->IsCaretShown());
    // Drawn by inverting: where the page is white the caret is black.
    const QImage image = view->viewport()->grab().toImage();
    EXPECT_EQ(qGray(image.pixel(caret.left, caret.top + caret.Height() / 2)), 0);
    EXPECT_EQ(qGray(image.pixel(caret.left + 1, caret.top + caret.Height() / 2)), 0);
    view->hide();
}

TEST_F(ViewTest, ScrollingMovesTheCaretWithTheText)
{
    CTezomaView* view = NewView();
    view->resize(120, 90);
    view->show();
    view->activateWindow();
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    Editor(view).m_caretInsert = CaretAt(*m_tree["omega"], 0, 0, 0);
    view->PlaceCaret(&view->PrepareClientDC(), CARET_CURRENT);
    QScrollBar* bars[] = { view->horizontalScrollBar(), view->verticalScrollBar() };
    for (QScrollBar* bar : bars) {
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum() / 2);
    }
    const CPoint before = view->GetCaretPos();
    // The arrows of both bars, as a click on them moves the text.
    for (QScrollBar* bar : bars)
        bar->triggerAction(
            bar->value() > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    ASSERT_NE(view->GetScrollPosition(), CPoint(bars[0]->maximum() / 2, bars[1]->maximum() / 2));
    CDC& dc = view->PrepareClientDC();
    CPoint top = Editor(view).m_caretInsert.m_point;
    dc.LPtoDP(&top);
    EXPECT_NE(view->GetCaretPos(), before);
    EXPECT_EQ(view->GetCaretPos(), top);
    view->hide();
}

TEST_F(ViewTest, ClearSelectionUnmarksTheStatementsAndPutsTheCaretAtTheSelectionStart)
{
    CTezomaView* view = NewView();
    CEditor& e = Editor(view);
    const CARET before = e.m_caretInsert;
    view->ClearSelection();
    EXPECT_EQ(e.m_caretInsert, before); // nothing to drop: the caret stays

    ASSERT_TRUE(Drag(m_tree["alpha"], InText(m_tree["alpha"], 2), InText(m_tree["gamma"], 1)));
    ASSERT_TRUE(m_tree["alpha"]->m_bSelected && m_tree["empty"]->m_bSelected && m_tree["gamma"]->m_bSelected);
    view->ClearSelection();
    EXPECT_EQ(e.GetSelectionKind(), SELKIND_NONE);
    for (const char* name : { "alpha", "empty", "gamma" })
        EXPECT_FALSE(m_tree[name]->m_bSelected) << name;
    // A selection over statements starts at the start of the first one's text.
    EXPECT_EQ(e.m_caretInsert.m_pStatement, m_tree["alpha"]);
    EXPECT_EQ(Where(e.m_caretInsert), "0,0,0");
    EXPECT_TRUE(view->HasCaret());

    ASSERT_TRUE(Drag(m_tree["gamma"], InText(m_tree["gamma"], 3), InText(m_tree["gamma"], 1, 1)));
    view->ClearSelection();
    EXPECT_EQ(e.m_caretInsert.m_pStatement, m_tree["gamma"]);
    EXPECT_EQ(Where(e.m_caretInsert), "0,0,3");
}

TEST_F(ViewTest, TypingTimerEndsTheReserveAndStopsItself)
{
    CTezomaView* view = NewView();
    CEditor& e = Editor(view);
    e.m_nTypingReserve = 51;
    view->SetTimer(TYPING_TIMER, TYPING_TIMER_MS);
    view->SetTimer(AUTOSCROLL_TIMER, AUTOSCROLL_TIMER_MS);
    view->OnTimer(TYPING_TIMER);
    EXPECT_EQ(e.m_nTypingReserve, 0);
    EXPECT_FALSE(view->IsTimerRunning(TYPING_TIMER));
    EXPECT_TRUE(view->IsTimerRunning(AUTOSCROLL_TIMER));
}
