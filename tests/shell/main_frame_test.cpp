#include "editing/face_table.h"
#include "editing/tezoma_view.h"
#include "gui_fixture.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "platform/commands/framework_ids.h"
#include "platform/docview/app_services.h"
#include "platform/docview/doc_template.h"
#include "platform/docview/document.h"
#include "platform/docview/mdi_child_wnd.h"
#include "resources/resource.h"
#include "shell/tezoma_doc.h"
#include "support/event_loop.h"
#include "support/open_menu.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

class MainFrameTest : public GuiTest {
protected:
    MainFrameTest() { EXPECT_TRUE(Start({ Sample() })); }

    CTezomaView* ActiveView() const { return dynamic_cast<CTezomaView*>(Frame()->GetActiveView()); }
    CTezomaDoc* ActiveDoc() const { return dynamic_cast<CTezomaDoc*>(Frame()->GetActiveDocument()); }
    // The statement of the sample with this first run's text.
    SCB* Statement(const std::string& text) const
    {
        SCB* found = nullptr;
        WalkStatements(ActiveDoc()->GetDiagram()->m_pRoot, true, [&](SCB& s, int) {
            if (!s.m_lines.empty() && !s.m_lines[0].empty() && s.m_lines[0][0].m_text.rfind(text, 0) == 0)
                found = &s;
        });
        return found;
    }
    void MoveInsertionTo(CTezomaView* view, SCB* s)
    {
        view->GetEditor()->m_caretInsert = CARET();
        view->GetEditor()->m_caretInsert.m_pStatement = s;
        view->PlaceCaret(&view->PrepareClientDC(), CARET_TEXT_START);
    }
    // The item of the command in the menu or its submenus; null when it is not there.
    static QAction* Item(QMenu* menu, UINT id)
    {
        for (QAction* a : menu->actions()) {
            if (a->property("tezomaCommand").toUInt() == id)
                return a;
            if (a->menu())
                if (QAction* inner = Item(a->menu(), id))
                    return inner;
        }
        return nullptr;
    }
};

// Counts the paints of a widget.
class CPaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        m_nPaints += e->type() == QEvent::Paint;
        return false;
    }
    int m_nPaints = 0;
};

} // namespace

TEST_F(MainFrameTest, ComboBoxesHoldTheirEntries)
{
    CMainFrame& f = *Frame();
    ASSERT_EQ(f.m_comboSize.GetCount(), 124);
    for (int i = 0; i < 124; ++i) {
        EXPECT_EQ(f.m_comboSize.GetLBText(i), std::to_string(i + 4));
        EXPECT_EQ(f.m_comboSize.GetItemData(i), static_cast<DWORD>(i + 4));
    }
    const char* scales[] = { "200%", "150%", "100%", "75%", "50%", "25%", "10%" };
    ASSERT_EQ(f.m_comboScale.GetCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(f.m_comboScale.GetLBText(i), scales[i]);
        EXPECT_EQ(f.m_comboScale.GetItemData(i), static_cast<DWORD>(i));
    }
    EXPECT_EQ(f.m_comboScale.GetCurSel(), 2);
    const char* colours[] = { "Black", "Blue", "Green", "Red", "Dark Blue", "Dark Green", "Brown", "Magenta" };
    ASSERT_EQ(f.m_comboColor.GetCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(f.m_comboColor.GetLBText(i), colours[i]);
        EXPECT_EQ(f.m_comboColor.GetItemData(i), static_cast<DWORD>(i + 1));
    }
    // Faces: sorted in the combo box, each entry's data the face's place in the table, Arial always there.
    ASSERT_EQ(f.m_comboFace.GetCount(), g_faceCount);
    ASSERT_GT(g_faceCount, 0);
    EXPECT_LE(g_faceCount, 50);
    EXPECT_EQ(f.m_nFaces, g_faceCount);
    for (int i = 0; i < f.m_comboFace.GetCount(); ++i) {
        const DWORD index = f.m_comboFace.GetItemData(i);
        ASSERT_LT(index, 50u);
        EXPECT_EQ(f.m_comboFace.GetLBText(i), g_faceTable[index].m_szName);
        if (i > 0) {
            EXPECT_LE(QString::fromStdString(f.m_comboFace.GetLBText(i - 1))
                          .compare(QString::fromStdString(f.m_comboFace.GetLBText(i)), Qt::CaseInsensitive),
                0);
        }
    }
    EXPECT_NE(f.m_comboFace.FindStringExact(-1, "Arial"), CB_ERR);
}

