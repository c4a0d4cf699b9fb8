/*
 * Runs the print and preview commands through a real main frame, document template and scroll
 * view, while recording or fake services take the place of the printer, the print dialog and
 * message boxes. The view writes a line to g_log for each step of the print protocol, and the
 * tests compare that log with the order they expect. Answers for the print dialog are queued in
 * m_print before the command is sent; the resulting PDF is then read back for its page count and
 * text. Preview tests find the pane and its bar through the main frame and click the bar's
 * buttons. Work left to the event loop, such as deferred deletes, needs a Flush before its result
 * can be checked.
 */
#include "platform/commands/framework_ids.h"
#include "platform/commands/framework_texts.h"
#include "platform/commands/resource_provider.h"
#include "platform/docview/control_bars.h"
#include "platform/docview/dialog_bar.h"
#include "platform/docview/doc_template.h"
#include "platform/docview/document.h"
#include "platform/docview/mdi_child_wnd.h"
#include "platform/docview/mdi_frame_wnd.h"
#include "platform/docview/preview_view.h"
#include "platform/docview/print_info.h"
#include "platform/docview/print_preview_state.h"
#include "platform/docview/printing_dialog.h"
#include "platform/docview/scroll_view.h"
#include "platform/docview/win_app.h"
#include "platform/draw/dc.h"
#include "platform/testing/recording_services.h"
#include "support/event_loop.h"
#include "support/fake_print_service.h"
#include "support/fake_services.h"
#include "support/image_ink.h"
#include "support/pdf_tools.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

constexpr UINT IDR_MAIN = 1;
constexpr UINT IDR_DOC = 2;
constexpr UINT IDD_BAR = 3;
constexpr int IDC_CLOSE = 101;
constexpr int IDC_NEXT = 102;
constexpr int IDC_PRINT = 103;
constexpr UINT ID_SOMETHING = 40001;

// Shared by the view and the tests. The fixture clears it at the end of its constructor, so what
// window set-up or an earlier test's teardown logged does not count.
std::vector<std::string> g_log;

class CPageDoc : public CDocument { };

// A view of a few pages, each showing its number, that logs what the print protocol asks of it.
class CPageView : public CScrollView {
public:
    void OnDraw(CDC* pDC) override
    {
        // Ordinary window painting draws nothing. A preview counts as printing too, so the same
        // drawing serves the PDF and the preview pane.
        if (!pDC->IsPrinting())
            return;
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        // At 300 units per inch with y up, this is one inch right of the origin and one inch below
        // it. The tests search the PDF for this exact wording.
        pDC->TextOut(300, -300, "Page " + std::to_string(m_nPage) + " of " + std::to_string(m_nPages));
        pDC->Rectangle(150, -150, 1500, -1500);
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        // The base class sets its own mapping first; the calls below must follow it or they would
        // be overridden.
        CScrollView::OnPrepareDC(pDC, pInfo);
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(300, 300);
        // On a device of 600 pixels per inch, 300 units cover 600 pixels, so one unit is two
        // pixels. The minus sign makes y grow upward, which is why OnDraw uses negative y.
        pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), -pDC->GetDeviceCaps(LOGPIXELSY));
        // Without print info the DC is being prepared for something other than a page, and an
        // entry would upset the compared order.
        if (pInfo)
            g_log.push_back("prepareDC " + std::to_string(pInfo->m_nCurPage));
    }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // Logged before the dialog is asked, so a cancelled job still leaves "prepare" behind.
        g_log.push_back("prepare");
        // Set before DoPreparePrinting so that the flag travels with the dialog request, where the
        // first test looks for it.
        pInfo->m_pPD->m_pd.Flags |= PD_DISABLEPRINTTOFILE;
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        // The state of the DC goes into the entry, so every expected "begin printing" also checks
        // that the DC already reports printing at this point.
        g_log.push_back(std::string("begin") + (pDC->IsPrinting() ? " printing" : ""));
        // A message box of the view's would let the windows paint in the middle of the beginning.
        if (m_bPaintsInBegin)
            if (auto* pane = dynamic_cast<CPreviewView*>(AfxGetMainWnd()->GetPreviewPane())) {
                // Queued events and a forced repaint both give the pane a chance to draw while the
                // page count is still unset. In a plain print job the cast above yields null and
                // this is skipped.
                QCoreApplication::processEvents();
                pane->viewport()->repaint();
            }
        // Throws after the log entry but before the page count is set, so the job fails with its
        // beginning half done.
        if (m_bBeginThrows)
            throw std::runtime_error("no room");
        // Read anew for each job, so a test may change m_nPages between two print commands.
        pInfo->SetMaxPage(m_nPages);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        // Logged before the possible throw, so a page that fails still shows up as "print n".
        g_log.push_back("print " + std::to_string(pInfo->m_nCurPage));
        if (static_cast<int>(pInfo->m_nCurPage) == m_nThrowOn)
            throw std::runtime_error("broken page");
        // OnDraw receives no page number. It must be stored before the base OnPrint, which calls
        // OnDraw.
        m_nPage = static_cast<int>(pInfo->m_nCurPage);
        CScrollView::OnPrint(pDC, pInfo);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { g_log.push_back("end"); }

    // Defined further down because it creates a CTestPreview, which needs the complete type.
    void OnPreview();
    void OnUpdatePrint(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    const CCommandMap& GetCommandMap() const override
    {
        using C = CommandsOf<CPageView>;
        // Built once and shared by all views of this class. Commands not listed here are looked up
        // in the scroll view's map.
        static const CCommandMap map(&CScrollView::GetCommandMap(),
            {
                C::On(ID_FILE_PRINT, &CPageView::OnFilePrint, &CPageView::OnUpdatePrint),
                C::On(ID_FILE_PRINT_PREVIEW, &CPageView::OnPreview),
            });
        return map;
    }

    int m_nPages = 3;
    // Page whose OnPrint throws. Pages count from 1, so 0 means that none fails.
    int m_nThrowOn = 0;
    bool m_bBeginThrows = false;
    bool m_bPaintsInBegin = false;
    // Result of DoPrintPreview. It is TRUE also when the user cancels the set-up, and FALSE when
    // the beginning fails.
    BOOL m_bPreviewStarted = FALSE;

private:
    int m_nPage = 0;
};

