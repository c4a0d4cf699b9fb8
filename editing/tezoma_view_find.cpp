#include "editing/find_dlg.h"
#include "editing/replace_dlg.h"
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "platform/docview/document.h"
#include "platform/docview/frame_wnd.h"
#include "platform/docview/win_app.h"
#include "resources/resource.h"

namespace {

// The characters of a statement's text, embedded objects counted as one each.
int TextLength(const SCB& s)
{
    int n = 0;
    for (const CRunLine& line : s.m_lines)
        for (const CStringBlock& run : line)
            n += run.GetLength();
    return n;
}

} // namespace

std::vector<CCommandMap::Entry> CTezomaView::FindCommandEntries()
{
    using C = CommandsOf<CTezomaView>;
    return {
        C::On(ID_EDIT_FIND, &CTezomaView::OnEditFind, &CTezomaView::OnUpdateEditFind),
        C::On(ID_EDIT_REPLACE, &CTezomaView::OnEditReplace, &CTezomaView::OnUpdateEditReplace),
    };
}

void CTezomaView::OnEditFind()
{
    auto* dlg = new CFindDlg(this);
    dlg->m_bSearchHidden = m_bLastFindHidden;
    dlg->m_nStart = CSearchDlg::START_CURRENT_STATEMENT;
    dlg->m_bMatchCase = m_bLastFindMatchCase;
    dlg->m_strFindWhat = m_strLastFind;
    m_pFindDlg = dlg;
    // The main window owns it.
    if (!dlg->Create(AfxGetMainWnd()))
        delete dlg;
}

void CTezomaView::OnUpdateEditFind(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_pFindDlg && !m_pReplaceDlg);
}

void CTezomaView::OnEditReplace()
{
    ClearSelection();
    auto* dlg = new CReplaceDlg(this);
    dlg->m_bSearchHidden = m_bLastReplaceHidden;
    dlg->m_nStart = CSearchDlg::START_CURRENT_STATEMENT;
    dlg->m_bMatchCase = m_bLastReplaceMatchCase;
    dlg->m_strFindWhat = m_strLastReplaceFind;
    dlg->m_strReplaceWith = m_strLastReplaceWith;
    m_pReplaceDlg = dlg;
    if (!dlg->Create(this))
        delete dlg;
}

void CTezomaView::OnUpdateEditReplace(CCmdUI* pCmdUI)
{
    OnUpdateEditFind(pCmdUI);
}

SCB* CTezomaView::FindNext(CFindDlg* pDlg)
{
    ClearSelection();
    return SearchWalk(*pDlg, MatchDisplay::Find);
}

SCB* CTezomaView::ReplaceFindNext(CReplaceDlg* pDlg)
{
    // A selection the user made meanwhile (whole statements, say) is not what Replace may delete.
    if (m_pEditor->m_pSelRgn && !pDlg->IsRememberedMatch(*this))
        ClearSelection();
    return SearchWalk(*pDlg, pDlg->m_bReplaceAll ? MatchDisplay::ReplaceAll : MatchDisplay::Replace);
}

SCB* CTezomaView::SearchWalk(CSearchDlg& dlg, MatchDisplay how)
{
    SCB* root = m_pDiagram->m_pRoot;
    SCB* s = dlg.m_pSearchStatement ? dlg.m_pSearchStatement : root;
    for (;;) {
        CARET start;
        CARET end;
        dlg.m_nSearchPos = s->FindText(dlg.m_strFindWhat.c_str(), &start, &end, dlg.m_nSearchPos, dlg.m_bMatchCase);
        if (dlg.m_nSearchPos >= 0) {
            ShowMatch(s, start, end, how);
            dlg.m_pSearchStatement = s;
            return s;
        }
        dlg.m_nSearchPos = 0;
        // Pre-order: the expansion first, unless it is hidden and hidden ones are not searched.
        if (s->m_pChild && (!(s->m_flags & SCB_HIDDEN) || dlg.m_bSearchHidden)) {
            s = s->m_pChild;
            continue;
        }
        while (s != root) {
            if (s->m_pNext) {
                s = s->m_pNext;
                break;
            }
            if (!s->m_pParent)
                return nullptr;
            s = s->m_pParent;
        }
        // The end of the diagram; the search does not wrap.
        if (s == root)
            return nullptr;
    }
}

