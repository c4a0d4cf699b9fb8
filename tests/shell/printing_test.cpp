/*
 * Prints and previews diagrams in the running application against a fake printer and print
 * service, then reads back the PDF's text, its rasterised pages or the state of the preview
 * window. A test first shows an outline and sets page breaks and header options. It then either
 * prints through the File menu or opens the preview and works its buttons, keys and scroll bar.
 * Statements flagged with a page break are what divide a diagram into subdiagrams, and the
 * header's options decide whether these get pages of their own, share one, or give way to tiles.
 * The tile and preview fixtures build on the printing one and share its printer, print service and
 * tree.
 */
#include "editing/a_preview_view.h"
#include "editing/select_page_dlg.h"
#include "editing/tezoma_view.h"
#include "diagram_object_fixture.h"
#include "gui_fixture.h"
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/header.h"
#include "model/run_measure.h"
#include "model/scb.h"
#include "platform/commands/framework_ids.h"
#include "platform/docview/dialog_bar.h"
#include "platform/draw/dc.h"
#include "resources/resource.h"
#include "resources/texts.h"
#include "shell/tezoma_doc.h"
#include "support/event_loop.h"
#include "support/failing_measurer.h"
#include "support/fake_print_service.h"
#include "support/image_ink.h"
#include "support/open_menu.h"
#include "support/pdf_tools.h"
#include "support/shell_fixture.h"
#include "support/tree_builder.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The application with a printer whose printable area is the whole sheet of the fake print service's PDF
// pages, and a diagram of the test's own.
class PrintingTest : public GuiTest {
protected:
    // One size feeds both the print service's sheet and the printer's printable area, so a derived
    // fixture that passes another size changes the two together.
    explicit PrintingTest(CSize pageMM = CSize(200, 250))
        : m_print(pageMM)
    {
        m_printer.m_bHasPrinter = true;
        m_printer.m_printableMM = pageMM;
        // The application opens the sample document, whose tree Show then replaces.
        EXPECT_TRUE(Start({ Sample() }));
    }
    // Null when the active view is of another class. Tests that need the diagram's view across a
    // preview therefore fetch the pointer before they open it.
    CTezomaView* View() const { return dynamic_cast<CTezomaView*>(Frame()->GetActiveView()); }
    CDiagram& Diagram() const { return *View()->m_pDiagram; }
    // Replaces the diagram by an outline whose statements say their names (underscores are blanks), and shows
    // it afresh.
    void Show(const std::string& outline)
    {
        CTezomaView* view = View();
        CDiagram& d = Diagram();
        CDiagram::DeleteChain(d.m_pRoot);
        m_tree = CTreeBuilder();
        d.m_pRoot = m_tree.Build(outline);
        CDiagram::Relink(d.m_pRoot, nullptr, nullptr);
        CDC dc;
        for (auto& [name, s] : m_tree.m_names) {
            // Blanks separate siblings in an outline, so names use underscores instead.
            // "Plan_the_move" prints as "Plan the move", while lookups in m_tree keep the
            // underscores.
            std::string text = name;
            std::replace(text.begin(), text.end(), '_', ' ');
            CStringBlock run = CStringBlock::MakeText(text);
            run.SetFormat(0, GetAppFontTable());
            // The run is measured before it is moved into the line, because RecalcTextSize below
            // adds up the statement's size from its runs.
            MeasureRun(dc, *GetAppFontTable(), run, EmptyRunRule::ZeroWidthFontHeight, AscentRule::Measure);
            s->m_lines.clear();
            s->m_lines.emplace_back();
            s->m_lines.back().push_back(std::move(run));
            s->RecalcTextSize();
        }
        view->OnInitialUpdate();
        Flush();
    }
    // A move planned in three subdiagrams: two page breaks below the root, footnotes on both levels, a header
    // line and a footer with the page number.
    void ShowMovingPlan()
    {
        Show("Plan_the_move(Pack_the_kitchen(Wrap_the_glasses Label_the_boxes) Book_the_van "
             "Clean_the_flat(Windows Floors))");
        // The two flags split the plan into three: the root with its three statements, then the
        // expansions of Pack_the_kitchen and Clean_the_flat. The footnotes are spread so that each
        // of the three has exactly one.
        m_tree["Pack_the_kitchen"]->m_flags |= SCB_PAGEBREAK;
        m_tree["Clean_the_flat"]->m_flags |= SCB_PAGEBREAK;
        m_tree["Wrap_the_glasses"]->m_footnote = "Use old newspapers";
        m_tree["Book_the_van"]->m_footnote = "Two days ahead";
        m_tree["Floors"]->m_footnote = "Borrow a mop";
        CHeader& h = *Diagram().m_pHeader;
        h.m_items[3].m_strText = "Moving Day";
        h.m_items[7].m_strText = "Family plan";
        h.m_items[2].m_bEnabled = TRUE;
    }
    std::string Pdf(const std::string& name) const { return Path(name); }
    // Unlike the PDFs, which go to the fixture's own path, these files are put in the test output
    // folder, where they can be looked at after the run.
    std::string Output(const std::string& name) const { return std::string(TEZOMA_TEST_OUTPUT) + "/printing/" + name; }
    // Prints through File > Print, the dialog answered with the file.
    void PrintThroughTheMenu(const std::string& file)
    {
        // The answer is queued before the menu item is chosen, as the print dialog runs while the
        // command is being carried out.
        m_print.m_answers.push_back({ file });
        ASSERT_TRUE(ChooseMenuItem(*Frame(), { "File" }, ID_FILE_PRINT));
        Flush();
    }
    // Gives npos for a text that is absent, which is larger than any real position. The tree
    // layout test therefore asserts that each text is present before it compares their order.
    static size_t At(const std::string& text, const std::string& what) { return text.find(what); }

