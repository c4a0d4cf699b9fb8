#include "platform/docview/view.h"

#include "platform/docview/dialog_bar.h"
#include "platform/docview/frame_wnd.h"
#include "platform/docview/preview_view.h"
#include "platform/docview/print_info.h"
#include "platform/docview/print_preview_state.h"
#include "platform/docview/win_app.h"

#include <exception>

BOOL CView::DoPrintPreview(UINT nIDResource, CView* pPrintView, const std::function<CPreviewView*()>& makeView,
    std::unique_ptr<CPrintPreviewState> state)
{
    CFrameWnd* frame = AfxGetMainWnd();
    if (!frame || !state || !makeView || frame->IsInPreviewMode())
        return FALSE;
    std::unique_ptr<CPreviewView> owned(makeView());
    if (!owned)
        return FALSE;
    CPreviewView* view = owned.get();
    CPrintPreviewState* st = state.get();
    view->SetPreviewState(std::move(state));
    view->SetOrigView(this);
    // The frame's own active view (an MDI frame's children have theirs).
    CView* activeOld = frame->CFrameWnd::GetActiveView();

    frame->OnSetPreviewMode(TRUE, st);
    // Whatever was built goes again and the frame is as it was; the caller reports the failure.
    auto abandon = [&] {
        view->EndPrinting();
        frame->OnSetPreviewMode(FALSE, st);
        delete view->GetToolBar();
        if (owned)
            owned.reset();
        else
            delete view;
        setFocus(Qt::OtherFocusReason);
        return FALSE;
    };
    try {
        auto* bar = new CDialogBar;
        view->SetToolBar(bar);
        if (!bar->Create(frame, nIDResource, CBRS_TOP, AFX_IDW_PREVIEW_BAR))
            return abandon();
        frame->SetPreviewPane(view);
        if (view->OnCreate() == -1)
            return abandon();
        st->pViewActiveOld = activeOld;
        if (CFrameWnd* activeFrame = frame->GetActiveFrame())
            if (CView* active = activeFrame->GetActiveView(); active && active != view)
                active->OnActivateView(FALSE, view, active);
        // The window tree holds the preview from here on.
        owned.release();
        if (!view->SetPrintView(pPrintView)) {
            // No printer: the preview ends at once, and there is nothing to report.
            view->OnPreviewClose();
            return TRUE;
        }
        frame->SetActiveView(view);
        if (CDialogBar* bar = view->GetToolBar())
            bar->OnUpdateCmdUI(*frame);
        frame->update();
        return TRUE;
    } catch (const std::exception&) {
        return abandon();
    }
}

void CView::OnEndPrintPreview(CDC*, CPrintInfo*, CPoint, CPreviewView* pView)
{
    CFrameWnd* frame = pView ? pView->GetParentFrame() : nullptr;
    if (pView) {
        pView->EndPrinting();
        pView->LeavePreviewMode();
    }
    if (frame && GetParentFrame() != frame)
        OnActivateView(TRUE, this, this);
    setFocus(Qt::OtherFocusReason);
}