// The framework's preview with the test bar's buttons bound.
class CTestPreview : public CPreviewView {
public:
    const CCommandMap& GetCommandMap() const override
    {
        using C = CommandsOf<CTestPreview>;
        // The update handler bound to the next button is what greys it on the last page.
        static const CCommandMap map(&CPreviewView::GetCommandMap(),
            {
                C::On(IDC_CLOSE, &CTestPreview::OnPreviewClose),
                C::On(IDC_NEXT, &CTestPreview::OnNextPage, &CTestPreview::OnUpdateNextPage),
                C::On(IDC_PRINT, &CTestPreview::OnPreviewPrint),
            });
        return map;
    }
};

void CPageView::OnPreview()
{
    auto state = std::make_unique<CPrintPreviewState>();
    // Called when the frame is asked to close during a preview. It looks the pane up through the
    // frame, since no pane exists yet when the state is filled. Returning FALSE keeps the main
    // window open, so only the preview ends.
    state->lpfnCloseProc = [](CFrameWnd* frame) {
        if (auto* preview = dynamic_cast<CPreviewView*>(frame->GetPreviewPane()))
            preview->OnPreviewClose();
        return FALSE;
    };
    // The pane is made by the factory, and the state is handed over, so it must not be used after
    // this call.
    m_bPreviewStarted = DoPrintPreview(
        IDD_BAR, this, [] { return new CTestPreview; }, std::move(state));
}

// Has a tool bar and two status bars, so the preview tests can tell which bars are hidden and
// whether they return.
class CPageMain : public CMDIFrameWnd {
public:
    int OnCreate(CCreateContext* ctx) override
    {
        if (CMDIFrameWnd::OnCreate(ctx) == -1)
            return -1;
        static const UINT buttons[] = { ID_SOMETHING };
        static const UINT indicators[] = { ID_SEPARATOR };
        // The first failure stops the chain and -1 aborts the creation of the frame.
        // m_wndStatusBar has to be made before m_wndSecondStatus, because both ask for the same
        // id.
        if (!m_wndToolBar.CreateEx(this, CBRS_TOP, AFX_IDW_TOOLBAR) || !m_wndToolBar.SetButtons(buttons, 1)
            || !m_wndStatusBar.Create(this, CBRS_BOTTOM, AFX_IDW_STATUS_BAR)
            || !m_wndStatusBar.SetIndicators(indicators, 1)
            || !m_wndSecondStatus.Create(this, CBRS_BOTTOM, AFX_IDW_STATUS_BAR)
            || !m_wndSecondStatus.SetIndicators(indicators, 1))
            return -1;
        return 0;
    }
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    // A second bar under the same id as the status bar: only the first made counts as the status bar.
    CStatusBar m_wndSecondStatus;
};