    CFakePrintService m_print;
    CTreeBuilder m_tree;
};

TEST_F(PrintingTest, TreeLayoutPrintsEachSubdiagramOnItsPageWithHeaderFooterFootnotesAndCaptions)
{
    ShowMovingPlan();
    Diagram().m_pHeader->m_bMultiplePerPage = FALSE;
    // Kept so that the end of the test can tell whether the job gave the diagram back the very
    // same root.
    SCB* root = Diagram().m_pRoot;
    PrintThroughTheMenu(Pdf("tree.pdf"));
    // Fatal, because the pages are indexed directly below.
    ASSERT_EQ(PdfPageCount(Pdf("tree.pdf")), 3);
    const std::vector<std::string> pages = PdfPageTexts(Pdf("tree.pdf"));
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(pages[p - 1]);
        const std::string& t = pages[p - 1];
        EXPECT_NE(At(t, "Moving Day"), std::string::npos);
        EXPECT_NE(At(t, "Family plan"), std::string::npos);
        EXPECT_NE(At(t, "Page " + std::to_string(p)), std::string::npos);
    }
    // Page 1: the root with the two page breaks as markers, its own footnote, no caption.
    EXPECT_NE(At(pages[0], "Plan the move"), std::string::npos);
    // A statement with a page break stays on the root's page, marked with the number of the page
    // its expansion went to. The expansion itself must not appear here, which is why "Wrap the
    // glasses" is expected to be absent.
    EXPECT_NE(At(pages[0], "Expanded"), std::string::npos);
    EXPECT_NE(At(pages[0], "Page # 2"), std::string::npos);
    EXPECT_NE(At(pages[0], "Page # 3"), std::string::npos);
    EXPECT_NE(At(pages[0], "Two days ahead"), std::string::npos);
    EXPECT_EQ(At(pages[0], "Wrap the glasses"), std::string::npos);
    EXPECT_EQ(At(pages[0], "Referenced on Page"), std::string::npos);
    // Pages 2 and 3: each subdiagram, its footnote lines below it, then the caption naming page 1.
    const struct {
        int page;
        const char* statement;
        const char* footnote;
    } subdiagrams[] = { { 2, "Wrap the glasses", "Use old newspapers" }, { 3, "Floors", "Borrow a mop" } };
    for (const auto& s : subdiagrams) {
        const std::string& t = pages[s.page - 1];
        SCOPED_TRACE(t);
        const size_t statement = At(t, s.statement);
        const size_t footnote = At(t, s.footnote);
        const size_t caption = At(t, "Referenced on Page 1");
        ASSERT_NE(statement, std::string::npos);
        ASSERT_NE(footnote, std::string::npos);
        ASSERT_NE(caption, std::string::npos);
        // The order of the extracted text is taken as the order down the page: statement,
        // footnote, caption.
        EXPECT_LT(statement, footnote);
        EXPECT_LT(footnote, caption);
        EXPECT_EQ(At(t, "Plan the move"), std::string::npos);
    }
    // The job leaves the diagram with its root, unflagged, and with the page numbers it printed.
    EXPECT_EQ(Diagram().m_pRoot, root);
    EXPECT_FALSE(root->m_flags & SCB_PAGEBREAK);
    EXPECT_EQ(m_tree["Pack_the_kitchen"]->m_nPage, 2);
    EXPECT_EQ(m_tree["Clean_the_flat"]->m_nPage, 3);
    // Text can be extracted from a page on which nothing visible was painted, so the pages are
    // also drawn as images and checked for ink.
    const std::vector<QImage> images = RasterisePdf(Pdf("tree.pdf"), Output("tree"));
    ASSERT_EQ(images.size(), 3u);
    for (const QImage& image : images)
        EXPECT_GT(InkIn(image, image.rect()).amount, 0);
}

