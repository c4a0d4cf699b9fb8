/*
 * Turns Qt's widget events into the message-style handlers that a derived view overrides, and
 * keeps the caret, timers and focus state behind them. A paint wraps the painter in a device
 * context, lets OnPrepareDC set the mapping and OnDraw draw, then inverts a visible caret over the
 * result. Caret changes only mark areas of the viewport, so they show at the next paint. Commands
 * are tried on the view first and then on its document, and gaining the focus makes the view its
 * frame's active one before OnSetFocus runs.
 */
#include "platform/docview/view.h"

#include "platform/commands/framework_ids.h"
#include "platform/core/services.h"
#include "platform/docview/frame_wnd.h"
#include "platform/docview/ole_client_item.h"
#include "platform/docview/ole_document.h"
#include "platform/docview/splitter_wnd.h"
#include "platform/draw/dc.h"
#include "platform/draw/text_measurer.h"
#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/widget_dc.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QTimerEvent>

namespace {

// On a release, Qt's buttons() no longer holds the button let go, so OnLButtonUp gets flags
// without MK_LBUTTON.
UINT MouseFlags(const QMouseEvent& e)
{
    UINT flags = 0;
    if (e.buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (e.buttons() & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (e.modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (e.modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// The widget that has had the keyboard focus since the last change; a view gaining the focus reads it before
// the change is told, so it learns where the focus came from.
QPointer<QWidget>& CurrentFocus()
{
    static QPointer<QWidget> current;
    // The static initialiser connects once for the whole process; the QPointer turns null by
    // itself when the remembered widget is destroyed.
    static const bool tracking = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { current = now; });
        return true;
    }();
    (void)tracking;
    return current;
}

CPoint PointOf(const QMouseEvent& e)
{
    const QPoint p = e.position().toPoint();
    return { p.x(), p.y() };
}

} // namespace

CView::CView(QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_pMeasurer(&RealTextMeasurer())
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // Without tracking, moves would reach OnMouseMove only while a button is held.
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Starts the focus tracking with the first view made, so a view that later gains the focus can
    // learn which widget had it.
    CurrentFocus();
}

CView::~CView()
{
    if (m_nBlinkTimer)
        killTimer(m_nBlinkTimer);
    // The document must forget this view, or it would keep a pointer to a destroyed object.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::AttachDocument(CDocument* doc)
{
    // Attaching the same document again must not remove and re-add the view; a null doc only
    // detaches.
    if (doc == m_pDocument)
        return;
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    if (doc)
        doc->AddView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<CFrameWnd*>(w))
            return frame;
    return nullptr;
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) { }

CRect CView::LogicalToClient(const CRect& logical)
{
    CWidgetDC dc(*viewport(), GetMeasurer());
    // The same preparation as in a paint, so the result matches what OnDraw shows. Overrides must
    // accept the null print info.
    OnPrepareDC(&dc, nullptr);
    CRect device = logical;
    dc.LPtoDP(&device);
    // A mapping whose y axis points up can give top 80 and bottom 20; this swaps them.
    device.NormalizeRect();
    return device;
}

CRect CView::ClientToLogical(const CRect& client)
{
    CWidgetDC dc(*viewport(), GetMeasurer());
    OnPrepareDC(&dc, nullptr);
    CRect logical = client;
    dc.DPtoLP(&logical);
    return logical;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

// When pActivateView is this view, no other view is taking over, so the object's user interface is
// kept even if bActivate is FALSE.
void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    // Another view taking over ends the user interface of an object edited in place here.
    if (!bActivate && pActivateView != this)
        if (auto* doc = dynamic_cast<COleDocument*>(m_pDocument))
            if (COleClientItem* item = doc->GetInPlaceActiveItem(this))
                item->OnDeactivateUI(FALSE);
    // The hasFocus test keeps a view activated from its own focusInEvent from asking for the focus
    // again.
    if (bActivate && pActivateView == this && !hasFocus() && isVisible())
        setFocus(Qt::OtherFocusReason);
}

CSplitterWnd* CView::GetParentSplitter() const
{
    // Only the direct parent counts, unlike GetParentFrame, which climbs the chain of parents.
    return dynamic_cast<CSplitterWnd*>(parentWidget());
}

void CView::OnNextPaneCmd(UINT id)
{
    if (CSplitterWnd* splitter = GetParentSplitter())
        splitter->ActivateNext(id == ID_PREV_PANE ? TRUE : FALSE);
}

void CView::OnUpdateNextPaneMenu(CCmdUI* pCmdUI)
{
    const CSplitterWnd* splitter = GetParentSplitter();
    pCmdUI->Enable(splitter && splitter->CanActivateNext(pCmdUI->m_nID == ID_PREV_PANE) ? TRUE : FALSE);
}

const CCommandMap& CView::GetCommandMap() const
{
    using C = CommandsOf<CView>;
    // Both pane commands form one range, so a single pair of handlers serves them and tells the
    // direction by the id.
    static const CCommandMap map(&CCmdTarget::GetCommandMap(),
        {
            C::OnRange(ID_NEXT_PANE, ID_PREV_PANE, &CView::OnNextPaneCmd, &CView::OnUpdateNextPaneMenu),
        });
    return map;
}

BOOL CView::OnCmdMsg(UINT id, int code, CCmdUI* pCmdUI)
{
    if (DispatchOwnCommand(id, code, pCmdUI))
        return TRUE;
    return m_pDocument ? m_pDocument->OnCmdMsg(id, code, pCmdUI) : FALSE;
}

void CView::OnSetFocus(QWidget*) { }

void CView::OnSize(UINT, int, int) { }

void CView::Invalidate(BOOL)
{
    viewport()->update();
}

void CView::InvalidateRect(const CRect* rect, BOOL)
{
    if (!rect) {
        viewport()->update();
        return;
    }
    // With its corners swapped, a rectangle would have a negative width or height and mark
    // nothing.
    const CRect r = rect->NormalizedRect();
    viewport()->update(QRect(r.left, r.top, r.Width(), r.Height()));
}

void CView::GetClientRect(CRect* rect) const
{
    const QSize s = viewport()->size();
    *rect = CRect(0, 0, s.width(), s.height());
}

// QRect's right and bottom are the last pixels inside, hence the + 1: an area 10 wide at x 5 has
// right() 14 and gives 15.
BOOL CView::GetUpdateRect(CRect* rect) const
{
    if (!m_pPaintRect)
        return FALSE;
    *rect = CRect(m_pPaintRect->left(), m_pPaintRect->top(), m_pPaintRect->right() + 1, m_pPaintRect->bottom() + 1);
    return rect->IsRectEmpty() ? FALSE : TRUE;
}

void CView::SetMeasurer(CTextMeasurer* measurer)
{
    // Null goes back to the real fonts, so m_pMeasurer is never null. Only the pointer is kept, so
    // the measurer must outlive its use here.
    m_pMeasurer = measurer ? measurer : &RealTextMeasurer();
}

void CView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    // Points at a local, so it has to be cleared before this function returns.
    m_pPaintRect = &area;
    {
        CPainterDC dc(painter, *m_pMeasurer);
        OnPrepareDC(&dc, nullptr);
        OnDraw(&dc);
    }
    m_pPaintRect = nullptr;
    // The device context's scope has ended, so the caret goes on top with the painter used
    // directly.
    DrawCaret(painter);
}

CRect CView::GetCaretRect() const
{
    return CRect(m_caretPos, m_caretSize);
}

void CView::DrawCaret(QPainter& painter) const
{
    if (!IsCaretShown() || !m_bCaretBlinkOn || !hasFocus())
        return;
    // The caret's position is in client pixels, so a mapping or clip left on the painter by the
    // drawing must not apply.
    painter.resetTransform();
    painter.setClipping(false);
    // Xor with white flips each colour channel, so black turns white and white turns black.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(QRect(m_caretPos.x, m_caretPos.y, m_caretSize.cx, m_caretSize.cy), Qt::white);
}

void CView::RestartBlink()
{
    if (m_nBlinkTimer) {
        killTimer(m_nBlinkTimer);
        m_nBlinkTimer = 0;
    }
    // Each restart begins with the caret lit, so it stays visible while it is being moved.
    m_bCaretBlinkOn = true;
    const int flash = QApplication::cursorFlashTime();
    // The flash time is a whole on-and-off cycle: 1000 ms toggles the caret every 500 ms. At 0 no
    // timer runs and the caret stays lit.
    if (IsCaretShown() && flash > 0)
        m_nBlinkTimer = startTimer(flash / 2);
}

void CView::CreateSolidCaret(int width, int height)
{
    if (m_bCaretCreated)
        viewport()->update(QRect(m_caretPos.x, m_caretPos.y, m_caretSize.cx, m_caretSize.cy));
    m_bCaretCreated = true;
    m_caretSize = CSize(width, height);
    m_nCaretHide = 1;
    RestartBlink();
}

void CView::SetCaretPos(CPoint point)
{
    if (m_bCaretCreated)
        viewport()->update(QRect(m_caretPos.x, m_caretPos.y, m_caretSize.cx, m_caretSize.cy));
    // The position is stored even without a caret, and one created later appears there. With a
    // caret, both its old and its new place need repainting.
    m_caretPos = point;
    if (m_bCaretCreated) {
        viewport()->update(QRect(m_caretPos.x, m_caretPos.y, m_caretSize.cx, m_caretSize.cy));
        RestartBlink();
    }
}

void CView::ShowCaret()
{
    // Hides nest: after two HideCaret calls the first ShowCaret only lowers the count from 2 to 1,
    // and the second shows the caret. Stopping at 0 keeps surplus shows from cancelling a later
    // hide.
    if (!m_bCaretCreated || m_nCaretHide == 0)
        return;
    if (--m_nCaretHide == 0) {
        RestartBlink();
        viewport()->update(QRect(m_caretPos.x, m_caretPos.y, m_caretSize.cx, m_caretSize.cy));
    }
}

void CView::HideCaret()
{
    if (!m_bCaretCreated)
        return;
    if (m_nCaretHide++ == 0)
        viewport()->update(QRect(m_caretPos.x, m_caretPos.y, m_caretSize.cx, m_caretSize.cy));
}

void CView::DestroyCaret()
{
    if (!m_bCaretCreated)
        return;
    viewport()->update(QRect(m_caretPos.x, m_caretPos.y, m_caretSize.cx, m_caretSize.cy));
    // Cleared before RestartBlink, which then finds no shown caret and leaves the timer stopped.
    m_bCaretCreated = false;
    m_nCaretHide = 1;
    RestartBlink();
}

void CView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetActiveView(this);
    QWidget* previous = CurrentFocus();
    // A view is not told that it took the focus from itself; it gets null instead.
    OnSetFocus(previous == this ? nullptr : previous);
    RestartBlink();
    viewport()->update(QRect(m_caretPos.x, m_caretPos.y, m_caretSize.cx, m_caretSize.cy));
}

void CView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    OnKillFocus(QApplication::focusWidget());
    // The caret belongs to the focused window; another window's field takes it.
    viewport()->update(QRect(m_caretPos.x, m_caretPos.y, m_caretSize.cx, m_caretSize.cy));
}

