/*
 * Runs another view's print job against a measuring context and shows its pages as images in the
 * window. SetPrintView prepares and begins the job and has to succeed before a page is drawn.
 * Changes of page, zoom or window size then lead to PositionPage, which sets the page rectangles
 * and drops the cached images when the scale changes; OnDraw renders the pages missing from that
 * cache and paints them. OnPreviewClose ends the preview, through the view it started from when
 * that still exists.
 */
#include "platform/docview/preview_view.h"

#include "platform/commands/accel.h"
#include "platform/commands/framework_ids.h"
#include "platform/commands/framework_texts.h"
#include "platform/commands/resource_provider.h"
#include "platform/core/scope_guard.h"
#include "platform/core/services.h"
#include "platform/docview/dialog_bar.h"
#include "platform/docview/frame_wnd.h"
#include "platform/docview/print_info.h"
#include "platform/docview/print_preview_state.h"
#include "platform/docview/win_app.h"
#include "platform/qt/painter_dc.h"
#include "platform/qt/preview_dc.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Window pixels around the pages, between two pages, and of a page's shadow.
constexpr int kMargin = 8;
constexpr int kGap = 8;
constexpr int kShadow = 3;

const QColor kGround(128, 128, 128);

QCursor MakeMagnifier()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QRectF(3, 3, 16, 16));
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 17), QPointF(27, 27));
    p.end();
    // The hot spot is the middle of the lens, whose circle spans 3 to 19 in both directions.
    return QCursor(picture, 11, 11);
}

} // namespace

CPreviewView::CPreviewView()
    : m_magnifier(MakeMagnifier())
{
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, kGround);
    pal.setColor(QPalette::Window, kGround);
    viewport()->setPalette(pal);
}

CPreviewView::~CPreviewView() = default;

void CPreviewView::SetPreviewState(std::unique_ptr<CPrintPreviewState> state)
{
    m_pPreviewState = std::move(state);
}

void CPreviewView::SetToolBar(CDialogBar* bar)
{
    m_pToolBar = bar;
}

CDialogBar* CPreviewView::GetToolBar() const
{
    return m_pToolBar;
}

// The order matters here: the printer exists only after OnPreparePrinting, its capabilities are
// needed for the measuring context, and that context is needed for OnBeginPrinting. On an early
// FALSE the job has not begun, so EndPrinting does nothing and OnDraw shows no page.
BOOL CPreviewView::SetPrintView(CView* pPrintView)
{
    m_pPrintView = pPrintView;
    if (!pPrintView)
        return FALSE;
    m_pPreviewInfo = std::make_unique<CPrintInfo>();
    PRINTDLG& pd = m_pPreviewInfo->m_pPD->m_pd;
    pd.Flags |= PD_PRINTSETUP;
    pd.Flags &= ~PD_RETURNDC;
    m_pPreviewInfo->m_bPreview = TRUE;
    if (const CWinApp* app = AfxGetApp())
        m_pPreviewInfo->m_nNumPreviewPages
            = app->m_nNumPreviewPages > 0 ? static_cast<UINT>(app->m_nNumPreviewPages) : 0;
    if (!pPrintView->OnPreparePrinting(m_pPreviewInfo.get()) || !m_pPreviewInfo->m_pPrinter)
        return FALSE;
    m_printerCaps = DeviceCapsOf(*m_pPreviewInfo->m_pPrinter);
    // The job is measured as the printer measures; the pages are drawn on contexts of their own.
    m_pPreviewDC = std::make_unique<CDC>(pPrintView->GetMeasurer());
    m_pPreviewDC->SetDeviceCaps(m_printerCaps);
    m_pPreviewDC->SetPrinting(true);
    // Set before the call, so that EndPrinting still calls OnEndPrinting if OnBeginPrinting
    // throws.
    m_bPrintingBegun = true;
    pPrintView->OnBeginPrinting(m_pPreviewDC.get(), m_pPreviewInfo.get());
    // Read only now, because the print view could change the count in either of its two overrides.
    // A count of 0 shows one page, and 5 is cut to m_nMaxPages, which is 2 by default.
    const UINT wanted = m_pPreviewInfo->m_nNumPreviewPages;
    m_nPages = wanted == 0 ? 1 : std::min(wanted, m_nMaxPages);
    m_nZoomOutPages = m_nPages;
    m_bReady = true;
    SetCurrentPage(m_pPreviewInfo->m_nCurPage, TRUE);
    return TRUE;
}

