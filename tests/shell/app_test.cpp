#include "editing/tezoma_view.h"
#include "gui_fixture.h"
#include "model/color_table.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "platform/commands/framework_ids.h"
#include "platform/commands/resource_provider.h"
#include "platform/core/service_slot.h"
#include "platform/docview/doc_template.h"
#include "platform/docview/mdi_child_wnd.h"
#include "platform/qt/qt_resources.h"
#include "resources/resource.h"
#include "resources/texts.h"
#include "resources/tezoma_resources.h"
#include "shell/about_dlg.h"
#include "shell/splash_dlg.h"
#include "shell/tezoma_doc.h"
#include "support/when_modal.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

using Log = std::vector<std::string>;

// The steps of a full start, in the order they are logged. "Show" is left out because "Open" with
// a path comes before it when the command line names a file; each test adds its own ending.
const Log kNormalStart { "OleInit", "3d", "MainFrame", "Splash", "Shell", "Registry" };

// The first list is taken by value, so the constant passed in stays as it is and the copy is what
// grows and comes back.
Log Concat(Log a, const Log& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST_F(GuiTest, NormalStartMakesOneMaximisedDiagramWindow)
{
    ASSERT_TRUE(Start());
    // The whole log is compared, so a step that is missing, doubled or out of order fails here.
    EXPECT_EQ(m_app.m_log, Concat(kNormalStart, { "Show" }));
    EXPECT_TRUE(m_app.m_bSplashTimerRan);
    // The splash is over by the time the start returns, and the frame must not keep a pointer to
    // it.
    EXPECT_EQ(Frame()->m_pSplash, nullptr);
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Documents()[0]->GetTitle(), "Tezoma1");
    EXPECT_TRUE(Frame()->isMaximized());
    CMDIChildWnd* child = Frame()->MDIGetActive();
    ASSERT_TRUE(child);
    EXPECT_TRUE(child->IsMaximized());
    // A maximised diagram window puts its title in brackets after the program's name, so this also
    // depends on the two maximised states checked above.
    EXPECT_EQ(Frame()->windowTitle(), "Tezoma Bracket Outliner - [Tezoma1]");
    // The diagram window's menu is shown.
    EXPECT_TRUE(Frame()->FindTopMenu("Format"));
    EXPECT_TRUE(m_services.m_messages.empty());
}

TEST_F(GuiTest, CommandLineOpensItsFileUnchangedAndUntested)
{
    // The name has a blank and ends in "dat". File Open would refuse that ending, but the command
    // line does not test it.
    const std::string path = Sample("My Diagram.dat");
    // The words of the command line come back joined by single blanks.
    const std::string first = path.substr(0, path.find(' '));
    const std::string rest = path.substr(path.find(' ') + 1);
    ASSERT_TRUE(Start({ first, rest }));
    // The file is opened between the registry step and the showing of the frame, and no empty
    // "Tezoma1" is made beside it.
    EXPECT_EQ(m_app.m_log, Concat(kNormalStart, { "Open " + path, "Show" }));
    ASSERT_EQ(Documents().size(), 1u);
    auto* doc = dynamic_cast<CTezomaDoc*>(Documents()[0]);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetTitle(), "My Diagram.dat");
    EXPECT_EQ(doc->GetDiagram()->m_pRoot->m_lines[0][0].m_text, "Ship the order");
    // Its view shows it, with the insertion point at the start of the first statement.
    auto* view = dynamic_cast<CTezomaView*>(Frame()->GetActiveView());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetEditor()->m_caretInsert.m_pStatement, doc->GetDiagram()->m_pRoot);
}

