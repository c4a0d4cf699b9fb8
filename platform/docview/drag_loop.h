#pragma once

#include "platform/docview/clipboard_formats.h"

#include <memory>

class QMimeData;
class QWidget;

// The loop that carries a drag from its source window to a drop: the toolkit's drag, started by a window
// whose press has already moved the platform's drag-start distance. The real one is the default; tests
// install one that drops where they say.
class CDragLoop {
public:
    virtual ~CDragLoop() = default;
    // Returns the effect of the drop; DROPEFFECT_NONE when no target took the data (or no button was held).
    virtual DROPEFFECT Run(QWidget* source, std::unique_ptr<QMimeData> data, DROPEFFECT allowed) = 0;
};

CDragLoop& DragLoop();
// Null restores the real loop. Returns the previous one. Not owned.
CDragLoop* SetDragLoop(CDragLoop* loop);
