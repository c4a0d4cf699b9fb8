#pragma once

#include "platform/core/geometry.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

class COleIPFrameWnd;

// The border of an in-place frame: a hatched band with eight handles around the object. Dragging a handle or
// an edge moves that side (the middle of an edge moves it, the corners two sides); on release the frame asks
// its container for the item at the new place, and a refusal puts the frame back. It lies under the frame's
// client and covers the frame; the frame owns it.
class COleResizeBar : public QWidget {
public:
    COleResizeBar();

    // The bar in frame, as wide as the frame's border.
    BOOL Create(COleIPFrameWnd* frame, UINT id);
    UINT GetDlgCtrlID() const { return m_nID; }
    // Which sides a point of the bar moves: bits 1 left, 2 top, 4 right, 8 bottom; 0 inside or off the border.
    int SidesAt(QPoint point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CRect DraggedItem(QPoint global) const;

    COleIPFrameWnd* m_pFrame = nullptr;
    UINT m_nID = 0;
    int m_nSides = 0;
    QPoint m_pressAt;
    CRect m_startItem;
};