TEST_F(PrintingTest, AnObjectsPicturePrintsInItsOwnColours)
{
    Show("Site");
    auto* doc = dynamic_cast<CTezomaDoc*>(View()->GetDocument());
    ASSERT_TRUE(doc);
    // The object's run is appended to the text run, so the statement holds both on one line.
    CRunLine line = TextRunLine("Site ");
    AddObjectRun(line, *doc, SampleObjectStorage("Paintbrush Picture", DibPresentation()));
    SetStatementText(*m_tree["Site"], std::move(line));
    View()->OnInitialUpdate();
    Flush();
    PrintThroughTheMenu(Pdf("object.pdf"));
    const std::vector<QImage> images = RasterisePdf(Pdf("object.pdf"), Output("object"), 150);
    ASSERT_EQ(images.size(), 1u);
    // Each of the bitmap's four pixels stays its colour; a lossy encoding blurs a picture this small to grey.
    const QImage page = images.front().convertToFormat(QImage::Format_RGB32);
    // Looks for any pixel within 40 of the wanted colour in each channel. For red (255, 0, 0) a
    // slightly shifted (230, 20, 20) counts, while a mid grey (128, 128, 128) is 127 or more off
    // and does not.
    auto shows = [&page](QRgb wanted) {
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb c = page.pixel(x, y);
                if (std::abs(qRed(c) - qRed(wanted)) < 40 && std::abs(qGreen(c) - qGreen(wanted)) < 40
                    && std::abs(qBlue(c) - qBlue(wanted)) < 40)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(shows(qRgb(255, 0, 0)));
    EXPECT_TRUE(shows(qRgb(0, 0, 255)));
    EXPECT_TRUE(shows(qRgb(0, 255, 0)));
}

TEST_F(PrintingTest, SubdiagramsThatFitShareAPageUnderTheirCaptions)
{
    ShowMovingPlan();
    Diagram().m_pHeader->m_bMultiplePerPage = TRUE;
    PrintThroughTheMenu(Pdf("shared.pdf"));
    ASSERT_EQ(PdfPageCount(Pdf("shared.pdf")), 1);
    const std::string t = PdfText(Pdf("shared.pdf"), 1);
    const size_t root = At(t, "Plan the move");
    const size_t first = At(t, "Referenced on Page 1");
    ASSERT_NE(first, std::string::npos);
    // Searching from one past the first caption finds the second one; both subdiagrams are
    // referenced from page 1, which is also the page they stand on.
    EXPECT_NE(t.find("Referenced on Page 1", first + 1), std::string::npos);
    EXPECT_LT(root, At(t, "Wrap the glasses"));
    EXPECT_LT(At(t, "Wrap the glasses"), At(t, "Floors"));
    EXPECT_EQ(RasterisePdf(Pdf("shared.pdf"), Output("shared")).size(), 1u);
    // The diagram as a file, for opening it in the program and looking at its pages there.
    auto* doc = dynamic_cast<CTezomaDoc*>(View()->GetDocument());
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->OnSaveDocument(Output("moving_plan.tzd")));
}

class TilePrintingTest : public PrintingTest {
protected:
    // Small pages, so that the diagram takes several tiles each way.
    TilePrintingTest()
        : PrintingTest(CSize(60, 30))
    {
    }
};

