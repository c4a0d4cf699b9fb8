/*
 * Moves the page setup values between the controls and the CPageSetupData members, in the
 * direction pDX asks for, and checks their ranges. One loop serves the ten header and footer
 * items: the item number picks both the control ids from PageSetupRows and the values in m_rows.
 * The options for the whole page follow the loop.
 */
#include "editing/page_setup_dlg.h"

#include "platform/docview/app_services.h"
#include "platform/docview/data_exchange.h"
#include "platform/docview/win_app.h"
#include "resources/dialogs.h"
#include "resources/resource.h"

namespace {

// The longest text rows 1 to 6 take; row 7 takes any.
constexpr int kTextRowChars = 30;
// Items 3 to 9 are text rows 1 to 7, so item 9 is the row without a length check.
constexpr int kLastTextItem = 9;

} // namespace

CPageSetupDlg::CPageSetupDlg(QWidget* parent)
    : CDialog(IDD_PAGE_SETUP, parent)
{
}

void CPageSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    const std::vector<CPageSetupRowIds>& rows = PageSetupRows();
    // Date, Page Number, the text rows, then Time.
    for (int item : { 0, 2, 3, 4, 5, 6, 7, 8, 9, 1 }) {
        // PageSetupRows must have an entry for each item from 0 to 9, because the search result is
        // dereferenced directly.
        const CPageSetupRowIds& ids
            = *std::find_if(rows.begin(), rows.end(), [item](const CPageSetupRowIds& r) { return r.item == item; });
        Row& row = m_rows[static_cast<std::size_t>(item)];
        DDX_Check(pDX, ids.bold, row.m_bBold);
        // The same id names a check box for items 0 to 2 and a text field for the others.
        if (item < 3) {
            DDX_Check(pDX, ids.shownOrText, row.m_bShown);
        } else {
            DDX_Text(pDX, ids.shownOrText, row.m_strText);
            if (item < kLastTextItem)
                DDV_MaxChars(pDX, row.m_strText, kTextRowChars);
        }
        DDX_Radio(pDX, ids.header, row.m_nPosition);
        DDX_Radio(pDX, ids.left, row.m_nAlign);
        DDX_Text(pDX, ids.line, row.m_nLine);
        DDV_MinMaxInt(pDX, row.m_nLine, 1, 4);
        DDX_Text(pDX, ids.size, row.m_nPointSize);
        DDV_MinMaxInt(pDX, row.m_nPointSize, 6, 30);
        DDX_Check(pDX, ids.underline, row.m_bUnderline);
    }
    DDX_Radio(pDX, IDC_LAYOUT_TREE, m_nLayout);
    DDX_Check(pDX, IDC_MULTIPLE_SUBDIAGRAMS, m_bMultiplePerPage);
    DDX_Check(pDX, IDC_FOOTER_DIVIDER, m_bFooterDivider);
    DDX_Check(pDX, IDC_HEADER_DIVIDER, m_bHeaderDivider);
    DDX_Check(pDX, IDC_PRINT_HIDDEN, m_bPrintHidden);
}

const CCommandMap& CPageSetupDlg::GetCommandMap() const
{
    using C = CommandsOf<CPageSetupDlg>;
    static const CCommandMap map(&CDialog::GetCommandMap(), { C::On(IDC_PAGE_SETUP_HELP, &CPageSetupDlg::OnHelp) });
    return map;
}

void CPageSetupDlg::OnHelp()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(HELPCTX_PAGE_SETUP, HELP_CONTEXT);
}
