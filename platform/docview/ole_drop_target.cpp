/*
 * Filters the events of one window so that a drag is accepted on entry but refused at each
 * position and at the drop, while other events pass on untouched.
 */
#include "platform/docview/ole_drop_target.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QWidget>

BOOL COleDropTarget::Register(QWidget* window)
{
    // Nothing resets m_pWindow, so a target serves one window and a second call fails, even for
    // the same window.
    if (!window || m_pWindow)
        return FALSE;
    m_pWindow = window;
    // Without this Qt sends the widget no drag events, and the filter would have nothing to stop.
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    return TRUE;
}

bool COleDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pWindow)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
        // Taken, so the drag goes no further; every position then refuses it.
        event->accept();
        return true;
    case QEvent::DragMove: {
        auto* move = static_cast<QDragMoveEvent*>(event);
        move->setDropAction(Qt::IgnoreAction);
        move->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        drop->setDropAction(Qt::IgnoreAction);
        drop->ignore();
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
