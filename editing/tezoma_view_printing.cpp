#include "editing/a_preview_view.h"
#include "editing/app_state.h"
#include "editing/overrun_report.h"
#include "editing/tezoma_view.h"
#include "editing/tile_layout.h"
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/header.h"
#include "model/scb.h"
#include "platform/commands/framework_ids.h"
#include "platform/core/scope_guard.h"
#include "platform/core/services.h"
#include "platform/docview/print_info.h"
#include "platform/docview/print_preview_state.h"
#include "platform/draw/dc.h"
#include "printing/page.h"
#include "printing/pager.h"
#include "resources/resource.h"
#include "resources/texts.h"

#include <exception>
#include <string>
#include <vector>

namespace {

// Headers, footers, footnotes and captions print black, whatever colour the diagram's text left selected.
constexpr COLORREF PRINT_TEXT_COLOR = RGB(0, 0, 0);
// Where the footnote lines start, from the printable area's left edge.
constexpr int FOOTNOTE_X = 50;
// The invisible caption under the diagram's own root, as wide as its rule.
constexpr int SEPARATOR_BLANKS = 33;

// Selects a font into a context until the scope ends, however it ends.
class CFontSelection {
public:
    CFontSelection(CDC* dc, CFont* font)
        : m_pDC(dc)
        , m_pOld(dc->SelectObject(font))
    {
    }
    ~CFontSelection() { m_pDC->SelectObject(m_pOld); }
    CFontSelection(const CFontSelection&) = delete;
    CFontSelection& operator=(const CFontSelection&) = delete;

private:
    CDC* m_pDC;
    CFont* m_pOld;
};

CFont* MarkerFont(const CDiagram& d)
{
    return GetAppFontTable()->GetFont(d.m_nRefFont);
}

} // namespace

std::vector<CCommandMap::Entry> CTezomaView::PrintCommandEntries()
{
    using C = CommandsOf<CTezomaView>;
    return {
        C::On(ID_FILE_PRINT, &CTezomaView::OnFilePrint),
        C::On(ID_FILE_PRINT_PREVIEW, &CTezomaView::OnFilePrintPreview),
    };
}

BOOL CTezomaView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // The print service keeps its PDF file all the same: on a machine without a printer it is the only
    // printer there is.
    pInfo->m_pPD->m_pd.Flags |= PD_DISABLEPRINTTOFILE;
    return DoPreparePrinting(pInfo);
}

int CTezomaView::MarkerLineHeight(CDC* pDC) const
{
    CFontSelection marker(pDC, MarkerFont(*m_pDiagram));
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    return tm.tmHeight;
}

CTileLayout CTezomaView::TileLayoutFor(CDC* pDC)
{
    CDiagram& d = *m_pDiagram;
    CSize size;
    d.GetDiagramSize(size);
    std::vector<SCB*> notes;
    d.CollectFootnotes(d.m_pRoot, notes, TRUE);
    return CTileLayout::Compute(d.m_sizePage, size, MarkerLineHeight(pDC), static_cast<int>(notes.size()));
}

