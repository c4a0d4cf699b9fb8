// The view's editing commands and the rules that enable and check their menu items and buttons.
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "platform/commands/framework_ids.h"
#include "resources/resource.h"

// An entry with a second handler has its menu item or button enabled and checked by that handler.
// The entries for a statement below, a statement above and deleting the selection name none, so
// this list holds no rule for their state.
std::vector<CCommandMap::Entry> CTezomaView::EditCommandEntries()
{
    using C = CommandsOf<CTezomaView>;
    return {
        C::On(ID_NEW_STATEMENT, &CTezomaView::OnNewStatement, &CTezomaView::OnUpdateNewStatement),
        C::On(ID_NEW_STATEMENT_BELOW, &CTezomaView::OnNewStatementBelow),
        C::On(ID_NEW_STATEMENT_ABOVE, &CTezomaView::OnNewStatementAbove),
        C::On(ID_EXPAND_STATEMENT, &CTezomaView::OnExpandStatement, &CTezomaView::OnUpdateExpandStatement),
        C::On(ID_CREATE_BRACKET_LEFT, &CTezomaView::OnCreateBracketLeft, &CTezomaView::OnUpdateCreateBracketLeft),
        C::On(ID_INSERT_AND, &CTezomaView::OnInsertAnd, &CTezomaView::OnUpdateInsertAnd),
        C::On(ID_INSERT_OR, &CTezomaView::OnInsertOr, &CTezomaView::OnUpdateInsertOr),
        C::On(ID_COMPLEMENT, &CTezomaView::OnComplement, &CTezomaView::OnUpdateComplement),
        C::On(ID_EDIT_UNDO, &CTezomaView::OnEditUndelete, &CTezomaView::OnUpdateEditUndelete),
        C::On(ID_DELETE_SELECTION, &CTezomaView::OnDeleteSelection),
        C::On(ID_SELECT_ALL, &CTezomaView::OnSelectAll, &CTezomaView::OnUpdateSelectAll),
        C::On(ID_SELECT_LEVEL, &CTezomaView::OnSelectLevel, &CTezomaView::OnUpdateSelectLevel),
        C::On(ID_SELECT_EXPANSION, &CTezomaView::OnSelectExpansion, &CTezomaView::OnUpdateSelectExpansion),
        C::On(ID_GO_HOME, &CTezomaView::OnGoHome, &CTezomaView::OnUpdateGoHome),
        C::On(ID_DISPLAY_HIDDEN_EXPANSIONS, &CTezomaView::OnDisplayHiddenExpansions,
            &CTezomaView::OnUpdateDisplayHiddenExpansions),
        C::On(ID_HIDE_HIDDEN_EXPANSIONS, &CTezomaView::OnHideHiddenExpansions,
            &CTezomaView::OnUpdateHideHiddenExpansions),
    };
}

namespace {

// Whether a Select All or Select Expansions selection stands: the statements inside the expansions of the
// selected statements are marked too.
bool IsWholeStatementSelection(const CEditor& e)
{
    // Both parts are needed: the flag counts only while a selection region stands.
    return e.m_pSelRgn && e.m_bExpansionsSelected;
}

// The statement an operator or complement command changes: the selection's first, else the current one.
const SCB* OperatorTarget(const CEditor& e)
{
    // The result may be null, as when the insertion point is in no statement. Callers dereference
    // it only after MayMarkOneStatement has returned true.
    return e.m_pSelRgn ? e.m_caretSelStart.m_pStatement : e.m_caretInsert.m_pStatement;
}

// The rule the operators share with the complement bar: one statement, and not a whole-statement selection.
bool MayMarkOneStatement(const CEditor& e)
{
    if (IsWholeStatementSelection(e))
        return false;
    // A selection from the third to the ninth character of one statement passes; one that starts
    // in a statement and ends in the next is refused, since the command would have two targets.
    if (e.m_pSelRgn && e.m_caretSelStart.m_pStatement != e.m_caretSelEnd.m_pStatement)
        return false;
    // A true result therefore also promises a target that can be dereferenced.
    return OperatorTarget(e) != nullptr;
}

} // namespace