void CPreviewView::EndPrinting()
{
    if (!m_bPrintingBegun)
        return;
    // Cleared before the call, so a second or nested call does not end the job twice.
    m_bPrintingBegun = false;
    if (m_pPrintView)
        m_pPrintView->OnEndPrinting(m_pPreviewDC.get(), m_pPreviewInfo.get());
}

void CPreviewView::LeavePreviewMode()
{
    CFrameWnd* frame = GetParentFrame();
    if (frame && m_pPreviewState) {
        frame->OnSetPreviewMode(FALSE, m_pPreviewState.get());
        frame->SetActiveView(m_pPreviewState->pViewActiveOld);
    }
    hide();
    deleteLater();
    if (frame) {
        frame->SetMessageText(LoadString(AFX_IDS_IDLEMESSAGE));
        frame->update();
    }
}

void CPreviewView::SetCurrentPage(UINT nPage, BOOL bClearRatios)
{
    if (!m_pPreviewInfo)
        return;
    const UINT first = m_pPreviewInfo->GetMinPage();
    // std::clamp needs its bounds in order; with a first page of 1 and a last page of 0, both
    // bounds become 1.
    const UINT last = std::max(first, m_pPreviewInfo->GetMaxPage());
    m_nCurrentPage = std::clamp(nPage, first, last);
    // A ratio of 0 matches no real scale, since CalcScaleRatio returns more than 0, so
    // PositionPage takes the scale as new.
    if (bClearRatios) {
        m_pages.clear();
        m_ratio = 0;
    }
    PositionPage();
    Invalidate();
    UpdateToolBar();
}

void CPreviewView::UpdateToolBar()
{
    if (CFrameWnd* frame = GetParentFrame(); frame && m_pToolBar && !m_bClosing)
        m_pToolBar->OnUpdateCmdUI(*frame);
}

QSize CPreviewView::SheetSize() const
{
    // The whole sheet with its unprintable edges is preferred; the printable area stands in when
    // the device gives no physical size. The minimum of 1 keeps the later divisions from dividing
    // by zero.
    const CDeviceCaps& c = m_printerCaps;
    const int w = c.physicalWidth > 0 ? c.physicalWidth : c.horzRes;
    const int h = c.physicalHeight > 0 ? c.physicalHeight : c.vertRes;
    return QSize(std::max(1, w), std::max(1, h));
}

// Take a sheet of 2550 by 3300 printer pixels at 300 dpi in a window of 1000 by 800 on a 96 dpi
// screen. The whole page fits at min(981 / 2550, 781 / 3300), about 0.237. Paper size would be 96
// / 300 = 0.32, but twice the fit is larger, so fully zoomed in is about 0.473 and the middle step
// about 0.355.
double CPreviewView::CalcScaleRatio(int zoomState) const
{
    const QSize sheet = SheetSize();
    const QSize client = viewport()->size();
    auto fit = [&](int pages) {
        const double across = (client.width() - 2.0 * kMargin - (pages - 1) * kGap - kShadow) / (pages * sheet.width());
        const double down = (client.height() - 2.0 * kMargin - kShadow) / sheet.height();
        // In a window smaller than the margins both values turn negative; the floor keeps the
        // scale positive.
        return std::max(1e-4, std::min(across, down));
    };
    if (zoomState == ZOOM_OUT)
        return fit(static_cast<int>(m_nPages));
    // Fully zoomed in is the paper's own size, or twice the whole page where that is larger still, so that
    // each step shows more.
    const double screen = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
    const double printer = m_printerCaps.logPixelsX > 0 ? m_printerCaps.logPixelsX : 300.0;
    const double in = std::max(screen / printer, 2 * fit(1));
    return zoomState == ZOOM_IN ? in : (fit(1) + in) / 2;
}

