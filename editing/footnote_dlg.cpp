/*
 * Lets the user edit or delete one footnote. The length limit is settled as the dialog opens and
 * checked in the data exchange; the caller reads the outcome from m_strFootnote and m_bDelete.
 */
#include "editing/footnote_dlg.h"

#include "platform/docview/app_services.h"
#include "platform/docview/data_exchange.h"
#include "platform/docview/win_app.h"
#include "resources/resource.h"

#include <QLineEdit>
#include <algorithm>

CFootnoteDlg::CFootnoteDlg(QWidget* parent)
    : CDialog(IDD_FOOTNOTE, parent)
{
}

BOOL CFootnoteDlg::OnInitDialog()
{
    // A preset of 120 characters raises the limit to 120, while one of 40 leaves it at 90. A long
    // footnote can thus be confirmed unchanged.
    m_nMaxChars = std::max(kMaxChars, static_cast<int>(m_strFootnote.size()));
    CDialog::OnInitDialog();
    // The preset is selected, so typing replaces it.
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_FOOTNOTE_TEXT))) {
        edit->setFocus();
        edit->selectAll();
    }
    return TRUE;
}

void CFootnoteDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_FOOTNOTE_TEXT, m_strFootnote);
    DDV_MaxChars(pDX, m_strFootnote, m_nMaxChars);
}

void CFootnoteDlg::OnDelete()
{
    m_bDelete = TRUE;
    OnOK();
}

void CFootnoteDlg::OnHelp()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(HELPCTX_FOOTNOTE, HELP_CONTEXT);
}

const CCommandMap& CFootnoteDlg::GetCommandMap() const
{
    using C = CommandsOf<CFootnoteDlg>;
    static const CCommandMap map(&CDialog::GetCommandMap(),
        { C::On(IDC_FOOTNOTE_DELETE, &CFootnoteDlg::OnDelete), C::On(IDC_FOOTNOTE_HELP, &CFootnoteDlg::OnHelp) });
    return map;
}
