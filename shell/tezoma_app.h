#pragma once

#include "editing/app_state.h"
#include "platform/core/color.h"
#include "platform/docview/ole_template_server.h"
#include "platform/docview/win_app.h"

#include <array>
#include <memory>

class CFontTable;
class CMainFrame;

// One palette entry: red, green, blue and flags.
struct PALETTEENTRY {
    BYTE peRed = 0;
    BYTE peGreen = 0;
    BYTE peBlue = 0;
    BYTE peFlags = 0;
};

struct LOGPALETTE {
    WORD palVersion = 0x300;
    WORD palNumEntries = 8;
    std::array<PALETTEENTRY, 8> palPalEntry {};
};

// The application object: the process-wide font table and colours, the start-up sequence, the single
// document type with its menus and keys for every mode, and the commands of the application: New, Open
// (which takes only ".tzd" names), Print Setup and About. main() makes one.
class CTezomaApp : public CWinApp, public CTezomaAppState {
public:
    CTezomaApp();
    ~CTezomaApp() override;

    BOOL InitInstance() override;

    // Writes palette entry index - 1 and colour index - 1 of the colour table (index 1 to 8).
    void SetPaletteEntry(int index, BYTE red, BYTE green, BYTE blue);
    // The framework's Print Setup, after which the printer counts as changed whatever the user chose.
    void FilePrintSetup();
    BOOL DoPrintSetup() override;
    // Print Setup from any window: FilePrintSetup, then every open diagram repaints, which reads its page
    // again.
    void OnFilePrintSetup();

    void OnAppAbout();
    void OnFileOpen();
    void OnUpdateFileOpen(CCmdUI* pCmdUI);
    const CCommandMap& GetCommandMap() const override;

    // The main frame, from start-up on (the window tree owns it).
    CMainFrame* GetMainFrame() const;

    std::unique_ptr<CFontTable> m_pFont; // owns what the state's m_pFontTable points to
    LOGPALETTE m_logPalette;
    COleTemplateServer m_server;
    // How long the splash stays, in milliseconds.
    UINT m_nSplashTime = 2000;

protected:
    // The platform steps of the start-up, each replaceable so the order and its failures can be tested.
    virtual BOOL AfxOleInit() { return TRUE; }
    virtual void Enable3dControls() { }
    virtual CMainFrame* CreateMainFrame();
    // Shows the splash until the main frame's timer (or the user) ends it.
    virtual void RunSplash(CMainFrame& frame);
    // The desktop learns of the file type from the installed files; nothing is written at start.
    virtual void RegisterShellFileTypes() { }
    virtual void UpdateServerRegistry() { m_server.UpdateRegistry(OAT_INPLACE_SERVER); }
    virtual void ShowMainWindow(CMainFrame& frame);
};

// The class id of the program's documents, the same in every build.
extern const CLSID CLSID_TezomaServer;
