/*
 * Gives the shared search dialog its Find parts: the control ids, the view's walk, and the place
 * where the view keeps the last values. CSearchDlg calls these overrides during a search and on
 * Cancel.
 */
#include "editing/find_dlg.h"

#include "editing/tezoma_view.h"
#include "resources/resource.h"

CFindDlg::CFindDlg(CTezomaView* view)
    : CSearchDlg(
        IDD_FIND, { IDC_FIND_WHAT, IDC_FIND_FROM_CURRENT, IDC_FIND_MATCH_CASE, IDC_FIND_NOTICE, HELPCTX_FIND }, view)
{
}

SCB* CFindDlg::Walk(CTezomaView& view)
{
    return view.FindNext(this);
}

void CFindDlg::StoreLastValues(CTezomaView& view) const
{
    view.m_strLastFind = m_strFindWhat;
    view.m_bLastFindMatchCase = m_bMatchCase;
    view.m_bLastFindHidden = m_bSearchHidden;
}

void CFindDlg::Forget(CTezomaView& view)
{
    // Another dialog that the view points to stays remembered.
    if (view.m_pFindDlg == this)
        view.m_pFindDlg = nullptr;
}

const CCommandMap& CFindDlg::GetCommandMap() const
{
    using C = CommandsOf<CFindDlg>;
    static const CCommandMap map(&CSearchDlg::GetCommandMap(),
        { C::On(IDC_FIND_NEXT, &CFindDlg::OnFindNext), C::On(IDC_FIND_HELP, &CFindDlg::OnHelp) });
    return map;
}
