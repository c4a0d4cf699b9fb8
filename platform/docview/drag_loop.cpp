#include "platform/docview/drag_loop.h"

#include "platform/core/service_slot.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QEventLoop>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Holds the press until it becomes a drag, as the system's drag loop does: the pointer leaves the start
// distance, or the button stays down for the start time. The mouse events meanwhile belong to the loop, so
// the window under the pointer sees neither the moves nor the release.
class CDragStartWait : public QObject {
public:
    // True when the drag begins, false when the button came up first.
    bool Wait()
    {
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
            return false;
        m_start = QCursor::pos();
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &m_loop, [this] { Finish(true); });
        timer.start(QApplication::startDragTime());
        qApp->installEventFilter(this);
        m_loop.exec();
        qApp->removeEventFilter(this);
        return m_bStarted;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            if ((at - m_start).manhattanLength() >= QApplication::startDragDistance())
                Finish(true);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                Finish(false);
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
        }
    }

private:
    void Finish(bool started)
    {
        m_bStarted = started;
        m_loop.quit();
    }

    QEventLoop m_loop;
    QPoint m_start;
    bool m_bStarted = false;
};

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
        QPointer<QWidget> guard(source);
        CDragStartWait wait;
        if (!wait.Wait() || !guard)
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