TEST_F(GuiTest, EmbeddingOrAutomationStartEndsAfterTheSplash)
{
    // Both switch characters are tried with both words, and each gets an application of its own
    // because InitInstance is run anew.
    for (const char* switchText : { "-Embedding", "/Embedding", "-Automation", "/Automation" }) {
        SCOPED_TRACE(switchText);
        CTestApp app;
        app.SetProfilePath(Path("tezoma.conf"));
        app.SetCommandLine({ switchText });
        ASSERT_TRUE(app.InitInstance());
        // This start stops after "Shell": there is no "Registry", "Open" or "Show". It still
        // counts as a success, with a frame that exists but stays hidden and a template without
        // documents.
        EXPECT_EQ(app.m_log, (Log { "OleInit", "3d", "MainFrame", "Splash", "Shell" }));
        EXPECT_TRUE(app.m_bSplashTimerRan);
        EXPECT_TRUE(app.GetFirstDocTemplate()->GetDocuments().empty());
        EXPECT_TRUE(app.m_pMainWnd->isHidden());
        EXPECT_TRUE(app.RunEmbedded() || app.RunAutomated());
        // The test deletes the frame itself while the application still exists, and clears the
        // pointer so that nothing reads a deleted window afterwards.
        delete app.m_pMainWnd;
        app.m_pMainWnd = nullptr;
        Flush();
    }
    // The default is read from a plain CTezomaApp, not from the test's own application class used
    // in the loop.
    EXPECT_EQ(CTezomaApp().m_nSplashTime, 2000u);
}

TEST_F(GuiTest, FailedStartSteps)
{
    // A step is logged before its outcome is known, so the log ends with the step that failed. A
    // failure of OLE stops after "OleInit" and tells the user; a failure of the frame stops after
    // "MainFrame" with no message.
    struct Case {
        bool oleFails;
        bool frameFails;
        Log log;
        std::vector<std::string> messages;
    } cases[] = {
        { true, false, { "OleInit" },
            { "OLE initialization failed.  Make sure that the OLE libraries are the correct version." } },
        { false, true, { "OleInit", "3d", "MainFrame" }, {} },
    };
    for (const Case& c : cases) {
        CTestApp app;
        app.SetProfilePath(Path("tezoma.conf"));
        app.m_bOleFails = c.oleFails;
        app.m_bFrameFails = c.frameFails;
        // The message list belongs to the fixture and outlives the application of one case, so the
        // OLE message would otherwise show up in the frame's case.
        m_services.m_messages.clear();
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.m_log, c.log);
        std::vector<std::string> messages;
        for (const auto& m : m_services.m_messages)
            messages.push_back(m.text);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(app.m_pMainWnd, nullptr);
    }
}

TEST_F(GuiTest, FileOpenTakesOnlyNamesEndingInTzd)
{
    ASSERT_TRUE(Start());
    // A missing name stands for Cancel. "a.tzd.bak" is refused because its last three letters are
    // "bak", while "A.TzD" passes because case does not matter.
    struct Case {
        std::optional<std::string> name;
        bool opened;
    } cases[] = {
        { "a.tzd", true }, { "A.TzD", true }, { "atzd", true }, // only the last three letters count
        { "a.txt", false }, { "a.tzd.bak", false }, { std::nullopt, false }, // Cancel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.value_or("(cancel)"));
        const std::string path = c.name ? Sample(*c.name) : std::string();
        // The prompt's answer has to be in place before the command is sent, as the command asks
        // for it at once.
        m_prompt.m_answers = { c.name ? std::optional<std::string>(path) : std::nullopt };
        m_prompt.m_requests.clear();
        m_services.m_messages.clear();
        // The log still holds the steps of the start or of the previous case, and the check below
        // compares it whole.
        m_app.m_log.clear();
        Frame()->OnCommand(ID_FILE_OPEN);
        Flush();
        ASSERT_EQ(m_prompt.m_requests.size(), 1u);
        EXPECT_TRUE(m_prompt.m_requests[0].open);
        EXPECT_EQ(m_prompt.m_requests[0].title, "Open");
        ASSERT_EQ(m_prompt.m_requests[0].filters.size(), 2u);
        EXPECT_EQ(m_prompt.m_requests[0].filters[0].first, "Tezoma Files (*.tzd)");
        EXPECT_EQ(m_prompt.m_requests[0].filters[1].second, "*");
        EXPECT_EQ(m_prompt.m_requests[0].defaultExt, "");
        EXPECT_EQ(m_app.m_log, c.opened ? Log { "Open " + path } : Log {});
        // Only a refused name brings a message. Cancel leaves both the log and the message list
        // empty, just as a taken name leaves no message.
        if (c.name && !c.opened) {
            ASSERT_EQ(m_services.m_messages.size(), 1u);
            EXPECT_EQ(m_services.m_messages[0].text, "File must have TZD extension");
            EXPECT_EQ(m_services.m_messages[0].caption, "tezoma");
            EXPECT_EQ(m_services.m_messages[0].style, MB_OK | MB_ICONEXCLAMATION);
        } else {
            EXPECT_TRUE(m_services.m_messages.empty());
        }
    }
}

