/*
 * Covers printing from page arithmetic up to whole jobs. Small tests check the tile counts and the
 * overrun text. The fixture then drives the view in the order a print job uses, OnBeginPrinting,
 * OnPrepareDC and OnPrint for a page, then OnEndPrinting, against a context that records texts and
 * lines with their positions. Printing lays out the same diagram the screen shows, so many tests
 * also check that root, flags and positions are restored afterwards, even if a page fails. The
 * last test runs the complete print command and makes each measurement fail in turn.
 */
#include "editing/app_state.h"
#include "editing/overrun_report.h"
#include "editing/tile_layout.h"
#include "editing_fixture.h"
#include "model/header.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "platform/docview/print_info.h"
#include "platform/draw/device_caps.h"
#include "platform/testing/recording_dc.h"
#include "resources/texts.h"
#include "support/failing_measurer.h"
#include "support/fake_print_service.h"
#include "support/fake_services.h"
#include "support/pdf_tools.h"
#include "support/print_geometry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A printer context of 300 dots per inch that records what is printed; it can be told to fail at a text.
class CPrinterRecording : public CRecordingDC {
public:
    explicit CPrinterRecording(CTextMeasurer& measurer)
        : CRecordingDC(measurer)
    {
        CDeviceCaps caps;
        caps.logPixelsX = caps.logPixelsY = 300;
        caps.horzRes = 2000;
        caps.vertRes = 3000;
        SetDeviceCaps(caps);
        // Makes the recording context report itself as a printer, so that code asking the context
        // takes its printing path.
        SetPrinting(true);
    }
    // A countdown: 0 never fails, and 3 lets two texts through and throws at the third. It is back
    // at 0 when it throws, so later texts are recorded normally.
    int m_nFailAtText = 0;

protected:
    void DoTextOut(CPoint topLeft, std::string_view text) override
    {
        // The test for a value above 0 comes first, so an unset counter is not counted down into
        // negative numbers.
        if (m_nFailAtText > 0 && --m_nFailAtText == 0)
            throw std::runtime_error("the printer went away");
        CRecordingDC::DoTextOut(topLeft, text);
    }
};

