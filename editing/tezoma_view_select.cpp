// The Select commands, Go To Home Position and the display switch of hidden expansions.
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "platform/docview/document.h"

void CTezomaView::DestroyCaretIfCreated()
{
    if (m_bCaretCreated) {
        DestroyCaret();
        m_bCaretCreated = FALSE;
    }
}

BOOL CTezomaView::IsLevelSelected(const SCB* pStmt)
{
    if (!pStmt)
        return FALSE;
    for (const SCB* s = pStmt->m_pParent ? pStmt->m_pParent->m_pChild : pStmt; s; s = s->m_pNext) {
        if (!s->m_bSelected)
            return FALSE;
        // A statement without a parent is a level of its own.
        if (!pStmt->m_pParent)
            break;
    }
    return TRUE;
}

void CTezomaView::OnSelectAll()
{
    if (!m_pEditor || !m_pDiagram || !m_pDiagram->m_pRoot)
        return;
    CEditor& e = *m_pEditor;
    CDC& dc = PrepareClientDC();
    SCB* root = m_pDiagram->m_pRoot;
    if (root->m_bSelected && e.m_bExpansionsSelected) {
        const CARET remembered = e.m_caretInsert;
        ClearSelection();
        e.m_caretInsert = remembered;
        e.m_caretInsert.m_pStatement->CaretToPoint(&dc, &e.m_caretInsert, CARET_CURRENT);
        UpdateScrollSizes(&dc);
        EnsureCaretVisible(&dc, &e.m_caretInsert);
        UpdateCaret();
        e.ReadFormatAt(&e.m_caretInsert);
    } else {
        ClearSelection();
        e.m_nTypingReserve = 0;
        RecalcLayout(&dc);
        e.SelectWholeStatement(root);
        e.SelectExpansions(&dc);
        DestroyCaretIfCreated();
    }
    e.UpdateFormatCombos();
    Invalidate();
}

void CTezomaView::OnSelectLevel()
{
    if (!m_pEditor || !m_pEditor->m_caretInsert.m_pStatement)
        return;
    CEditor& e = *m_pEditor;
    CDC& dc = PrepareClientDC();
    if (IsLevelSelected(e.m_caretInsert.m_pStatement)) {
        const CARET remembered = e.m_caretInsert;
        ClearSelection();
        e.m_caretInsert = remembered;
        PlaceCaret(&dc, CARET_CURRENT);
        return;
    }
    ClearSelection();
    e.m_nTypingReserve = 0;
    RecalcLayout(&dc);
    e.SelectLevel(e.m_caretInsert.m_pStatement);
    DestroyCaretIfCreated();
    e.UpdateFormatCombos();
    Invalidate();
}

void CTezomaView::OnSelectExpansion()
{
    if (!m_pEditor || !m_pEditor->m_caretInsert.m_pStatement)
        return;
    CEditor& e = *m_pEditor;
    CDC& dc = PrepareClientDC();
    SCB* current = e.m_caretInsert.m_pStatement;
    if (current->m_bSelected && e.m_bExpansionsSelected) {
        const CARET remembered = e.m_caretInsert;
        ClearSelection();
        e.m_caretInsert = remembered;
        PlaceCaret(&dc, CARET_CURRENT);
    } else if (e.GetSelectionKind() == SELKIND_STATEMENTS) {
        RecalcLayout(&dc);
        e.SelectExpansions(&dc);
        DestroyCaretIfCreated();
    } else {
        ClearSelection();
        e.m_nTypingReserve = 0;
        RecalcLayout(&dc);
        e.SelectWholeStatement(current);
        e.SelectExpansions(&dc);
        DestroyCaretIfCreated();
    }
    e.UpdateFormatCombos();
    Invalidate();
}

void CTezomaView::GoHome()
{
    if (!m_pEditor || !m_pDiagram || !m_pDiagram->m_pRoot)
        return;
    CEditor& e = *m_pEditor;
    ClearSelection();
    e.m_nTypingReserve = 0;
    CDC& dc = PrepareClientDC();
    RecalcLayout(&dc);
    e.SetCaretToStatement(m_pDiagram->m_pRoot);
    e.ReadFormatAt(&e.m_caretInsert);
    e.UpdateFormatCombos();
    UpdateScrollSizes(&dc);
    EnsureCaretVisible(&dc, &e.m_caretInsert);
    UpdateCaret();
    Invalidate();
}

void CTezomaView::OnGoHome()
{
    GoHome();
}

void CTezomaView::OnDisplayHiddenExpansions()
{
    if (!m_pEditor || !m_pDiagram || m_pDiagram->m_bShowHidden)
        return;
    ClearSelection();
    m_pDiagram->m_bShowHidden = TRUE;
    CDC& dc = PrepareClientDC();
    m_pDiagram->CalcExtents(&dc, m_pDiagram->m_pRoot, this);
    RecalcLayout(&dc);
    PlaceCaret(&dc, CARET_CURRENT);
    Invalidate();
    // The switch is no part of the file: the document stays as it was.
    if (CDocument* doc = GetDocument())
        doc->UpdateAllViews(this, HINT_PLACE_CARET);
}

void CTezomaView::OnHideHiddenExpansions()
{
    if (!m_pEditor || !m_pDiagram || !m_pDiagram->m_bShowHidden)
        return;
    CEditor& e = *m_pEditor;
    ClearSelection();
    m_pDiagram->m_bShowHidden = FALSE;
    // The statements below the outermost hidden expansion on the way up are no longer shown.
    SCB* outermost = nullptr;
    for (SCB* s = e.m_caretInsert.m_pStatement; s; s = s->m_pParent)
        if (s->m_flags & SCB_HIDDEN)
            outermost = s;
    if (outermost)
        e.m_caretInsert.m_pStatement = outermost;
    CDC& dc = PrepareClientDC();
    m_pDiagram->CalcExtents(&dc, m_pDiagram->m_pRoot, this);
    RecalcLayout(&dc);
    PlaceCaret(&dc, CARET_TEXT_START);
    Invalidate();
    if (CDocument* doc = GetDocument())
        doc->UpdateAllViews(this, HINT_PLACE_CARET);
}