// In the toolkit's own Open dialog a typed "sampletzd" is the file of that name, which the extension test
// then takes by its last three letters; the dialog looks for no "sampletzd.tzd".
TEST_F(GuiTest, OpenDialogAddsNoSuffixToATypedName)
{
    ASSERT_TRUE(Start());
    const std::string path = Sample("sampletzd");
    // Takes the fixture's prompt away for the length of this test, so that the command brings up
    // the toolkit's own dialog.
    const CScopedService<CFilePrompt> toolkitPrompt(SetFilePrompt, nullptr);
    m_app.m_log.clear();
    std::vector<std::string> refusals;
    // Queued before the command, because OnCommand does not return until the dialog has ended; the
    // timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The dialog's name field is found by the object name that Qt gives it.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        // The user goes to the folder and types the name, which the "*.tzd" filter does not list.
        dialog->setDirectory(m_dir.path());
        QTest::keyClicks(name, "sampletzd");
        if (QCompleter* completer = name->completer())
            completer->popup()->hide();
        // A dialog that looked for another file says so and stays up: both are ended.
        QTimer::singleShot(0, dialog, [&refusals, dialog] {
            // This runs from a timer set before Return is pressed, since a message box opened by
            // Return would hold up the key click itself. With the dialog as its context, the
            // timer's call is dropped if the dialog is gone.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                refusals.push_back(box->text().toStdString());
                box->done(QMessageBox::Ok);
            }
            // The rejection is queued once more, so that the message box's loop can unwind before
            // the dialog under it is closed.
            if (dialog->isVisible())
                QTimer::singleShot(0, dialog, &QFileDialog::reject);
        });
        QTest::keyClick(name, Qt::Key_Return);
    });
    Frame()->OnCommand(ID_FILE_OPEN);
    Flush();
    EXPECT_EQ(refusals, std::vector<std::string> {});
    EXPECT_EQ(m_app.m_log, Log { "Open " + path });
}

TEST_F(GuiTest, PrintSetupMarksThePrinterChangedWhateverTheAnswer)
{
    for (bool ok : { true, false }) {
        m_printer.m_bSetupAnswer = ok;
        // The flag stays set after the first pass, so it is cleared by hand; otherwise the pass
        // for Cancel would prove nothing. The generation is not reset but compared with its value
        // just before the call.
        m_app.m_bPrinterChanged = FALSE;
        const int generation = m_app.m_nPrinterGeneration;
        m_app.FilePrintSetup();
        EXPECT_TRUE(m_app.m_bPrinterChanged);
        EXPECT_EQ(m_app.m_nPrinterGeneration, generation + 1);
    }
    EXPECT_EQ(m_printer.m_nSetupRuns, 2);
}

TEST_F(GuiTest, ColourTableAndPaletteAsGiven)
{
    // The same eight colours are kept in the palette and in g_colorTable, and both are held to
    // this one list. The index counts from 1 and the arrays from 0, so index 3 (0, 205, 0) is read
    // from element 2 of each.
    struct Case {
        int index;
        int r, g, b;
    } cases[] = { { 1, 0, 0, 0 }, { 2, 0, 0, 255 }, { 3, 0, 205, 0 }, { 4, 255, 0, 0 }, { 5, 0, 0, 185 },
        { 6, 0, 128, 0 }, { 7, 190, 60, 60 }, { 8, 128, 0, 128 } };
    for (const Case& c : cases) {
        const PALETTEENTRY& e = m_app.m_logPalette.palPalEntry[static_cast<std::size_t>(c.index - 1)];
        EXPECT_EQ(e.peRed, c.r);
        EXPECT_EQ(e.peGreen, c.g);
        EXPECT_EQ(e.peBlue, c.b);
        EXPECT_EQ(e.peFlags, 0);
        EXPECT_EQ(g_colorTable[static_cast<std::size_t>(c.index - 1)], RGB(c.r, c.g, c.b));
    }
    EXPECT_EQ(m_app.m_logPalette.palVersion, 0x300);
    EXPECT_EQ(m_app.m_logPalette.palNumEntries, 8);
}

