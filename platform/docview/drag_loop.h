#pragma once

#include "platform/docview/clipboard_formats.h"

#include <memory>

class QMimeData;
class QWidget;

// The loop that carries a drag from its source window to a drop: it waits until the pointer leaves the
// platform's drag-start distance (or the button is held for its start time) and then lets the toolkit run the
// drag. The real one is the default; tests install one that drops where they say.
class CDragLoop {
public:
    virtual ~CDragLoop() = default;
    // Called inside the press that starts it. Returns the effect of the drop, DROPEFFECT_NONE when the button
    // came up before the drag began or no target took the data.
    virtual DROPEFFECT Run(QWidget* source, std::unique_ptr<QMimeData> data, DROPEFFECT allowed) = 0;
};

CDragLoop& DragLoop();
// Null restores the real loop. Returns the previous one. Not owned.
CDragLoop* SetDragLoop(CDragLoop* loop);
