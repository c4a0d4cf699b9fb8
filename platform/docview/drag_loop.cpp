#include "platform/docview/drag_loop.h"

#include "platform/core/service_slot.h"

#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

namespace {

Qt::DropActions ActionsOf(DROPEFFECT effects)
{
    Qt::DropActions actions;
    if (effects & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (effects & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    return actions;
}

class CToolkitDragLoop : public CDragLoop {
public:
    DROPEFFECT Run(QWidget* source, std::unique_ptr<QMimeData> data, DROPEFFECT allowed) override
    {
        // A drag is carried by a held button; without one there is nothing to drop.
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
            return DROPEFFECT_NONE;
        auto* drag = new QDrag(source);
        drag->setMimeData(data.release());
        const Qt::DropActions actions = ActionsOf(allowed);
        const Qt::DropAction done = drag->exec(actions, actions & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction);
        switch (done) {
        case Qt::CopyAction:
            return DROPEFFECT_COPY;
        // A target in another program that moved the data reports it so.
        case Qt::MoveAction:
        case Qt::TargetMoveAction:
            return DROPEFFECT_MOVE;
        case Qt::LinkAction:
            return DROPEFFECT_LINK;
        default:
            return DROPEFFECT_NONE;
        }
    }
};

CDragLoop& ToolkitDragLoop()
{
    static CToolkitDragLoop loop;
    return loop;
}

constinit CServiceSlot<CDragLoop> g_dragLoop(ToolkitDragLoop);

} // namespace

CDragLoop& DragLoop()
{
    return g_dragLoop.Get();
}

CDragLoop* SetDragLoop(CDragLoop* loop)
{
    return g_dragLoop.Install(loop);
}