TEST_F(TilePrintingTest, TileLayoutCutsTheDiagramInPagesThenListsItsFootnotes)
{
    ShowMovingPlan();
    Diagram().m_pHeader->m_nLayout = PRINT_LAYOUT_TILE;
    CSize size;
    Diagram().GetDiagramSize(size);
    PrintThroughTheMenu(Pdf("tile.pdf"));
    const int pages = PdfPageCount(Pdf("tile.pdf"));
    // More than two, so that at least two tiles come before the page with the footnotes.
    ASSERT_GT(pages, 2);
    const std::vector<std::string> texts = PdfPageTexts(Pdf("tile.pdf"));
    // No header or footer on tiles; the first tile holds the root's beginning, the last page the footnotes.
    for (const std::string& t : texts)
        EXPECT_EQ(At(t, "Moving Day"), std::string::npos);
    EXPECT_NE(At(texts.front(), "Plan"), std::string::npos);
    const std::string& last = texts.back();
    EXPECT_NE(At(last, "Use old newspapers"), std::string::npos) << last;
    EXPECT_NE(At(last, "Two days ahead"), std::string::npos);
    EXPECT_NE(At(last, "Borrow a mop"), std::string::npos);
    // The footnotes follow the tree from the top, each expansion before the next sibling:
    // Wrap_the_glasses lies inside the first statement, Book_the_van is the second, and Floors
    // lies inside the third.
    EXPECT_LT(At(last, "Use old newspapers"), At(last, "Two days ahead"));
    EXPECT_LT(At(last, "Two days ahead"), At(last, "Borrow a mop"));
    const std::vector<QImage> images = RasterisePdf(Pdf("tile.pdf"), Output("tile"), 150);
    ASSERT_EQ(static_cast<int>(images.size()), pages);
    for (const QImage& image : images)
        EXPECT_GT(InkIn(image, image.rect()).amount, 0);
}

// The preview of a document of seven pages (or of one), driven through its toolbar's buttons.
class PreviewTest : public PrintingTest {
protected:
    // The root takes page 1 and each flagged part adds one more, so a part's number is also its
    // page. ShowPages(3) builds "Root(Part_2(Step_2) Part_3(Step_3) Last)", and ShowPages(1)
    // builds "Root(Last)" with no page break at all.
    void ShowPages(int pages)
    {
        std::string outline = "Root(";
        for (int i = 2; i <= pages; ++i)
            outline += "Part_" + std::to_string(i) + "(Step_" + std::to_string(i) + ") ";
        outline += "Last)";
        Show(outline);
        for (int i = 2; i <= pages; ++i)
            m_tree["Part_" + std::to_string(i)]->m_flags |= SCB_PAGEBREAK;
        // With sharing allowed, these small subdiagrams would be put together on fewer pages than
        // asked for.
        Diagram().m_pHeader->m_bMultiplePerPage = FALSE;
    }
    CAPreviewView* Preview() const { return dynamic_cast<CAPreviewView*>(Frame()->GetPreviewPane()); }
    CDialogBar* Bar() const { return dynamic_cast<CDialogBar*>(Frame()->GetControlBar(AFX_IDW_PREVIEW_BAR)); }
    // Null when the preview's bar is gone, so a test may ask for a button at any time.
    QPushButton* Button(int id) const { return Bar() ? Bar()->GetButton(id) : nullptr; }
    // Does not check that a preview appeared, because some tests expect it to be refused; the
    // others assert Preview() themselves.
    void Open()
    {
        Frame()->OnCommand(ID_FILE_PRINT_PREVIEW);
        RunEventLoopFor(20);
    }
    void Click(int id)
    {
        QPushButton* button = Button(id);
        ASSERT_TRUE(button) << id;
        // A click on a disabled button is silently ignored by Qt, so this turns a wrong button
        // state into a failure at the click. The assertion leaves only this helper, and the
        // calling test goes on.
        ASSERT_TRUE(button->isEnabled()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        RunEventLoopFor(20);
    }
    // False for a button that does not exist as well as for one that is disabled.
    bool Enabled(int id) const { return Button(id) && Button(id)->isEnabled(); }
    std::string Status() const { return Frame()->GetMessageText(); }
};

TEST_F(PreviewTest, ToolbarStatesFollowThePagesAndTheZoom)
{
    struct Step {
        const char* what;
        int click; // 0: none
        bool zoomIn, zoomOut, numPage, prev, next;
        const char* numPageText;
    };
    ShowPages(7);
    Open();
    ASSERT_TRUE(Preview());
    // Each row starts from the state the row before it left. The text of the page button names
    // what a press would switch to: it reads "&Two Page" while one page is shown. The button is
    // disabled at both zoomed-in levels, and its text stays as it was until the view is zoomed out
    // again.
    const Step steps[] = {
        { "zoomed out on page 1", 0, true, false, true, false, true, "&Two Page" },
        { "two pages", IDC_PREVIEW_NUMPAGE, true, false, true, false, true, "&One Page" },
        { "one zoom step in", IDC_PREVIEW_ZOOMIN, true, true, false, false, true, "&One Page" },
        { "fully zoomed in", IDC_PREVIEW_ZOOMIN, false, true, false, false, true, "&One Page" },
        { "back one step", IDC_PREVIEW_ZOOMOUT, true, true, false, false, true, "&One Page" },
        { "zoomed out again, two pages", IDC_PREVIEW_ZOOMOUT, true, false, true, false, true, "&One Page" },
        { "one page", IDC_PREVIEW_NUMPAGE, true, false, true, false, true, "&Two Page" },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.click)
            Click(s.click);
        EXPECT_EQ(Enabled(IDC_PREVIEW_ZOOMIN), s.zoomIn);
        EXPECT_EQ(Enabled(IDC_PREVIEW_ZOOMOUT), s.zoomOut);
        EXPECT_EQ(Enabled(IDC_PREVIEW_NUMPAGE), s.numPage);
        EXPECT_EQ(Enabled(IDC_PREVIEW_PREV), s.prev);
        EXPECT_EQ(Enabled(IDC_PREVIEW_NEXT), s.next);
        EXPECT_EQ(Button(IDC_PREVIEW_NUMPAGE)->text().toStdString(), s.numPageText);
        EXPECT_TRUE(Enabled(IDC_PREVIEW_PRINT) && Enabled(IDC_PREVIEW_CLOSE) && Enabled(IDC_PREVIEW_HELP));
    }
    // Two pages shown up to the last but one: Next stops there.
    Click(IDC_PREVIEW_NUMPAGE);
    // Next advances by one page even with two shown. Five clicks lead from page 1 to page 6, with
    // page 7 beside it, and Click also asserts that the button was enabled before each of them.
    for (int i = 0; i < 5; ++i)
        Click(IDC_PREVIEW_NEXT);
    EXPECT_EQ(Preview()->GetCurrentPage(), 6u);
    EXPECT_FALSE(Enabled(IDC_PREVIEW_NEXT));
    EXPECT_TRUE(Enabled(IDC_PREVIEW_PREV));
    EXPECT_EQ(Status(), "Pages 6 - 7  of  7 Pages");
    Click(IDC_PREVIEW_CLOSE);
}

