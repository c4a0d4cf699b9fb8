/*
 * Runs a small multiple-document application on fake resources, message boxes and file prompts,
 * and checks command routing, menus, toolbars, document lifetime, files and scrolling from the
 * outside. The test document, view, child frame, main frame and application each bind command IDs
 * in their own map, and their handlers write a name into a shared log that shows who answered. The
 * fixture fills the fake resources, loads the main frame and hands the application over without a
 * document, so a test that needs one calls NewDoc first. Queued answers stand for the user's
 * replies, and events are flushed before a test looks at windows or counts documents.
 */
#include "platform/commands/framework_ids.h"
#include "platform/core/scope_guard.h"
#include "platform/docview/control_bars.h"
#include "platform/docview/doc_template.h"
#include "platform/docview/document.h"
#include "platform/docview/mdi_child_wnd.h"
#include "platform/docview/mdi_frame_wnd.h"
#include "platform/docview/scroll_view.h"
#include "platform/docview/win_app.h"
#include "platform/draw/dc.h"
#include "platform/io/archive.h"
#include "platform/testing/recording_services.h"
#include "support/event_loop.h"
#include "support/fake_services.h"
#include "support/log_capture.h"
#include "support/open_menu.h"
#include "support/waiting_pipe_rescue.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

constexpr UINT IDR_MAIN = 1;
constexpr UINT IDR_DOC = 2;
constexpr UINT ID_VIEW_CMD = 40001;
constexpr UINT ID_DOC_CMD = 40002;
constexpr UINT ID_CHILD_CMD = 40003;
constexpr UINT ID_MAIN_CMD = 40004;
constexpr UINT ID_APP_CMD = 40005;
// This ID and the next three are each bound in two classes that are neighbours on the route, so
// the log shows which of the two is asked first.
constexpr UINT ID_VIEW_AND_DOC = 40006;
constexpr UINT ID_DOC_AND_CHILD = 40007;
constexpr UINT ID_CHILD_AND_MAIN = 40008;
constexpr UINT ID_MAIN_AND_APP = 40009;
constexpr UINT ID_REFUSED = 40010;
// No command map in the test classes binds this ID, so its menu item and toolbar button have to
// come out disabled.
constexpr UINT ID_NO_HANDLER = 40011;
constexpr UINT ID_OR = 40012;
// Serves only to give the menu bar a "F&ormat" menu, whose Alt+O mnemonic collides with the
// accelerator of ID_OR.
constexpr UINT ID_FORMAT_ITEM = 40013;
constexpr UINT ID_TOGGLE = 40014;

// Handlers append their name here. The log outlives a single test, so the fixture clears it once
// the frame is up, and loops over cases clear it before each command.
std::vector<std::string> g_log;
// Raised by the constructor of CTestDoc and lowered by its destructor, so a test can see that a
// document is really destroyed and not merely without windows. Several tests compare it with 0 or
// 1 outright, so a document leaked by one test would fail later ones.
int g_docsAlive = 0;

class CTestDoc : public CDocument {
public:
    CTestDoc() { ++g_docsAlive; }
    ~CTestDoc() override { --g_docsAlive; }
    // The file is a single DWORD, four bytes. The tests of failing opens depend on this: a file of
    // two bytes ends in the middle of the read.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << static_cast<DWORD>(m_value);
        } else {
            m_value = static_cast<int>(ar.ReadDword());
        }
    }
    void OnDocCmd() { g_log.push_back("doc"); }
    void OnDocAndChild() { g_log.push_back("doc"); }
    const CCommandMap& GetCommandMap() const override
    {
        using C = CommandsOf<CTestDoc>;
        // The map is a static local, built at the first call and shared by all documents of the
        // class. It names the base class's GetCommandMap, so the base's own commands stay
        // reachable through it.
        static const CCommandMap map(&CDocument::GetCommandMap(),
            { C::On(ID_DOC_CMD, &CTestDoc::OnDocCmd), C::On(ID_VIEW_AND_DOC, &CTestDoc::OnDocCmd),
                C::On(ID_DOC_AND_CHILD, &CTestDoc::OnDocAndChild) });
        return map;
    }
    int m_value = 0;
};

class CTestView : public CScrollView {
public:
    void OnDraw(CDC*) override { ++m_nDraws; }
    // Records who sent the update and with which hint, then lets the scroll view do its own work.
    // The hint object is passed on but not recorded.
    void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override
    {
        m_updates.push_back({ sender, hint });
        CScrollView::OnUpdate(sender, hint, pHint);
    }
    void OnViewCmd() { g_log.push_back("view"); }
    void OnOr() { g_log.push_back("or"); }
    void OnToggle() { m_bToggle = !m_bToggle; }
    // The check mark shown in the menu and on the toolbar button comes from here, so it follows
    // m_bToggle only when the user interface asks again.
    void OnUpdateToggle(CCmdUI* ui) { ui->SetCheck(m_bToggle ? 1 : 0); }
    void OnUpdateRefused(CCmdUI* ui) { ui->Enable(FALSE); }
    // Must never run by way of the accelerator, since OnUpdateRefused disables the command; the
    // text in the log would give it away.
    void OnRefused() { g_log.push_back("refused ran"); }
    const CCommandMap& GetCommandMap() const override
    {
        using C = CommandsOf<CTestView>;
        static const CCommandMap map(&CScrollView::GetCommandMap(),
            {
                C::On(ID_VIEW_CMD, &CTestView::OnViewCmd),
                C::On(ID_VIEW_AND_DOC, &CTestView::OnViewCmd),
                C::On(ID_OR, &CTestView::OnOr),
                C::On(ID_TOGGLE, &CTestView::OnToggle, &CTestView::OnUpdateToggle),
                C::On(ID_REFUSED, &CTestView::OnRefused, &CTestView::OnUpdateRefused),
            });
        return map;
    }
    struct Update {
        CView* sender;
        LPARAM hint;
    };
    std::vector<Update> m_updates;
    int m_nDraws = 0;
    bool m_bToggle = false;
};

