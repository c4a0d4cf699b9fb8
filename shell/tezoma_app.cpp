/*
 * Runs the program from start-up to shutdown around one document type and one main frame. The
 * constructor publishes the font table and the eight colours, which have to exist before documents
 * use them; the destructor takes the documents down before the table. InitInstance registers
 * classes and the template, creates the frame, holds the splash until it ends, and only then opens
 * a document and shows the window. The remaining methods answer the application's commands,
 * reached through GetCommandMap.
 */
#include "shell/tezoma_app.h"

#include "editing/tezoma_view.h"
#include "model/color_table.h"
#include "model/font_table.h"
#include "platform/commands/framework_ids.h"
#include "platform/commands/resource_provider.h"
#include "platform/core/services.h"
#include "platform/docview/doc_template.h"
#include "platform/docview/document.h"
#include "resources/resource.h"
#include "resources/texts.h"
#include "shell/about_dlg.h"
#include "shell/child_frame.h"
#include "shell/in_place_frame.h"
#include "shell/main_frame.h"
#include "shell/serial_classes.h"
#include "shell/splash_dlg.h"
#include "shell/tezoma_doc.h"

#include <QScreen>
#include <algorithm>
#include <cctype>

const CLSID CLSID_TezomaServer = CLSID_TezomaDocument;

CTezomaApp::CTezomaApp()
{
    m_bPrinterChanged = TRUE;
    m_pFont = std::make_unique<CFontTable>();
    m_pFontTable = m_pFont.get();
    // The application keeps ownership through m_pFont; the global and m_pFontTable are plain
    // pointers to the same table.
    SetAppFontTable(m_pFontTable);
    const COLORREF colours[8] = { RGB(0, 0, 0), RGB(0, 0, 255), RGB(0, 205, 0), RGB(255, 0, 0), RGB(0, 0, 185),
        RGB(0, 128, 0), RGB(190, 60, 60), RGB(128, 0, 128) };
    // Indexes run from 1, array slots from 0: i = 2 takes colours[1], pure blue, and
    // SetPaletteEntry stores it in slot 1 of both tables.
    for (int i = 1; i <= 8; ++i) {
        const COLORREF c = colours[i - 1];
        SetPaletteEntry(
            i, static_cast<BYTE>(GetRValue(c)), static_cast<BYTE>(GetGValue(c)), static_cast<BYTE>(GetBValue(c)));
    }
}

CTezomaApp::~CTezomaApp()
{
    // The documents' text holds references into the font table: they go first.
    DestroyDocTemplates();
    // Cleared only while it still points to this object's table, so a table set by someone else
    // stays. m_pFont itself is freed after this body, once the documents are gone.
    if (GetAppFontTable() == m_pFontTable)
        SetAppFontTable(nullptr);
}

void CTezomaApp::SetPaletteEntry(int index, BYTE red, BYTE green, BYTE blue)
{
    // An index outside 1 to 8 is ignored; index - 1 would otherwise fall outside the eight palette
    // entries.
    if (index < 1 || index > 8)
        return;
    m_logPalette.palPalEntry[static_cast<std::size_t>(index - 1)] = { red, green, blue, 0 };
    g_colorTable[static_cast<std::size_t>(index - 1)] = RGB(red, green, blue);
}

