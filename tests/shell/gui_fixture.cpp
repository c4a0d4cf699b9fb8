/*
 * Runs the application's start-up under a test's control: the overrides log each step, then pass
 * it to the base class, stop there, or fail on request. The fixture installs resources and a
 * temporary profile before Start runs InitInstance. Lookups of the active view or document go
 * through the main frame, so they need a start that created one.
 */
#include "gui_fixture.h"

#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "platform/commands/framework_ids.h"
#include "platform/docview/doc_template.h"
#include "platform/docview/document.h"
#include "resources/pictures.h"
#include "resources/tezoma_resources.h"
#include "shell/tezoma_doc.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

CTestApp::CTestApp()
{
    m_nSplashTime = 20;
}

CDocument* CTestApp::OpenDocumentFile(const std::string& path)
{
    m_log.push_back("Open " + path);
    return CTezomaApp::OpenDocumentFile(path);
}

BOOL CTestApp::AfxOleInit()
{
    m_log.push_back("OleInit");
    return m_bOleFails ? FALSE : TRUE;
}

void CTestApp::Enable3dControls()
{
    m_log.push_back("3d");
}

CMainFrame* CTestApp::CreateMainFrame()
{
    m_log.push_back("MainFrame");
    return m_bFrameFails ? nullptr : CTezomaApp::CreateMainFrame();
}

void CTestApp::RunSplash(CMainFrame& frame)
{
    m_log.push_back("Splash");
    // Queued before the base call because a zero-delay timer fires only once events are processed,
    // which lets it look at the frame while the splash is up.
    QTimer::singleShot(0, [this, &frame] { m_bSplashTimerRan = frame.IsTimerRunning(1) && frame.m_pSplash; });
    CTezomaApp::RunSplash(frame);
}

void CTestApp::RegisterShellFileTypes()
{
    m_log.push_back("Shell");
}

void CTestApp::UpdateServerRegistry()
{
    m_log.push_back("Registry");
}

void CTestApp::ShowMainWindow(CMainFrame& frame)
{
    m_log.push_back("Show");
    CTezomaApp::ShowMainWindow(frame);
}

GuiTest::GuiTest()
    : m_resources(SetResources, &TezomaResources())
    , m_pictures(SetPictures, &TezomaPictures())
{
    m_app.SetProfilePath(m_dir.filePath("tezoma.conf").toStdString());
}

GuiTest::~GuiTest()
{
    // With the modified flags cleared, closing the documents has no changes to ask about.
    for (CDocument* d : Documents())
        d->SetModifiedFlag(FALSE);
    m_services.m_answers.clear();
    // Null when start-up never got as far as a main window, for example with m_bFrameFails set.
    if (m_app.m_pMainWnd) {
        m_app.CloseAllDocuments(TRUE);
        delete m_app.m_pMainWnd;
        m_app.m_pMainWnd = nullptr;
    }
    Flush();
}

BOOL GuiTest::Start(std::vector<std::string> args)
{
    m_app.SetCommandLine(std::move(args));
    const BOOL started = m_app.InitInstance();
    Flush();
    return started;
}

std::vector<CDocument*> GuiTest::Documents() const
{
    CDocTemplate* t = m_app.GetFirstDocTemplate();
    return t ? t->GetDocuments() : std::vector<CDocument*>();
}

CTezomaView* GuiTest::ActiveView() const
{
    return dynamic_cast<CTezomaView*>(Frame()->GetActiveView());
}

CTezomaDoc* GuiTest::ActiveDoc() const
{
    return dynamic_cast<CTezomaDoc*>(Frame()->GetActiveDocument());
}

SCB* GuiTest::Statement(const std::string& text) const
{
    SCB* found = nullptr;
    WalkStatements(ActiveDoc()->GetDiagram()->m_pRoot, true, [&](SCB& s, int) {
        // The walk goes on after a match, so the null test keeps the first one. rfind at position
        // 0 is a prefix test: "Pay" finds "Payment".
        if (!found && !s.m_lines.empty() && !s.m_lines[0].empty() && s.m_lines[0][0].m_text.rfind(text, 0) == 0)
            found = &s;
    });
    return found;
}

std::pair<CTezomaView*, CTezomaView*> GuiTest::NewWindow()
{
    // Read before the command, since the new window becomes the active one.
    CTezomaView* first = ActiveView();
    Frame()->OnCommand(ID_WINDOW_NEW);
    Flush();
    return { first, ActiveView() };
}

std::string GuiTest::Path(const std::string& name) const
{
    return m_dir.filePath(QString::fromStdString(name)).toStdString();
}

std::string GuiTest::Sample(const std::string& name) const
{
    const QString target = QString::fromStdString(Path(name));
    // QFile::copy does not overwrite, so an earlier copy has to go first.
    QFile::remove(target);
    QFile::copy(QString(TEZOMA_TEST_DATA) + "/sample.tzd", target);
    // The copy takes over the source's permissions, and a read-only sample could not be saved to.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target.toStdString();
}

void GuiTest::Flush()
{
    QCoreApplication::processEvents();
    // processEvents can leave deleteLater objects pending, so their deletion is forced here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
