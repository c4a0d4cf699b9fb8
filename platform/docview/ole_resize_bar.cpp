/*
 * Draws the border of an in-place frame and turns mouse drags on it into new item rectangles. A
 * press records the sides being moved, the pointer and the item's rectangle; moves and the release
 * both work from that record. While the button is down only the frame changes, and the container
 * is asked once, on release. The frame's border width sets the size of the band, the handles and
 * the corner grips.
 */
#include "platform/docview/ole_resize_bar.h"

#include "platform/docview/ole_ip_frame_wnd.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// The sides are bits so that a corner can hold two: top left is 1 + 2 = 3.
constexpr int kLeft = 1;
constexpr int kTop = 2;
constexpr int kRight = 4;
constexpr int kBottom = 8;
// An object is never dragged smaller than this many pixels a side.
constexpr int kMinItem = 8;

} // namespace

COleResizeBar::COleResizeBar() = default;

BOOL COleResizeBar::Create(COleIPFrameWnd* frame, UINT id)
{
    // The border width must be set before this call, since a frame without a border leaves no band
    // to grab.
    if (!frame || frame->GetBorderWidth() <= 0)
        return FALSE;
    m_pFrame = frame;
    m_nID = id;
    setParent(frame);
    setGeometry(frame->rect());
    // The bar is not in a layout; it learns of the frame's new size through this filter.
    frame->installEventFilter(this);
    // Beneath its siblings, the bar leaves the mouse to the client and gets it only on the border.
    lower();
    show();
    return TRUE;
}

bool COleResizeBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pFrame && event->type() == QEvent::Resize) {
        setGeometry(m_pFrame->rect());
        lower();
    }
    return QWidget::eventFilter(watched, event);
}

int COleResizeBar::SidesAt(QPoint point) const
{
    const int b = m_pFrame ? m_pFrame->GetBorderWidth() : 0;
    const QRect all = rect();
    if (!all.contains(point) || all.adjusted(b, b, -b, -b).contains(point))
        return 0;
    int sides = 0;
    // Within a handle's length of a corner both sides move; elsewhere on the band only the nearer one.
    const int grip = 3 * b;
    // With a border of 4 the grip is 12. On a bar of 200 by 100, point (8, 2) is near both left
    // and top and gives 3, while (2, 50) lies on the left band far from a corner and gives 1.
    const bool nearLeft = point.x() < all.left() + grip;
    const bool nearRight = point.x() > all.right() - grip;
    const bool nearTop = point.y() < all.top() + grip;
    const bool nearBottom = point.y() > all.bottom() - grip;
    if (point.x() < all.left() + b || ((nearTop || nearBottom) && nearLeft))
        sides |= kLeft;
    if (point.x() > all.right() - b || ((nearTop || nearBottom) && nearRight))
        sides |= kRight;
    if (point.y() < all.top() + b || ((nearLeft || nearRight) && nearTop))
        sides |= kTop;
    if (point.y() > all.bottom() - b || ((nearLeft || nearRight) && nearBottom))
        sides |= kBottom;
    return sides;
}

void COleResizeBar::paintEvent(QPaintEvent*)
{
    if (!m_pFrame)
        return;
    const int b = m_pFrame->GetBorderWidth();
    QPainter painter(this);
    const QRect all = rect();
    const QRect inner = all.adjusted(b, b, -b, -b);
    const QBrush hatch(Qt::darkGray, Qt::BDiagPattern);
    painter.fillRect(QRect(all.left(), all.top(), all.width(), b), hatch);
    painter.fillRect(QRect(all.left(), inner.bottom() + 1, all.width(), b), hatch);
    // The upright bands span only the inner height, because the two bands above already cover the
    // corners.
    painter.fillRect(QRect(all.left(), inner.top(), b, inner.height()), hatch);
    painter.fillRect(QRect(inner.right() + 1, inner.top(), b, inner.height()), hatch);
    // The eight handles: corners and middles of the sides.
    const int xs[] = { all.left(), all.center().x() - b / 2, all.right() - b + 1 };
    // QRect's bottom is the last row inside, hence the + 1: at height 100 and border 4 the last
    // handle starts at 96 and fills rows 96 to 99.
    const int ys[] = { all.top(), all.center().y() - b / 2, all.bottom() - b + 1 };
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != 1 || j != 1)
                painter.fillRect(QRect(xs[i], ys[j], b, b), Qt::black);
}

void COleResizeBar::mousePressEvent(QMouseEvent* event)
{
    m_nSides = event->button() == Qt::LeftButton ? SidesAt(event->position().toPoint()) : 0;
    if (!m_nSides || !m_pFrame) {
        event->ignore();
        return;
    }
    // Global coordinates are needed because the bar moves with the frame during the drag, which
    // would shift local ones under the pointer.
    m_pressAt = event->globalPosition().toPoint();
    m_startItem = m_pFrame->GetItemRect();
    event->accept();
}

CRect COleResizeBar::DraggedItem(QPoint global) const
{
    // The offset counts from the press, not from the last move, so reaching the minimum size
    // leaves no drift when the pointer comes back.
    const QPoint d = global - m_pressAt;
    CRect item = m_startItem;
    // The opposite side stays fixed: with left 100 and right 300, a drag of 250 to the right stops
    // left at 292, 8 pixels short of right.
    if (m_nSides & kLeft)
        item.left = std::min(item.left + d.x(), item.right - kMinItem);
    if (m_nSides & kRight)
        item.right = std::max(item.right + d.x(), item.left + kMinItem);
    if (m_nSides & kTop)
        item.top = std::min(item.top + d.y(), item.bottom - kMinItem);
    if (m_nSides & kBottom)
        item.bottom = std::max(item.bottom + d.y(), item.top + kMinItem);
    return item;
}

void COleResizeBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_nSides || !m_pFrame)
        return;
    // The frame follows the pointer; the container hears of the change on release.
    m_pFrame->SetItemRect(DraggedItem(event->globalPosition().toPoint()));
}

void COleResizeBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_nSides || !m_pFrame)
        return;
    const CRect item = DraggedItem(event->globalPosition().toPoint());
    // Cleared first, so the drag has ended whichever way the method returns.
    m_nSides = 0;
    if (item == m_startItem)
        return;
    // A refusal undoes what the moves have already shown; after an agreement nothing more is set
    // here.
    if (!m_pFrame->RequestItemRect(item))
        m_pFrame->SetItemRect(m_startItem);
}