class PrintJobTest : public testing::Test {
protected:
    PrintJobTest()
    {
        using I = CMenuItem;
        m_res.m_strings[IDR_MAIN] = "Pages";
        // Seven fields separated by line breaks, the first left empty. The fourth and fifth give
        // the file filter and its extension.
        m_res.m_strings[IDR_DOC] = "\nPages\nPages\nPage Files (*.pgs)\n.pgs\nPages.Document\nPages Document";
        // The text the status bar must show again once a preview has closed.
        m_res.m_strings[AFX_IDS_IDLEMESSAGE] = "Ready";
        m_res.m_menus[IDR_MAIN] = { IDR_MAIN, { I::Sub("&File", { I::Item("&Print", ID_FILE_PRINT) }) } };
        m_res.m_menus[IDR_DOC] = m_res.m_menus[IDR_MAIN];
        // Binds Ctrl+P in the frame, so that a preview test can show that the key is dead
        // meanwhile.
        m_res.m_accels[IDR_MAIN] = { IDR_MAIN, { { FVIRTKEY | FCONTROL, 'P', static_cast<WORD>(ID_FILE_PRINT) } } };
        CDialogTemplate bar;
        bar.id = IDD_BAR;
        bar.hasCaption = false;
        // The ids must match those bound in CTestPreview's command map, or the clicks would reach
        // no handler.
        bar.controls = { { CDialogControl::Button, IDC_PRINT, "&Print...", 2, 2, 44, 14 },
            { CDialogControl::Button, IDC_NEXT, "&Next Page", 50, 2, 44, 14 },
            { CDialogControl::Button, IDC_CLOSE, "&Close", 98, 2, 44, 14 } };
        m_res.m_dialogs[IDD_BAR] = bar;
        // Settings go into the temporary folder and vanish with it.
        m_app.SetProfilePath(m_dir.filePath("profile.conf").toStdString());
        m_app.AddDocTemplate(MakeMultiDocTemplate<CPageDoc, CMDIChildWnd, CPageView>(IDR_DOC));
        m_pMain = new CPageMain;
        // The resources above have to be filled in by now. EXPECT is used because gtest's fatal
        // checks cannot be used in a constructor.
        EXPECT_TRUE(m_pMain->LoadFrame(IDR_MAIN));
        m_app.m_pMainWnd = m_pMain;
        m_pMain->resize(900, 700);
        m_pMain->show();
        // Opens the one document the tests work with. It comes after the main window is registered
        // and shown, since the new child window lives inside it.
        m_app.OnFileNew();
        Flush();
        m_pView = dynamic_cast<CPageView*>(m_pMain->GetActiveView());
        // Each test starts from an empty log, whatever showing the window has caused.
        g_log.clear();
    }
    ~PrintJobTest() override
    {
        // A modified document would bring up the question whether to save it.
        for (CDocument* d : m_app.GetFirstDocTemplate()->GetDocuments())
            d->SetModifiedFlag(FALSE);
        m_app.CloseAllDocuments(TRUE);
        delete m_pMain;
        // Runs the pending deletes here, while the application object and the fakes still exist;
        // members are destroyed only after this body.
        Flush();
    }
    static void Flush()
    {
        QCoreApplication::processEvents();
        // processEvents() does not carry out deleteLater() when no event loop is running, so the
        // deferred deletes are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::string Pdf(const std::string& name) const
    {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }
    // Null outside preview mode, which the tests use as the sign that a preview has ended.
    CPreviewView* Preview() const { return dynamic_cast<CPreviewView*>(m_pMain->GetPreviewPane()); }
    CDialogBar* Bar() const { return dynamic_cast<CDialogBar*>(m_pMain->GetControlBar(AFX_IDW_PREVIEW_BAR)); }
    void Click(int control)
    {
        // A fatal check leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(Bar());
        QPushButton* button = Bar()->GetButton(control);
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Members are destroyed in reverse order: m_app goes before the services and printers declared
    // above it, and the folder with the PDFs goes last.
    QTemporaryDir m_dir;
    CTestResources m_res;
    CRecordingServices m_services;
    CTestPrinter m_printer { CSize(200, 250) };
    CFakePrintService m_print;
    CWinApp m_app;
    CPageMain* m_pMain = nullptr;
    CPageView* m_pView = nullptr;
};

TEST_F(PrintJobTest, EveryPageGoesIntoThePdfInTheProtocolsOrder)
{
    ASSERT_TRUE(m_pView);
    // Each queued answer serves one print dialog. Without a page range in it, the whole document
    // is printed.
    m_print.m_answers.push_back({ Pdf("all.pdf") });
    m_pMain->OnCommand(ID_FILE_PRINT);
    // Preparing, beginning and ending occur once per job, while prepareDC and print come as a pair
    // for each page.
    const std::vector<std::string> expected { "prepare", "begin printing", "prepareDC 1", "print 1", "prepareDC 2",
        "print 2", "prepareDC 3", "print 3", "end" };
    EXPECT_EQ(g_log, expected);
    // Fatal, because the loop below indexes the page texts by this count.
    ASSERT_EQ(PdfPageCount(Pdf("all.pdf")), 3);
    const std::vector<std::string> pages = PdfPageTexts(Pdf("all.pdf"));
    for (int page = 1; page <= 3; ++page)
        EXPECT_NE(pages[page - 1].find("Page " + std::to_string(page) + " of 3"), std::string::npos) << pages[page - 1];
    EXPECT_TRUE(m_services.m_messages.empty());
    // The dialog was asked for any page of the document: the count is known only once the job has begun.
    ASSERT_EQ(m_print.m_requests.size(), 1u);
    EXPECT_EQ(m_print.m_requests[0].minPage, 1u);
    EXPECT_EQ(m_print.m_requests[0].maxPage, 0xFFFFu);
    EXPECT_TRUE(m_print.m_requests[0].flags & PD_DISABLEPRINTTOFILE);
    // The view never sets this flag itself, unlike the one checked above.
    EXPECT_TRUE(m_print.m_requests[0].flags & PD_NOSELECTION);
    EXPECT_EQ(m_print.m_requests[0].docName, m_pView->GetDocument()->GetTitle());
    // Keeps the comparison above from passing with two empty strings.
    EXPECT_FALSE(m_print.m_requests[0].docName.empty());
}

TEST_F(PrintJobTest, ThePageRangeOfTheDialogIsHonoured)
{
    struct Case {
        int from;
        int to;
        std::vector<int> printed;
    };
    // The document has 5 pages. 0-0 stands for no range and prints them all. 4-9 is cut to 4-5.
    // 7-8 lies wholly past the end, so both limits come down to 5 and the last page is printed
    // once.
    const Case cases[] = {
        { 0, 0, { 1, 2, 3, 4, 5 } },
        { 2, 3, { 2, 3 } },
        { 4, 9, { 4, 5 } },
        { 5, 5, { 5 } },
        { 7, 8, { 5 } },
    };
    m_pView->m_nPages = 5;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "-" + std::to_string(c.to));
        // A file of its own for each case, so a job that writes nothing cannot pass on the output
        // of the one before.
        const std::string file = Pdf("range" + std::to_string(++n) + ".pdf");
        m_print.m_answers.push_back({ file, c.from, c.to });
        g_log.clear();
        m_pMain->OnCommand(ID_FILE_PRINT);
        std::vector<int> printed;
        // "print " has six characters, so "print 4" yields 4. Entries such as "prepareDC 4" do not
        // match the prefix.
        for (const std::string& entry : g_log)
            if (entry.rfind("print ", 0) == 0)
                printed.push_back(std::stoi(entry.substr(6)));
        EXPECT_EQ(printed, c.printed);
        ASSERT_EQ(PdfPageCount(file), static_cast<int>(c.printed.size()));
        // The first sheet keeps its number in the document: for 4-9 it reads "Page 4 of 5".
        EXPECT_NE(PdfText(file, 1).find("Page " + std::to_string(c.printed.front()) + " of 5"), std::string::npos);
        EXPECT_EQ(g_log.back(), "end");
    }
}

