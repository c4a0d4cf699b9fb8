/*
 * Replaces matches singly or in a run, on top of the search in CSearchDlg. When a search succeeds,
 * OnMatchShown records both ends of the selection. ReplaceIn overwrites the selection only if it
 * still has those ends, and then searches for the next match. OnReplaceAll repeats ReplaceIn and
 * uses m_bMatchFound to learn whether there is another match to replace.
 */
#include "editing/replace_dlg.h"

#include "editing/tezoma_view.h"
#include "platform/core/scope_guard.h"
#include "platform/docview/data_exchange.h"
#include "resources/resource.h"

#include <QPointer>

CReplaceDlg::CReplaceDlg(CTezomaView* view)
    : CSearchDlg(IDD_REPLACE,
        { IDC_REPLACE_FIND_WHAT, IDC_REPLACE_FROM_CURRENT, IDC_REPLACE_MATCH_CASE, IDC_REPLACE_NOTICE,
            HELPCTX_REPLACE },
        view)
{
}

BOOL CReplaceDlg::Create(QWidget* parent)
{
    // With no match remembered, a first Replace only searches.
    m_bReplaceAll = FALSE;
    m_bMatchFound = FALSE;
    return CSearchDlg::Create(parent);
}

void CReplaceDlg::DoDataExchange(CDataExchange* pDX)
{
    CSearchDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_REPLACE_WITH, m_strReplaceWith);
    DDV_MaxChars(pDX, m_strReplaceWith, kMaxChars);
}

bool CReplaceDlg::IsRememberedMatch(const CTezomaView& view) const
{
    // The flag alone is not enough: the selection may have been changed since the search, so its
    // kind and both ends are compared too.
    const CEditor* e = view.GetEditor();
    return m_bMatchFound && e && e->m_pSelRgn && e->GetSelectionKind() == SELKIND_TEXT
        && e->m_caretSelStart == m_matchStart && e->m_caretSelEnd == m_matchEnd;
}

SCB* CReplaceDlg::Walk(CTezomaView& view)
{
    return view.ReplaceFindNext(this);
}

void CReplaceDlg::StoreLastValues(CTezomaView& view) const
{
    view.m_strLastReplaceFind = m_strFindWhat;
    view.m_bLastReplaceMatchCase = m_bMatchCase;
    view.m_bLastReplaceHidden = m_bSearchHidden;
    view.m_strLastReplaceWith = m_strReplaceWith;
}

void CReplaceDlg::Forget(CTezomaView& view)
{
    if (view.m_pReplaceDlg == this)
        view.m_pReplaceDlg = nullptr;
}

void CReplaceDlg::OnMatchShown(CTezomaView& view)
{
    m_bMatchFound = TRUE;
    m_matchStart = view.GetEditor()->m_caretSelStart;
    m_matchEnd = view.GetEditor()->m_caretSelEnd;
}

void CReplaceDlg::FindNextIn(CTezomaView& view)
{
    // FALSE means that no search ran at all. One that reaches the end of the diagram still returns
    // TRUE.
    if (!FindNextOn(view))
        m_bMatchFound = FALSE;
}

void CReplaceDlg::OnFindNext()
{
    if (CTezomaView* view = TargetView())
        FindNextIn(*view);
}

BOOL CReplaceDlg::ReplaceIn(CTezomaView& view)
{
    if (!UpdateData(TRUE) || m_strFindWhat.empty()) {
        m_bMatchFound = FALSE;
        return FALSE;
    }
    if (IsRememberedMatch(view)) {
        if (!view.ReplaceSelection(m_strReplaceWith))
            return FALSE;
        // The search goes on right after the replacement.
        m_nSearchPos += static_cast<int>(m_strReplaceWith.size()) - static_cast<int>(m_strFindWhat.size());
    }
    // Without the remembered match selected this is a plain Find Next.
    m_bMatchFound = FALSE;
    // The flag is clear by now and only OnMatchShown sets it again, so afterwards it tells whether
    // this search found something.
    FindNextIn(view);
    return TRUE;
}

void CReplaceDlg::OnReplace()
{
    if (CTezomaView* view = TargetView())
        ReplaceIn(*view);
}

void CReplaceDlg::OnReplaceAll()
{
    // The pointer turns null if the view is destroyed during the run, hence the tests in the loop,
    // in the guard and after it.
    QPointer<CTezomaView> view = TargetView();
    if (!view)
        return;
    if (!UpdateData(TRUE) || m_strFindWhat.empty()) {
        m_bMatchFound = FALSE;
        return;
    }
    const CARET insertion = view->GetEditor()->m_caretInsert;
    view->m_bReplaceAllRunning = TRUE;
    // The first pass may only find a match, which the second then replaces. At the end of the
    // diagram m_bMatchFound stays clear, so the run stops there and does not start over at the
    // root.
    m_bReplaceAll = TRUE;
    {
        // Both flags are reset however the block is left, and before the insertion point is
        // restored.
        const CScopeGuard running([this, view] {
            m_bReplaceAll = FALSE;
            if (view)
                view->m_bReplaceAllRunning = FALSE;
        });
        // Each pass replaces the match the last one found; a refused replacement ends the run, or the same
        // match would come back for ever.
        while (view && ReplaceIn(*view) && m_bMatchFound) { }
    }
    if (view)
        view->RestoreInsertionPoint(insertion);
}

const CCommandMap& CReplaceDlg::GetCommandMap() const
{
    using C = CommandsOf<CReplaceDlg>;
    static const CCommandMap map(&CSearchDlg::GetCommandMap(),
        {
            C::On(IDC_REPLACE_FIND_NEXT, &CReplaceDlg::OnFindNext),
            C::On(IDC_REPLACE, &CReplaceDlg::OnReplace),
            C::On(IDC_REPLACE_ALL, &CReplaceDlg::OnReplaceAll),
            C::On(IDC_REPLACE_HELP, &CReplaceDlg::OnHelp),
        });
    return map;
}
