#pragma once

#include "platform/docview/scroll_view.h"
#include "platform/draw/device_caps.h"

#include <QCursor>
#include <QImage>
#include <QPointer>
#include <map>
#include <memory>

class CDialogBar;
struct CPrintPreviewState;

// The framework's print preview: in the main window's client area, the pages that the print view's printing
// overrides draw, one or two side by side, drawn as white sheets with a frame and a shadow on a grey ground.
// Three zoom steps: the whole page (or pair) in the window, a middle step, and at least the paper's own size;
// a click on a page goes one step further (from the last back to the whole page), centred on the point
// clicked. Zoomed out the vertical scroll bar pages through the document. Each page is drawn once for the
// scale it is shown at. The pages are drawn on a context that measures as the printer does. The print view's
// job runs from SetPrintView until the preview closes. Program previews derive from it to bind the
// toolbar's controls and to say what the status bar shows. The preview owns its print information, its
// state and its measuring context; the frame's window tree owns the view.
class CPreviewView : public CScrollView {
public:
    enum ZoomState { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

    CPreviewView();
    ~CPreviewView() override;

    // Set by DoPrintPreview as it builds the preview.
    void SetPreviewState(std::unique_ptr<CPrintPreviewState> state);
    CPrintPreviewState* GetPreviewState() const { return m_pPreviewState.get(); }
    void SetToolBar(CDialogBar* bar);
    CDialogBar* GetToolBar() const;
    void SetOrigView(CView* view) { m_pOrigView = view; }
    CView* GetOrigView() const { return m_pOrigView; }
    CView* GetPrintView() const { return m_pPrintView; }
    CPrintInfo* GetPreviewInfo() const { return m_pPreviewInfo.get(); }
    CDC* GetPreviewDC() const { return m_pPreviewDC.get(); }

    // Prepares the print view's job for the preview on the application's printer: FALSE when there is no
    // printer (Print Setup was cancelled) or the print view declined.
    virtual BOOL SetPrintView(CView* pPrintView);
    // The print view's OnEndPrinting, once, when its job was begun.
    void EndPrinting();
    // The frame leaves preview mode with the view that was active before, the idle text comes back, and this
    // view goes after the event that ended it.
    void LeavePreviewMode();

    // Clamped to the document's pages; the scale is worked out again when asked.
    void SetCurrentPage(UINT nPage, BOOL bClearRatios);
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    // Pages side by side now (1 while zoomed in), and when zoomed out.
    UINT GetPagesShown() const { return m_nPages; }
    UINT GetZoomOutPages() const { return m_nZoomOutPages; }
    UINT GetMaxPagesShown() const { return m_nMaxPages; }
    int GetZoomState() const { return m_nZoomState; }
    // Where the shown page of that index (0 or 1) stands in the window, empty when none is there.
    CRect GetPageRect(int index) const;

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnDraw(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

    // The toolbar's commands and their states. Close ends the preview (the view goes after the event that
    // closed it); Print ends it and then, once it has gone, sends File Print to the main window.
    virtual void OnPreviewClose();
    void OnPreviewPrint();
    void OnZoomIn();
    void OnZoomOut();
    virtual void OnNumPageChange();
    void OnNextPage();
    void OnPrevPage();
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    void OnUpdateNextPage(CCmdUI* pCmdUI);
    void OnUpdatePrevPage(CCmdUI* pCmdUI);

protected:
    // Window pixels per printer pixel in the zoom state.
    virtual double CalcScaleRatio(int zoomState) const;
    // Places the shown pages for the zoom state, with the scroll bars that go with it.
    virtual void PositionPage();
    // The status bar's text for the current page and the pages drawn.
    virtual void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed);

    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The sheet in printer pixels.
    QSize SheetSize() const;
    // Draws page n at the size given; false when the print view has no such page.
    bool RenderPage(UINT page, const QSize& size, QImage& image);
    // Goes to a zoom state with the given point of the page (as fractions of its width and height) in the
    // middle of the window.
    void ZoomTo(int zoomState, UINT page, double fx, double fy);
    int PageAt(CPoint point) const;
    // Zoomed out, the vertical bar stands for the pages.
    void ApplyPageBar();
    // The toolbar's buttons follow each change of page, count or zoom at once, not only at idle.
    void UpdateToolBar();
    void Fail(const std::string& reason);

    QPointer<CView> m_pPrintView;
    QPointer<CView> m_pOrigView;
    std::unique_ptr<CPrintInfo> m_pPreviewInfo;
    std::unique_ptr<CDC> m_pPreviewDC;
    std::unique_ptr<CPrintPreviewState> m_pPreviewState;
    QPointer<CDialogBar> m_pToolBar;
    QCursor m_magnifier;
    CDeviceCaps m_printerCaps;
    bool m_bPrintingBegun = false;
    // The job has begun and its pages are counted.
    bool m_bReady = false;
    bool m_bClosing = false;
    bool m_bFailed = false;
    bool m_bPlacing = false;
    // Whether the vertical bar stands for the pages (zoomed out) or scrolls a page.
    bool m_bPageBar = false;

    UINT m_nMaxPages = 2;
    UINT m_nPages = 1;
    UINT m_nZoomOutPages = 1;
    UINT m_nCurrentPage = 1;
    int m_nZoomState = ZOOM_OUT;
    double m_ratio = 0;
    CRect m_pageRects[2];
    std::map<UINT, QImage> m_pages;
    QSize m_pagesSize;
};