TEST_F(PrintJobTest, CancelledDialogPrintsNothing)
{
    // No answer was queued, and the fake dialog treats that as Cancel. The job stops before it
    // begins, so there is no "end" either.
    m_pMain->OnCommand(ID_FILE_PRINT);
    EXPECT_EQ(g_log, std::vector<std::string> { "prepare" });
    EXPECT_EQ(m_print.m_requests.size(), 1u);
}

TEST_F(PrintJobTest, CancelInThePrintingDialogEndsTheJobAfterThePageAndKeepsAValidPdf)
{
    m_print.m_answers.push_back({ Pdf("cancelled.pdf") });
    // These keep their initial values if no printing dialog ever appears, and the checks after the
    // job then fail.
    std::string shownPage;
    bool modal = false;
    // The first chance the loop gives the windows comes after page 1.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<CPrintingDialog*>(w); dialog && dialog->isVisible()) {
                shownPage = dialog->GetPageText();
                modal = QApplication::activeModalWidget() == dialog;
                QDir().mkpath(TEZOMA_TEST_OUTPUT);
                dialog->grab().save(QStringLiteral(TEZOMA_TEST_OUTPUT) + "/printing_dialog.png");
                // Clicks whatever push buttons the dialog has, so the test does not depend on the
                // caption of the cancel button.
                for (QPushButton* b : dialog->findChildren<QPushButton*>())
                    QTest::mouseClick(b, Qt::LeftButton);
            }
    });
    m_pMain->OnCommand(ID_FILE_PRINT);
    // Page 1 is complete when the cancel is noticed and page 2 is never prepared, yet the job
    // still gets its "end".
    const std::vector<std::string> expected { "prepare", "begin printing", "prepareDC 1", "print 1", "end" };
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(shownPage, "Page 1");
    EXPECT_TRUE(modal);
    ASSERT_EQ(PdfPageCount(Pdf("cancelled.pdf")), 1);
    EXPECT_NE(PdfText(Pdf("cancelled.pdf")).find("Page 1 of 3"), std::string::npos);
}

