/*
 * Runs a drag through Qt's QDrag and hands out the loop in use from a single slot, which
 * SetDragLoop can fill with another one.
 */
#include "platform/docview/drag_loop.h"

#include "platform/core/service_slot.h"
#include "platform/qt/qt_drop_actions.h"

#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

namespace {

class CToolkitDragLoop : public CDragLoop {
public:
    DROPEFFECT Run(QWidget* source, std::unique_ptr<QMimeData> data, DROPEFFECT allowed) override
    {
        // A drag is carried by a held button; without one there is nothing to drop.
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
            return DROPEFFECT_NONE;
        auto* drag = new QDrag(source);
        // The drag takes ownership of the data, hence the release; Qt deletes the drag object
        // itself afterwards.
        drag->setMimeData(data.release());
        const Qt::DropActions actions = DropActionsOf(allowed);
        // Move is the default action when allowed, else copy: allowing both proposes a move.
        return DropEffectOf(drag->exec(actions, actions & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction));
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