TEST_F(GuiTest, AboutBoxShowsItsTextsAndTheMachine)
{
    ASSERT_TRUE(Start());
    // 67108864 bytes divided by 1024 give the 65536 KB expected below, and the ten gigabytes of
    // disk give 10485760 KB.
    m_system.m_memory = 67108864;
    m_system.m_disk = CDiskFree { 10ull * 1024 * 1024 * 1024, "/srv" };
    std::vector<std::string> texts;
    // Labels without text are passed over. The caption is added after the loop, which is why it
    // ends the expected list.
    WhenModal([&texts](QWidget* dialog) {
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts.push_back(label->text().toStdString());
        texts.push_back("caption " + dialog->windowTitle().toStdString());
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    Frame()->OnCommand(ID_APP_ABOUT);
    const std::vector<std::string> expected { "Tezoma Version 1.5", "build 693", "Available Memory:", "65536 KB",
        "Free Disk Space:", "10485760 KB Free on /srv", "caption About Tezoma" };
    EXPECT_EQ(texts, expected);
    // The free space is asked for once and for the current folder, although the answer names
    // "/srv", and the box shows the folder of the answer.
    ASSERT_EQ(m_system.m_folders.size(), 1u);
    EXPECT_EQ(m_system.m_folders[0], QDir::currentPath().toStdString());
}

// Every static text of the About box is set in the dialog's own font and fits its box: none is squeezed
// smaller than the others to fit. A picture of the box goes under the build tree.
TEST_F(GuiTest, AboutBoxTextsAreNotSqueezed)
{
    ASSERT_TRUE(Start());
    // 5 shifted left by 42 is 21474836480 KB, eleven digits, which makes far wider texts than an
    // ordinary machine would.
    m_system.m_memory = 5ull << 42;
    m_system.m_disk = CDiskFree { 5ull << 42, "/srv" };
    std::vector<std::string> faults;
    // Counting the texts guards against an empty list of faults that comes from finding no labels.
    int texts = 0;
    WhenModal([&](QWidget* dialog) {
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            const QString text = label->text();
            if (text.isEmpty())
                continue;
            ++texts;
            const int advance = label->fontMetrics().horizontalAdvance(text);
            if (label->font() != dialog->font() || advance > label->width())
                faults.push_back(text.toStdString() + ": " + label->font().toString().toStdString() + ", "
                    + std::to_string(advance) + " wide in " + std::to_string(label->width()));
        }
        const QString dir = QStringLiteral(TEZOMA_TEST_OUTPUT);
        // The folder is made first because saving the picture does not create it.
        QDir().mkpath(dir);
        EXPECT_TRUE(dialog->grab().save(dir + "/about_box.png"));
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    Frame()->OnCommand(ID_APP_ABOUT);
    EXPECT_EQ(texts, 6);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST(AboutTexts, MemoryAndDiskInSixtyFourBits)
{
    // This test runs without the fixture and opens no window, so it sets the resources itself for
    // as long as it lasts.
    const CScopedService<const CResourceProvider> resources(SetResources, &TezomaResources());
    struct Case {
        // A missing value stands for a size that could not be found out. Both texts are then
        // "Unavailable", and the disk text drops the folder too.
        std::optional<std::uint64_t> bytes;
        const char* memory;
        const char* disk;
    } cases[] = {
        { 67108864, "65536 KB", "65536 KB Free on /home" },
        { 10ull << 30, "10485760 KB", "10485760 KB Free on /home" },
        // Past 32 bits of kilobytes too: nothing is cut.
        { 5ull << 42, "21474836480 KB", "21474836480 KB Free on /home" },
        { std::nullopt, "Unavailable", "Unavailable" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CAboutDlg::MemoryText(c.bytes), c.memory);
        EXPECT_EQ(CAboutDlg::DiskText(c.bytes, "/home"), c.disk);
    }
}

TEST_F(GuiTest, SplashEndsByItsTimerOrByEnterOrEsc)
{
    ASSERT_TRUE(Start());
    struct Case {
        const char* what;
        int key; // 0: the timer
        int result;
    } cases[] = { { "timer", 0, IDOK }, { "Enter", Qt::Key_Return, IDOK }, { "Esc", Qt::Key_Escape, IDCANCEL } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSplashDlg splash;
        // The frame's timer can end the splash only through this pointer, so it is set before the
        // timer starts.
        Frame()->m_pSplash = &splash;
        // For the key cases the timer is set to a minute, so that it cannot end the splash before
        // the key does; the timer case uses 10 milliseconds.
        Frame()->SetTimer(1, c.key ? 60000 : 10);
        if (c.key)
            WhenModal([key = c.key](QWidget* dialog) { QTest::keyClick(dialog, static_cast<Qt::Key>(key)); });
        EXPECT_EQ(splash.DoModal(), c.result);
        // Cleared before the splash goes out of scope at the end of the pass. In the key cases the
        // long timer is still running and is stopped below.
        Frame()->m_pSplash = nullptr;
        // The picture fills the splash.
        EXPECT_FALSE(Pictures().Bitmap(IDB_SPLASH).isNull());
        Frame()->KillTimer(1);
    }
}

TEST_F(GuiTest, SplashTimerAfterAnEarlyCloseOnlyStopsAndRepaints)
{
    ASSERT_TRUE(Start());
    Frame()->SetTimer(1, 5);
    // The case under test: the timer fires when there is no splash left to end. The wait of 40
    // milliseconds leaves ample time for a timer of 5.
    ASSERT_EQ(Frame()->m_pSplash, nullptr);
    QTest::qWait(40);
    EXPECT_FALSE(Frame()->IsTimerRunning(1));
    // Other timers go on to the default handling and leave timer 1 alone.
    Frame()->SetTimer(1, 60000);
    Frame()->OnTimer(2);
    EXPECT_TRUE(Frame()->IsTimerRunning(1));
    Frame()->KillTimer(1);
}

TEST_F(GuiTest, DialogsKeepTheirStoredSizesAndShowTheirTextsWhole)
{
    CSplashDlg splash;
    ASSERT_TRUE(splash.Create());
    // Dialog sizes follow the screen's resolution while the picture's own pixels do not. At 120
    // dpi the scale is 1.25 and the control should be about 648.75 wide, so the tolerance of 1
    // covers the rounding.
    const double dpiScale = splash.logicalDpiX() / 96.0;
    // At the system's base units the splash's picture control is exactly the picture.
    QLabel* picture = splash.findChild<QLabel*>();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixmap().size(), QSize(519, 315));
    EXPECT_NEAR(picture->width(), 519 * dpiScale, 1);
    EXPECT_NEAR(picture->height(), 315 * dpiScale, 1);
    EXPECT_FALSE(splash.windowFlags() & Qt::WindowTitleHint);
    splash.EndDialog(IDOK);

    CAboutDlg about;
    ASSERT_TRUE(about.Create());
    EXPECT_EQ(about.windowTitle(), "About Tezoma");
    for (QLabel* label : about.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                << label->text().toStdString();
        }
    }
    about.EndDialog(IDOK);
}

TEST_F(GuiTest, FormatComboBoxesShowNothingBeforeAnyDiagramIsShown)
{
    // A command-line file that cannot be opened leaves the frame without a diagram to take a format from.
    ASSERT_TRUE(Start({ Path("missing.tzd") }));
    ASSERT_TRUE(Documents().empty());
    CMainFrame& f = *Frame();
    for (CComboBox* combo : { &f.m_comboFace, &f.m_comboSize, &f.m_comboColor }) {
        SCOPED_TRACE(combo->GetDlgCtrlID());
        // The boxes must have entries; with none, an empty selection would say nothing.
        ASSERT_GT(combo->count(), 0);
        EXPECT_EQ(combo->GetCurSel(), -1);
        EXPECT_TRUE(combo->currentText().isEmpty());
    }
    // The scale does not come from a diagram, so its box has its third entry chosen already.
    EXPECT_EQ(f.m_comboScale.GetCurSel(), 2);
}
