/*
 * Builds the main window's bars and combo boxes and ties them to the shared face and colour
 * tables. OnCreate works in stages and returns -1 at the first that fails: the toolbars, the
 * combos placed on them, the tables and the combos' contents, then the two status bars. OnTimer
 * closes the splash that CTezomaApp::RunSplash is showing modally. Drops pass from dropEvent to
 * OnDropFiles, which hands local files to the application object.
 */
#include "shell/main_frame.h"

#include "platform/commands/framework_ids.h"
#include "platform/commands/resource_provider.h"
#include "platform/docview/win_app.h"
#include "resources/resource.h"
#include "resources/texts.h"
#include "shell/format_combos.h"
#include "shell/splash_dlg.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <cctype>

namespace {

// True for a letter followed by a colon, as in "C:\x"; "/tmp/x" and a lone "C" do not match. The
// cast is needed because isalpha is undefined for negative char values.
bool HasDriveLetter(const std::string& path)
{
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

} // namespace

BOOL DeleteLeftoverInstaller(const std::string& file, const std::string& folder)
{
    if (HasDriveLetter(file) || HasDriveLetter(folder))
        return FALSE;
    if (!QFile::remove(QString::fromStdString(file)))
        return FALSE;
    // rmdir removes only an empty folder. Its result is ignored, so TRUE speaks for the file
    // alone.
    QDir().rmdir(QString::fromStdString(folder));
    return TRUE;
}

CMainFrame::CMainFrame()
{
    setAcceptDrops(true);
}

CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate(CCreateContext* pContext)
{
    if (CMDIFrameWnd::OnCreate(pContext) == -1)
        return -1;
    // The bars give way to an object's own while it is active in place.
    const DWORD barStyle = CBRS_TOP | CBRS_HIDE_INPLACE;
    if (!m_wndToolBar.CreateEx(this, barStyle, AFX_IDW_TOOLBAR) || !m_wndToolBar.LoadBitmap(IDR_MAINBAR)
        || !m_wndToolBar.SetButtons(ToolbarLayout(IDR_MAINBAR)))
        return -1;
    if (!m_wndFormatBar.CreateEx(this, barStyle, AFX_IDW_TOOLBAR) || !m_wndFormatBar.LoadBitmap(IDR_FORMATBAR)
        || !m_wndFormatBar.SetButtons(ToolbarLayout(IDR_FORMATBAR)))
        return -1;
    // The order of the placements matters: 0 is the scale box on the main toolbar, 1 to 3 are
    // face, size and colour on the format bar.
    const std::vector<CComboPlacement>& combos = MainFrameCombos();
    if (!CreateFormatCombo(m_comboScale, m_wndToolBar, combos[0], *this))
        return -1;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    m_wndFormatBar.SetBarStyle(m_wndFormatBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    if (!CreateFormatCombo(m_comboFace, m_wndFormatBar, combos[1], *this)
        || !CreateFormatCombo(m_comboSize, m_wndFormatBar, combos[2], *this)
        || !CreateFormatCombo(m_comboColor, m_wndFormatBar, combos[3], *this))
        return -1;
    m_fontCombo = FormatComboFont();
    for (CComboBox* c : { &m_comboFace, &m_comboSize, &m_comboColor, &m_comboScale })
        c->setFont(m_fontCombo);

    FillFaceTable();
    m_pFaceTable = g_faceTable;
    m_pColorNames = g_colorNames;
    int faces = 0;
    // The bound is tested first, so a table filled up to kMaxFaces is not read past that limit;
    // otherwise the first empty name ends the count. Names in entries 0 to 2 and none in 3 give 3.
    while (faces < kMaxFaces && m_pFaceTable[faces].m_szName[0])
        ++faces;
    g_faceCount = m_nFaces = faces;
    FillFormatCombos(m_comboFace, m_comboSize, m_comboColor, m_comboScale);

    const std::vector<UINT> status = StatusIndicators();
    if (!m_wndStatusBar.Create(this, CBRS_BOTTOM, AFX_IDW_STATUS_BAR)
        || !m_wndStatusBar.SetIndicators(status.data(), static_cast<int>(status.size())))
        return -1;
    const std::vector<UINT> footnote = FootnoteIndicators();
    if (!m_wndFootnoteBar.Create(this, CBRS_BOTTOM | CBRS_HIDE_INPLACE, AFX_IDW_STATUS_BAR)
        || !m_wndFootnoteBar.SetIndicators(footnote.data(), static_cast<int>(footnote.size())))
        return -1;
    m_wndFootnoteBar.setSizeGripEnabled(false);

    // The installer's leftovers lived under a drive letter: nothing here is one of them.
    DeleteLeftoverInstaller("C:\\~tezoma.t\\instltzd.exe", "C:\\~tezoma.t");
    return 0;
}

void CMainFrame::OnTimer(UINT nIDEvent)
{
    // RunSplash starts timer 1; killing it here makes it fire once. m_pSplash is already null when
    // the user closed the splash before the time was up.
    if (nIDEvent == 1) {
        update();
        KillTimer(1);
        if (m_pSplash)
            m_pSplash->CloseSplash();
    }
    CMDIFrameWnd::OnTimer(nIDEvent);
}

IComboBox* CMainFrame::GetCombo(UINT id)
{
    switch (id) {
    case ID_COMBO_FACE:
        return &m_comboFace;
    case ID_COMBO_SIZE:
        return &m_comboSize;
    case ID_COMBO_COLOR:
        return &m_comboColor;
    case ID_COMBO_SCALE:
        return &m_comboScale;
    default:
        return nullptr;
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    if (OnDropFiles(event->mimeData()))
        event->acceptProposedAction();
}

BOOL CMainFrame::OnDropFiles(const QMimeData* data)
{
    // TRUE says that a local file was passed on, not that it opened; other URLs are skipped.
    BOOL any = FALSE;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && AfxGetApp()) {
            AfxGetApp()->OpenDocumentFile(url.toLocalFile().toStdString());
            any = TRUE;
        }
    return any;
}