class CTestChild : public CMDIChildWnd {
public:
    void OnChild() { g_log.push_back("child"); }
    const CCommandMap& GetCommandMap() const override
    {
        using C = CommandsOf<CTestChild>;
        static const CCommandMap map(&CMDIChildWnd::GetCommandMap(),
            { C::On(ID_CHILD_CMD, &CTestChild::OnChild), C::On(ID_DOC_AND_CHILD, &CTestChild::OnChild),
                C::On(ID_CHILD_AND_MAIN, &CTestChild::OnChild) });
        return map;
    }
};

class CTestMain : public CMDIFrameWnd {
public:
    // The base class creates its part first, and -1 from any step reports failure, which the
    // fixture sees as a failed LoadFrame.
    int OnCreate(CCreateContext* ctx) override
    {
        if (CMDIFrameWnd::OnCreate(ctx) == -1)
            return -1;
        // The zeros are separators and take up an index as well, so the four real buttons sit at
        // 0, 2, 3 and 5. The tests fetch them by these indexes, and the count given to SetButtons
        // has to match the array.
        static const UINT buttons[] = { ID_VIEW_CMD, 0, ID_REFUSED, ID_NO_HANDLER, 0, ID_TOGGLE };
        if (!m_wndToolBar.CreateEx(this, CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, AFX_IDW_TOOLBAR)
            || !m_wndToolBar.SetButtons(buttons, 6))
            return -1;
        static const UINT second[] = { ID_MAIN_CMD };
        // This bar has the same ID as the first on purpose: the test of ID_VIEW_TOOLBAR checks
        // that only the bar created first is hidden.
        if (!m_wndSecondBar.CreateEx(this, CBRS_TOP, AFX_IDW_TOOLBAR) || !m_wndSecondBar.SetButtons(second, 1))
            return -1;
        static const UINT indicators[] = { ID_SEPARATOR, ID_INDICATOR_CAPS };
        if (!m_wndStatusBar.Create(this, CBRS_BOTTOM, AFX_IDW_STATUS_BAR)
            || !m_wndStatusBar.SetIndicators(indicators, 2))
            return -1;
        return 0;
    }
    void OnMain() { g_log.push_back("main"); }
    const CCommandMap& GetCommandMap() const override
    {
        using C = CommandsOf<CTestMain>;
        static const CCommandMap map(&CMDIFrameWnd::GetCommandMap(),
            { C::On(ID_MAIN_CMD, &CTestMain::OnMain), C::On(ID_CHILD_AND_MAIN, &CTestMain::OnMain),
                C::On(ID_MAIN_AND_APP, &CTestMain::OnMain) });
        return map;
    }
    CToolBar m_wndToolBar;
    CToolBar m_wndSecondBar;
    CStatusBar m_wndStatusBar;
};

class CTestApp : public CWinApp {
public:
    void OnApp() { g_log.push_back("app"); }
    const CCommandMap& GetCommandMap() const override
    {
        using C = CommandsOf<CTestApp>;
        static const CCommandMap map(&CWinApp::GetCommandMap(),
            { C::On(ID_APP_CMD, &CTestApp::OnApp), C::On(ID_MAIN_AND_APP, &CTestApp::OnApp) });
        return map;
    }
};

// Has no "Edit" menu, which is how the tests tell it from the document's menu. The "Recent File"
// item is the placeholder that the recent files replace.
CMenuTemplate MainMenu()
{
    using I = CMenuItem;
    return { IDR_MAIN,
        { I::Sub("&File",
              { I::Item("&New\tCtrl+N", ID_FILE_NEW), I::Item("&Open...", ID_FILE_OPEN), I::Sep(),
                  I::Item("Recent File", ID_FILE_MRU_FILE1), I::Sep(), I::Item("E&xit", ID_APP_EXIT) }),
            I::Sub("F&ormat", { I::Item("Something", ID_FORMAT_ITEM) }) } };
}