TEST_F(PreviewTest, AOnePageDocumentNeverOffersTwoPagesNorANextPage)
{
    ShowPages(1);
    Open();
    ASSERT_TRUE(Preview());
    for (int zoom = 0; zoom < 3; ++zoom) {
        SCOPED_TRACE(zoom);
        EXPECT_FALSE(Enabled(IDC_PREVIEW_NUMPAGE));
        EXPECT_FALSE(Enabled(IDC_PREVIEW_NEXT));
        EXPECT_FALSE(Enabled(IDC_PREVIEW_PREV));
        EXPECT_EQ(Status(), "Page 1  of  1 Pages");
        // There are only two steps in. At the last level Zoom In is disabled, and Click would fail
        // on it.
        if (zoom < 2)
            Click(IDC_PREVIEW_ZOOMIN);
    }
    Click(IDC_PREVIEW_CLOSE);
}

TEST_F(PreviewTest, TheStatusBarShowsThePageOfThePages)
{
    ShowPages(7);
    Open();
    Click(IDC_PREVIEW_NEXT);
    Click(IDC_PREVIEW_NEXT);
    // Paints at once instead of waiting for the event loop, so that the status text is read after
    // the pages have been drawn.
    Preview()->viewport()->repaint();
    EXPECT_EQ(Status(), "Page 3  of  7 Pages");
    Click(IDC_PREVIEW_NUMPAGE);
    Preview()->viewport()->repaint();
    EXPECT_EQ(Status(), "Pages 3 - 4  of  7 Pages");
    // Going back moves the pair by one page, not by two, so 3 - 4 becomes 2 - 3.
    Click(IDC_PREVIEW_PREV);
    Preview()->viewport()->repaint();
    EXPECT_EQ(Status(), "Pages 2 - 3  of  7 Pages");
    Click(IDC_PREVIEW_CLOSE);
}

