#pragma once

#include "model/caret.h"
#include "model/diagram_host.h"
#include "platform/draw/dc.h"

class CTextMeasurer;

// The view's side of layout and drawing as a fuzz target plays it: an editor with its caret where a new
// view puts it, no typing in progress, nothing selected, and a measuring context mapped as a 96 dpi screen
// view maps its own.
class CFuzzHost : public IDiagramHost {
public:
    CFuzzHost(CDiagram& diagram, CTextMeasurer& measurer);

    BOOL HasEditor() const override { return TRUE; }
    CDiagram* GetDiagram() const override { return &m_diagram; }
    const CARET& GetInsertionCaret() const override { return m_caretInsert; }
    int GetTypingReserve() const override { return 0; }
    int GetLastCharWidth() const override { return 0; }
    BOOL IsInUpdate() const override { return FALSE; }
    const CEmbeddedItem* GetSelectedItem() const override { return nullptr; }
    CDC& GetMeasuringDC() override { return m_dc; }

    CARET m_caretInsert;

private:
    CDiagram& m_diagram;
    CDC m_dc;
};