void CTezomaView::ShowMatch(SCB* s, CARET start, CARET end, MatchDisplay how)
{
    if (how != MatchDisplay::ReplaceAll)
        RevealStatement(s);
    CDC& dc = PrepareClientDC();
    s->CaretToPoint(&dc, &end, CARET_CURRENT);
    s->CaretToPoint(&dc, &start, CARET_CURRENT);
    m_pEditor->SetSelection(&dc, &start, &end);
    Invalidate();
    if (how == MatchDisplay::ReplaceAll) {
        // Nothing is shown until the end, but the search goes on from the match's statement, never back from
        // where the insertion point stood; Replace All puts it back afterwards.
        m_pEditor->m_caretInsert = start;
        return;
    }
    m_pEditor->m_caretInsert = start;
    PlaceCaret(&dc, CARET_CURRENT);
}

void CTezomaView::RevealStatement(SCB* s)
{
    CDC& dc = PrepareClientDC();
    SCB* hidden = nullptr;
    for (SCB* a = s->m_pParent; a && !hidden; a = a->m_pParent)
        if (a->m_flags & SCB_HIDDEN)
            hidden = a;
    if (hidden && m_pDiagram->m_pRevealed != hidden) {
        m_pDiagram->m_pRevealed = hidden;
        m_pDiagram->CalcExtents(&dc, m_pDiagram->m_pRoot, this);
        RecalcLayout(&dc);
        if (CDocument* doc = GetDocument())
            doc->UpdateAllViews(this, HINT_PLACE_CARET);
    }
    // Any other statement's expansion that was open closes.
    SyncHiddenExpansion(&dc, s);
}

BOOL CTezomaView::DeleteSelection()
{
    if (!m_pEditor || !m_pEditor->m_pSelRgn || m_pEditor->GetSelectionKind() != SELKIND_TEXT)
        return FALSE;
    SCB* s = m_pEditor->m_caretSelStart.m_pStatement;
    const int before = TextLength(*s);
    if (!ExecuteCommand(*this, ID_DELETE_SELECTION))
        return FALSE;
    return !m_pEditor->m_pSelRgn && m_pEditor->IsInTree(s) && TextLength(*s) < before;
}

BOOL CTezomaView::ReplaceSelection(const std::string& with)
{
    CEditor& e = *m_pEditor;
    SCB* s = e.m_caretSelStart.m_pStatement;
    if (!s)
        return FALSE;
    // The new text holds its format before the match goes, which may have been the format's last user.
    CLineList lines(1);
    if (!with.empty()) {
        CStringBlock run = CStringBlock::MakeText(with);
        run.SetFormat(e.m_caretSelStart.GetFormat(), s->m_pFontTable);
        lines.front().push_back(std::move(run));
    }
    const CCaretStepBack back = s->StepBackBeforeChange(e.m_caretSelStart);
    if (!DeleteSelection())
        return FALSE;
    CARET at = s->StepForwardAfterChange(back);
    at.Clamp();
    CDC& dc = PrepareClientDC();
    if (!with.empty()) {
        s->InsertLines(&dc, &at, lines, INSERT_LINES_AT_CARET, &e.m_caretInsert);
        RecalcLayout(&dc);
        ReportChange(HINT_PLACE_CARET);
    }
    e.m_caretInsert = at;
    if (!m_bReplaceAllRunning) {
        PlaceCaret(&dc, CARET_CURRENT);
        Invalidate();
    }
    return TRUE;
}

void CTezomaView::RestoreInsertionPoint(const CARET& caret)
{
    if (!m_pEditor || !m_pEditor->IsInTree(caret.m_pStatement))
        return;
    m_pEditor->m_caretInsert = caret;
    // Replacements may have shortened the text the position was in.
    m_pEditor->m_caretInsert.Clamp();
    // The replacements moved the insertion point through the diagram, closing the hidden expansion it stood
    // in; it opens again.
    RevealStatement(caret.m_pStatement);
    PlaceCaret(&PrepareClientDC(), CARET_CURRENT);
    Invalidate();
}
