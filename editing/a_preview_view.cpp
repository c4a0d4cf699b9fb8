/*
 * Builds the diagram's own toolbar, status text and page choice on the framework's print preview.
 * Commands arrive through a map that binds the toolbar's buttons to handlers and is chained to the
 * base class map. The framework keeps the paging state: the code here reads the page count from
 * the preview info and changes pages through SetCurrentPage.
 */
#include "editing/a_preview_view.h"

#include "editing/select_page_dlg.h"
#include "platform/commands/resource_provider.h"
#include "platform/core/services.h"
#include "platform/docview/app_services.h"
#include "platform/docview/frame_wnd.h"
#include "platform/docview/print_info.h"
#include "platform/docview/win_app.h"
#include "resources/resource.h"
#include "resources/texts.h"

int CAPreviewView::OnCreate()
{
    if (CPreviewView::OnCreate() == -1) {
        AfxMessageBox(kMsgPreviewError, MB_OK | MB_ICONINFORMATION, kCaptionPreviewError);
        return -1;
    }
    return 0;
}

void CAPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed)
{
    CFrameWnd* frame = GetParentFrame();
    if (!frame || !GetPreviewInfo())
        return;
    const int page = static_cast<int>(nPage);
    const int last = static_cast<int>(GetPreviewInfo()->GetMaxPage());
    const std::string text = nPagesDisplayed == 1
        ? "Page " + std::to_string(page) + "  of  " + std::to_string(last) + " Pages"
        : "Pages " + std::to_string(page) + " - " + std::to_string(page + 1) + "  of  " + std::to_string(last)
            + " Pages";
    frame->SetMessageText(text);
}

void CAPreviewView::OnSelectPage()
{
    CSelectPageDlg dialog(window());
    if (dialog.DoModal() != IDOK || !GetPreviewInfo())
        return;
    // With 12 pages, 1 to 12 pass; the first test stops 0 and negative numbers before the cast to
    // UINT.
    if (dialog.m_nPage > 0 && static_cast<UINT>(dialog.m_nPage) <= GetPreviewInfo()->GetMaxPage())
        SetCurrentPage(static_cast<UINT>(dialog.m_nPage), TRUE);
}

void CAPreviewView::OnPreviewHelp()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(HELPCTX_PREVIEW, HELP_CONTEXT);
}

void CAPreviewView::OnUpdateNumPage(CCmdUI* pCmdUI)
{
    OnUpdateNumPageChange(pCmdUI);
    // The label names the layout the button leads to, not the present one: a count of 1 gives
    // IDS_TWO_PAGE, otherwise IDS_ONE_PAGE. Outside ZOOM_OUT the count comes from GetZoomOutPages.
    const UINT shown = GetZoomState() == ZOOM_OUT ? GetPagesShown() : GetZoomOutPages();
    pCmdUI->SetText(LoadString(shown == 1 ? IDS_TWO_PAGE : IDS_ONE_PAGE));
}

const CCommandMap& CAPreviewView::GetCommandMap() const
{
    using C = CommandsOf<CAPreviewView>;
    // Built on the first call and shared by all objects of the class. The base map is asked for by
    // its qualified name; a virtual call would come back into this function.
    static const CCommandMap map(&CPreviewView::GetCommandMap(),
        {
            C::On(IDC_PREVIEW_PRINT, &CAPreviewView::OnPreviewPrint),
            C::On(IDC_PREVIEW_ZOOMIN, &CAPreviewView::OnZoomIn, &CAPreviewView::OnUpdateZoomIn),
            C::On(IDC_PREVIEW_ZOOMOUT, &CAPreviewView::OnZoomOut, &CAPreviewView::OnUpdateZoomOut),
            C::On(IDC_PREVIEW_NUMPAGE, &CAPreviewView::OnNumPageChange, &CAPreviewView::OnUpdateNumPage),
            C::On(IDC_PREVIEW_PREV, &CAPreviewView::OnPrevPage, &CAPreviewView::OnUpdatePrevPage),
            C::On(IDC_PREVIEW_NEXT, &CAPreviewView::OnNextPage, &CAPreviewView::OnUpdateNextPage),
            C::On(IDC_PREVIEW_SELECT_PAGE, &CAPreviewView::OnSelectPage),
            C::On(IDC_PREVIEW_CLOSE, &CAPreviewView::OnPreviewClose),
            C::On(IDC_PREVIEW_HELP, &CAPreviewView::OnPreviewHelp),
        });
    return map;
}

BOOL PreviewCloseProc(CFrameWnd* frame)
{
    // A null frame and a pane of another type both give null here, so nothing is closed then.
    if (auto* preview = dynamic_cast<CPreviewView*>(frame ? frame->GetPreviewPane() : nullptr))
        preview->OnPreviewClose();
    return FALSE;
}