TEST_F(MainFrameTest, ViewToolbarAndStatusBarToggleOnlyTheirOwnBars)
{
    CMainFrame& f = *Frame();
    struct Case {
        UINT command;
        QWidget* hidden;
        std::vector<QWidget*> kept;
    } cases[] = {
        { ID_VIEW_TOOLBAR, &f.m_wndToolBar, { &f.m_wndFormatBar, &f.m_wndStatusBar, &f.m_wndFootnoteBar } },
        { ID_VIEW_STATUS_BAR, &f.m_wndStatusBar, { &f.m_wndToolBar, &f.m_wndFormatBar, &f.m_wndFootnoteBar } },
    };
    for (const Case& c : cases) {
        f.OnCommand(c.command);
        EXPECT_TRUE(c.hidden->isHidden());
        for (QWidget* w : c.kept)
            EXPECT_FALSE(w->isHidden());
        QMenu* view = OpenMenu(*Frame(), "View");
        EXPECT_FALSE(Item(view, c.command)->isChecked());
        view->hide();
        f.OnCommand(c.command);
        EXPECT_FALSE(c.hidden->isHidden());
    }
    // The scale combo goes with the main toolbar.
    f.OnCommand(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(f.m_comboScale.isVisible());
    f.OnCommand(ID_VIEW_TOOLBAR);
}

TEST_F(MainFrameTest, CommandsWithoutTheirPartsArePresentAndDisabled)
{
    QMenu* edit = OpenMenu(*Frame(), "Edit");
    for (UINT id : { ID_NEW_STATEMENT, ID_EDIT_COPY, ID_FOOTNOTE, ID_EDIT_FIND }) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Item(edit, id));
        EXPECT_FALSE(Item(edit, id)->isEnabled());
    }
    edit->hide();
    QMenu* file = OpenMenu(*Frame(), "File");
    for (UINT id : { ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_APP_EXIT })
        EXPECT_TRUE(Item(file, id)->isEnabled()) << id;
    EXPECT_FALSE(Item(file, ID_FILE_PRINT)->isEnabled());
    file->hide();
    // The toolbars agree at idle.
    RunEventLoopFor(20);
    EXPECT_TRUE(Frame()->m_wndToolBar.GetButtonAction(Frame()->m_wndToolBar.CommandToIndex(ID_FILE_NEW))->isEnabled());
    EXPECT_FALSE(
        Frame()->m_wndToolBar.GetButtonAction(Frame()->m_wndToolBar.CommandToIndex(ID_INSERT_OR))->isEnabled());
}

