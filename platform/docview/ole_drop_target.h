#pragma once

#include "platform/core/geometry.h"

#include <QObject>

class QWidget;

// A drop target on a window that takes nothing: drags over the window stop there (they do not reach the
// windows beneath it) and show that nothing can be dropped; a drop is refused. Windows inside it that take
// drops themselves still do. The window's owner owns the target.
class COleDropTarget : public QObject {
public:
    BOOL Register(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_pWindow = nullptr;
};