// Shown while a document window is open. It has no recent-file item, so tests of that list open
// the File menu without a document.
CMenuTemplate DocMenu()
{
    using I = CMenuItem;
    return { IDR_DOC,
        { I::Sub("&File",
              { I::Item("&New", ID_FILE_NEW), I::Item("&Close", ID_FILE_CLOSE), I::Item("&Save", ID_FILE_SAVE) }),
            I::Sub("&Edit",
                { I::Item("View", ID_VIEW_CMD), I::Item("Refused", ID_REFUSED), I::Item("None", ID_NO_HANDLER),
                    I::Item("Toggle", ID_TOGGLE) }),
            I::Sub("F&ormat", { I::Item("Something", ID_FORMAT_ITEM) }),
            I::Sub("&Window", { I::Item("&New Window", ID_WINDOW_NEW), I::Item("&Cascade", ID_WINDOW_CASCADE) }) } };
}

// Each test gets a fresh application, main frame and temporary folder.
class DocViewTest : public testing::Test {
protected:
    DocViewTest()
    {
        m_res.m_strings[IDR_MAIN] = "Main Title";
        // The fields are separated by line breaks and the first is empty. "Doc" is the base of
        // titles such as "Doc1", and the filter text and the extension ".tdc" turn up in the file
        // prompt as "Doc Files (*.tdc)" and "*.tdc".
        m_res.m_strings[IDR_DOC] = "\nDoc\nDoc\nDoc Files (*.tdc)\n.tdc\nDoc.Document\nDoc Document";
        m_res.m_strings[AFX_IDS_IDLEMESSAGE] = "Ready";
        m_res.m_strings[ID_INDICATOR_CAPS] = "CAP";
        // The text before the line break becomes the status tip of the button, the text after it
        // the tooltip.
        m_res.m_strings[ID_VIEW_CMD] = "Runs the view's command\nView";
        m_res.m_menus[IDR_MAIN] = MainMenu();
        m_res.m_menus[IDR_DOC] = DocMenu();
        // Alt+O, Ctrl+N and Ctrl+R. The first competes with the mnemonic of "F&ormat", and the
        // last belongs to a command whose update handler disables it. The IDs fit the WORD field:
        // 40012 is below 65536.
        m_res.m_accels[IDR_MAIN] = { IDR_MAIN,
            { { FVIRTKEY | FALT, 'O', static_cast<WORD>(ID_OR) },
                { FVIRTKEY | FCONTROL, 'N', static_cast<WORD>(ID_FILE_NEW) },
                { FVIRTKEY | FCONTROL, 'R', static_cast<WORD>(ID_REFUSED) } } };
        // Set before the settings are loaded, so the recent files are kept in the test's own
        // folder and do not carry over from one test to the next.
        m_app.SetProfilePath(m_dir.filePath("profile.conf").toStdString());
        m_app.LoadStdProfileSettings(8);
        m_app.AddDocTemplate(MakeMultiDocTemplate<CTestDoc, CTestChild, CTestView>(IDR_DOC));
        m_pMain = new CTestMain;
        // An EXPECT, because the fatal ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(m_pMain->LoadFrame(IDR_MAIN));
        m_app.m_pMainWnd = m_pMain;
        m_pMain->resize(800, 600);
        m_pMain->show();
        // Whatever was logged while the frame came up is dropped, so tests that do not clear the
        // log themselves start from an empty one.
        g_log.clear();
    }

