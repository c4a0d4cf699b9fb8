// The commands that change the statement tree: new statements, new brackets, operators and the complement
// bar, deleting and undeleting.
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "platform/draw/dc.h"

void CTezomaView::ShowNewInsertionPoint()
{
    CDC& dc = PrepareClientDC();
    UpdateScrollSizes(&dc);
    EnsureCaretVisible(&dc, &m_pEditor->m_caretInsert);
    UpdateCaret();
    Invalidate();
    ReportChange(0);
}

void CTezomaView::InvalidateDirtyRect()
{
    CRect dirty = m_pEditor->m_rectDirty;
    PrepareClientDC().LPtoDP(&dirty);
    InvalidateRect(&dirty, TRUE);
}

void CTezomaView::OnCreateBracketLeft()
{
    if (!m_pEditor || !m_pDiagram || !m_pEditor->m_caretInsert.m_pStatement)
        return;
    CEditor& e = *m_pEditor;
    // The new statement takes the current statement's place among its siblings (the root's place, for the
    // root) and holds it as its only child, with its expansion, text and flags.
    SCB* s = e.m_caretInsert.m_pStatement;
    auto* n = new SCB();
    n->m_pParent = s->m_pParent;
    n->m_pPrev = s->m_pPrev;
    n->m_pNext = s->m_pNext;
    if (s->m_pPrev)
        s->m_pPrev->m_pNext = n;
    else if (s->m_pParent)
        s->m_pParent->m_pChild = n;
    else
        m_pDiagram->m_pRoot = n;
    if (s->m_pNext)
        s->m_pNext->m_pPrev = n;
    n->m_pChild = s;
    s->m_pParent = n;
    s->m_pPrev = nullptr;
    s->m_pNext = nullptr;

    CDC& dc = PrepareClientDC();
    RecalcLayout(&dc);
    e.m_caretInsert = CARET();
    e.m_caretInsert.m_pStatement = n;
    n->CaretToPoint(&dc, &e.m_caretInsert, CARET_TEXT_START);
    e.UpdateFormatAt(&e.m_caretInsert);
    ShowNewInsertionPoint();
}