void CPreviewView::PositionPage()
{
    const double ratio = CalcScaleRatio(m_nZoomState);
    // A cached image fits one scale only. Exact comparison works, because the same window, sheet
    // and zoom state give the same double again.
    if (ratio != m_ratio) {
        m_pages.clear();
        m_ratio = ratio;
    }
    const QSize sheet = SheetSize();
    const int w = std::max(1, static_cast<int>(std::lround(sheet.width() * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(sheet.height() * ratio)));
    const QSize client = viewport()->size();
    // Rectangles not set below stay empty, which tells OnDraw and PageAt that no page stands
    // there.
    m_pageRects[0] = m_pageRects[1] = CRect();
    // The bars move as they are set up; that is no scrolling of the user's.
    const bool placing = std::exchange(m_bPlacing, true);
    CScopeGuard done([this, placing] { m_bPlacing = placing; });
    if (m_nZoomState == ZOOM_OUT) {
        // Set up once on coming out: setting the scrolled size again would hide the page bar for a moment,
        // and its coming back resizes the window, which places the pages again.
        if (!m_bPageBar) {
            SetScrollSizes(MM_TEXT, CSize(0, 0), CSize(1, 1), CSize(1, 1));
            m_bPageBar = true;
        }
        const int n = static_cast<int>(m_nPages);
        const int total = n * w + (n - 1) * kGap;
        // Pages are centred, but never closer to the edge than the margin. Two pages 400 wide in a
        // window of 1000 take 808, so the first starts at 96 and the second at 504.
        const int x0 = std::max(kMargin, (client.width() - total) / 2);
        const int y0 = std::max(kMargin, (client.height() - h) / 2);
        for (int i = 0; i < n; ++i)
            m_pageRects[i] = CRect(x0 + i * (w + kGap), y0, x0 + i * (w + kGap) + w, y0 + h);
        ApplyPageBar();
        return;
    }
    // Marks the page bar as gone, so the next zoom out sets it up again.
    m_bPageBar = false;
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A page step moves nine tenths of the window and a line step one tenth, so a tenth of the old
    // view stays visible after a page step.
    SetScrollSizes(MM_TEXT, CSize(w + 2 * kMargin + kShadow, h + 2 * kMargin + kShadow),
        CSize(client.width() * 9 / 10, client.height() * 9 / 10), CSize(client.width() / 10, client.height() / 10));
    const CPoint pos = GetScrollPosition();
    // A page that fits is centred and ignores the scroll position; a larger one moves against it.
    // With a page 1200 wide, a window of 1000 and a position of 100, x is 8 - 100 = -92.
    const int x = w + 2 * kMargin <= client.width() ? (client.width() - w) / 2 : kMargin - pos.x;
    const int y = h + 2 * kMargin <= client.height() ? (client.height() - h) / 2 : kMargin - pos.y;
    m_pageRects[0] = CRect(x, y, x + w, y + h);
}

void CPreviewView::ApplyPageBar()
{
    QScrollBar* bar = verticalScrollBar();
    const UINT first = m_pPreviewInfo ? m_pPreviewInfo->GetMinPage() : 1;
    const UINT last = m_pPreviewInfo ? std::max(first, m_pPreviewInfo->GetMaxPage()) : 1;
    // With page numbers past 32767, such as a last page of 65535, the bar is switched off and
    // pages are turned by keys and buttons only.
    if (last >= 0x8000 || last - first > 32767) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return;
    }
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    bar->setRange(static_cast<int>(first), static_cast<int>(last));
    bar->setPageStep(1);
    bar->setSingleStep(1);
    // PositionPage holds m_bPlacing while this runs, so scrollContentsBy does not take the new
    // value for a page turn by the user.
    bar->setValue(static_cast<int>(m_nCurrentPage));
}

