/*
 * Moves one page number between the dialog's edit box and m_nPage, checking its range, and answers
 * the dialog's help command.
 */
#include "editing/select_page_dlg.h"

#include "platform/docview/app_services.h"
#include "platform/docview/data_exchange.h"
#include "platform/docview/win_app.h"
#include "resources/resource.h"

namespace {

constexpr int kLastPage = 1000;

} // namespace

CSelectPageDlg::CSelectPageDlg(QWidget* parent)
    : CDialog(IDD_SELECT_PAGE, parent)
{
}

void CSelectPageDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_PAGE_NUMBER, m_nPage);
    // Must directly follow the transfer of the same box, since it checks the value just read: 1
    // and 1000 pass, 0 and 1001 are refused.
    DDV_MinMaxInt(pDX, m_nPage, 1, kLastPage);
}

void CSelectPageDlg::OnOK()
{
    m_nPage = static_cast<int>(GetDlgItemInt(IDC_PAGE_NUMBER, nullptr, FALSE));
    CDialog::OnOK();
}

const CCommandMap& CSelectPageDlg::GetCommandMap() const
{
    using C = CommandsOf<CSelectPageDlg>;
    // Built on the first call and shared by all instances; it chains to the base class's map.
    static const CCommandMap map(&CDialog::GetCommandMap(), { C::On(IDC_SELECT_PAGE_HELP, &CSelectPageDlg::OnHelp) });
    return map;
}

void CSelectPageDlg::OnHelp()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(HELPCTX_SELECT_PAGE, HELP_CONTEXT);
}