TEST_F(MainFrameTest, AltOTakesTheOrCommandNotTheFormatMenu)
{
    CTezomaView* view = ActiveView();
    Frame()->activateWindow();
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    QTest::keyClick(view, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Alt+F has no accelerator: the menu's mnemonic opens the File menu.
    QTest::keyClick(view, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), Frame()->FindTopMenu("File"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

TEST_F(MainFrameTest, ComboBoxesShowTheFormatAtTheInsertionPoint)
{
    CMainFrame& f = *Frame();
    CTezomaView* view = ActiveView();
    EXPECT_EQ(f.m_comboFace.currentText(), "Arial");
    EXPECT_EQ(f.m_comboSize.currentText(), "10");
    EXPECT_EQ(f.m_comboColor.currentText(), "Black");
    MoveInsertionTo(view, Statement("Account on hold"));
    EXPECT_EQ(f.m_comboSize.currentText(), "14");
    EXPECT_EQ(f.m_comboColor.currentText(), "Red");
    EXPECT_EQ(f.m_comboFace.currentText(), "Arial");
    // A face that the table lacks leaves the face combo box as it was.
    MoveInsertionTo(view, Statement("Payment"));
    EXPECT_EQ(f.m_comboSize.currentText(), "12");
    EXPECT_EQ(f.m_comboColor.currentText(), "Blue");
    EXPECT_EQ(f.m_comboFace.currentText(), FindFace("Times New Roman") >= 0 ? "Times New Roman" : "Arial");
    // Shown values are written once: a combo box changed since keeps its entry when the format is read again.
    f.m_comboSize.SetCurSel(0);
    MoveInsertionTo(view, Statement("Payment"));
    EXPECT_EQ(f.m_comboSize.currentText(), "4");
}

TEST_F(MainFrameTest, FocusBackFromAComboBoxLeavesTheComboBoxes)
{
    CMainFrame& f = *Frame();
    CTezomaView* view = ActiveView();
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    auto* field = new QLineEdit(Frame());
    field->show();
    struct Case {
        const char* what;
        QWidget* from;
        bool rewritten;
    } cases[] = { { "from the size combo box", &f.m_comboSize, false }, { "from another field", field, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.m_comboSize.setEnabled(true);
        c.from->setFocus();
        ASSERT_TRUE(c.from->hasFocus());
        f.m_comboSize.SetCurSel(20); // as the user would pick
        view->setFocus();
        ASSERT_TRUE(view->hasFocus());
        EXPECT_EQ(f.m_comboSize.currentText(), c.rewritten ? "10" : "24");
    }
    delete field;
}

TEST_F(MainFrameTest, TwoWindowsOfOneDocumentRepaintEachOtherThroughTheHints)
{
    CTezomaView* first = ActiveView();
    Frame()->OnCommand(ID_WINDOW_NEW);
    Flush();
    CTezomaView* second = ActiveView();
    ASSERT_NE(first, second);
    ASSERT_EQ(first->GetDocument(), second->GetDocument());
    std::vector<CMDIChildWnd*> children = Frame()->GetChildren();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->windowTitle(), "sample.tzd:1");
    EXPECT_EQ(children[1]->windowTitle(), "sample.tzd:2");
    Frame()->MDITile();
    Flush();
    CPaintCounter firstPaints, secondPaints;
    first->viewport()->installEventFilter(&firstPaints);
    second->viewport()->installEventFilter(&secondPaints);
    RunEventLoopFor(20);
    firstPaints.m_nPaints = secondPaints.m_nPaints = 0;
    // The second window's change reaches the first; the sender repaints itself.
    SCB* hold = Statement("Account on hold");
    hold->m_flags ^= SCB_COMPLEMENT;
    second->GetDocument()->UpdateAllViews(second, 0);
    RunEventLoopFor(20);
    EXPECT_GT(firstPaints.m_nPaints, 0);
    EXPECT_EQ(secondPaints.m_nPaints, 0);
    // A layout change moves the other window's caret with it.
    MoveInsertionTo(first, hold);
    const CPoint before = first->GetEditor()->m_caretInsert.m_point;
    ActiveDoc()->GetDiagram()->SetScale(50);
    ActiveDoc()->GetDiagram()->m_pRoot->SetZoom(&second->PrepareClientDC(), 50);
    second->RecalcLayout(&second->PrepareClientDC());
    second->GetDocument()->UpdateAllViews(second, HINT_PLACE_CARET);
    EXPECT_NE(first->GetEditor()->m_caretInsert.m_point, before);
    first->viewport()->removeEventFilter(&firstPaints);
    second->viewport()->removeEventFilter(&secondPaints);
}

TEST_F(MainFrameTest, DroppedFilesOpenWhateverTheirNames)
{
    const std::string path = Sample("dropped.bin");
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(QString::fromStdString(path)) });
    m_app.m_log.clear();
    // Drops cannot be dragged offscreen; the frame's handler gets the data as a drop would bring it.
    EXPECT_TRUE(Frame()->acceptDrops());
    EXPECT_TRUE(Frame()->OnDropFiles(&data));
    Flush();
    EXPECT_EQ(m_app.m_log, std::vector<std::string> { "Open " + path });
    ASSERT_EQ(Documents().size(), 2u);
    EXPECT_EQ(Documents()[1]->GetTitle(), "dropped.bin");
}

TEST_F(MainFrameTest, ClosingAModifiedDiagramAsksToSave)
{
    ActiveDoc()->SetModifiedFlag(TRUE);
    m_services.m_answers = { IDCANCEL };
    Frame()->OnCommand(ID_FILE_CLOSE);
    Flush();
    ASSERT_EQ(m_services.m_messages.size(), 1u);
    EXPECT_EQ(m_services.m_messages[0].text, "Save changes to sample.tzd?");
    EXPECT_EQ(Documents().size(), 1u);
    m_services.m_answers = { IDNO };
    Frame()->OnCommand(ID_FILE_CLOSE);
    Flush();
    EXPECT_TRUE(Documents().empty());
    // With no diagram the main frame's own menu returns.
    EXPECT_EQ(Frame()->FindTopMenu("Edit"), nullptr);
    EXPECT_EQ(Frame()->windowTitle(), "Tezoma Bracket Outliner");
}

TEST_F(MainFrameTest, SavedDiagramOpensAgainWithItsText)
{
    const std::string path = Path("saved.tzd");
    m_prompt.m_answers = { path };
    Frame()->OnCommand(ID_FILE_SAVE_AS);
    EXPECT_EQ(ActiveDoc()->GetTitle(), "saved.tzd");
    // Unlike Open, Save As gives a typed name without an extension the diagram's.
    ASSERT_EQ(m_prompt.m_requests.size(), 1u);
    EXPECT_FALSE(m_prompt.m_requests[0].open);
    EXPECT_EQ(m_prompt.m_requests[0].defaultExt, "tzd");
    Frame()->OnCommand(ID_FILE_CLOSE);
    Flush();
    ASSERT_TRUE(m_app.OpenDocumentFile(path));
    Flush();
    EXPECT_TRUE(Statement("Account on hold"));
    EXPECT_EQ(Statement("Payment")->m_footnote.value_or(""), "Cleared funds only");
}

TEST_F(MainFrameTest, FootnoteBarFollowsTheInsertionPoint)
{
    CMainFrame& f = *Frame();
    EXPECT_EQ(f.m_wndFootnoteBar.GetPaneText(0), "");
    MoveInsertionTo(ActiveView(), Statement("Payment"));
    EXPECT_EQ(f.m_wndFootnoteBar.GetPaneText(0), "Cleared funds only");
}

TEST(LeftoverInstaller, PathsWithADriveLetterAreLeftAlone)
{
    QTemporaryDir dir;
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // On this system the literal name would be a file in the current folder.
    const QString literal = "C:\\~tezoma.t\\instltzd.exe";
    QFile file(literal);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(DeleteLeftoverInstaller(literal.toStdString(), "C:\\~tezoma.t"));
    EXPECT_TRUE(QFile::exists(literal));
    // Anything else is removed, its folder with it.
    QDir(dir.path()).mkdir("left");
    QFile other(dir.filePath("left/inst"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    EXPECT_TRUE(DeleteLeftoverInstaller(dir.filePath("left/inst").toStdString(), dir.filePath("left").toStdString()));
    EXPECT_FALSE(QDir(dir.filePath("left")).exists());
    QDir::setCurrent(cwd);
}

TEST_F(MainFrameTest, HelpKeysAndMenuReachTheHelpService)
{
    CTezomaView* view = ActiveView();
    Frame()->activateWindow();
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    QTest::keyClick(view, Qt::Key_F1);
    Frame()->OnCommand(ID_HELP_INDEX);
    ASSERT_EQ(m_help.m_requests.size(), 2u);
    EXPECT_EQ(m_help.m_requests[0].command, HELP_CONTEXT);
    EXPECT_EQ(m_help.m_requests[1].command, HELP_CONTENTS);
    // The help file is named after the program, with ".HLP", beside it.
    EXPECT_EQ(QFileInfo(QString::fromStdString(m_help.m_requests[0].file)).suffix(), "HLP");
}

TEST_F(MainFrameTest, PromptsShowInTheStatusBarAndReadyComesBack)
{
    QStatusTipEvent tip("Select the entire diagram");
    QApplication::sendEvent(Frame(), &tip);
    EXPECT_EQ(Frame()->m_wndStatusBar.GetPaneText(0), "Select the entire diagram");
    QStatusTipEvent none("");
    QApplication::sendEvent(Frame(), &none);
    EXPECT_EQ(Frame()->m_wndStatusBar.GetPaneText(0), "Ready");
    // A toolbar button's prompt and tooltip are the two halves of its command's string.
    QAction* selectAll = Frame()->m_wndToolBar.GetButtonAction(Frame()->m_wndToolBar.CommandToIndex(ID_SELECT_ALL));
    ASSERT_TRUE(selectAll);
    EXPECT_EQ(selectAll->statusTip(), "Select the entire diagram");
    EXPECT_EQ(selectAll->toolTip(), "Select All");
    EXPECT_EQ(Frame()->m_comboScale.toolTip(), "Scale");
}

TEST_F(MainFrameTest, ClosingTheMaximisedWindowLeavesTheNextOneMaximised)
{
    Frame()->OnCommand(ID_FILE_NEW);
    Flush();
    ASSERT_EQ(Frame()->GetChildren().size(), 2u);
    CMDIChildWnd* closing = Frame()->MDIGetActive();
    ASSERT_TRUE(closing->IsMaximized());
    // The close button of the window, as the user presses it.
    closing->GetSubWindow()->close();
    Flush();
    ASSERT_EQ(Frame()->GetChildren().size(), 1u);
    CMDIChildWnd* next = Frame()->MDIGetActive();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->IsMaximized());
    EXPECT_EQ(Frame()->windowTitle(), "Tezoma Bracket Outliner - [sample.tzd]");
}

TEST_F(MainFrameTest, MainTitleNamesTheDocumentNotTheWindowOfARestoredChild)
{
    Frame()->OnCommand(ID_WINDOW_NEW);
    Flush();
    ASSERT_EQ(Frame()->GetChildren().size(), 2u);
    Frame()->MDITile();
    Flush();
    CMDIChildWnd* active = Frame()->MDIGetActive();
    ASSERT_FALSE(active->IsMaximized());
    EXPECT_EQ(active->windowTitle(), "sample.tzd:2");
    // The window's number belongs to the window's own caption.
    EXPECT_EQ(Frame()->windowTitle().toStdString(), "Tezoma Bracket Outliner - sample.tzd");
    // Its maximise button, then its restore button.
    active->GetSubWindow()->showMaximized();
    Flush();
    EXPECT_EQ(Frame()->windowTitle().toStdString(), "Tezoma Bracket Outliner - [sample.tzd:2]");
    active->GetSubWindow()->showNormal();
    Flush();
    EXPECT_EQ(Frame()->windowTitle().toStdString(), "Tezoma Bracket Outliner - sample.tzd");
}

TEST_F(MainFrameTest, WindowCloseButtonsAskToSaveAModifiedDiagram)
{
    ActiveDoc()->SetModifiedFlag(TRUE);
    // The main window's close button, answered Cancel: everything stays.
    m_services.m_answers = { IDCANCEL };
    Frame()->close();
    Flush();
    ASSERT_EQ(m_services.m_messages.size(), 1u);
    EXPECT_EQ(m_services.m_messages[0].text, "Save changes to sample.tzd?");
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(Documents().size(), 1u);
    // The diagram window's close button, Cancel and then No.
    m_services.m_answers = { IDCANCEL };
    Frame()->MDIGetActive()->GetSubWindow()->close();
    Flush();
    EXPECT_EQ(m_services.m_messages.size(), 2u);
    EXPECT_EQ(Documents().size(), 1u);
    ASSERT_EQ(Frame()->GetChildren().size(), 1u);
    m_services.m_answers = { IDNO };
    Frame()->MDIGetActive()->GetSubWindow()->close();
    Flush();
    EXPECT_EQ(m_services.m_messages.size(), 3u);
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(Frame()->GetChildren().empty());
}