TEST_F(PrintJobTest, AFailingPageEndsTheJobWithItsEndAndAReport)
{
    m_pView->m_nThrowOn = 2;
    m_print.m_answers.push_back({ Pdf("broken.pdf") });
    m_pMain->OnCommand(ID_FILE_PRINT);
    // Page 3 is not tried after the failure. The throw comes when page 2 has already been started,
    // so the file counts two pages.
    const std::vector<std::string> expected { "prepare", "begin printing", "prepareDC 1", "print 1", "prepareDC 2",
        "print 2", "end" };
    EXPECT_EQ(g_log, expected);
    ASSERT_EQ(m_services.m_messages.size(), 1u);
    EXPECT_EQ(m_services.m_messages[0].text, FormatMessage(kAfxPrintInterrupted, "broken page"));
    // The page before the failure stays a whole document.
    EXPECT_EQ(PdfPageCount(Pdf("broken.pdf")), 2);
}

TEST_F(PrintJobTest, AFailedBeginStillEndsTheJob)
{
    m_pView->m_bBeginThrows = true;
    m_print.m_answers.push_back({ Pdf("nobegin.pdf") });
    m_pMain->OnCommand(ID_FILE_PRINT);
    // The throw leaves the page count unset and no page is prepared, but OnEndPrinting still runs
    // to pair with the begun job.
    const std::vector<std::string> expected { "prepare", "begin printing", "end" };
    EXPECT_EQ(g_log, expected);
    ASSERT_EQ(m_services.m_messages.size(), 1u);
    EXPECT_EQ(m_services.m_messages[0].text, FormatMessage(kAfxPrintInterrupted, "no room"));
}

TEST_F(PrintJobTest, APrinterThatCannotStartIsReportedAndNothingBegins)
{
    // The folder does not exist, so the output file cannot be created. This fails before
    // OnBeginPrinting, hence no "end" in the log.
    m_print.m_answers.push_back({ m_dir.filePath("no such folder/x.pdf").toStdString() });
    m_pMain->OnCommand(ID_FILE_PRINT);
    EXPECT_EQ(g_log, std::vector<std::string> { "prepare" });
    ASSERT_EQ(m_services.m_messages.size(), 1u);
    EXPECT_EQ(m_services.m_messages[0].text, kAfxFailedToStartPrint);
}