    // The order matters: documents are closed while the main frame still exists, then the frame is
    // deleted, and pending deletions are carried out last. All this happens in the body, while the
    // application and the fake services are still alive as members.
    ~DocViewTest() override
    {
        // Drops answers that a test queued but did not use up. With the modified flags cleared as
        // well, closing the documents has nothing to ask about.
        m_services.m_answers.clear();
        for (CDocument* d : m_app.GetFirstDocTemplate()->GetDocuments())
            d->SetModifiedFlag(FALSE);
        m_app.CloseAllDocuments(TRUE);
        delete m_pMain;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Goes through the application's New command and returns the newest document, the last in the
    // only template's list. The framework owns it: the pointer is dead once the document is closed
    // and the events are flushed.
    CTestDoc* NewDoc()
    {
        m_app.OnFileNew();
        Flush();
        return static_cast<CTestDoc*>(m_app.GetFirstDocTemplate()->GetDocuments().back());
    }
    // Two steps, because processEvents alone does not carry out deleteLater requests when no event
    // loop is running. Without the second, closed windows and their documents could still be there
    // when a test counts them.
    static void Flush()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The cast is unchecked. It holds because the fixture registers a single template, which
    // creates CTestView.
    CTestView* ViewOf(CMDIChildWnd* child) { return static_cast<CTestView*>(child->GetActiveView()); }
    static std::vector<CTestView*> Views(CDocument* doc)
    {
        std::vector<CTestView*> views;
        for (CView* v : doc->GetViews())
            views.push_back(static_cast<CTestView*>(v));
        return views;
    }
    // Compares the raw text of the action, ampersands included, so "&1 /tmp/f5.tdc" has to be
    // given with its mnemonic mark. Returns null if no action matches.
    static QAction* ActionOf(QMenu* menu, const QString& text)
    {
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    // Members are destroyed in reverse order, so the application goes before the fakes it works
    // with and before the folder that holds its profile.
    QTemporaryDir m_dir;
    CTestResources m_res;
    CRecordingServices m_services;
    CFakeFilePrompt m_prompt;
    CTestApp m_app;
    // Deleted by hand in the fixture's destructor, before the members go.
    CTestMain* m_pMain = nullptr;
};

} // namespace

TEST_F(DocViewTest, CommandsRouteFromTheActiveViewToTheApplication)
{
    NewDoc();
    struct Case {
        UINT id;
        const char* handler;
    } cases[] = {
        { ID_VIEW_CMD, "view" },
        { ID_DOC_CMD, "doc" },
        { ID_CHILD_CMD, "child" },
        { ID_MAIN_CMD, "main" },
        { ID_APP_CMD, "app" },
        // The first on the route wins.
        { ID_VIEW_AND_DOC, "view" },
        { ID_DOC_AND_CHILD, "doc" },
        { ID_CHILD_AND_MAIN, "child" },
        { ID_MAIN_AND_APP, "main" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        g_log.clear();
        EXPECT_TRUE(m_pMain->OnCommand(c.id));
        // Compares the whole log, not just its first entry: for ID_VIEW_AND_DOC a log of "view"
        // and then "doc" would fail, so the command must stop at the first handler.
        EXPECT_EQ(g_log, std::vector<std::string> { c.handler });
    }
}

TEST_F(DocViewTest, WithoutADocumentOnlyFrameAndApplicationAnswer)
{
    struct Case {
        UINT id;
        bool runs;
    } cases[] = { { ID_VIEW_CMD, false }, { ID_DOC_CMD, false }, { ID_MAIN_CMD, true }, { ID_APP_CMD, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        g_log.clear();
        // Turns the BOOL into a bool before comparing, since a BOOL may hold any nonzero value for
        // true.
        EXPECT_EQ(m_pMain->OnCommand(c.id) != FALSE, c.runs);
        EXPECT_EQ(g_log.size(), c.runs ? 1u : 0u);
    }
}

TEST_F(DocViewTest, MenusShowTheModeAndUpdateWhenTheyOpen)
{
    // No document: the main frame's menu.
    ASSERT_TRUE(m_pMain->FindTopMenu("File"));
    // "Edit" is found only in the document's menu, so its absence shows that the main frame's menu
    // is up.
    EXPECT_EQ(m_pMain->FindTopMenu("Edit"), nullptr);
    NewDoc();
    QMenu* edit = OpenMenu(*m_pMain, "Edit");
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_TRUE(ActionOf(edit, "View")->isEnabled());
    EXPECT_FALSE(ActionOf(edit, "Refused")->isEnabled()); // its update handler refuses
    EXPECT_FALSE(ActionOf(edit, "None")->isEnabled()); // no handler anywhere
    EXPECT_FALSE(ActionOf(edit, "Toggle")->isChecked());
    // Closes the popup, so the next OpenMenu really opens the menu again and its items are
    // updated.
    QTest::keyClick(edit, Qt::Key_Escape);

    // A click on the item runs the command; the check mark follows at the next opening.
    edit = OpenMenu(*m_pMain, "Edit");
    QAction* toggle = ActionOf(edit, "Toggle");
    // Sends a real click to the middle of the item instead of triggering the action, so the path
    // from the mouse to the command is tested too.
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(toggle).center());
    edit = OpenMenu(*m_pMain, "Edit");
    EXPECT_TRUE(ActionOf(edit, "Toggle")->isChecked());
    QTest::keyClick(edit, Qt::Key_Escape);

    // The last window closed: back to the main frame's menu.
    m_app.GetFirstDocTemplate()->GetDocuments().front()->OnCloseDocument();
    Flush();
    EXPECT_EQ(m_pMain->FindTopMenu("Edit"), nullptr);
    EXPECT_TRUE(m_pMain->FindTopMenu("File"));
}

TEST_F(DocViewTest, AltLetterAcceleratorBeatsTheMenuMnemonic)
{
    NewDoc();
    CTestView* view = ViewOf(m_pMain->MDIGetActive());
    view->setFocus();
    // The key fits both the accelerator of ID_OR and the menu "F&ormat". The log shows that the
    // command ran, and the missing popup that the menu did not take the key as well.
    QTest::keyClick(view, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(g_log, std::vector<std::string> { "or" });
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr); // "F&ormat" did not open
}

TEST_F(DocViewTest, AcceleratorOfARefusedCommandTakesTheKeyAndRunsNothing)
{
    NewDoc();
    CTestView* view = ViewOf(m_pMain->MDIGetActive());
    view->setFocus();
    QTest::keyClick(view, Qt::Key_R, Qt::ControlModifier);
    // If the handler had run, the log would hold "refused ran".
    EXPECT_TRUE(g_log.empty());
    // Ctrl+N is the frame's New: a second document.
    QTest::keyClick(view, Qt::Key_N, Qt::ControlModifier);
    Flush();
    // One document comes from NewDoc, the other from Ctrl+N.
    EXPECT_EQ(m_app.GetFirstDocTemplate()->GetDocuments().size(), 2u);
}

TEST_F(DocViewTest, ToolbarButtonsFollowTheirUpdateHandlersAtIdle)
{
    NewDoc();
    RunEventLoopFor(30); // the event loop goes idle
    // The indexes count the separators at 1 and 4.
    QAction* viewButton = m_pMain->m_wndToolBar.GetButtonAction(0);
    QAction* refused = m_pMain->m_wndToolBar.GetButtonAction(2);
    QAction* none = m_pMain->m_wndToolBar.GetButtonAction(3);
    QAction* toggle = m_pMain->m_wndToolBar.GetButtonAction(5);
    EXPECT_TRUE(viewButton->isEnabled());
    EXPECT_FALSE(refused->isEnabled());
    EXPECT_FALSE(none->isEnabled());
    EXPECT_EQ(viewButton->toolTip(), "View");
    EXPECT_EQ(viewButton->statusTip(), "Runs the view's command");
    // A click on the button runs the command through the route.
    auto* button = qobject_cast<QToolButton*>(m_pMain->m_wndToolBar.widgetForAction(toggle));
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // The click flips m_bToggle at once, but the button shows it only after the next idle update.
    RunEventLoopFor(30);
    EXPECT_TRUE(toggle->isChecked());
    // With no document the view's commands have no handler.
    m_app.CloseAllDocuments(FALSE);
    // The windows have to be gone before the loop goes idle; otherwise the buttons would still be
    // updated through a view that is about to be deleted.
    Flush();
    RunEventLoopFor(30);
    EXPECT_FALSE(viewButton->isEnabled());
}

TEST_F(DocViewTest, ViewToolbarTogglesOnlyTheFirstBarOfTheId)
{
    ASSERT_FALSE(m_pMain->m_wndToolBar.isHidden());
    m_pMain->OnCommand(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(m_pMain->m_wndToolBar.isHidden());
    EXPECT_FALSE(m_pMain->m_wndSecondBar.isHidden());
    // Asks for the state of the command without a menu or button. The check is 0 although the
    // second bar with the same ID is still visible, so the state also follows the first bar alone.
    CCmdUI ui;
    ui.m_nID = ID_VIEW_TOOLBAR;
    UpdateCommandUI(*m_pMain, ui);
    EXPECT_EQ(ui.m_nCheck, 0);
    m_pMain->OnCommand(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(m_pMain->m_wndToolBar.isHidden());
    m_pMain->OnCommand(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(m_pMain->m_wndStatusBar.isHidden());
}

TEST_F(DocViewTest, UpdateAllViewsSkipsTheSender)
{
    CTestDoc* doc = NewDoc();
    // Each New Window adds a view to the same document, which makes three with the first.
    m_pMain->OnCommand(ID_WINDOW_NEW);
    m_pMain->OnCommand(ID_WINDOW_NEW);
    Flush();
    std::vector<CTestView*> views = Views(doc);
    ASSERT_EQ(views.size(), 3u);
    // Forgets the updates that the views received while they were being created, so the counts
    // below start at zero.
    for (CTestView* v : views)
        v->m_updates.clear();
    doc->UpdateAllViews(views[1], 0xF0001);
    EXPECT_EQ(views[0]->m_updates.size(), 1u);
    EXPECT_TRUE(views[1]->m_updates.empty());
    ASSERT_EQ(views[2]->m_updates.size(), 1u);
    EXPECT_EQ(views[2]->m_updates[0].sender, views[1]);
    EXPECT_EQ(views[2]->m_updates[0].hint, 0xF0001);
    // With no sender nobody is skipped. The outer views now have two updates each, the middle one,
    // which sent the first, has one.
    doc->UpdateAllViews(nullptr);
    for (CTestView* v : views)
        EXPECT_EQ(v->m_updates.size(), v == views[1] ? 1u : 2u);
}

TEST_F(DocViewTest, WindowsOfOneDocumentAreNumberedAndTheDocumentGoesWithTheLast)
{
    CTestDoc* doc = NewDoc();
    EXPECT_EQ(doc->GetTitle(), "Doc1");
    EXPECT_EQ(m_pMain->MDIGetActive()->windowTitle(), "Doc1");
    m_pMain->OnCommand(ID_WINDOW_NEW);
    Flush();
    std::vector<CMDIChildWnd*> children = m_pMain->GetChildren();
    ASSERT_EQ(children.size(), 2u);
    // The numbers appear only while the document has more than one window: the single window was
    // "Doc1" before and is "Doc1" again after one of the two is closed.
    EXPECT_EQ(children[0]->windowTitle(), "Doc1:1");
    EXPECT_EQ(children[1]->windowTitle(), "Doc1:2");
    EXPECT_EQ(g_docsAlive, 1);

    // Closing one window leaves the document (no prompt even when modified).
    doc->SetModifiedFlag(TRUE);
    // Closes the window as its close button would, not the document itself.
    children[1]->GetSubWindow()->close();
    Flush();
    EXPECT_TRUE(m_services.m_messages.empty());
    ASSERT_EQ(m_pMain->GetChildren().size(), 1u);
    EXPECT_EQ(m_pMain->GetChildren()[0]->windowTitle(), "Doc1");
    EXPECT_EQ(g_docsAlive, 1);

    // Closing the last asks, and No lets the document go.
    m_services.m_answers.push_back(IDNO);
    m_pMain->GetChildren()[0]->GetSubWindow()->close();
    Flush();
    ASSERT_EQ(m_services.m_messages.size(), 1u);
    EXPECT_EQ(m_services.m_messages[0].text, "Save changes to Doc1?");
    // The low four bits of the style hold the set of buttons; icon and default button are kept in
    // higher bits and do not matter here.
    EXPECT_EQ(m_services.m_messages[0].style & 0x0F, MB_YESNOCANCEL);
    EXPECT_TRUE(m_pMain->GetChildren().empty());
    EXPECT_EQ(g_docsAlive, 0);
}

TEST_F(DocViewTest, SavePromptAnswersDecideTheClose)
{
    struct Case {
        int answer;
        std::optional<std::string> saveAs; // the Save As prompt's answer after Yes
        bool closed;
        bool fileWritten;
    } cases[] = {
        { IDCANCEL, std::nullopt, false, false },
        { IDNO, std::nullopt, true, false },
        { IDYES, std::nullopt, false, false }, // Save As cancelled: the window stays
        { IDYES, "saved.tdc", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        CTestDoc* doc = NewDoc();
        doc->m_value = 77;
        doc->SetModifiedFlag(TRUE);
        // Cases without a Save As answer get a name too, so that the check for a written file has
        // a path to look at and must find nothing there.
        const QString path = m_dir.filePath(QString::fromStdString(c.saveAs.value_or("none.tdc")));
        QFile::remove(path);
        m_services.m_messages.clear();
        m_services.m_answers = { c.answer };
        // An empty optional stands for a cancelled prompt. It is reached only after Yes, because
        // the new document has no path yet.
        m_prompt.m_answers = { c.saveAs ? std::optional<std::string>(path.toStdString()) : std::nullopt };
        // Taken after NewDoc, so it includes this case's document, and a close must bring it down
        // by exactly one.
        const int before = g_docsAlive;
        m_pMain->OnCommand(ID_FILE_CLOSE);
        Flush();
        EXPECT_EQ(m_services.m_messages.size(), 1u);
        EXPECT_EQ(g_docsAlive == before - 1, c.closed);
        EXPECT_EQ(QFile::exists(path), c.fileWritten);
        // The document survived, so it is closed here with its flag cleared to leave the next case
        // a clean start. In the other cases doc is already deleted and must not be touched.
        if (!c.closed) {
            doc->SetModifiedFlag(FALSE);
            doc->OnCloseDocument();
            Flush();
        }
    }
}

TEST_F(DocViewTest, SavedFileOpensAgainAndAnOpenFileIsOnlyActivated)
{
    CTestDoc* doc = NewDoc();
    doc->m_value = 1234;
    const std::string path = m_dir.filePath("a.tdc").toStdString();
    // The new document has no path, so Save asks for one and this answer is used.
    m_prompt.m_answers = { path };
    m_pMain->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(doc->GetTitle(), "a.tdc");
    EXPECT_FALSE(doc->IsModified());
    ASSERT_FALSE(m_prompt.m_requests.empty());
    // The document type's filter, then "All Files" matching every name (a dot or not).
    const auto& filters = m_prompt.m_requests.back().filters;
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].first, "Doc Files (*.tdc)");
    EXPECT_EQ(filters[0].second, "*.tdc");
    EXPECT_EQ(filters[1].second, "*");

    // The same pointer comes back and the count stays at one, so the file was not read into a
    // second document.
    EXPECT_EQ(m_app.OpenDocumentFile(path), doc); // already open
    EXPECT_EQ(m_app.GetFirstDocTemplate()->GetDocuments().size(), 1u);
    doc->OnCloseDocument();
    Flush();
    auto* again = static_cast<CTestDoc*>(m_app.OpenDocumentFile(path));
    ASSERT_TRUE(again);
    // The reopened document starts with m_value at 0, so 1234 can only have come from the file.
    EXPECT_EQ(again->m_value, 1234);
    EXPECT_EQ(again->GetPathName(), path);
}

TEST_F(DocViewTest, AFileThatCannotBeReadIsReportedAndLeavesNoWindow)
{
    struct Case {
        QByteArray bytes;
        bool create;
        const char* message;
    } cases[] = {
        { {}, false, "bad.tdc\nCannot find this file.\nPlease verify that the correct path and file name are given." },
        { QByteArray("\x01\x02", 2), true, "Unexpected file format." }, // too short for its DWORD
    };
    for (const Case& c : cases) {
        const QString path = m_dir.filePath("bad.tdc");
        // Both cases use the same name, so a file left from an earlier round is removed first; the
        // case that creates none then really finds it missing.
        QFile::remove(path);
        if (c.create) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        m_services.m_messages.clear();
        EXPECT_EQ(m_app.OpenDocumentFile(path.toStdString()), nullptr);
        Flush();
        ASSERT_EQ(m_services.m_messages.size(), 1u);
        EXPECT_EQ(m_services.m_messages[0].text, c.message);
        // The document and window begun for the open must be gone again after it fails.
        EXPECT_TRUE(m_pMain->GetChildren().empty());
        EXPECT_EQ(g_docsAlive, 0);
    }
}

// The user sees the framework's message; the log names the file and gives the reason behind it.
TEST_F(DocViewTest, FailedOpenAndSaveLogTheFileAndTheReason)
{
    const QString cut = m_dir.filePath("cut.tdc");
    {
        // The file lives in its own block, so it is closed and its bytes are written out before
        // anything opens it.
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x01\x02", 2)); // too short for its DWORD
    }
    const struct Case {
        std::string path;
        const char* message;
        // Taken from strerror when the test runs, so it matches the wording of the system at hand.
        std::string reason;
    } cases[] = {
        { m_dir.filePath("missing.tdc").toStdString(),
            "missing.tdc\nCannot find this file.\nPlease verify that the correct path and file name are given.",
            std::strerror(ENOENT) },
        { cut.toStdString(), "Unexpected file format.", "unexpected end of file" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        m_services.m_messages.clear();
        // A new capture for each case, so a warning from the previous one is not counted.
        CLogCapture log("tezoma.platform");
        EXPECT_EQ(m_app.OpenDocumentFile(c.path), nullptr);
        Flush();
        ASSERT_EQ(m_services.m_messages.size(), 1u);
        EXPECT_EQ(m_services.m_messages[0].text, c.message);
        EXPECT_TRUE(log.OneWarningNaming({ "open", c.path, c.reason }));
    }

    CTestDoc* doc = NewDoc();
    doc->SetModifiedFlag();
    // The folder "missing" does not exist, so the file cannot be created and the system reports
    // ENOENT.
    const std::string folderless = m_dir.filePath("missing/saved.tdc").toStdString();
    m_services.m_messages.clear();
    CLogCapture log("tezoma.platform");
    EXPECT_FALSE(doc->DoSave(folderless));
    // A failed save must leave the flag set, or a later close would drop the changes without
    // asking.
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(m_services.m_messages.size(), 1u);
    EXPECT_EQ(m_services.m_messages[0].text,
        "saved.tdc\nCannot find this file.\nPlease verify that the correct path and file name are given.");
    EXPECT_TRUE(log.OneWarningNaming({ "save", folderless, std::strerror(ENOENT) }));
}

// A named pipe picked from the recent-file list kept the program waiting for a writer for ever.
TEST_F(DocViewTest, APipePickedFromTheRecentFileListIsRefusedWithoutWaiting)
{
    const std::string pipe = m_dir.filePath("pipe.tdc").toStdString();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
    m_app.AddToRecentFileList(pipe);
    // Opening a pipe for reading blocks until someone opens it for writing. The rescue is set up
    // before the command runs, so a blocking open shows up as a failed check rather than a test
    // that hangs.
    CWaitingPipeRescue rescue(pipe);
    m_pMain->OnCommand(ID_FILE_MRU_FILE1);
    Flush();
    EXPECT_FALSE(rescue.Rescued()) << "the open waited for a writer";
    ASSERT_EQ(m_services.m_messages.size(), 1u);
    EXPECT_EQ(m_services.m_messages[0].text, "Failed to open document.");
    EXPECT_TRUE(m_pMain->GetChildren().empty());
    EXPECT_EQ(g_docsAlive, 0);
    // The entry that could not be opened is also taken off the recent-file list.
    EXPECT_TRUE(m_app.GetRecentFileList()->Files().empty());
}

TEST_F(DocViewTest, HelpAndDataFilesAreFoundInTheInstalledDataFolderNeverTheCurrentOne)
{
    m_app.m_strProgramPath = "/opt/outliner/bin/tezoma";
    // The folder is found from the program path: "bin" gives way to "share", and the program's
    // name "tezoma" becomes the last folder. The same name is used for the help file.
    EXPECT_EQ(m_app.GetDataFolder(), "/opt/outliner/share/tezoma");
    EXPECT_EQ(m_app.GetDataFilePath("tztutor.hlp"), "/opt/outliner/share/tezoma/tztutor.hlp");
    EXPECT_EQ(m_app.GetHelpFilePath(), "/opt/outliner/share/tezoma/tezoma.HLP");
    // Without a program path: beside the running executable, wherever the current folder is.
    m_app.m_strProgramPath.clear();
    const QFileInfo running(QCoreApplication::applicationFilePath());
    const QString cwd = QDir::currentPath();
    // Moves somewhere else on purpose: a data folder derived from the current folder would now
    // come out different.
    QDir::setCurrent(m_dir.path());
    // An EXPECT carries on after a failure, so the line that restores the current folder is still
    // reached.
    EXPECT_EQ(QString::fromStdString(m_app.GetDataFolder()),
        QDir::cleanPath(running.absolutePath() + "/../share/" + running.completeBaseName()));
    QDir::setCurrent(cwd);
}

TEST_F(DocViewTest, RecentFilesKeepTheNewestEightInTheProfile)
{
    // Nine files go into a list of eight, so f1 drops out and f9 to f2 remain. Adding f5 again
    // moves it to the front and does not list it twice.
    for (int i = 1; i <= 9; ++i)
        m_app.AddToRecentFileList("/tmp/f" + std::to_string(i) + ".tdc");
    m_app.AddToRecentFileList("/tmp/f5.tdc"); // again: moves to the front
    // A second list object that reads the profile, so the check covers what was stored and not
    // just what the application holds in memory.
    CRecentFileList reread("Recent File List", "File", 8);
    reread.ReadList();
    const std::vector<std::string> expected { "/tmp/f5.tdc", "/tmp/f9.tdc", "/tmp/f8.tdc", "/tmp/f7.tdc", "/tmp/f6.tdc",
        "/tmp/f4.tdc", "/tmp/f3.tdc", "/tmp/f2.tdc" };
    EXPECT_EQ(reread.Files(), expected);

    // The File menu lists them in place of the placeholder item.
    QMenu* file = OpenMenu(*m_pMain, "File");
    ASSERT_TRUE(file);
    EXPECT_FALSE(ActionOf(file, "Recent File")->isVisible());
    EXPECT_TRUE(ActionOf(file, "&1 /tmp/f5.tdc"));
    EXPECT_TRUE(ActionOf(file, "&8 /tmp/f2.tdc"));
    QTest::keyClick(file, Qt::Key_Escape);
}

TEST_F(DocViewTest, RecentFilesShowLongPathsShortenedAsTheFrameworkDoes)
{
    const QString cwd = QDir::currentPath();
    // Restores the folder even when an ASSERT leaves the test early, and does so before the
    // fixture removes the temporary folder.
    CScopeGuard back([&] { QDir::setCurrent(cwd); });
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    // Read back from the system instead of taken from m_dir, because the two can differ in
    // spelling when a link lies on the way.
    const std::string here = QDir::currentPath().toStdString();
    struct Case {
        std::string path;
        // At most 30 characters are shown. A longer path keeps its first folder, "..." and as many
        // of the last folders as fit: "/srv/.../f/g/h/i/j/k/plan.tzd" has 29, and "/e" would make
        // it 31. The path with the Norwegian letters has 29 characters but 32 bytes, so it stays
        // whole.
        std::string shown; // in the menu, after its number
    } cases[] = {
        { "/tmp/f5.tdc", "/tmp/f5.tdc" },
        { "/home/ann/docs/plans/q1234.tzd", "/home/ann/docs/plans/q1234.tzd" }, // 30 characters fit
        { "/home/ann/docs/plans/q12345.tzd", "/home/.../plans/q12345.tzd" },
        { "/home/ann/projects/diagrams/2024/plan.tzd", "/home/.../2024/plan.tzd" },
        { "/srv/a/b/c/d/e/f/g/h/i/j/k/plan.tzd", "/srv/.../f/g/h/i/j/k/plan.tzd" },
        // The first folder and the name do not fit together; the name alone, however long.
        { "/home/ann/an-outline-of-the-budget.tzd", "an-outline-of-the-budget.tzd" },
        { "/home/ann/the-plan-for-the-next-quarter-2025.tzd", "the-plan-for-the-next-quarter-2025.tzd" },
        { "/a-diagram-at-the-top-of-the-tree.tzd", "a-diagram-at-the-top-of-the-tree.tzd" },
        // Characters are counted, not the bytes that encode them.
        { "/home/ann/l\u00f8sning/\u00f8deg\u00e5rd.tzd", "/home/ann/l\u00f8sning/\u00f8deg\u00e5rd.tzd" },
        { here + "/a-diagram-in-the-current-folder.tzd", "a-diagram-in-the-current-folder.tzd" },
        { "/tmp/R&D.tzd", "/tmp/R&&D.tzd" },
    };
    for (const Case& c : cases) {
        // The path added last moves to the front of the list, so each case is looked up under
        // "&1".
        m_app.AddToRecentFileList(c.path);
        QMenu* file = OpenMenu(*m_pMain, "File");
        ASSERT_TRUE(file);
        // ActionOf compares the raw action text, so an ampersand in a file name appears doubled; a
        // single one would mark a mnemonic.
        EXPECT_TRUE(ActionOf(file, QString::fromStdString("&1 " + c.shown))) << c.path;
        QTest::keyClick(file, Qt::Key_Escape);
    }
}

TEST_F(DocViewTest, ScrollSizesDefaultToTenthsAndMoveTheViewportOrigin)
{
    NewDoc();
    CTestView* view = ViewOf(m_pMain->MDIGetActive());
    // Only the total size is given, so a page becomes a tenth of it and a line a tenth of a page:
    // 5000 gives 500 and 50, 3000 gives 300 and 30.
    view->SetScrollSizes(MM_TEXT, CSize(5000, 3000));
    int mode = 0;
    CSize total, page, line;
    view->GetDeviceScrollSizes(mode, total, page, line);
    EXPECT_EQ(total, CSize(5000, 3000));
    EXPECT_EQ(page, CSize(500, 300));
    EXPECT_EQ(line, CSize(50, 30));
    view->ScrollToPosition(CPoint(120, 340));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(120, 340));
    CDC dc;
    view->OnPrepareDC(&dc);
    // The origin is the scroll position negated, so the point (120, 340) of the document lands in
    // the top left corner of the window.
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(-120, -340));
    dc.SetPrinting(true);
    // Clears the offset from the first call, so a nonzero origin afterwards could only come from
    // the second.
    dc.SetViewportOrg(0, 0);
    view->OnPrepareDC(&dc);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0)); // printing is not scrolled
}
