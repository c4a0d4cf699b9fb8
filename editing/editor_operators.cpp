#include "editing/editor.h"
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "platform/core/services.h"

SCB* CEditor::GetTarget() const
{
    return m_pSelRgn && m_caretSelStart.m_pStatement ? m_caretSelStart.m_pStatement : m_caretInsert.m_pStatement;
}

BOOL CEditor::HasOperator(const SCB* pStmt)
{
    // The flags alone, whatever the kind: at worst typing repaints label room that is not drawn.
    return pStmt && (pStmt->m_flags & (SCB_OR | SCB_AND)) ? TRUE : FALSE;
}

BOOL CEditor::ToggleOperator(std::uint32_t flag, std::uint32_t label, std::uint32_t other, std::uint32_t otherLabel)
{
    SCB* target = GetTarget();
    if (!target || IsAtRoot(target))
        return FALSE;
    if (target->m_flags & flag)
        target->m_flags &= ~(flag | label);
    else
        target->m_flags = (target->m_flags | flag) & ~(other | otherLabel);
    // The label's room moves the statements below: the layout, the caret and the highlight follow.
    RecalcLayout();
    if (m_pSelRgn)
        m_pView->RebuildSelectionRegion();
    else
        m_caretInsert.m_pStatement->CaretToPoint(&m_pView->PrepareClientDC(), &m_caretInsert, CARET_CURRENT);
    return TRUE;
}

BOOL CEditor::ToggleOr()
{
    return ToggleOperator(SCB_OR, SCB_ORLABEL, SCB_AND, SCB_ANDLABEL);
}

BOOL CEditor::ToggleAnd()
{
    return ToggleOperator(SCB_AND, SCB_ANDLABEL, SCB_OR, SCB_ORLABEL);
}

BOOL CEditor::ToggleComplement()
{
    // The tie is looked for at the insertion point, even while the selection names the target.
    const SCB* current = m_caretInsert.m_pStatement;
    SCB* target = GetTarget();
    if (!current || !target || (current->m_flags & SCB_LINKED)
        || (current->m_pNext && (current->m_pNext->m_flags & SCB_LINKED))) {
        MessageBeep(-1);
        return FALSE;
    }
    target->m_flags ^= SCB_COMPLEMENT;
    CDC& dc = m_pView->PrepareClientDC();
    if (!m_pSelRgn)
        m_caretInsert.m_pStatement->CaretToPoint(&dc, &m_caretInsert, CARET_CURRENT);
    m_pView->UpdateScrollSizes(&dc);
    return TRUE;
}

int CEditor::ExpandStatement()
{
    SCB* s = m_caretInsert.m_pStatement;
    if (!s || !m_pDiagram)
        return 0;
    if (s->m_pChild) {
        s->m_flags ^= SCB_HIDDEN;
        RecalcLayout();
        if (!(s->m_flags & SCB_HIDDEN)) {
            s->ShowObjects(TRUE);
            return EXPAND_SHOWN;
        }
        // The statement's own objects stay in view; only those below it go.
        s->ShowObjects(FALSE);
        SCB::RestoreItemRects(s->m_lines);
        UpdateFormatAt(&m_caretInsert);
        return EXPAND_HIDDEN;
    }
    // The deleted children belonged to the expansion this one replaces.
    if (m_pDeletedStmts && s == m_pDelParent)
        ClearUndelete();
    SCB* child = new SCB();
    Splice(child, s, LINK_FIRST_CHILD);
    GiveNewStatementFormat(child);
    EnterNewStatement(child);
    return EXPAND_CREATED;
}
