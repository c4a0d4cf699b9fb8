/*
 * Runs the search that the modeless dialogs share and looks after their lifetime. A button gets
 * its view from TargetView; FindNextOn then reads the controls, settles the starting point and
 * calls the derived class's StoreLastValues, Walk and, after a match, OnMatchShown. The statement,
 * position and Start choice are kept in members, so each search can go on from the one before.
 */
#include "editing/search_dlg.h"

#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "platform/core/services.h"
#include "platform/docview/app_services.h"
#include "platform/docview/data_exchange.h"
#include "platform/docview/frame_wnd.h"
#include "platform/docview/ole_server_doc.h"
#include "platform/docview/win_app.h"
#include "resources/resource.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace {

constexpr const char* kEndNotice = "Notice: End of Diagram";
// The notice is rubbed out by as many blanks as it ever took.
constexpr int kNoticeBlanks = 37;

} // namespace

CSearchDlg::CSearchDlg(UINT idTemplate, const CControls& controls, CTezomaView* view)
    : CDialog(idTemplate)
    , m_pView(view)
    , m_controls(controls)
{
}

BOOL CSearchDlg::Create(QWidget* parent)
{
    m_pSearchStatement = nullptr;
    m_nSearchPos = 0;
    if (!CDialog::Create(parent))
        return FALSE;
    // A new dialog takes the keyboard, its Find What ready to be typed over.
    activateWindow();
    // Done after the window is activated, so that the focus lands in a window that has the
    // keyboard.
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(m_controls.findWhat))) {
        edit->setFocus();
        edit->selectAll();
    }
    return TRUE;
}

BOOL CSearchDlg::OnInitDialog()
{
    if (auto* notice = qobject_cast<QLabel*>(GetDlgItem(m_controls.notice))) {
        QPalette red = notice->palette();
        red.setColor(QPalette::WindowText, QColor(255, 0, 0));
        notice->setPalette(red);
    }
    return CDialog::OnInitDialog();
}

void CSearchDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_controls.findWhat, m_strFindWhat);
    DDV_MaxChars(pDX, m_strFindWhat, kMaxChars);
    DDX_Radio(pDX, m_controls.firstStart, m_nStart);
    DDX_Check(pDX, IDC_SEARCH_HIDDEN, m_bSearchHidden);
    DDX_Check(pDX, m_controls.matchCase, m_bMatchCase);
}

void CSearchDlg::OnCancel()
{
    // The view must drop its pointer before this dialog is deleted. If the view went first,
    // m_pView is already null and there is nothing to drop.
    if (m_pView)
        Forget(*m_pView);
    m_pView = nullptr;
    CDialog::OnCancel();
    hide();
    // Deletion waits for the event loop, because this method still runs inside the object.
    deleteLater();
}

void CSearchDlg::OnHelp()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(m_controls.helpContext, HELP_CONTEXT);
}

CTezomaView* CSearchDlg::TargetView() const
{
    // A diagram edited in place is searched by its own dialogs; otherwise the active diagram window is the target.
    CTezomaView* view = nullptr;
    if (m_pView) {
        auto* server = dynamic_cast<COleServerDoc*>(m_pView->GetDocument());
        CFrameWnd* main = AfxGetMainWnd();
        view = server && server->IsInPlaceActive() ? m_pView.data()
            : main                                  ? dynamic_cast<CTezomaView*>(main->GetActiveView())
                                                    : nullptr;
    }
    // Callers rely on these tests: they use the editor, the diagram and its root without checking
    // again.
    if (!view || !view->GetEditor() || !view->GetDiagram() || !view->GetDiagram()->m_pRoot) {
        MessageBeep(-1);
        return nullptr;
    }
    return view;
}

void CSearchDlg::OnFindNext()
{
    if (CTezomaView* view = TargetView())
        FindNextOn(*view);
}

BOOL CSearchDlg::FindNextOn(CTezomaView& view)
{
    if (!UpdateData(TRUE) || m_strFindWhat.empty())
        return FALSE;
    SCB* insertion = view.GetEditor()->m_caretInsert.m_pStatement;
    // The choice of the beginning holds for one search. It is switched back here, so the next
    // search goes on after the match instead of finding the first one again.
    if (m_nStart == START_DIAGRAM_BEGINNING) {
        m_pSearchStatement = view.GetDiagram()->m_pRoot;
        m_nStart = START_CURRENT_STATEMENT;
        m_nSearchPos = 0;
    } else if (m_pSearchStatement != insertion || !insertion) {
        // A search goes on after its last match only while the insertion point stays in that statement.
        m_pSearchStatement = insertion ? insertion : view.GetDiagram()->m_pRoot;
        // The position belonged to the former statement and means nothing in the new one.
        m_nSearchPos = 0;
    }
    StoreLastValues(view);
    // Shows the Start choice, which may just have been switched.
    UpdateData(FALSE);
    m_pSearchStatement = Walk(view);
    ShowNotice(m_pSearchStatement == nullptr);
    if (!m_pSearchStatement) {
        // The next Find Next starts at the root.
        m_nStart = START_DIAGRAM_BEGINNING;
        UpdateData(FALSE);
    } else {
        OnMatchShown(view);
    }
    // TRUE says that a search ran, not that it found something; a match is reported through
    // OnMatchShown.
    return TRUE;
}

void CSearchDlg::ShowNotice(bool atEnd)
{
    // The label is overwritten in both cases, so a notice from an earlier search does not outlast
    // a new match.
    SetDlgItemText(m_controls.notice, atEnd ? std::string(kEndNotice) : std::string(kNoticeBlanks, ' '));
}

std::string CSearchDlg::GetNotice() const
{
    return GetDlgItemText(m_controls.notice);
}