CRect CPreviewView::GetPageRect(int index) const
{
    // With two pages shown and the last page current, the second place has a rectangle but no
    // page, so it counts as empty and cannot be clicked.
    if (index < 0 || index > 1 || static_cast<UINT>(index) >= m_nPages || !m_pPreviewInfo
        || m_nCurrentPage + index > m_pPreviewInfo->GetMaxPage())
        return CRect();
    return m_pageRects[index];
}

int CPreviewView::PageAt(CPoint point) const
{
    for (int i = 0; i < 2; ++i)
        if (GetPageRect(i).PtInRect(point))
            return i;
    return -1;
}

void CPreviewView::resizeEvent(QResizeEvent* event)
{
    // The scroll view's bars would be set up for a scrolled picture, which is not what they show zoomed out:
    // the pages are placed again instead, with the bars that go with them.
    CView::resizeEvent(event);
    if (m_pPreviewInfo)
        PositionPage();
}

// Replaces Qt's shifting of the window contents. Zoomed out, the bar's value is a page number and
// goes to SetCurrentPage; zoomed in, the page is placed again from the new scroll position and the
// window repainted. Changes made while m_bPlacing is set are ignored, which keeps PositionPage
// from re-entering itself through the bars.
void CPreviewView::scrollContentsBy(int, int)
{
    if (!m_pPreviewInfo || m_bPlacing)
        return;
    if (m_nZoomState == ZOOM_OUT) {
        const UINT page = static_cast<UINT>(std::max(1, verticalScrollBar()->value()));
        if (page != m_nCurrentPage)
            SetCurrentPage(page, FALSE);
        return;
    }
    PositionPage();
    viewport()->update();
}