void CView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    const QWidget* frame = window();
    // The kind is that of the top-level window but the size is the viewport's, so a pane resized
    // inside a maximised window gets SIZE_MAXIMIZED.
    const UINT kind = frame->isMinimized() ? SIZE_MINIMIZED : frame->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
    OnSize(kind, viewport()->width(), viewport()->height());
}

void CView::timerEvent(QTimerEvent* event)
{
    // The blink timer is started on the widget directly, not through m_timers, so Find would not
    // know it.
    if (event->timerId() == m_nBlinkTimer) {
        m_bCaretBlinkOn = !m_bCaretBlinkOn;
        viewport()->update(QRect(m_caretPos.x, m_caretPos.y, m_caretSize.cx, m_caretSize.cy));
        return;
    }
    if (const UINT id = m_timers.Find(event->timerId())) {
        OnTimer(id);
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}

void CView::mousePressEvent(QMouseEvent* event)
{
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(MouseFlags(*event), PointOf(*event));
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(MouseFlags(*event), PointOf(*event));
}

void CView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(MouseFlags(*event), PointOf(*event));
}

// Qt sends this in place of the second press, so a double click reaches the handlers as down, up,
// double-click, up.
void CView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(MouseFlags(*event), PointOf(*event));
}

void CView::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(MouseFlags(*event), PointOf(*event));
}

// The key code goes out before the characters, and either may be missing. Tab arrives here too,
// because focusNextPrevChild refuses to move the focus.
void CView::keyPressEvent(QKeyEvent* event)
{
    const UINT repeat = 1;
    if (const WORD vk = VirtualKeyOf(*event))
        OnKeyDown(vk, repeat, 0);
    const CTypedKey typed = TypedKeyOf(*event);
    // A character with no byte in the program's code page cannot be stored.
    if (typed.unmappable)
        MessageBeep(-1);
    for (unsigned char c : typed.bytes)
        OnChar(c, repeat, 0);
    // Accepted even when no handler used it, so the key does not go on to the parent widget.
    event->accept();
}