void CTezomaView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_pDiagram || !m_pDiagram->m_pRoot || !m_pEditor)
        return;
    CDiagram& d = *m_pDiagram;
    ClearSelection();
    m_bPrintJobBegun = TRUE;
    m_bSavedShowHidden = d.m_bShowHidden;
    m_pSavedRevealed = d.m_pRevealed;
    d.m_bShowHidden = d.m_pHeader->m_bPrintHidden;

    // Everything is measured in logical units, as the pages will be.
    OnPrepareDC(pDC, nullptr);
    // A Print Setup since the page was read (the preview runs one where there is no printer) gives the
    // page of the printer chosen.
    const CTezomaAppState* app = CTezomaAppState::Get();
    if (app && d.m_nPageGeneration != 0 && d.m_nPageGeneration != app->m_nPrinterGeneration) {
        d.SetPageSize(*pDC);
        d.m_nPageGeneration = app->m_nPrinterGeneration;
    }
    d.EnsurePageSize(pDC);
    try {
        d.m_pRoot->MeasureText(pDC);
        d.CalcExtents(pDC, d.m_pRoot, this);
        d.Layout(pDC, this);
    } catch (const std::exception&) {
        // The job goes on with the layout as far as it got.
        AfxMessageBox(kMsgFailedToSizeDiagram, MB_OK | MB_ICONINFORMATION, kProductCaption);
    }

    if (d.m_pHeader->m_nLayout == PRINT_LAYOUT_TILE) {
        pInfo->SetMaxPage(static_cast<UINT>(TileLayoutFor(pDC).PageCount()));
        return;
    }
    // The paged measure lasts for the placement only, also when the pager cannot be made.
    CDiagramStateGuard placing(d);
    d.m_bPrintPaged = TRUE;
    const CSize hf = d.m_pHeader->GetExtent(pDC, d.m_nScale);
    const int w = d.m_sizePage.cx;
    const int h = d.m_sizePage.cy - hf.cx - hf.cy;
    m_pPrintPager
        = std::make_unique<CPager>(this, pDC, w, h, d.m_pHeader->m_bPrintHidden, d.m_pHeader->m_bMultiplePerPage);
    std::vector<int> overruns;
    for (int i = 1; i <= m_pPrintPager->GetPageCount(); ++i) {
        const CSize extent = m_pPrintPager->GetPageExtent(pDC, i);
        if (w < extent.cx || h < extent.cy)
            overruns.push_back(i);
    }
    if (!overruns.empty())
        AfxMessageBox(OverrunReport(overruns), MB_OK | MB_ICONINFORMATION, kProductCaption);
    pInfo->SetMaxPage(static_cast<UINT>(m_pPrintPager->GetPageCount()));
}

void CTezomaView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_pDiagram || !m_pDiagram->m_pRoot || !m_bPrintJobBegun)
        return;
    if (m_pDiagram->m_pHeader->m_nLayout == PRINT_LAYOUT_TILE)
        PrintTile(pDC, pInfo);
    else
        PrintTreePage(pDC, pInfo);
}

void CTezomaView::PrintTile(CDC* pDC, CPrintInfo* pInfo)
{
    CDiagram& d = *m_pDiagram;
    const CTileLayout tiles = TileLayoutFor(pDC);
    const int p = static_cast<int>(pInfo->m_nCurPage);
    const int pw = d.m_sizePage.cx;
    const int ph = d.m_sizePage.cy;
    if (p <= tiles.TilePages()) {
        CDiagramStateGuard page(d);
        d.m_nPass = 0;
        const int q = p - 1;
        // Row by row from the top: the tile shows the drawing from its column's x and its row's depth.
        pDC->SetWindowOrg(pw * (q % tiles.across), -(ph * (q / tiles.across)));
        CView::OnPrint(pDC, pInfo);
        return;
    }
    const int k = p - tiles.TilePages();
    pDC->SetWindowOrg(0, 0);
    CFontSelection marker(pDC, MarkerFont(d));
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(PRINT_TEXT_COLOR);
    std::vector<SCB*> notes;
    d.CollectFootnotes(d.m_pRoot, notes, TRUE);
    int y = 0;
    for (int i = tiles.FirstLine(k); i < tiles.EndLine(k, static_cast<int>(notes.size())); ++i) {
        pDC->TextOut(FOOTNOTE_X, -y, notes[static_cast<std::size_t>(i)]->m_footnote.value_or(std::string()));
        y += tm.tmHeight;
    }
}