bool CPreviewView::RenderPage(UINT page, const QSize& size, QImage& image)
{
    const QSize sheet = SheetSize();
    image = QImage(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The print view draws in printer pixels and the painter scales them down: a sheet 2550 wide
    // in an image 510 wide is drawn at 0.2.
    painter.scale(
        static_cast<double>(size.width()) / sheet.width(), static_cast<double>(size.height()) / sheet.height());
    // The device's origin is the printable area's corner, and the device cuts off what lies outside it.
    painter.translate(m_printerCaps.physicalOffsetX, m_printerCaps.physicalOffsetY);
    if (m_printerCaps.horzRes > 0 && m_printerCaps.vertRes > 0)
        painter.setClipRect(QRect(0, 0, m_printerCaps.horzRes, m_printerCaps.vertRes));
    CPreviewDC dc(painter, m_printerCaps, m_pPrintView->GetMeasurer());
    // The print information is shared by the pages, so the page number and the continue flag are
    // set anew for each one. The print view clears the flag in OnPrepareDC to say that the page
    // does not exist, and the caller then drops the blank image.
    m_pPreviewInfo->m_nCurPage = page;
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
    m_pPrintView->OnPrepareDC(&dc, m_pPreviewInfo.get());
    if (!m_pPreviewInfo->m_bContinuePrinting)
        return false;
    m_pPrintView->OnPrint(&dc, m_pPreviewInfo.get());
    return true;
}

void CPreviewView::OnPrepareDC(CDC* pDC, CPrintInfo*)
{
    // The pages are placed in the window's own pixels.
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
}

void CPreviewView::OnDraw(CDC* pDC)
{
    // The finished images are put on the window through the QPainter itself, which only a
    // CPainterDC offers.
    auto* painterDC = dynamic_cast<CPainterDC*>(pDC);
    // Until the job has begun (a Print Setup dialog or a message of the print view may still be up) there is
    // no page to show.
    if (!painterDC || !m_bReady || m_bClosing || m_bFailed)
        return;
    if (!m_pPrintView) {
        // The diagram went while its pages were shown: there is nothing left to preview.
        Fail(std::string());
        return;
    }
    QPainter& painter = painterDC->Painter();
    const UINT last = m_pPreviewInfo->GetMaxPage();
    UINT drawn = 0;
    for (UINT i = 0; i < m_nPages; ++i) {
        const UINT page = m_nCurrentPage + i;
        if (page > last)
            break;
        const CRect r = m_pageRects[i];
        if (r.IsRectEmpty())
            break;
        auto it = m_pages.find(page);
        if (it == m_pages.end()) {
            QImage image;
            bool shown = false;
            try {
                // A std::exception from the print view is caught here, as Qt does not support
                // exceptions leaving an event handler. Fail then reports it and closes the
                // preview.
                shown = RenderPage(page, QSize(r.Width(), r.Height()), image);
            } catch (const std::exception& e) {
                Fail(e.what());
                return;
            }
            if (!shown) {
                // Each repaint steps back one page until a page draws or page 1 is reached. Only
                // the first place does this; a missing second page just leaves its place empty.
                if (i == 0 && m_nCurrentPage > 1) {
                    // The first page shown has nothing: the page before it is shown instead.
                    --m_nCurrentPage;
                    PositionPage();
                    viewport()->update();
                }
                break;
            }
            // The image stays cached until the scale changes or the ratios are cleared, so
            // scrolling and turning back do not run the print view again.
            it = m_pages.emplace(page, std::move(image)).first;
        }
        // Painted before the sheet and shifted down and right, so the sheet leaves only the strip
        // at its right and bottom edges visible.
        painter.fillRect(QRect(r.left + kShadow, r.top + kShadow, r.Width(), r.Height()), Qt::black);
        painter.drawImage(QPoint(r.left, r.top), it->second);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline covers one pixel more than the width and height given, so
        // subtracting 1 keeps it on the sheet's own edge.
        painter.drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
        ++drawn;
        // Reported after each page with the count so far, so the text names two pages only when
        // both were drawn.
        OnDisplayPageNumber(m_nCurrentPage, drawn);
    }
}

// The flag makes this happen once and stops OnDraw from rendering again until the preview closes.
// The timer is bound to this view, so nothing runs if the view is deleted first. An empty reason
// closes without a message.
void CPreviewView::Fail(const std::string& reason)
{
    if (m_bFailed)
        return;
    m_bFailed = true;
    // Neither a message box nor the end of the preview belongs inside a paint.
    QTimer::singleShot(0, this, [this, reason] {
        if (!reason.empty())
            AfxMessageBox(FormatMessage(kAfxPrintInterrupted, reason), MB_OK | MB_ICONEXCLAMATION);
        OnPreviewClose();
    });
}

void CPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed)
{
    CFrameWnd* frame = GetParentFrame();
    if (!frame)
        return;
    // Page 3 with two pages drawn is reported as 3 and 4.
    const std::string text = nPagesDisplayed == 1
        ? FormatMessage(kAfxPreviewPage, std::to_string(nPage))
        : FormatMessage(kAfxPreviewPages, std::to_string(nPage), std::to_string(nPage + nPagesDisplayed - 1));
    frame->SetMessageText(text);
}

void CPreviewView::ZoomTo(int zoomState, UINT page, double fx, double fy)
{
    if (zoomState == m_nZoomState || zoomState < ZOOM_OUT || zoomState > ZOOM_IN || !m_pPreviewInfo)
        return;
    // Zoomed in, one page is shown, and the page asked for becomes the current one: a click on the
    // right page of 4 and 5 goes on with 5. The count is kept for the way back to the whole page.
    if (m_nZoomState == ZOOM_OUT) {
        m_nZoomOutPages = m_nPages;
        m_nPages = 1;
        m_nCurrentPage = std::min(page, std::max(m_pPreviewInfo->GetMinPage(), m_pPreviewInfo->GetMaxPage()));
    }
    m_nZoomState = zoomState;
    if (zoomState == ZOOM_OUT)
        m_nPages = m_nZoomOutPages;
    // This first placing gives the page its new size and the bars their new range, both needed to
    // work out the scroll target; the second one below moves the page to where the bars then
    // stand.
    PositionPage();
    if (zoomState != ZOOM_OUT) {
        // The point of the page goes to the middle of the window.
        const CRect r = m_pageRects[0];
        const QSize client = viewport()->size();
        // With fx 0.5, a page 1200 wide and a window of 1000, the target is 8 + 600 - 500 = 108.
        // The page then starts at 8 - 108 = -100, which puts its middle at 500, the middle of the
        // window.
        const CPoint at(kMargin + static_cast<int>(std::lround(fx * r.Width())) - client.width() / 2,
            kMargin + static_cast<int>(std::lround(fy * r.Height())) - client.height() / 2);
        {
            const bool placing = std::exchange(m_bPlacing, true);
            CScopeGuard done([this, placing] { m_bPlacing = placing; });
            ScrollToPosition(at);
        }
        PositionPage();
    }
    Invalidate();
    UpdateToolBar();
}

