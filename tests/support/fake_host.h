#pragma once

#include "model/caret.h"
#include "model/hit_host.h"
#include "platform/draw/dc.h"

// Stands in for the view and its editor: every answer is a field the test sets, and a hit test's answer
// lands in fields the test reads. Its measuring context is mapped as a 96 dpi screen view maps its own, so
// one device pixel is 3 logical units.
class CFakeHost : public IHitHost {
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
    int GetHitRequest() const override { return m_nHitRequest; }
    void SetHitCode(int code) override { m_nHitCode = code; }
    CARET& GetHitCaret() override { return m_caretHit; }
    void SetCaretPlaced(BOOL placed) override { m_bCaretPlaced = placed; }
    void EndTypingReserve() override { m_nTypingReserve = 0; }

    BOOL m_bHasEditor = TRUE;
    CDiagram* m_pDiagram;
    CARET m_caretInsert;
    int m_nTypingReserve = 0;
    int m_nLastCharWidth = 0;
    BOOL m_bInUpdate = FALSE;
    const CEmbeddedItem* m_pSelectedItem = nullptr;
    CDC m_dc;
    int m_nMeasuringRequests = 0;
    int m_nHitRequest = HITREQ_CLICK;
    int m_nHitCode = 0;
    CARET m_caretHit;
    BOOL m_bCaretPlaced = -1; // neither answer until a hit test gives one
};