CMainFrame* CTezomaApp::GetMainFrame() const
{
    // Null before InitInstance has set m_pMainWnd, and also when the main window is of another
    // class.
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

CMainFrame* CTezomaApp::CreateMainFrame()
{
    auto* frame = new CMainFrame;
    // A frame that fails to load is not yet held by m_pMainWnd, so it is deleted here and the
    // caller gets null.
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

void CTezomaApp::RunSplash(CMainFrame& frame)
{
    auto splash = std::make_unique<CSplashDlg>(nullptr);
    // The pointer and the timer must be set before DoModal, which does not return until the splash
    // ends: the frame's OnTimer uses both to end it. The pointer is cleared afterwards because a
    // late timer tick may still arrive.
    frame.m_pSplash = splash.get();
    frame.SetTimer(1, m_nSplashTime);
    splash->DoModal();
    splash.reset();
    frame.m_pSplash = nullptr;
}

void CTezomaApp::ShowMainWindow(CMainFrame& frame)
{
    // Where no window manager maximises, the frame takes the screen's free area itself.
    if (const QScreen* screen = frame.screen())
        frame.setGeometry(screen->availableGeometry());
    frame.showMaximized();
    frame.update();
    frame.activateWindow();
    // The active diagram window's view takes the keys.
    if (CView* view = frame.GetActiveView())
        view->setFocus(Qt::ActiveWindowFocusReason);
}

BOOL CTezomaApp::InitInstance()
{
    if (!AfxOleInit()) {
        AfxMessageBox(LoadString(IDP_OLE_INIT_FAILED), MB_OK);
        return FALSE;
    }
    Enable3dControls();
    LoadStdProfileSettings(8);

    RegisterSerialClasses();
    auto docTemplate = MakeMultiDocTemplate<CTezomaDoc, CChildFrame, CTezomaView>(IDR_TEZOMATYPE);
    docTemplate->SetContainerInfo(IDR_CNTR_INPLACE);
    docTemplate->SetServerInfo(IDR_SRVR_EMBEDDED, IDR_SRVR_INPLACE, [] { return new CInPlaceFrame; });
    // Taken before the move below, which leaves docTemplate empty; the server still needs the
    // pointer.
    CDocTemplate* registered = docTemplate.get();
    AddDocTemplate(std::move(docTemplate));
    // One server for every embedding.
    m_server.ConnectTemplate(CLSID_TezomaServer, registered, FALSE);
    COleTemplateServer::RegisterAll();

    CMainFrame* frame = CreateMainFrame();
    if (!frame)
        return FALSE;
    m_pMainWnd = frame;

    RunSplash(*frame);
    RegisterShellFileTypes();

    // Started for an embedding or automation: no container can reach this process, so there is nothing to
    // open; the caller ends the program.
    if (RunEmbedded() || RunAutomated())
        return TRUE;
    UpdateServerRegistry();

    if (m_cmdInfo.m_strFileName.empty())
        OnFileNew();
    else
        OpenDocumentFile(m_cmdInfo.m_strFileName);

    ShowMainWindow(*frame);
    return TRUE;
}

void CTezomaApp::OnFileOpen()
{
    std::string path;
    if (!DoPromptFileName(path, AFX_IDS_OPENFILE, TRUE, nullptr))
        return;
    // Takes the last three characters in upper case, so "plan.tzd" gives "TZD". A shorter path is
    // compared whole, since size() - 3 would wrap around and make substr throw.
    std::string last = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    std::transform(
        last.begin(), last.end(), last.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (last != kWantedExtension) {
        AfxMessageBox(kMsgWrongExtension, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    OpenDocumentFile(path);
}

void CTezomaApp::OnUpdateFileOpen(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CTezomaApp::OnAppAbout()
{
    CAboutDlg about(m_pMainWnd);
    about.DoModal();
}

void CTezomaApp::FilePrintSetup()
{
    DoPrintSetup();
}

BOOL CTezomaApp::DoPrintSetup()
{
    const BOOL ok = CWinApp::DoPrintSetup();
    PrinterChanged();
    return ok;
}

void CTezomaApp::OnFilePrintSetup()
{
    FilePrintSetup();
    // Views in every open document are updated, not just those of the window the command came
    // from.
    for (const auto& docTemplate : GetDocTemplates())
        for (CDocument* doc : docTemplate->GetDocuments())
            doc->UpdateAllViews(nullptr);
}

const CCommandMap& CTezomaApp::GetCommandMap() const
{
    using C = CommandsOf<CTezomaApp>;
    // Built once, on the first call, and chained to the CWinApp map for the commands not listed
    // here.
    static const CCommandMap map(&CWinApp::GetCommandMap(),
        {
            C::On(ID_APP_ABOUT, &CTezomaApp::OnAppAbout),
            C::On(ID_FILE_OPEN, &CTezomaApp::OnFileOpen, &CTezomaApp::OnUpdateFileOpen),
            C::On(ID_FILE_PRINT_SETUP, &CTezomaApp::OnFilePrintSetup),
        });
    return map;
}