TEST_F(PreviewTest, TheScrollBarAndAClickOnAPageStepThroughTheDocument)
{
    ShowPages(7);
    Open();
    QScrollBar* bar = Preview()->verticalScrollBar();
    // The scroll bar's values are page numbers, counted from 1, so setting it to 5 shows page 5.
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 7);
    bar->setValue(5);
    EXPECT_EQ(Preview()->GetCurrentPage(), 5u);
    // A click goes one zoom step in on the page clicked, centred on it; the last step goes back out.
    Click(IDC_PREVIEW_NUMPAGE);
    // Page rectangles are indexed by place in the window, from 0. With pages 5 and 6 shown, index
    // 1 is page 6.
    const CRect second = Preview()->GetPageRect(1);
    ASSERT_FALSE(second.IsRectEmpty());
    for (int expected : { CPreviewView::ZOOM_MIDDLE, CPreviewView::ZOOM_IN, CPreviewView::ZOOM_OUT }) {
        // Zoomed out, the click goes to the second page of the pair. That makes page 6 the current
        // one, and as the page zoomed in on it has index 0 for the next two clicks.
        const CRect r = Preview()->GetPageRect(Preview()->GetZoomState() == CPreviewView::ZOOM_OUT ? 1 : 0);
        QTest::mouseClick(Preview()->viewport(), Qt::LeftButton, {}, QPoint(r.left + 10, r.top + 10));
        EXPECT_EQ(Preview()->GetZoomState(), expected);
        EXPECT_EQ(Preview()->GetCurrentPage(), 6u) << "the second of the pair was clicked";
    }
    EXPECT_EQ(Preview()->GetPagesShown(), 2u);
    Click(IDC_PREVIEW_CLOSE);
}

TEST_F(PreviewTest, KeysPageThroughTheDocumentWhileZoomedOut)
{
    ShowPages(7);
    Open();
    ASSERT_TRUE(Preview());
    // The keys run in sequence from page 1. PgDn and Down each go one page on, End goes to 7 and
    // PgDn stays there; PgUp gives 6, Home gives 1, and Up stays there.
    const struct {
        Qt::Key key;
        UINT page;
    } keys[] = { { Qt::Key_PageDown, 2 }, { Qt::Key_Down, 3 }, { Qt::Key_End, 7 }, { Qt::Key_PageDown, 7 },
        { Qt::Key_PageUp, 6 }, { Qt::Key_Home, 1 }, { Qt::Key_Up, 1 } };
    for (const auto& k : keys) {
        QTest::keyClick(Preview(), k.key);
        EXPECT_EQ(Preview()->GetCurrentPage(), k.page) << k.key;
    }
    Click(IDC_PREVIEW_CLOSE);
}

TEST_F(PreviewTest, ClosingBringsTheWindowBackWithTheDiagramViewInFront)
{
    ShowPages(3);
    // Fetched now, so that the end of the test can check that the very same view is active again.
    CTezomaView* view = View();
    QMdiArea* area = Frame()->GetMdiArea();
    Open();
    ASSERT_TRUE(Preview());
    EXPECT_FALSE(area->isVisible());
    EXPECT_FALSE(Frame()->menuBar()->isVisible());
    EXPECT_FALSE(Frame()->m_wndToolBar.isVisible());
    EXPECT_FALSE(Frame()->m_wndFormatBar.isVisible());
    EXPECT_FALSE(Frame()->m_wndFootnoteBar.isVisible());
    EXPECT_TRUE(Frame()->m_wndStatusBar.isVisible());
    // The whole page is drawn, with ink on it.
    const QImage shot = Preview()->viewport()->grab().toImage();
    const CRect page = Preview()->GetPageRect(0);
    // The rectangle is drawn in by two pixels on each side, so that the page's edge does not count
    // as ink.
    EXPECT_GT(InkIn(shot, QRect(page.left + 2, page.top + 2, page.Width() - 4, page.Height() - 4)).amount, 0);
    // Saving an image does not create missing folders, so the folder is made first.
    QDir().mkpath(QString::fromStdString(Output("")));
    Frame()->grab().save(QString::fromStdString(Output("preview_window.png")));

    Click(IDC_PREVIEW_CLOSE);
    Flush();
    EXPECT_FALSE(Preview());
    EXPECT_FALSE(Bar());
    EXPECT_TRUE(area->isVisible());
    EXPECT_TRUE(Frame()->menuBar()->isVisible());
    EXPECT_TRUE(Frame()->m_wndToolBar.isVisible() && Frame()->m_wndFormatBar.isVisible());
    EXPECT_TRUE(Frame()->m_wndFootnoteBar.isVisible());
    EXPECT_EQ(Status(), LoadString(AFX_IDS_IDLEMESSAGE));
    EXPECT_EQ(Frame()->GetActiveView(), view);
    EXPECT_TRUE(view->hasFocus());
    // The screen's layout is back.
    EXPECT_FALSE(view->m_pPrintPager);
    EXPECT_FALSE(Diagram().m_pRoot->m_flags & SCB_PAGEBREAK);
}