void CTezomaView::OnUpdateNewStatement(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CTezomaView::OnUpdateExpandStatement(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CTezomaView::OnUpdateCreateBracketLeft(CCmdUI* pCmdUI)
{
    // Greyed only while a selection stands; with no editor the item stays enabled.
    pCmdUI->Enable(!(m_pEditor && m_pEditor->m_pSelRgn));
}

void CTezomaView::OnUpdateInsertAnd(CCmdUI* pCmdUI)
{
    // Beyond the shared rule the insertion point must be outside the diagram's root, so AND and OR
    // are greyed there while the complement bar may still be offered.
    const bool enabled = m_pEditor && m_pDiagram && MayMarkOneStatement(*m_pEditor)
        && m_pEditor->m_caretInsert.m_pStatement != m_pDiagram->m_pRoot;
    pCmdUI->Enable(enabled);
    // The test of enabled must come first: it stops the evaluation before a null editor or a null
    // target is dereferenced, and it keeps a greyed item unchecked.
    pCmdUI->SetCheck(enabled && (OperatorTarget(*m_pEditor)->m_flags & SCB_AND) ? 1 : 0);
}

void CTezomaView::OnUpdateInsertOr(CCmdUI* pCmdUI)
{
    const bool enabled = m_pEditor && m_pDiagram && MayMarkOneStatement(*m_pEditor)
        && m_pEditor->m_caretInsert.m_pStatement != m_pDiagram->m_pRoot;
    pCmdUI->Enable(enabled);
    pCmdUI->SetCheck(enabled && (OperatorTarget(*m_pEditor)->m_flags & SCB_OR) ? 1 : 0);
}

void CTezomaView::OnUpdateComplement(CCmdUI* pCmdUI)
{
    // The first statement may carry a complement bar.
    const bool enabled = m_pEditor && MayMarkOneStatement(*m_pEditor);
    pCmdUI->Enable(enabled);
    // No diagram is needed here, because the root is not treated apart from other statements.
    pCmdUI->SetCheck(enabled && (OperatorTarget(*m_pEditor)->m_flags & SCB_COMPLEMENT) ? 1 : 0);
}

void CTezomaView::OnUpdateEditUndelete(CCmdUI* pCmdUI)
{
    if (m_pEditor)
        pCmdUI->Enable(m_pEditor->m_bCanUndelete);
}

void CTezomaView::OnUpdateSelectAll(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    const SCB* root = m_pDiagram ? m_pDiagram->m_pRoot : nullptr;
    // The expansion flag alone is not enough, as selecting the expansions of a lower statement
    // sets it too. Only when the root itself is also marked does the selection take in the whole
    // diagram.
    pCmdUI->SetCheck(m_pEditor && root && root->m_bSelected && IsWholeStatementSelection(*m_pEditor) ? 1 : 0);
}

void CTezomaView::OnUpdateSelectLevel(CCmdUI* pCmdUI)
{
    // Enabling and checking are separate states, so the check is cleared explicitly along with the
    // greying.
    if (!m_pEditor || IsWholeStatementSelection(*m_pEditor)) {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(IsLevelSelected(m_pEditor->m_caretInsert.m_pStatement) ? 1 : 0);
}

void CTezomaView::OnUpdateSelectExpansion(CCmdUI* pCmdUI)
{
    const SCB* current = m_pEditor ? m_pEditor->m_caretInsert.m_pStatement : nullptr;
    // A non-null current statement implies an editor, which is why the editor can be dereferenced
    // at the end of this condition and in the test below.
    const bool whole = current && current->m_bSelected && IsWholeStatementSelection(*m_pEditor);
    // After Select All there is nothing more to take in.
    if (whole && m_pDiagram && m_pEditor->m_caretSelStart.m_pStatement == m_pDiagram->m_pRoot) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    // A whole selection that gets here starts below the root. It checks the item but leaves it
    // enabled, as there is still more of the diagram to take in.
    pCmdUI->SetCheck(whole ? 1 : 0);
}

void CTezomaView::OnUpdateGoHome(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    const CARET* insert = m_pEditor ? &m_pEditor->m_caretInsert : nullptr;
    const bool home = insert && m_pDiagram && insert->m_pStatement == m_pDiagram->m_pRoot && insert->m_nLine == 0
        && insert->m_nRun == 0 && insert->m_nOffset == 0;
    pCmdUI->SetCheck(home ? 1 : 0);
}

void CTezomaView::OnUpdateDisplayHiddenExpansions(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_pDiagram && m_pDiagram->m_bShowHidden ? 1 : 0);
}

void CTezomaView::OnUpdateHideHiddenExpansions(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    // Together with the display item this works like a pair of radio buttons: with a diagram
    // exactly one of the two is checked, without one neither is.
    pCmdUI->SetCheck(m_pDiagram && !m_pDiagram->m_bShowHidden ? 1 : 0);
}
