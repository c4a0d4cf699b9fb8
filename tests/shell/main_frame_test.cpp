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
#include "resources/texts.h"
#include "shell/tezoma_doc.h"
#include "support/event_loop.h"
#include "support/log_capture.h"
#include "support/open_menu.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <algorithm>

namespace {

class MainFrameTest : public GuiTest {
protected:
    MainFrameTest() { EXPECT_TRUE(Start({ Sample() })); }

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
    for (UINT id : { ID_EDIT_CUT, ID_EDIT_COPY, ID_FOOTNOTE, ID_EDIT_FIND }) {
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
    EXPECT_FALSE(Frame()->m_wndToolBar.GetButtonAction(Frame()->m_wndToolBar.CommandToIndex(ID_EDIT_CUT))->isEnabled());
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
    // A face that the table lacks is shown in the face combo box's field as it stands, no entry selected.
    MoveInsertionTo(view, Statement("Payment"));
    EXPECT_EQ(f.m_comboSize.currentText(), "12");
    EXPECT_EQ(f.m_comboColor.currentText(), "Blue");
    EXPECT_EQ(f.m_comboFace.GetWindowText(), "Times New Roman");
    if (FindFace("Times New Roman") < 0) {
        EXPECT_EQ(f.m_comboFace.GetCurSel(), -1);
        EXPECT_EQ(view->GetEditor()->m_szFace, "Times New Roman");
    }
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
    const auto [first, second] = NewWindow();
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

// Regression: each window of a document found the printer's failure at its paint, so the user was told twice.
TEST_F(MainFrameTest, TwoWindowsOfOneDocumentGiveOneDiagramFailureAndCloseItOnce)
{
    // Message boxes that keep the events going while they are up, as the real ones do.
    class CModalMessages : public CRecordingServices {
    public:
        int MessageBox(const std::string& text, const std::string& caption, unsigned style) override
        {
            RunEventLoopFor(20);
            return CRecordingServices::MessageBox(text, caption, style);
        }
    } modal;
    const auto [first, second] = NewWindow();
    ASSERT_NE(first, second);
    ASSERT_EQ(first->GetDocument(), second->GetDocument());
    Frame()->MDITile();
    RunEventLoopFor(20);
    // A printer whose information context cannot be made: both windows meet it at their next paint.
    m_printer.m_bHasPrinter = true;
    m_printer.m_bICFails = true;
    m_app.PrinterChanged();
    CLogCapture log("tezoma.editing");
    first->viewport()->update();
    second->viewport()->update();
    RunEventLoopFor(50);
    EXPECT_TRUE(log.OneWarningNaming({ "printer" }));
    ASSERT_EQ(modal.m_messages.size(), 1u);
    EXPECT_EQ(modal.m_messages[0].text, kMsgMemoryExhausted);
    EXPECT_EQ(modal.m_messages[0].caption, kCaptionDiagramFailure);
    EXPECT_TRUE(m_services.m_messages.empty());
    EXPECT_TRUE(Frame()->GetChildren().empty());
    EXPECT_TRUE(Documents().empty());
}

// Regression: from a diagram window Print Setup reached the framework's handler, so the printer did not count
// as changed and the open diagrams kept their old page.
TEST_F(MainFrameTest, PrintSetupFromADiagramWindowGivesEveryOpenDiagramTheNewPage)
{
    CDiagram* opened = ActiveDoc()->GetDiagram();
    Frame()->OnCommand(ID_FILE_NEW);
    RunEventLoopFor(20);
    CDiagram* made = ActiveDoc()->GetDiagram();
    ASSERT_NE(opened, made);
    // A diagram reads its page at its next paint: both windows are in sight.
    Frame()->MDITile();
    RunEventLoopFor(20);
    // Without a printer both took the fallback page at their first paint.
    const int dpi = ActiveView()->viewport()->logicalDpiX();
    auto units = [dpi](int hundredths) { return MulDiv(MulDiv(hundredths, dpi, 2540), 300, dpi); };
    ASSERT_FALSE(m_app.m_bPrinterChanged);
    ASSERT_EQ(opened->m_sizePage, CSize(units(25640), units(25640)));
    // The printer as the dialog leaves it: a printable area of 200 x 287 mm.
    m_printer.m_bHasPrinter = true;
    m_printer.m_printableMM = { 200, 287 };
    QAction* item = Item(Frame()->FindTopMenu("File"), ID_FILE_PRINT_SETUP);
    ASSERT_TRUE(item);
    item->trigger();
    EXPECT_EQ(m_printer.m_nSetupRuns, 1);
    EXPECT_TRUE(m_app.m_bPrinterChanged);
    RunEventLoopFor(20);
    for (CDiagram* diagram : { opened, made })
        EXPECT_EQ(diagram->m_sizePage, CSize(units(19850), units(28550)));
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
    // The help file is named after the program, with ".HLP", in the program's data folder.
    EXPECT_EQ(QFileInfo(QString::fromStdString(m_help.m_requests[0].file)).suffix(), "HLP");
    EXPECT_EQ(QFileInfo(QString::fromStdString(m_help.m_requests[0].file)).absolutePath().toStdString(),
        m_app.GetDataFolder());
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

TEST_F(MainFrameTest, RestoredAndCascadedWindowsTakeTheDefaultChildSize)
{
    Frame()->showNormal();
    Frame()->resize(1600, 1000);
    Flush();
    const QSize area = Frame()->GetMdiArea()->viewport()->size();
    const QSize threeQuarters(area.width() * 3 / 4, area.height() * 3 / 4);
    // Maximised since it opened, the window comes back to the default size, not to the toolkit's first one.
    CMDIChildWnd* first = Frame()->MDIGetActive();
    first->GetSubWindow()->showNormal();
    Flush();
    EXPECT_FALSE(first->IsMaximized());
    EXPECT_EQ(first->GetSubWindow()->size(), threeQuarters);
    EXPECT_EQ(first->GetSubWindow()->pos(), QPoint(0, 0));

    Frame()->OnCommand(ID_FILE_NEW);
    Frame()->OnCommand(ID_WINDOW_NEW);
    Flush();
    ASSERT_EQ(Frame()->GetChildren().size(), 3u);
    CMDIChildWnd* active = Frame()->MDIGetActive();
    ASSERT_TRUE(active->IsMaximized());
    Frame()->OnCommand(ID_WINDOW_CASCADE);
    Flush();
    // From the back to the front, each a title bar's step below and right of the one behind it.
    const QList<QMdiSubWindow*> stack = Frame()->GetMdiArea()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stack.size(), 3);
    EXPECT_EQ(stack.back(), active->GetSubWindow());
    EXPECT_EQ(Frame()->MDIGetActive(), active);
    const int step = stack[1]->y() - stack[0]->y();
    EXPECT_GT(step, 10);
    for (int i = 0; i < stack.size(); ++i) {
        EXPECT_FALSE(stack[i]->isMaximized()) << i;
        EXPECT_EQ(stack[i]->size(), threeQuarters) << i;
        EXPECT_EQ(stack[i]->pos(), QPoint(i * step, i * step)) << i;
        EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(stack[i]->geometry())) << i;
    }
}

TEST_F(MainFrameTest, CascadeStartsAgainWhereAWindowWouldLeaveTheArea)
{
    Frame()->showNormal();
    Frame()->resize(800, 500);
    Flush();
    for (int i = 0; i < 11; ++i)
        Frame()->OnCommand(ID_FILE_NEW);
    Flush();
    Frame()->OnCommand(ID_WINDOW_CASCADE);
    Flush();
    const QRect area(QPoint(0, 0), Frame()->GetMdiArea()->viewport()->size());
    const QList<QMdiSubWindow*> stack = Frame()->GetMdiArea()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stack.size(), 12);
    int restarts = 0;
    for (int i = 0; i < stack.size(); ++i) {
        EXPECT_TRUE(area.contains(stack[i]->geometry())) << i;
        if (i > 0 && stack[i]->pos() == QPoint(0, 0))
            ++restarts;
    }
    EXPECT_GT(restarts, 0);
}

TEST_F(MainFrameTest, CtrlF4ClosesTheActiveWindowAndCtrlF6StepsThroughThem)
{
    CMDIChildWnd* sampleWindow = Frame()->MDIGetActive();
    CDocument* sample = ActiveDoc();
    Frame()->OnCommand(ID_FILE_NEW);
    Frame()->OnCommand(ID_WINDOW_NEW);
    Flush();
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    const std::vector<CMDIChildWnd*> children = Frame()->GetChildren();
    ASSERT_EQ(children.size(), 3u);
    // Forwards and backwards, each window comes once before the first comes back, maximised in front.
    for (Qt::KeyboardModifiers modifiers :
        { Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier }) {
        std::vector<CMDIChildWnd*> visited { Frame()->MDIGetActive() };
        for (std::size_t i = 0; i < children.size(); ++i) {
            QTest::keyClick(Frame(), Qt::Key_F6, modifiers);
            visited.push_back(Frame()->MDIGetActive());
            EXPECT_TRUE(visited.back()->IsMaximized());
        }
        EXPECT_EQ(visited.front(), visited.back());
        std::vector<CMDIChildWnd*> round(visited.begin(), visited.end() - 1);
        std::sort(round.begin(), round.end());
        EXPECT_EQ(std::unique(round.begin(), round.end()), round.end());
    }
    // Shift+Ctrl+F6 undoes Ctrl+F6.
    CMDIChildWnd* before = Frame()->MDIGetActive();
    QTest::keyClick(Frame(), Qt::Key_F6, Qt::ControlModifier);
    EXPECT_NE(Frame()->MDIGetActive(), before);
    QTest::keyClick(Frame(), Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Frame()->MDIGetActive(), before);

    // Ctrl+F4 is the window's close box: a modified diagram in its last window asks first.
    Frame()->MDIActivate(sampleWindow);
    sample->SetModifiedFlag(TRUE);
    m_services.m_answers = { IDCANCEL };
    QTest::keyClick(Frame(), Qt::Key_F4, Qt::ControlModifier);
    Flush();
    ASSERT_EQ(m_services.m_messages.size(), 1u);
    EXPECT_EQ(m_services.m_messages[0].text, "Save changes to sample.tzd?");
    EXPECT_EQ(Frame()->GetChildren().size(), 3u);
    m_services.m_answers = { IDNO };
    QTest::keyClick(Frame(), Qt::Key_F4, Qt::ControlModifier);
    Flush();
    EXPECT_EQ(Frame()->GetChildren().size(), 2u);
    // One of two windows of a diagram just goes.
    ActiveDoc()->SetModifiedFlag(TRUE);
    QTest::keyClick(Frame(), Qt::Key_F4, Qt::ControlModifier);
    Flush();
    EXPECT_EQ(m_services.m_messages.size(), 2u);
    ASSERT_EQ(Frame()->GetChildren().size(), 1u);
    EXPECT_TRUE(Frame()->MDIGetActive()->IsMaximized());
}

TEST_F(MainFrameTest, MaximisedWindowIconOpensTheFrameworksWindowMenu)
{
    Frame()->OnCommand(ID_FILE_NEW);
    Flush();
    CMDIChildWnd* active = Frame()->MDIGetActive();
    ASSERT_TRUE(active->IsMaximized());
    QWidget* icon = Frame()->menuBar()->cornerWidget(Qt::TopLeftCorner);
    ASSERT_TRUE(icon);
    ASSERT_TRUE(icon->isVisible());
    QTest::mouseClick(icon, Qt::LeftButton, {}, icon->rect().center());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu, active->GetSubWindow()->systemMenu());
    std::vector<std::string> items;
    for (QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator())
            items.push_back(a->text().remove('&').toStdString());
    ASSERT_EQ(items, (std::vector<std::string> { "Restore", "Move", "Size", "Minimize", "Maximize", "Close" }));
    EXPECT_EQ(menu->actions().back()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    QAction* restore = menu->actions().front();
    // Restore from the menu gives the window its default size.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(restore).center());
    Flush();
    EXPECT_FALSE(active->IsMaximized());
    const QSize area = Frame()->GetMdiArea()->viewport()->size();
    EXPECT_EQ(active->GetSubWindow()->size(), QSize(area.width() * 3 / 4, area.height() * 3 / 4));
}
