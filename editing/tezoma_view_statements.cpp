// The commands that change the statement tree: new statements, new brackets, operators and the complement
// bar, deleting and undeleting.
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "platform/draw/dc.h"

void CTezomaView::FollowInsertionPoint()
{
    CDC& dc = PrepareClientDC();
    UpdateScrollSizes(&dc);
    EnsureCaretVisible(&dc, &m_pEditor->m_caretInsert);
    UpdateCaret();
}

void CTezomaView::ShowNewInsertionPoint()
{
    FollowInsertionPoint();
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
    e.GiveDefaultTextFormat(n);

    CDC& dc = PrepareClientDC();
    RecalcLayout(&dc);
    e.m_caretInsert = CARET();
    e.m_caretInsert.m_pStatement = n;
    n->CaretToPoint(&dc, &e.m_caretInsert, CARET_TEXT_START);
    e.UpdateFormatAt(&e.m_caretInsert);
    ShowNewInsertionPoint();
}

void CTezomaView::OnNewStatement()
{
    OnNewStatementBelow();
}

void CTezomaView::OnNewStatementBelow()
{
    InsertStatementBeside(INSERT_BELOW);
}

void CTezomaView::OnNewStatementAbove()
{
    InsertStatementBeside(INSERT_ABOVE);
}

void CTezomaView::InsertStatementBeside(int nPlace)
{
    if (!m_pEditor || !m_pDiagram)
        return;
    ClearSelection();
    SCB* current = m_pEditor->m_caretInsert.m_pStatement;
    // The first statement never gets siblings, and says nothing about it.
    if (!current || current == m_pDiagram->m_pRoot)
        return;
    if (m_pEditor->InsertStatement(current, nPlace))
        ShowNewInsertionPoint();
}

void CTezomaView::OnExpandStatement()
{
    OnChildStatement();
}

void CTezomaView::OnChildStatement()
{
    if (!m_pEditor || !m_pDiagram || !m_pEditor->m_caretInsert.m_pStatement)
        return;
    CEditor& e = *m_pEditor;
    ClearSelection();
    SCB* current = e.m_caretInsert.m_pStatement;
    if (!current->m_pChild) {
        e.m_caretHit = e.m_caretInsert;
        e.ExpandStatement();
        ShowNewInsertionPoint();
        return;
    }
    CDC& dc = PrepareClientDC();
    if (current->m_flags & SCB_HIDDEN) {
        // Shown while the caret is inside it; nothing the file stores changes.
        m_pDiagram->m_pRevealed = current;
        m_pDiagram->CalcExtents(&dc, m_pDiagram->m_pRoot, this);
        RecalcLayout(&dc);
        Invalidate();
        if (CDocument* doc = GetDocument())
            doc->UpdateAllViews(this, HINT_PLACE_CARET);
    }
    e.m_caretInsert = CARET();
    e.m_caretInsert.m_pStatement = current->m_pChild;
    PlaceCaret(&dc, CARET_TEXT_START);
}

void CTezomaView::OnInsertAnd()
{
    if (m_pEditor && m_pEditor->ToggleAnd())
        ShowOperatorChange();
}

void CTezomaView::OnInsertOr()
{
    if (m_pEditor && m_pEditor->ToggleOr())
        ShowOperatorChange();
}

void CTezomaView::ShowOperatorChange()
{
    UpdateScrollSizes(&PrepareClientDC());
    ReportChange(0);
    UpdateCaret();
    Invalidate();
}

void CTezomaView::OnComplement()
{
    if (!m_pEditor || !m_pEditor->ToggleComplement())
        return;
    Invalidate();
    ReportChange(0);
}

void CTezomaView::OnEditUndelete()
{
    if (!m_pEditor)
        return;
    ClearSelection();
    if (!m_pEditor->Undelete())
        return;
    UpdateCaret();
    UpdateScrollSizes(&PrepareClientDC());
    Invalidate();
    ReportChange(0);
}

void CTezomaView::OnDeleteSelection()
{
    if (!m_pEditor || m_bMouseSelecting)
        return;
    if (!m_pEditor->Delete())
        return;
    UpdateCaret();
    InvalidateDirtyRect();
    // Also when the first statement was refused with its message.
    ReportChange(0);
}