// The diagram root(a(b c) d) on a page of 2000 x 3000 units, a a page break, footnotes on a, b and d, the
// header's first text line "Title", and d's text red.
class ViewPrintingTest : public EditingTest {
protected:
    ViewPrintingTest()
    {
        Build("root(a(b c) d)");
        const int red = AddBase(100, 3);
        for (const char* name : { "root", "a", "b", "c" })
            SetLines(*m_tree[name], MakeLine({ { name } }));
        SetLines(*m_tree["d"], MakeLine({ { "dee", red } }));
        m_tree["a"]->m_footnote = "note a";
        m_tree["b"]->m_footnote = "note b";
        m_tree["d"]->m_footnote = "note d";
        m_tree["a"]->m_flags |= SCB_PAGEBREAK;
        D().m_pHeader->m_items[3].m_strText = "Title";
        m_view = NewView();
        D().m_sizePage = CSize(2000, 3000);
    }
    CDiagram& D() { return m_diagramDoc.m_diagram; }
    void Begin() { m_view->OnBeginPrinting(&m_prn, &m_info); }
    // Prints one page the way the framework does: the page number is set before OnPrepareDC, which
    // needs it to place the page. The recording is cleared first, so it holds this page only.
    // Begin must have been called.
    void Print(int page)
    {
        m_prn.Clear();
        m_info.m_nCurPage = static_cast<UINT>(page);
        m_info.m_bContinuePrinting = TRUE;
        m_view->OnPrepareDC(&m_prn, &m_info);
        m_view->OnPrint(&m_prn, &m_info);
    }
    std::vector<CRecordedText> Texts() const { return m_prn.Get<CRecordedText>(); }
    // Searches m_texts, not the context, so a test has to copy Texts() into it after each Print.
    // Gives the first exact match or null; the pointer goes stale when m_texts is assigned again.
    const CRecordedText* Text(const std::string& text) const
    {
        for (const CRecordedText& t : m_texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
    int Width(const std::string& text)
    {
        // Measures in the diagram's label font, the one captions are expected in, and puts the
        // earlier font back so that the measuring does not affect the next page.
        CFont* old = m_prn.SelectObject(GetAppFontTable()->GetFont(D().m_nRefFont));
        const int cx = m_prn.GetTextExtent(text).cx;
        m_prn.SelectObject(old);
        return cx;
    }
    // The height of a subdiagram as a page prints it.
    int PrintedHeight(SCB* r)
    {
        // Takes the extents in the paged mode a page is printed in. The subdiagram's own page
        // break is lifted for the moment, or it would be measured as a marker; breaks further down
        // stay, so root's height counts a as a marker. The switch and the flags are restored, but
        // the extents of r keep their new values.
        const BOOL paged = std::exchange(D().m_bPrintPaged, TRUE);
        const DWORD flags = r->m_flags;
        r->m_flags &= ~SCB_PAGEBREAK;
        D().CalcExtents(&m_prn, r, m_view);
        const int h = r->m_nAbove + r->m_nBelow;
        r->m_flags = flags;
        D().m_bPrintPaged = paged;
        return h;
    }

    CTezomaAppState m_app;
    CTestPrinter m_printer;
    CTezomaView* m_view = nullptr;
    CPrinterRecording m_prn { m_measurer };
    CPrintInfo m_info;
    std::vector<CRecordedText> m_texts;
};

} // namespace

TEST(TileLayout, PageCountsNeverDivideByZero)
{
    // Quotients are rounded up for tiles and footnote pages and down for lines: 3001 / 1000 gives
    // 4 tiles, 1500 / 35 gives 42 lines, and 85 footnotes at 42 a page give 3 pages. A page size,
    // line height or line count of 0 is taken as 1, hence 500 x 500 tiles without a page size and
    // 1500 lines without a line height.
    struct Case {
        const char* what;
        CSize page;
        CSize diagram;
        int lineHeight;
        int footnotes;
        int across, down, lines, footnotePages;
    } cases[] = {
        { "an exact multiple makes no empty column", { 1000, 1500 }, { 3000, 1500 }, 35, 0, 3, 1, 42, 0 },
        { "a remainder takes one more tile", { 1000, 1500 }, { 3001, 1501 }, 35, 0, 4, 2, 42, 0 },
        { "footnotes fill whole pages", { 1000, 1500 }, { 500, 500 }, 35, 84, 1, 1, 42, 2 },
        { "the last footnote page holds the rest", { 1000, 1500 }, { 500, 500 }, 35, 85, 1, 1, 42, 3 },
        { "a line higher than the page still prints one a page", { 1000, 20 }, { 500, 500 }, 35, 3, 1, 25, 1, 3 },
        { "no page size yet", { 0, 0 }, { 500, 500 }, 35, 2, 500, 500, 1, 2 },
        { "no line height", { 1000, 1500 }, { 500, 500 }, 0, 2, 1, 1, 1500, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CTileLayout t = CTileLayout::Compute(c.page, c.diagram, c.lineHeight, c.footnotes);
        EXPECT_EQ(t.across, c.across);
        EXPECT_EQ(t.down, c.down);
        EXPECT_EQ(t.linesPerPage, c.lines);
        EXPECT_EQ(t.footnotePages, c.footnotePages);
        EXPECT_EQ(t.PageCount(), c.across * c.down + c.footnotePages);
        if (c.footnotePages > 0) {
            const int last = c.footnotePages;
            // Footnote pages count from 1 and EndLine is exclusive. With 85 footnotes the third
            // page holds 85 - 2 * 42 = 1 line.
            EXPECT_EQ(t.EndLine(last, c.footnotes) - t.FirstLine(last), c.footnotes - (last - 1) * c.lines);
        }
    }
}

TEST(OverrunReport, TenPageNumbersToALineEachLineStartedByALoneCarriageReturn)
{
    // Gives the first n even numbers, so that a report which printed positions instead of page
    // numbers would not match.
    auto pages = [](int n) {
        std::vector<int> v;
        for (int i = 1; i <= n; ++i)
            v.push_back(i * 2);
        return v;
    };
    EXPECT_EQ(OverrunReport({}), "");
    EXPECT_EQ(OverrunReport(pages(1)), "Page Overruns:\r2");
    // Ten numbers fill a line exactly and no empty line follows. The eleventh, in the next check,
    // starts a new line without a comma before the break.
    EXPECT_EQ(OverrunReport(pages(10)), "Page Overruns:\r2, 4, 6, 8, 10, 12, 14, 16, 18, 20");
    EXPECT_EQ(OverrunReport(pages(11)), "Page Overruns:\r2, 4, 6, 8, 10, 12, 14, 16, 18, 20\r22");
    EXPECT_EQ(OverrunReport(pages(21)),
        "Page Overruns:\r2, 4, 6, 8, 10, 12, 14, 16, 18, 20\r22, 24, 26, 28, 30, 32, 34, 36, 38, 40\r42");
}

TEST_F(ViewPrintingTest, ATreePageHasItsHeaderItsSubdiagramItsFootnotesAndItsCaption)
{
    // With this off, a's page break moves its subdiagram to a page of its own, which gives the two
    // pages expected here.
    D().m_pHeader->m_bMultiplePerPage = FALSE;
    Begin();
    ASSERT_EQ(m_info.GetMaxPage(), 2u);
    const int lh = 35;
    const int margin = D().GetMargin();
    // The header's cx is what the expected positions below add vertically: it is the height the
    // header takes above the diagram, despite being the x member of the size.
    const CSize hf = D().m_pHeader->GetExtent(&m_prn, D().m_nScale);

    // Page 1: the diagram's root alone, with a as its marker: no caption, no rule.
    Print(1);
    m_texts = Texts();
    ASSERT_TRUE(Text("Title"));
    // Centred on the page: 1000 is half its width of 2000. Heights grow downwards as negative y,
    // so 0 is the top edge.
    EXPECT_EQ(Text("Title")->topLeft, CPoint(1000 - D().m_pHeader->m_items[3].m_nTextWidth / 2, 0));
    EXPECT_TRUE(Text("Expanded")) << "a stands as a marker on page 1";
    EXPECT_FALSE(Text("b"));
    // The footnotes start below the header, a margin, the subdiagram and another margin; each one
    // then takes one line of 35 units.
    const int y1 = hf.cx + margin + PrintedHeight(m_tree["root"]) + margin;
    ASSERT_TRUE(Text("note a") && Text("note d"));
    EXPECT_EQ(Text("note a")->topLeft, CPoint(50, -y1));
    EXPECT_EQ(Text("note d")->topLeft, CPoint(50, -(y1 + lh)));
    EXPECT_FALSE(Text("note b")) << "b's footnote prints with a's subdiagram";
    for (const CRecordedLine& l : m_prn.Get<CRecordedLine>())
        EXPECT_GT(l.from.y, -y1) << "a rule under the footnotes";

    // Page 2: a's subdiagram with its footnotes, then the caption centred with its rule under it.
    Print(2);
    m_texts = Texts();
    EXPECT_TRUE(Text("b") && Text("c") && Text("Title"));
    EXPECT_FALSE(Text("root"));
    const int y2 = hf.cx + margin + PrintedHeight(m_tree["a"]) + margin;
    ASSERT_TRUE(Text("note a") && Text("note b"));
    EXPECT_EQ(Text("note a")->topLeft, CPoint(50, -y2));
    EXPECT_EQ(Text("note b")->topLeft, CPoint(50, -(y2 + lh)));
    const std::string caption = "Referenced on Page 1";
    const int cx = Width(caption);
    ASSERT_TRUE(Text(caption));
    // Two footnotes stand above the caption, so it starts at y2 + 70 and its rule runs one line
    // lower, at y2 + 105.
    EXPECT_EQ(Text(caption)->topLeft, CPoint(1000 - cx / 2, -(y2 + 2 * lh)));
    const std::vector<CRecordedLine> lines = m_prn.Get<CRecordedLine>();
    ASSERT_FALSE(lines.empty());
    // The rule is drawn after the subdiagram's own lines, so it is the last one recorded.
    const CRecordedLine& rule = lines.back();
    EXPECT_EQ(rule.from, CPoint(1000 - cx / 2, -(y2 + 3 * lh)));
    EXPECT_EQ(rule.to, CPoint(1000 + cx / 2, -(y2 + 3 * lh)));
    EXPECT_EQ(rule.pen.lopnColor, kBlack);
    m_view->OnEndPrinting(&m_prn, &m_info);
}

TEST_F(ViewPrintingTest, SubdiagramsSharingPageOneAreSeparatedByABlankCaptionsRule)
{
    D().m_pHeader->m_bMultiplePerPage = TRUE;
    Begin();
    ASSERT_EQ(m_info.GetMaxPage(), 1u);
    Print(1);
    m_texts = Texts();
    EXPECT_TRUE(Text("root") && Text("b"));
    // The root is referenced from nowhere, so its caption is 33 blanks. They still matter, because
    // their width sets the length of the separating rule.
    const std::string blanks(33, ' ');
    const int cx = Width(blanks);
    ASSERT_TRUE(Text(blanks));
    EXPECT_EQ(Text(blanks)->topLeft.x, 1000 - cx / 2);
    const CRecordedText* second = Text("Referenced on Page 1");
    ASSERT_TRUE(second);
    // Less means further down the page, as y is negative below the top.
    EXPECT_LT(second->topLeft.y, Text(blanks)->topLeft.y);
    // Each caption has its rule, the first as wide as the blanks.
    bool blankRule = false;
    // Searches all lines, because the second subdiagram draws its own after this rule and it is
    // not the last one as on a page with a single subdiagram.
    for (const CRecordedLine& l : m_prn.Get<CRecordedLine>())
        blankRule
            = blankRule || (l.from == CPoint(1000 - cx / 2, Text(blanks)->topLeft.y - 35) && l.to.x == 1000 + cx / 2);
    EXPECT_TRUE(blankRule);
    m_view->OnEndPrinting(&m_prn, &m_info);
}

TEST_F(ViewPrintingTest, HeaderFooterFootnotesAndCaptionsPrintBlackWhateverTheTextLeft)
{
    D().m_pHeader->m_bMultiplePerPage = TRUE;
    D().m_pHeader->m_items[7].m_strText = "Foot";
    Begin();
    // The context keeps its colour from page to page: the red text of one page is what the next one finds.
    m_prn.SetTextColor(kRed);
    Print(1);
    m_texts = Texts();
    ASSERT_TRUE(Text("dee"));
    // The diagram's own text has to keep its colour, which rules out a page that simply prints
    // everything in black.
    EXPECT_EQ(Text("dee")->color, kRed);
    for (const char* black : { "Title", "Foot", "note a", "note d", "Referenced on Page 1" }) {
        SCOPED_TRACE(black);
        ASSERT_TRUE(Text(black));
        EXPECT_EQ(Text(black)->color, kBlack);
    }
    m_view->OnEndPrinting(&m_prn, &m_info);
}

TEST_F(ViewPrintingTest, EveryPageLetsGoOfTheMarkerFont)
{
    // A font of its own for the markers. If it were shared with the text, finding it selected
    // after a page would not say who left it there.
    D().m_nRefFont = AddBase(90);
    CFont* marker = GetAppFontTable()->GetFont(D().m_nRefFont);
    for (BOOL multiple : { FALSE, TRUE }) {
        SCOPED_TRACE(multiple ? "several subdiagrams on page 1" : "page 1 with the root alone");
        D().m_pHeader->m_bMultiplePerPage = multiple;
        Begin();
        for (UINT page = 1; page <= m_info.GetMaxPage(); ++page) {
            Print(static_cast<int>(page));
            // A font must not be deleted while a device context has it selected, so each page has
            // to select another one before it ends, whichever page 1 layout is used.
            EXPECT_NE(m_prn.GetCurrentFont(), marker) << "page " << page;
        }
        m_view->OnEndPrinting(&m_prn, &m_info);
    }
}

TEST_F(ViewPrintingTest, AJobLeavesTheDiagramAsItFoundItAlsoWhenAPageFails)
{
    SCB* root = D().m_pRoot;
    const int pass = D().m_nPass;
    const int aY = m_tree["a"]->m_y;
    for (int failAt : { 0, 3 }) {
        SCOPED_TRACE(failAt ? "the third text fails" : "every page prints");
        D().m_pHeader->m_bMultiplePerPage = FALSE;
        Begin();
        // Set after Begin, so that the count starts with the first text of the page.
        m_prn.m_nFailAtText = failAt;
        if (failAt) {
            EXPECT_THROW(Print(2), std::runtime_error);
        } else {
            Print(1);
            Print(2);
        }
        // Between pages, and after a failed one, the diagram has its own root again.
        EXPECT_EQ(D().m_pRoot, root);
        // Checked before OnEndPrinting, because the page itself has to undo its changes to the
        // root, the paged switch, the pass and the page break, even when it is left by an
        // exception.
        EXPECT_FALSE(D().m_bPrintPaged);
        EXPECT_EQ(D().m_nPass, pass);
        EXPECT_TRUE(m_tree["a"]->m_flags & SCB_PAGEBREAK);
        // Called after the failed page too: ending the job must work from whatever state an
        // exception left it in.
        m_view->OnEndPrinting(&m_prn, &m_info);
        EXPECT_EQ(D().m_pRoot, root);
        EXPECT_FALSE(root->m_flags & SCB_PAGEBREAK) << "the pager's flag on the root goes";
        EXPECT_FALSE(D().m_bShowHidden);
        EXPECT_FALSE(m_view->m_pPrintPager);
        // The screen's layout is back.
        EXPECT_EQ(m_tree["a"]->m_y, aY);
    }
}

TEST_F(ViewPrintingTest, EndingAJobThatNeverBeganChangesNothing)
{
    // Two marks that the end of a real job would wipe out: it switches hidden expansions off and
    // lays the diagram out again, which would undo the shift of 7.
    D().m_bShowHidden = TRUE;
    m_tree["a"]->m_y += 7;
    const int y = m_tree["a"]->m_y;
    m_view->OnEndPrinting(&m_prn, &m_info);
    EXPECT_TRUE(D().m_bShowHidden);
    EXPECT_EQ(m_tree["a"]->m_y, y) << "no layout ran";
}

TEST_F(ViewPrintingTest, PrintHiddenExpansionsDecidesWhatPrintsAndTheScreenKeepsItsOwnSetting)
{
    Build("root(h(x) y)");
    for (const char* name : { "root", "h", "x", "y" })
        SetLines(*m_tree[name], MakeLine({ { name } }));
    m_tree["h"]->m_flags |= SCB_HIDDEN;
    m_tree["x"]->m_footnote = "hidden note";
    m_views.clear();
    m_view = NewView();
    D().m_sizePage = CSize(2000, 3000);
    // All four combinations: the expansion prints if the header's setting asks for it or if it is
    // revealed for the caret, and its footnote goes with it.
    struct Case {
        const char* what;
        BOOL printHidden;
        bool revealed; // the caret stands in the hidden expansion, which is shown for it
        bool printed;
    } cases[] = {
        { "not printed", FALSE, false, false },
        { "printed", TRUE, false, true },
        { "revealed for the caret, not printed otherwise", FALSE, true, true },
        { "printed while revealed for the caret", TRUE, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        D().m_pHeader->m_bPrintHidden = c.printHidden;
        SCB* revealed = c.revealed ? m_tree["h"] : nullptr;
        D().m_pRevealed = revealed;
        Begin();
        Print(1);
        m_texts = Texts();
        EXPECT_EQ(Text("x") != nullptr, c.printed);
        EXPECT_EQ(Text("hidden note") != nullptr, c.printed);
        m_view->OnEndPrinting(&m_prn, &m_info);
        // The job may switch these for its own layout, but afterwards the screen has its own
        // setting and the same revealed expansion again.
        EXPECT_FALSE(D().m_bShowHidden);
        EXPECT_EQ(D().m_pRevealed, revealed);
    }
}

TEST_F(ViewPrintingTest, TilePagesShowTheDiagramRowByRowThenItsFootnotes)
{
    D().m_pHeader->m_nLayout = PRINT_LAYOUT_TILE;
    // Pages of 100 x 60 units cut the diagram in several tiles each way; two footnote lines a page.
    D().m_sizePage = CSize(100, 70);
    Begin();
    CSize size;
    D().GetDiagramSize(size);
    // Rounds up: a width of 250 would give (250 + 99) / 100 = 3 columns, and one of 200 exactly 2.
    const int across = (size.cx + 99) / 100;
    const int down = (size.cy + 69) / 70;
    ASSERT_GT(across, 1);
    ASSERT_GT(down, 1);
    // Three footnotes, two lines a page.
    ASSERT_EQ(m_info.GetMaxPage(), static_cast<UINT>(across * down + 2));
    // Tiles are numbered along the rows from 1. Page across + 2 has the zero-based index across +
    // 1, which is row 1, column 1, so the origin moves one page width right and one page height of
    // 70 down.
    Print(across + 2);
    EXPECT_EQ(m_prn.GetWindowOrg(), CPoint(100, -70)) << "second row, second column";
    // Footnote pages follow the last tile and start again at the origin. At 70 units high and 35 a
    // line, each holds two.
    Print(across * down + 1);
    EXPECT_EQ(m_prn.GetWindowOrg(), CPoint(0, 0));
    m_texts = Texts();
    ASSERT_EQ(m_texts.size(), 2u);
    EXPECT_EQ(m_texts[0].text, "note a");
    EXPECT_EQ(m_texts[0].topLeft, CPoint(50, 0));
    EXPECT_EQ(m_texts[1].text, "note b");
    EXPECT_EQ(m_texts[1].topLeft, CPoint(50, -35));
    EXPECT_EQ(m_texts[1].color, kBlack);
    Print(across * down + 2);
    m_texts = Texts();
    ASSERT_EQ(m_texts.size(), 1u);
    EXPECT_EQ(m_texts[0].text, "note d");
    EXPECT_EQ(m_texts[0].topLeft, CPoint(50, 0));
    m_view->OnEndPrinting(&m_prn, &m_info);
}

TEST_F(ViewPrintingTest, OverrunningPagesAreReportedAndPrintedAllTheSame)
{
    D().m_pHeader->m_bMultiplePerPage = FALSE;
    // Only 60 units wide, so that both pages overrun. The message has to be there after Begin,
    // before any page prints, and both pages stay in the job.
    D().m_sizePage = CSize(60, 3000);
    Begin();
    ASSERT_EQ(m_services.m_messages.size(), 1u);
    EXPECT_EQ(m_services.m_messages[0].text, "Page Overruns:\r1, 2");
    EXPECT_EQ(m_services.m_messages[0].caption, kProductCaption);
    EXPECT_EQ(m_info.GetMaxPage(), 2u);
    m_view->OnEndPrinting(&m_prn, &m_info);
}

// Memory running out at any measurement of a whole print job, from its beginning to the screen's layout after
// it: the job ends, the failure is reported, and the diagram keeps its root, its switches, its revealed
// expansion and its page breaks; where the failure left the screen's layout alone, every statement is where
// it was.
TEST_F(ViewPrintingTest, MemoryRunningOutAnywhereInAJobLeavesTheDiagramAsItWas)
{
    CFailingMeasurer failing;
    m_views.clear();
    m_view = NewView(&failing);
    D().m_sizePage = CSize(2000, 3000);
    D().m_pHeader->m_bMultiplePerPage = FALSE;
    D().m_pHeader->m_bPrintHidden = TRUE;
    D().m_pRevealed = m_tree["a"];
    QTemporaryDir dir;
    CFakePrintService print;
    auto places = [&] {
        std::vector<int> y;
        WalkStatements(D().m_pRoot, false, [&](const SCB& s, int) { y.push_back(s.m_y); });
        return y;
    };
    const std::vector<int> before = places();
    SCB* root = D().m_pRoot;
    // A first job without failures counts the measurements that a whole job makes. The loop below
    // then lets exactly one of them fail each time, from the first to the last.
    const int start = failing.m_nMeasurements;
    print.m_answers.push_back({ dir.filePath("whole.pdf").toStdString() });
    m_view->OnFilePrint();
    const int measurements = failing.m_nMeasurements - start;
    ASSERT_TRUE(m_services.m_messages.empty());
    ASSERT_EQ(PdfPageCount(dir.filePath("whole.pdf").toStdString()), 2);
    // Guards against an empty loop: if the job hardly measured anything, the test would pass
    // without testing much.
    ASSERT_GT(measurements, 10);

    for (int after = 0; after < measurements; ++after) {
        SCOPED_TRACE(after);
        m_services.m_messages.clear();
        bool inTheEnd = false;
        // Called at the moment of failure. If the job is no longer marked as begun by then, the
        // failure hit the screen's layout after the job, and the positions cannot be expected to
        // match.
        failing.m_onFailure = [&] { inTheEnd = !m_view->m_bPrintJobBegun; };
        // Lets this many measurements succeed before one fails. The measurer goes back to -1 once
        // it has failed, which is how the check after the job knows that the failure really came.
        failing.m_nLeft = after;
        print.m_answers.push_back({ dir.filePath("part.pdf").toStdString() });
        m_view->OnFilePrint();
        failing.m_onFailure = nullptr;
        ASSERT_EQ(failing.m_nLeft, -1) << "the failure came";
        failing.m_nLeft = -1;
        EXPECT_FALSE(m_services.m_messages.empty());
        EXPECT_EQ(D().m_pRoot, root);
        EXPECT_FALSE(D().m_bPrintPaged);
        EXPECT_FALSE(D().m_bShowHidden);
        EXPECT_EQ(D().m_pRevealed, m_tree["a"]);
        EXPECT_FALSE(root->m_flags & SCB_PAGEBREAK);
        EXPECT_TRUE(m_tree["a"]->m_flags & SCB_PAGEBREAK);
        EXPECT_FALSE(m_view->m_pPrintPager);
        EXPECT_FALSE(m_view->m_bPrintJobBegun);
        if (!inTheEnd) {
            EXPECT_EQ(places(), before);
        }
        // A failure in the screen's layout after the job is mended by the next layout.
        D().Layout(&m_view->PrepareClientDC(), m_view);
    }
}
