#include "editing/page_setup_dlg.h"
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/header.h"
#include "model/scb.h"
#include "platform/core/scope_guard.h"
#include "platform/core/services.h"
#include "platform/docview/document.h"
#include "platform/docview/wait_cursor.h"
#include "printing/pager.h"
#include "resources/resource.h"
#include "resources/texts.h"

#include <new>

std::vector<CCommandMap::Entry> CTezomaView::PageCommandEntries()
{
    using C = CommandsOf<CTezomaView>;
    return {
        C::On(ID_PAGINATE, &CTezomaView::OnPaginate, &CTezomaView::OnUpdatePaginate),
        C::On(ID_CLEAR_ALL_PAGE_BREAKS, &CTezomaView::OnClearAllPageBreaks),
        C::On(ID_PAGE_SETUP, &CTezomaView::OnFilePageSetup, &CTezomaView::OnUpdateFilePageSetup),
    };
}

void CTezomaView::OnPaginate()
{
    if (!m_pEditor || !m_pDiagram || !m_pDiagram->m_pRoot)
        return;
    CDiagram& d = *m_pDiagram;
    SCB* root = d.m_pRoot;
    CDC& dc = PrepareClientDC();
    bool paginated = false;
    {
        CWaitCursor wait;
        try {
            const CSize bands = d.m_pHeader->GetExtent(&dc, d.m_nScale);
            const CSize& page = d.EnsurePageSize(&dc);
            const int width = page.cx;
            const int height = page.cy - bands.cx - bands.cy;
            // A header and footer that leave no room for the body change nothing.
            if (width >= 0 && height >= 0) {
                // The engine leaves the root flagged, also when memory runs out part-way.
                CScopeGuard unflagRoot([root] { root->m_flags &= ~SCB_PAGEBREAK; });
                CPager pager(this, &dc, width, height, d.m_pHeader->m_bPrintHidden, d.m_pHeader->m_bMultiplePerPage);
                pager.AutoPaginate(&dc);
                paginated = true;
            }
        } catch (const std::bad_alloc&) {
            // The breaks stay as far as they were set; the message below says what happened.
        }
    }
    if (!paginated) {
        AfxMessageBox(kMsgMemoryExhausted, MB_OK | MB_ICONINFORMATION, kCaptionPaginateFailure);
        return;
    }
    d.CalcExtents(&dc, root, this);
    GoHome();
    // The page breaks are stored with the diagram; the other views show them at their next paint.
    if (CDocument* doc = GetDocument())
        doc->SetModifiedFlag();
}

void CTezomaView::OnUpdatePaginate(CCmdUI* pCmdUI)
{
    (void)pCmdUI;
}

void CTezomaView::OnClearAllPageBreaks()
{
    if (!m_pEditor || !m_pDiagram || !m_pDiagram->m_pRoot)
        return;
    CDC& dc = PrepareClientDC();
    m_pDiagram->ClearPageBreaks();
    m_pDiagram->CalcExtents(&dc, m_pDiagram->m_pRoot, this);
    RecalcLayout(&dc);
    PlaceCaret(&dc, CARET_CURRENT);
    Invalidate();
    ReportChange(HINT_PLACE_CARET);
}

void CTezomaView::OnFilePageSetup()
{
    if (!m_pDiagram)
        return;
    CPageSetupDlg dialog;
    m_pDiagram->m_pHeader->GetToDialog(&dialog);
    if (dialog.DoModal() != IDOK)
        return;
    if (CDocument* doc = GetDocument())
        doc->SetModifiedFlag();
    m_pDiagram->m_pHeader->SetFromDialog(&dialog);
}

void CTezomaView::OnUpdateFilePageSetup(CCmdUI* pCmdUI)
{
    (void)pCmdUI;
}