TEST_F(PreviewTest, PrintFromThePreviewClosesItThenPrints)
{
    ShowPages(3);
    Open();
    // Queued before the click, because the button closes the preview and then starts the ordinary
    // print command, which takes this answer.
    m_print.m_answers.push_back({ Pdf("from_preview.pdf") });
    Click(IDC_PREVIEW_PRINT);
    Flush();
    EXPECT_FALSE(Preview());
    ASSERT_EQ(m_print.m_requests.size(), 1u) << "the print dialog ran once, after the preview";
    EXPECT_EQ(PdfPageCount(Pdf("from_preview.pdf")), 3);
}

TEST_F(PreviewTest, ClosingTheMainWindowOnlyEndsThePreview)
{
    ShowPages(2);
    Open();
    ASSERT_TRUE(Preview());
    // Closing the frame during a preview counts as closing the preview: the window stays visible
    // and the document stays open.
    Frame()->close();
    Flush();
    EXPECT_FALSE(Preview());
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(Documents().size(), 1u);
}

TEST_F(PreviewTest, APreviewThatCannotBeginLeavesPreviewModeAndSaysSo)
{
    ShowPages(3);
    CTezomaView* view = View();
    CDiagram& d = Diagram();
    CFailingMeasurer failing;
    view->SetMeasurer(&failing);
    // Memory runs out as the job's pages are placed.
    failing.m_onMeasurement = [&] {
        if (d.m_bPrintPaged && view->m_bPrintJobBegun)
            failing.m_nLeft = 0;
    };
    Open();
    failing.m_onMeasurement = nullptr;
    // Exactly one failure means that the preview gave up at the first and did not go on measuring.
    EXPECT_EQ(failing.m_nFailures, 1);
    ASSERT_EQ(m_services.m_messages.size(), 1u);
    EXPECT_EQ(m_services.m_messages[0].text, kMsgMemoryMayBeExhausted);
    EXPECT_EQ(m_services.m_messages[0].caption, kCaptionPrintPreviewFailed);
    EXPECT_FALSE(Frame()->IsInPreviewMode());
    EXPECT_FALSE(Preview());
    EXPECT_FALSE(Bar());
    EXPECT_TRUE(Frame()->GetMdiArea()->isVisible() && Frame()->menuBar()->isVisible());
    // The job has to be undone as well as the window: not begun, no pager, the diagram no longer
    // paged for print and the root unflagged.
    EXPECT_FALSE(view->m_bPrintJobBegun);
    EXPECT_FALSE(view->m_pPrintPager);
    EXPECT_FALSE(d.m_bPrintPaged);
    EXPECT_FALSE(d.m_pRoot->m_flags & SCB_PAGEBREAK);
    // The measurer is a local of this test while the view belongs to the fixture and outlives it,
    // so the view must let go of the pointer here.
    view->SetMeasurer(nullptr);
}

TEST_F(PreviewTest, WithoutAPrinterAndSetupCancelledNothingIsShownOrChanged)
{
    ShowPages(3);
    m_printer.m_bHasPrinter = false;
    // The preview asks for a printer setup when there is no printer; this answer stands for the
    // user cancelling it.
    m_printer.m_bSetupAnswer = false;
    CDiagram& d = Diagram();
    // Noted before the attempt, so that a layout changed for print and not put back would show up.
    const BOOL showHidden = d.m_bShowHidden;
    const int y = m_tree["Part_2"]->m_y;
    Open();
    EXPECT_FALSE(Preview());
    EXPECT_FALSE(Frame()->IsInPreviewMode());
    EXPECT_TRUE(m_services.m_messages.empty());
    EXPECT_EQ(d.m_bShowHidden, showHidden);
    EXPECT_EQ(m_tree["Part_2"]->m_y, y);
    EXPECT_TRUE(Frame()->GetMdiArea()->isVisible());
}

// Regression: the Print Setup that the preview runs without a printer left the diagram laid out for the page
// of no printer, so the header stood off centre and the right of every page was cut off.
TEST_F(PreviewTest, WithoutAPrinterThePageOfThePrinterSetUpForThePreviewIsTheOnePrinted)
{
    ShowPages(2);
    CDiagram& d = Diagram();
    m_printer.m_bHasPrinter = false;
    m_printer.m_setupChoosesMM = CSize(100, 150);
    Open();
    ASSERT_TRUE(Preview());
    EXPECT_EQ(m_printer.m_nSetupRuns, 1);
    // 98.5 x 148.5 mm in units of 1/300 inch.
    const CSize page = d.m_sizePage;
    // Sizes are in hundredths of a millimetre, 2540 to the inch. The width gives 9850 * 300 / 2540
    // = 1163 and the height 1753, both rounded down; the tolerance of 1 allows for rounding the
    // other way.
    EXPECT_NEAR(page.cx, 9850 * 300 / 2540, 1);
    EXPECT_NEAR(page.cy, 14850 * 300 / 2540, 1);
    Click(IDC_PREVIEW_CLOSE);
}

