#pragma once

#include "model/caret.h"
#include "model/diagram_host.h"
#include "platform/draw/dc.h"

// Stands in for the view and its editor: every answer is a field the test sets. Its measuring context is
// mapped as a 96 dpi screen view maps its own, so one device pixel is 3 logical units.
class CFakeHost : public IDiagramHost {
public:
    CFakeHost(CDiagram* diagram, CTextMeasurer& measurer);

    BOOL HasEditor() const override { return m_bHasEditor; }
    CDiagram* GetDiagram() const override { return m_pDiagram; }
    const CARET& GetInsertionCaret() const override { return m_caretInsert; }
    int GetTypingReserve() const override { return m_nTypingReserve; }
    int GetLastCharWidth() const override { return m_nLastCharWidth; }
    BOOL IsInUpdate() const override { return m_bInUpdate; }
    const CEmbeddedItem* GetSelectedItem() const override { return m_pSelectedItem; }
    CDC& GetMeasuringDC() override;

    BOOL m_bHasEditor = TRUE;
    CDiagram* m_pDiagram;
    CARET m_caretInsert;
    int m_nTypingReserve = 0;
    int m_nLastCharWidth = 0;
    BOOL m_bInUpdate = FALSE;
    const CEmbeddedItem* m_pSelectedItem = nullptr;
    CDC m_dc;
    int m_nMeasuringRequests = 0;
};