void CPreviewView::OnLButtonDown(UINT, CPoint point)
{
    const int index = PageAt(point);
    if (index < 0)
        return;
    const CRect r = GetPageRect(index);
    // PageAt found the point inside this rectangle, so neither side is zero.
    const double fx = static_cast<double>(point.x - r.left) / r.Width();
    const double fy = static_cast<double>(point.y - r.top) / r.Height();
    // A click at the last step wraps round to the whole page; there the fractions are not used.
    ZoomTo(m_nZoomState == ZOOM_IN ? ZOOM_OUT : m_nZoomState + 1, m_nCurrentPage + index, fx, fy);
}

void CPreviewView::OnMouseMove(UINT, CPoint point)
{
    if (PageAt(point) >= 0)
        viewport()->setCursor(m_magnifier);
    else
        viewport()->setCursor(Qt::ArrowCursor);
}

// Zoomed out, the keys turn pages; zoomed in, they move the scroll bars, and scrollContentsBy then
// places the page.
void CPreviewView::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (!m_pPreviewInfo)
        return;
    if (m_nZoomState == ZOOM_OUT) {
        switch (nChar) {
        case VK_PRIOR:
        case VK_UP:
        case VK_LEFT:
            if (m_nCurrentPage > m_pPreviewInfo->GetMinPage())
                OnPrevPage();
            break;
        case VK_NEXT:
        case VK_DOWN:
        case VK_RIGHT:
            // Compares the last page shown, not the first: pages 4 and 5 of 5 give 4 + 2 - 1 = 5,
            // so there is nothing further to show.
            if (m_nCurrentPage + m_nPages - 1 < m_pPreviewInfo->GetMaxPage())
                OnNextPage();
            break;
        case VK_HOME:
            SetCurrentPage(m_pPreviewInfo->GetMinPage(), FALSE);
            break;
        // The last page becomes the first one shown, so with two places the second stays empty.
        case VK_END:
            SetCurrentPage(m_pPreviewInfo->GetMaxPage(), FALSE);
            break;
        default:
            break;
        }
        return;
    }
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    switch (nChar) {
    case VK_PRIOR:
        v->setValue(v->value() - v->pageStep());
        break;
    case VK_NEXT:
        v->setValue(v->value() + v->pageStep());
        break;
    case VK_UP:
        v->setValue(v->value() - v->singleStep());
        break;
    case VK_DOWN:
        v->setValue(v->value() + v->singleStep());
        break;
    case VK_LEFT:
        h->setValue(h->value() - h->singleStep());
        break;
    case VK_RIGHT:
        h->setValue(h->value() + h->singleStep());
        break;
    default:
        break;
    }
}

// The flag lets this run once, also when a failure and the user both ask for it, and stops OnDraw
// from rendering while the job is ended.
void CPreviewView::OnPreviewClose()
{
    if (m_bClosing)
        return;
    m_bClosing = true;
    if (m_pToolBar) {
        m_pToolBar->hide();
        m_pToolBar->deleteLater();
        m_pToolBar = nullptr;
    }
    // RenderPage leaves the number of the page it drew last, which may be the right one of a pair;
    // the print view is to get the first page shown.
    if (m_pPreviewInfo)
        m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    // The view the preview was started from comes first and the print view second; its
    // OnEndPrintPreview gets this view and takes over the rest.
    if (CView* start = m_pOrigView ? m_pOrigView.data() : m_pPrintView.data()) {
        start->OnEndPrintPreview(m_pPreviewDC.get(), m_pPreviewInfo.get(), CPoint(0, 0), this);
        return;
    }
    // Both views are gone here, so EndPrinting only clears its flag, and the frame still has to be
    // brought back.
    EndPrinting();
    LeavePreviewMode();
}

