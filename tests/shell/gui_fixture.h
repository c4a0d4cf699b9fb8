#pragma once

#include "platform/commands/resource_provider.h"
#include "platform/core/service_slot.h"
#include "platform/qt/qt_resources.h"
#include "platform/testing/recording_services.h"
#include "shell/main_frame.h"
#include "shell/tezoma_app.h"
#include "support/fake_services.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

class CTezomaDoc;
class CTezomaView;
class SCB;

// The application as a test drives it: the program's resources and pictures, recorded messages, a printer,
// file prompts and system queries of the test's own, the profile in a temporary folder and a short splash.
// Each step of the start-up is logged.
class CTestApp : public CTezomaApp {
public:
    CTestApp();

    CDocument* OpenDocumentFile(const std::string& path) override;

    std::vector<std::string> m_log;
    bool m_bOleFails = false;
    bool m_bFrameFails = false;
    // Whether the main frame's timer 1 ran while the splash was up.
    bool m_bSplashTimerRan = false;

protected:
    BOOL AfxOleInit() override;
    void Enable3dControls() override;
    CMainFrame* CreateMainFrame() override;
    void RunSplash(CMainFrame& frame) override;
    void RegisterShellFileTypes() override;
    void UpdateServerRegistry() override;
    void ShowMainWindow(CMainFrame& frame) override;
};

class GuiTest : public testing::Test {
protected:
    GuiTest();
    ~GuiTest() override;

    // Starts the application with the command line given.
    BOOL Start(std::vector<std::string> args = {});
    CMainFrame* Frame() const { return m_app.GetMainFrame(); }
    std::vector<CDocument*> Documents() const;
    // The view and the document of the active diagram window.
    CTezomaView* ActiveView() const;
    CTezomaDoc* ActiveDoc() const;
    // The first statement of the active diagram, in document order, whose first run's text starts so; null
    // when there is none.
    SCB* Statement(const std::string& text) const;
    // Opens another window of the active diagram: the views of the window that was active and of the new one.
    std::pair<CTezomaView*, CTezomaView*> NewWindow();
    // A copy of the sample diagram in the temporary folder.
    std::string Sample(const std::string& name = "sample.tzd") const;
    std::string Path(const std::string& name) const;
    static void Flush();

    QTemporaryDir m_dir;
    CScopedService<const CResourceProvider> m_resources;
    CScopedService<const CPictureProvider> m_pictures;
    CRecordingServices m_services;
    CTestPrinter m_printer;
    CFakeFilePrompt m_prompt;
    CFakeSystemInfo m_system;
    CRecordingHelp m_help;
    CTestApp m_app;
};