TEST_F(PreviewTest, ThePagesShownSurviveARestartAndAreKeptToOneOrTwo)
{
    ShowPages(3);
    Open();
    Click(IDC_PREVIEW_NUMPAGE);
    Click(IDC_PREVIEW_CLOSE);
    // Reads the profile file itself through a new QSettings, so that the check does not depend on
    // what the application holds in memory.
    QSettings profile(QString::fromStdString(m_app.GetProfilePath()), QSettings::IniFormat);
    EXPECT_EQ(profile.value("Settings/PreviewPages").toInt(), 2);
    struct Case {
        int stored;
        UINT shown;
    } cases[] = { { 2, 2 }, { 1, 1 }, { 0, 1 }, { 5, 2 }, { -3, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        m_app.WriteProfileInt("Settings", "PreviewPages", c.stored);
        // Cleared so that the number shown can come only from the profile being loaded again, as
        // at a restart, and not from the pass before.
        m_app.m_nNumPreviewPages = 0;
        m_app.LoadStdProfileSettings(8);
        Open();
        ASSERT_TRUE(Preview());
        EXPECT_EQ(Preview()->GetPagesShown(), c.shown);
        Click(IDC_PREVIEW_CLOSE);
        Flush();
    }
}

TEST_F(PreviewTest, SelectPageGoesToAPageOfTheDocumentAndIgnoresOneBeyondIt)
{
    ShowPages(7);
    Open();
    Click(IDC_PREVIEW_NUMPAGE);
    struct Case {
        const char* typed;
        // The cases build on each other: "9" is beyond the seven pages and must leave page 5,
        // which the case before it reached. Next stops at page 6 when two are shown, but the
        // dialog can go to page 7, which then stands alone.
        UINT current;
    } cases[] = { { "5", 5 }, { "9", 5 }, { "7", 7 }, { "2", 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        bool answered = false;
        // Queued before the click, because the dialog is modal and Click returns only after it has
        // closed. The timer fires inside the dialog's own event loop and fills it in from there.
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<CSelectPageDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            auto* box = qobject_cast<QLineEdit*>(dialog->GetDlgItem(IDC_PAGE_NUMBER));
            ASSERT_TRUE(box);
            // Selects what the box already holds, so that the typed number replaces it instead of
            // being added to it.
            box->selectAll();
            QTest::keyClicks(box, c.typed);
            auto* ok = qobject_cast<QPushButton*>(dialog->GetDlgItem(IDOK));
            ASSERT_TRUE(ok);
            QTest::mouseClick(ok, Qt::LeftButton);
            // Reached only when every step above has succeeded. A fatal assertion inside the
            // lambda leaves just the lambda, so the test checks this flag afterwards.
            answered = true;
        });
        Click(IDC_PREVIEW_SELECT_PAGE);
        EXPECT_TRUE(answered);
        EXPECT_EQ(Preview()->GetCurrentPage(), c.current);
        Preview()->viewport()->repaint();
        // With two pages shown the next one stands beside it, when there is one.
        const std::string last = c.current == 7
            ? "Page 7  of  7 Pages"
            : "Pages " + std::to_string(c.current) + " - " + std::to_string(c.current + 1) + "  of  7 Pages";
        EXPECT_EQ(Status(), last);
    }
    Click(IDC_PREVIEW_CLOSE);
}

TEST_F(PreviewTest, HelpAsksForThePreviewsTopic)
{
    ShowPages(2);
    Open();
    Click(IDC_PREVIEW_HELP);
    // One request exactly, asking for a topic by its context number; the help itself is only
    // recorded by the fixture.
    ASSERT_EQ(m_help.m_requests.size(), 1u);
    EXPECT_EQ(m_help.m_requests[0].command, HELP_CONTEXT);
    EXPECT_EQ(m_help.m_requests[0].data, HELPCTX_PREVIEW);
    Click(IDC_PREVIEW_CLOSE);
}

} // namespace