void CPreviewView::OnPreviewPrint()
{
    // Fetched before closing, while this view still has its parent. The queued call is bound to
    // the application, because one bound to this view would be dropped when the view is deleted;
    // the QPointer covers a frame that goes first.
    QPointer<CFrameWnd> frame = GetParentFrame();
    OnPreviewClose();
    // Once the preview has gone the command reaches the view that is active again.
    QMetaObject::invokeMethod(
        qApp,
        [frame] {
            if (frame)
                frame->OnCommand(ID_FILE_PRINT);
        },
        Qt::QueuedConnection);
}

void CPreviewView::OnZoomIn()
{
    // The button has no point to aim at, so it asks for the top left corner of the current page.
    if (m_nZoomState < ZOOM_IN)
        ZoomTo(m_nZoomState + 1, m_nCurrentPage, 0, 0);
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoomState == ZOOM_OUT)
        return;
    // What stands in the middle of the window stays there.
    const CRect r = m_pageRects[0];
    const QSize client = viewport()->size();
    // With a page 1200 wide starting at -100 in a window of 1000, the middle lies at (500 + 100) /
    // 1200 = 0.5. It can also fall beside the page, hence the clamp in the call below.
    const double fx = r.Width() > 0 ? static_cast<double>(client.width() / 2 - r.left) / r.Width() : 0.5;
    const double fy = r.Height() > 0 ? static_cast<double>(client.height() / 2 - r.top) / r.Height() : 0.5;
    ZoomTo(m_nZoomState - 1, m_nCurrentPage, std::clamp(fx, 0.0, 1.0), std::clamp(fy, 0.0, 1.0));
}

void CPreviewView::OnNumPageChange()
{
    if (m_nZoomState != ZOOM_OUT)
        return;
    // Switches between one and two pages, and stays at one when m_nMaxPages is 1. The choice is
    // also stored with the application, where SetPrintView reads it for the next preview.
    m_nPages = m_nPages == 1 ? std::min(2u, m_nMaxPages) : 1;
    m_nZoomOutPages = m_nPages;
    if (CWinApp* app = AfxGetApp()) {
        app->m_nNumPreviewPages = static_cast<int>(m_nPages);
        app->SaveStdProfileSettings();
    }
    SetCurrentPage(m_nCurrentPage, TRUE);
}

void CPreviewView::OnNextPage()
{
    // Moves by one page even when two are shown, so 1 and 2 become 2 and 3; SetCurrentPage holds
    // it at the last page.
    SetCurrentPage(m_nCurrentPage + 1, FALSE);
}

void CPreviewView::OnPrevPage()
{
    // The page number is unsigned, so going below 0 would wrap to a huge number and be clamped to
    // the last page.
    if (m_nCurrentPage > 1)
        SetCurrentPage(m_nCurrentPage - 1, FALSE);
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState != ZOOM_IN ? TRUE : FALSE);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState != ZOOM_OUT ? TRUE : FALSE);
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    const bool several = m_pPreviewInfo && m_pPreviewInfo->GetMaxPage() > 1;
    // OnNumPageChange does nothing while zoomed in, so the button is off there too, as it is for a
    // document of one page.
    pCmdUI->Enable(m_nZoomState == ZOOM_OUT && m_nMaxPages != 1 && several ? TRUE : FALSE);
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    // The same test as for the keys: the last page shown must come before the document's last.
    const bool more = m_pPreviewInfo && m_nCurrentPage + m_nPages - 1 < m_pPreviewInfo->GetMaxPage();
    pCmdUI->Enable(more ? TRUE : FALSE);
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    const bool earlier = m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage();
    pCmdUI->Enable(earlier ? TRUE : FALSE);
}