void CTezomaView::PrintTreePage(CDC* pDC, CPrintInfo* pInfo)
{
    CDiagram& d = *m_pDiagram;
    const int p = static_cast<int>(pInfo->m_nCurPage);
    if (!m_pPrintPager || p > m_pPrintPager->GetPageCount()) {
        pInfo->m_bContinuePrinting = FALSE;
        return;
    }
    pInfo->m_bContinuePrinting = TRUE;
    // Whatever happens on the page, the diagram leaves it with its own root, pass and flags.
    CDiagramStateGuard page(d);
    SCB* const root = d.m_pRoot;
    const int pass = d.m_nPass;
    d.m_bPrintPaged = TRUE;

    const int pw = d.m_sizePage.cx;
    const int ph = d.m_sizePage.cy;
    const CSize hf = d.m_pHeader->GetExtent(pDC, d.m_nScale);
    const int margin = d.GetMargin();
    const CRect sheet(0, 0, pw, ph);
    pDC->SetTextColor(PRINT_TEXT_COLOR);
    d.m_pHeader->DrawHeader(pDC, pw, ph - hf.cx - hf.cy, d.m_nScale, &sheet, p);
    pDC->SetTextColor(PRINT_TEXT_COLOR);
    d.m_pHeader->DrawFooter(pDC, pw, ph - hf.cx - hf.cy, d.m_nScale, &sheet, p);

    int y = hf.cx + margin;
    const CPage* onPage = m_pPrintPager->GetPage(p);
    for (int i = 0; i < onPage->GetCount(); ++i) {
        SCB* r = onPage->m_roots[static_cast<std::size_t>(i)];
        d.m_pRoot = r;
        // r is this subdiagram's root, not a marker, while it is laid out and drawn.
        page.ClearFlags(r, SCB_PAGEBREAK);
        d.CalcExtents(pDC, r, this);
        y += r->m_nAbove;
        d.m_nPrintTop = y;
        d.Layout(pDC, this);
        d.m_nPass = 0;
        CView::OnPrint(pDC, pInfo);
        page.RestoreFlags();
        y += r->m_nBelow + margin;

        CFontSelection marker(pDC, MarkerFont(d));
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        const int lh = tm.tmHeight;
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(PRINT_TEXT_COLOR);
        std::vector<SCB*> notes;
        d.CollectFootnotes(r, notes, FALSE);
        for (const SCB* s : notes) {
            pDC->TextOut(FOOTNOTE_X, -y, s->m_footnote.value_or(std::string()));
            y += lh;
        }

        std::string caption;
        if (p == 1 && i == 0) {
            if (onPage->GetCount() == 1)
                break;
            caption.assign(SEPARATOR_BLANKS, ' ');
        } else {
            caption = "Referenced on Page " + std::to_string(CPager::GetReferencePage(r));
        }
        const int cx = pDC->GetTextExtent(caption).cx;
        const int left = pw / 2 - cx / 2;
        pDC->TextOut(left, -y, caption);
        CPen rule(PS_SOLID, 1, PRINT_TEXT_COLOR);
        CPen* oldPen = pDC->SelectObject(&rule);
        CScopeGuard penBack([pDC, oldPen] { pDC->SelectObject(oldPen); });
        pDC->MoveTo(left, -y - lh);
        pDC->LineTo(pw / 2 + cx / 2, -y - lh);
        y += 3 * margin;
    }
    d.m_bPrintPaged = FALSE;
    d.m_pRoot = root;
    d.Layout(pDC, this);
    d.m_nPass = pass;
}

void CTezomaView::OnEndPrinting(CDC*, CPrintInfo*)
{
    if (!m_bPrintJobBegun)
        return;
    m_bPrintJobBegun = FALSE;
    m_pPrintPager.reset();
    if (!m_pDiagram || !m_pDiagram->m_pRoot)
        return;
    CDiagram& d = *m_pDiagram;
    d.m_bShowHidden = m_bSavedShowHidden;
    d.m_pRevealed = m_pSavedRevealed;
    // The pager leaves the diagram's root flagged; that goes first, should the measuring below fail.
    d.m_pRoot->m_flags &= ~SCB_PAGEBREAK;
    CDC& dc = PrepareClientDC();
    d.m_pRoot->MeasureText(&dc);
    d.CalcExtents(&dc, d.m_pRoot, this);
    d.Layout(&dc, this);
    Invalidate();
}

void CTezomaView::OnFilePrintPreview()
{
    auto state = std::make_unique<CPrintPreviewState>();
    state->lpfnCloseProc = PreviewCloseProc;
    if (!DoPrintPreview(
            IDD_PREVIEW_BAR, this, [] { return new CAPreviewView; }, std::move(state)))
        AfxMessageBox(kMsgMemoryMayBeExhausted, MB_OK | MB_ICONINFORMATION, kCaptionPrintPreviewFailed);
}
