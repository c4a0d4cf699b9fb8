#include "platform/docview/ole_data_object.h"
#include "platform/docview/view.h"
#include "platform/qt/qt_drop_actions.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace {

DWORD KeyStateOf(const QDropEvent& e)
{
    DWORD keys = 0;
    if (e.buttons() & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (e.buttons() & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (e.modifiers() & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (e.modifiers() & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

DROPEFFECT AllowedOf(const QDropEvent& e)
{
    return DropEffectOf(e.possibleActions());
}

CPoint PointOf(const QDropEvent& e)
{
    const QPoint p = e.position().toPoint();
    return { p.x(), p.y() };
}

// Tells the toolkit the feedback for the position: accepted with the action of the effect, or refused.
void Answer(QDropEvent& e, DROPEFFECT effect)
{
    if (effect == DROPEFFECT_COPY || effect == DROPEFFECT_MOVE) {
        e.setDropAction(effect == DROPEFFECT_COPY ? Qt::CopyAction : Qt::MoveAction);
        e.accept();
    } else {
        e.setDropAction(Qt::IgnoreAction);
        e.ignore();
    }
}

} // namespace

void CView::RegisterDropTarget()
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

void CView::dragEnterEvent(QDragEnterEvent* event)
{
    COleDataObject data(event->mimeData());
    if (!IsDropTargetFor(&data)) {
        event->ignore();
        return;
    }
    const DROPEFFECT effect
        = FilterDropEffect(OnDragEnter(&data, KeyStateOf(*event), PointOf(*event)), AllowedOf(*event));
    Answer(*event, effect);
    // A refused enter would end the drag's visit to the view: the moves that follow decide each position.
    event->accept();
}

void CView::dragMoveEvent(QDragMoveEvent* event)
{
    COleDataObject data(event->mimeData());
    Answer(*event, FilterDropEffect(OnDragOver(&data, KeyStateOf(*event), PointOf(*event)), AllowedOf(*event)));
}

void CView::dragLeaveEvent(QDragLeaveEvent* event)
{
    OnDragLeave();
    event->accept();
}

void CView::dropEvent(QDropEvent* event)
{
    COleDataObject data(event->mimeData());
    // The position is asked again, with the keys held at the release.
    const DROPEFFECT effect
        = FilterDropEffect(OnDragOver(&data, KeyStateOf(*event), PointOf(*event)), AllowedOf(*event));
    if (effect != DROPEFFECT_COPY && effect != DROPEFFECT_MOVE) {
        OnDragLeave();
        Answer(*event, DROPEFFECT_NONE);
        return;
    }
    Answer(*event, OnDrop(&data, effect, PointOf(*event)) ? effect : DROPEFFECT_NONE);
}
