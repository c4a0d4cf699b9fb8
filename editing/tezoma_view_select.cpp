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

// Goes through the siblings from the parent's first child and gives up at the first unselected
// one: if the second of three is unselected, it returns FALSE without looking at the third.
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

void CTezomaView::UndoSelectCommand()
{
    CEditor& e = *m_pEditor;
    // The insertion point is copied before ClearSelection and put back after it, so that it ends
    // where the command found it, whatever the clearing does to it.
    const CARET remembered = e.m_caretInsert;
    ClearSelection();
    e.m_caretInsert = remembered;
    PlaceCaret(&PrepareClientDC(), CARET_CURRENT);
}

void CTezomaView::StartSelectCommand()
{
    ClearSelection();
    m_pEditor->m_nTypingReserve = 0;
    RecalcLayout(&PrepareClientDC());
}

void CTezomaView::EndSelectCommand()
{
    DestroyCaretIfCreated();
    m_pEditor->UpdateFormatCombos();
    Invalidate();
}

void CTezomaView::OnSelectAll()
{
    if (!m_pEditor || !m_pDiagram || !m_pDiagram->m_pRoot)
        return;
    CEditor& e = *m_pEditor;
    SCB* root = m_pDiagram->m_pRoot;
    // Both conditions must hold for the command to undo itself; with the first statement selected
    // but not the expansions, it goes on and selects the whole.
    if (root->m_bSelected && e.m_bExpansionsSelected) {
        UndoSelectCommand();
        Invalidate();
        return;
    }
    StartSelectCommand();
    e.SelectWholeStatement(root);
    e.SelectExpansions(&PrepareClientDC());
    EndSelectCommand();
}

void CTezomaView::OnSelectLevel()
{
    if (!m_pEditor || !m_pEditor->m_caretInsert.m_pStatement)
        return;
    if (IsLevelSelected(m_pEditor->m_caretInsert.m_pStatement)) {
        UndoSelectCommand();
        return;
    }
    StartSelectCommand();
    m_pEditor->SelectLevel(m_pEditor->m_caretInsert.m_pStatement);
    EndSelectCommand();
}

void CTezomaView::OnSelectExpansion()
{
    if (!m_pEditor || !m_pEditor->m_caretInsert.m_pStatement)
        return;
    CEditor& e = *m_pEditor;
    SCB* current = e.m_caretInsert.m_pStatement;
    if (current->m_bSelected && e.m_bExpansionsSelected) {
        UndoSelectCommand();
        Invalidate();
        return;
    }
    if (e.GetSelectionKind() == SELKIND_STATEMENTS) {
        // The statements stay selected, and their expansions come to them.
        RecalcLayout(&PrepareClientDC());
    } else {
        StartSelectCommand();
        e.SelectWholeStatement(current);
    }
    e.SelectExpansions(&PrepareClientDC());
    EndSelectCommand();
}

// Also called by OnPasteToNewFile on the view of the diagram it has just filled. The layout is
// recalculated before the caret goes to the first statement, and the format is read there before
// the combo boxes are updated.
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

// Callers change m_bShowHidden first and have checked the diagram pointer, which is used here
// without a test. The extents are calculated before the layout, and the caret is placed after
// both.
void CTezomaView::RelayOutForHiddenExpansions(int caretMode)
{
    CDC& dc = PrepareClientDC();
    m_pDiagram->CalcExtents(&dc, m_pDiagram->m_pRoot, this);
    RecalcLayout(&dc);
    PlaceCaret(&dc, caretMode);
    Invalidate();
    // The switch is no part of the file: the document stays as it was.
    if (CDocument* doc = GetDocument())
        doc->UpdateAllViews(this, HINT_PLACE_CARET);
}

void CTezomaView::OnDisplayHiddenExpansions()
{
    if (!m_pEditor || !m_pDiagram || m_pDiagram->m_bShowHidden)
        return;
    ClearSelection();
    m_pDiagram->m_bShowHidden = TRUE;
    RelayOutForHiddenExpansions(CARET_CURRENT);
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
    // The walk goes on to the root and each hit overwrites the last, so the topmost flagged
    // statement wins: with the caret in D, under hidden C, under B, under hidden A, the caret goes
    // to A, since C is itself no longer shown.
    for (SCB* s = e.m_caretInsert.m_pStatement; s; s = s->m_pParent)
        if (s->m_flags & SCB_HIDDEN)
            outermost = s;
    if (outermost)
        e.m_caretInsert.m_pStatement = outermost;
    // The caret may now stand in another statement, where its old place in the text would mean
    // nothing, so it goes to the start.
    RelayOutForHiddenExpansions(CARET_TEXT_START);
}