TEST_F(PrintJobTest, PreviewHidesTheFrameButItsStatusBarAndBringsItAllBack)
{
    QWidget* area = m_pMain->GetMdiArea();
    // Makes sure that everything is visible to begin with; otherwise the checks for hidden parts
    // would prove nothing.
    ASSERT_TRUE(area->isVisible() && m_pMain->menuBar()->isVisible() && m_pMain->m_wndToolBar.isVisible());
    m_pMain->OnCommand(ID_FILE_PRINT_PREVIEW);
    Flush();
    ASSERT_TRUE(m_pView->m_bPreviewStarted);
    ASSERT_TRUE(Preview());
    EXPECT_TRUE(Preview()->isVisible());
    EXPECT_FALSE(area->isVisible());
    EXPECT_FALSE(m_pMain->menuBar()->isVisible());
    EXPECT_FALSE(m_pMain->m_wndToolBar.isVisible());
    EXPECT_FALSE(m_pMain->m_wndSecondStatus.isVisible());
    EXPECT_TRUE(m_pMain->m_wndStatusBar.isVisible());
    EXPECT_TRUE(Bar()->isVisible());
    EXPECT_EQ(m_pMain->GetActiveView(), Preview());
    // The frame's keys are off: Ctrl+P prints nothing meanwhile.
    g_log.clear();
    // The accelerator table maps this key to the print command, which would log "prepare" if it
    // got through.
    QTest::keyClick(Preview(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(g_log.empty());

    Click(IDC_CLOSE);
    Flush();
    EXPECT_FALSE(Preview());
    EXPECT_FALSE(Bar());
    // The log was cleared after the preview had begun, so closing must add exactly one entry.
    EXPECT_EQ(g_log, std::vector<std::string> { "end" });
    EXPECT_TRUE(area->isVisible() && m_pMain->menuBar()->isVisible() && m_pMain->m_wndToolBar.isVisible());
    EXPECT_TRUE(m_pMain->m_wndSecondStatus.isVisible());
    EXPECT_EQ(m_pMain->GetActiveView(), m_pView);
    EXPECT_EQ(m_pMain->GetMessageText(), "Ready");
    EXPECT_TRUE(m_pView->hasFocus());
}

TEST_F(PrintJobTest, PreviewBeginsOnceAndDrawsOnlyTheShownPages)
{
    m_pMain->OnCommand(ID_FILE_PRINT_PREVIEW);
    ASSERT_TRUE(Preview());
    // Two repaint calls, yet page 1 may be logged only once and pages 2 and 3 not at all.
    Preview()->repaint();
    Preview()->viewport()->repaint();
    const std::vector<std::string> start { "prepare", "begin printing", "prepareDC 1", "print 1" };
    EXPECT_EQ(g_log, start);
    EXPECT_EQ(m_print.m_requests.size(), 0u) << "the preview asks no print dialog";
    // The page shows its ink inside its frame.
    const QImage shot = Preview()->viewport()->grab().toImage();
    const CRect r = Preview()->GetPageRect(0);
    ASSERT_FALSE(r.IsRectEmpty());
    // Two pixels are taken off each side so that the page's frame does not count as ink.
    EXPECT_GT(InkIn(shot, QRect(r.left + 2, r.top + 2, r.Width() - 4, r.Height() - 4)).amount, 0);
    EXPECT_EQ(m_pMain->GetMessageText(), "Page 1");

    g_log.clear();
    Click(IDC_NEXT);
    Preview()->viewport()->repaint();
    // The outer parentheses stop the macro from taking the comma inside the braces as a separator
    // of its arguments.
    EXPECT_EQ(g_log, (std::vector<std::string> { "prepareDC 2", "print 2" }));
    Click(IDC_NEXT);
    Preview()->viewport()->repaint();
    // The button's state is refreshed from the event loop, not by the click itself.
    RunEventLoopFor(20);
    EXPECT_EQ(Preview()->GetCurrentPage(), 3u);
    EXPECT_FALSE(Bar()->GetButton(IDC_NEXT)->isEnabled()) << "page 3 of 3 is the last";
    g_log.clear();
    Click(IDC_CLOSE);
    Flush();
    EXPECT_EQ(g_log, std::vector<std::string> { "end" });
}

TEST_F(PrintJobTest, NoPageIsDrawnBeforeThePrintViewsJobHasBegun)
{
    // Makes OnBeginPrinting process events and repaint the pane before it sets the page count. The
    // log must still equal that of an undisturbed preview.
    m_pView->m_bPaintsInBegin = true;
    m_pMain->OnCommand(ID_FILE_PRINT_PREVIEW);
    ASSERT_TRUE(Preview());
    Preview()->viewport()->repaint();
    const std::vector<std::string> expected { "prepare", "begin printing", "prepareDC 1", "print 1" };
    EXPECT_EQ(g_log, expected);
    Click(IDC_CLOSE);
}

TEST_F(PrintJobTest, ClosingTheMainWindowDuringPreviewEndsOnlyThePreview)
{
    m_pMain->OnCommand(ID_FILE_PRINT_PREVIEW);
    ASSERT_TRUE(Preview());
    g_log.clear();
    // The close procedure from OnPreview takes this request: the window and its document stay, and
    // a single "end" is logged.
    m_pMain->close();
    Flush();
    EXPECT_FALSE(Preview());
    EXPECT_EQ(g_log, std::vector<std::string> { "end" });
    EXPECT_TRUE(m_pMain->isVisible());
    EXPECT_EQ(m_app.GetFirstDocTemplate()->GetDocuments().size(), 1u);
}

TEST_F(PrintJobTest, PrintFromThePreviewClosesItThenOpensThePrintDialog)
{
    m_pMain->OnCommand(ID_FILE_PRINT_PREVIEW);
    ASSERT_TRUE(Preview());
    g_log.clear();
    // Queued before the click, because the dialog opens later, inside Flush.
    m_print.m_answers.push_back({ Pdf("from_preview.pdf") });
    Click(IDC_PRINT);
    // The preview ended at once; the print job waits for the event loop.
    EXPECT_EQ(g_log, std::vector<std::string> { "end" });
    EXPECT_FALSE(m_pMain->IsInPreviewMode());
    Flush();
    // Entry 0 is the preview's "end", so the new job's "prepare" follows at index 1. The whole job
    // runs within the Flush above.
    EXPECT_EQ(g_log.at(1), "prepare");
    EXPECT_EQ(g_log.back(), "end");
    EXPECT_EQ(PdfPageCount(Pdf("from_preview.pdf")), 3);
}

TEST_F(PrintJobTest, WithoutAPrinterAndSetupCancelledThePreviewEndsAtOnceWithoutAMessage)
{
    m_printer.m_bHasPrinter = false;
    m_printer.m_bSetupAnswer = false;
    m_pMain->OnCommand(ID_FILE_PRINT_PREVIEW);
    Flush();
    // Cancelling the set-up is not treated as a failure, so DoPrintPreview still returns TRUE;
    // compare the failing beginning in the next test.
    EXPECT_TRUE(m_pView->m_bPreviewStarted);
    EXPECT_EQ(m_printer.m_nSetupRuns, 1);
    // The job never began, so no "end" may follow.
    EXPECT_EQ(g_log, std::vector<std::string> { "prepare" });
    EXPECT_FALSE(Preview());
    EXPECT_FALSE(m_pMain->IsInPreviewMode());
    EXPECT_TRUE(m_pMain->GetMdiArea()->isVisible());
    EXPECT_TRUE(m_services.m_messages.empty());
}

TEST_F(PrintJobTest, APreviewWhoseBeginFailsLeavesPreviewModeAndEndsTheJob)
{
    m_pView->m_bBeginThrows = true;
    m_pMain->OnCommand(ID_FILE_PRINT_PREVIEW);
    Flush();
    // Here the beginning itself threw, which does count as a failed start. The begun job still
    // gets its "end", and the frame's own windows come back.
    EXPECT_FALSE(m_pView->m_bPreviewStarted);
    EXPECT_EQ(g_log, (std::vector<std::string> { "prepare", "begin printing", "end" }));
    EXPECT_FALSE(m_pMain->IsInPreviewMode());
    EXPECT_FALSE(Preview());
    EXPECT_FALSE(Bar());
    EXPECT_TRUE(m_pMain->GetMdiArea()->isVisible() && m_pMain->menuBar()->isVisible());
}

} // namespace
