#pragma once

#include "model/caret.h"
#include "platform/core/geometry.h"

class CDC;
class CDiagram;
class CEmbeddedItem;

// What layout and drawing need to know of the view that shows a diagram and of its editor. The view
// implements it; model code never sees the view itself. Every pointer it hands out is owned by the view.
class IDiagramHost {
public:
    virtual ~IDiagramHost() = default;

    // FALSE until the view's initial update has made its editor: nothing is drawn before that.
    virtual BOOL HasEditor() const = 0;
    // The diagram the editor works on, or null.
    virtual CDiagram* GetDiagram() const = 0;

    // The editor's insertion point; its statement is the one being typed into.
    virtual const CARET& GetInsertionCaret() const = 0;
    // Extra room kept right of the statement being typed into, so that its expansion need not move with
    // each keystroke; 0 while no typing is in progress.
    virtual int GetTypingReserve() const = 0;
    virtual int GetLastCharWidth() const = 0;

    // TRUE while the view is inside its update handler: selection colours are not shown then.
    virtual BOOL IsInUpdate() const = 0;
    // The embedded item the view has selected, or null.
    virtual const CEmbeddedItem* GetSelectedItem() const = 0;

    // A context mapped as the view maps its own paint context, for measuring outside a paint. The host owns
    // it; it stays valid until the host is destroyed, and a font selected into it may stay selected.
    virtual CDC& GetMeasuringDC() = 0;
};
