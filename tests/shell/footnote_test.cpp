/*
 * Runs the application on its sample document and works the footnote dialog as a user would, from
 * the Edit menu and the format toolbar. The dialog is modal, so what is done in it sits in a
 * callback registered before the command that opens it. Results are read from the statement's
 * m_footnote, the document's modified flag and the footnote bar's text. After a save and reopen,
 * statements must be looked up again. The last test covers the bar's visibility and check mark.
 */
#include "editing/footnote_dlg.h"
#include "editing/tezoma_view.h"
#include "gui_fixture.h"
#include "model/scb.h"
#include "platform/commands/framework_ids.h"
#include "platform/docview/app_services.h"
#include "platform/docview/control_bars.h"
#include "platform/docview/document.h"
#include "resources/resource.h"
#include "shell/tezoma_doc.h"
#include "support/event_loop.h"
#include "support/open_menu.h"
#include "support/type_text.h"
#include "support/when_modal.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <optional>
#include <string>

namespace {

class FootnoteTest : public GuiTest {
protected:
    FootnoteTest() { EXPECT_TRUE(Start({ Sample() })); }

    std::string Bar() const { return Frame()->m_wndFootnoteBar.GetPaneText(0); }
    // Saves the active diagram under the name, closes it and opens the file again.
    bool SaveAndReopen(const std::string& name)
    {
        // The name is queued first because the save command takes it from the prompt while it
        // runs. The reopened document builds its statements from the file, so an SCB pointer taken
        // before the call must not be used after it.
        m_prompt.m_answers = { Path(name) };
        Frame()->OnCommand(ID_FILE_SAVE_AS);
        Frame()->OnCommand(ID_FILE_CLOSE);
        Flush();
        const bool opened = m_app.OpenDocumentFile(Path(name)) != nullptr;
        Flush();
        return opened;
    }

    // Chooses Edit > Footnote... and, in the dialog, does what act does (nothing: the dialog stays up and is
    // cancelled); what the field showed as the dialog opened is kept.
    void EditFootnote(std::function<void(CFootnoteDlg&, QLineEdit&)> act)
    {
        // Cleared first, so that a dialog that never came leaves m_shown empty instead of a value
        // from an earlier call. m_selected isn't cleared and counts only when m_shown has a value.
        m_shown.reset();
        // Set up before the menu item is chosen, since the modal dialog holds up that call until
        // it ends. A failing ASSERT in here leaves only the callback, not the test; m_shown then
        // stays empty.
        WhenModal([this, act](QWidget* modal) {
            auto* dlg = dynamic_cast<CFootnoteDlg*>(modal);
            ASSERT_NE(dlg, nullptr);
            auto* edit = qobject_cast<QLineEdit*>(dlg->GetDlgItem(IDC_FOOTNOTE_TEXT));
            ASSERT_NE(edit, nullptr);
            m_shown = edit->text().toStdString();
            m_selected = edit->selectedText().toStdString();
            act(*dlg, *edit);
            // A click on OK, Cancel or Delete has closed the dialog by now. Ending it here covers
            // an act that left it open, which would keep the modal loop running.
            if (dlg->isVisible())
                dlg->EndDialog(IDCANCEL);
        });
        ASSERT_TRUE(ChooseMenuItem(*Frame(), { "Edit" }, ID_FOOTNOTE));
        Flush();
    }
    static void Click(CFootnoteDlg& dlg, int id)
    {
        auto* button = qobject_cast<QPushButton*>(dlg.GetDlgItem(id));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void Retype(QLineEdit& edit, const std::string& text)
    {
        // With an empty text no key follows the Delete, so the field stays empty; not typing at
        // all would leave the preset in it.
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, QString::fromStdString(text));
    }

    std::optional<std::string> m_shown;
    std::string m_selected;
};

} // namespace

TEST_F(FootnoteTest, OkCancelAndDeleteDecideWhatTheStatementKeeps)
{
    // The rows share one document, so the loop sets the footnote and the modified flag back before
    // each. An empty typed string sends no key. OK is expected to mark the document even where the
    // text ends up the same, as in the second row.
    struct Case {
        const char* what;
        const char* statement;
        std::string typed; // typed over the selected preset; "-" empties the field
        int button;
        std::optional<std::string> after;
        bool modified;
    } cases[] = {
        { "Cancel after typing keeps the footnote", "Payment", "other", IDCANCEL, "Cleared funds only", false },
        { "OK with the text unchanged stores it again", "Payment", "", IDOK, "Cleared funds only", true },
        { "OK with a new text", "Payment", "Net 30", IDOK, "Net 30", true },
        { "OK with an emptied field removes it", "Payment", "-", IDOK, std::nullopt, true },
        { "Delete removes it even after an edit", "Payment", "changed", IDC_FOOTNOTE_DELETE, std::nullopt, true },
        { "Cancel on a statement without one", "Stock", "x", IDCANCEL, std::nullopt, false },
        { "typing replaces the offered blank", "Stock", "In the warehouse", IDOK, "In the warehouse", true },
        { "the untouched blank makes no footnote", "Stock", "", IDOK, std::nullopt, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCB* s = Statement(c.statement);
        ASSERT_NE(s, nullptr);
        s->m_footnote
            = std::string(c.statement) == "Payment" ? std::optional<std::string>("Cleared funds only") : std::nullopt;
        ActiveDoc()->SetModifiedFlag(FALSE);
        MoveInsertionTo(ActiveView(), s);
        EditFootnote([&c](CFootnoteDlg& dlg, QLineEdit& edit) {
            if (c.typed == "-")
                Retype(edit, "");
            else if (!c.typed.empty())
                QTest::keyClicks(&edit, QString::fromStdString(c.typed));
            Click(dlg, c.button);
        });
        ASSERT_TRUE(m_shown.has_value());
        EXPECT_EQ(m_selected, *m_shown); // the preset is selected, so typing replaces it
        // Without a footnote the field offers one selected space. Typing "In the warehouse"
        // replaces it, so no leading space is stored, while OK on the bare space gives no
        // footnote.
        EXPECT_EQ(*m_shown, std::string(c.statement) == "Payment" ? "Cleared funds only" : " ");
        EXPECT_EQ(s->m_footnote, c.after);
        EXPECT_EQ(ActiveDoc()->IsModified() != FALSE, c.modified);
        EXPECT_EQ(Bar(), "Footnote:  " + c.after.value_or(""));
    }
}

TEST_F(FootnoteTest, TheFormatBarButtonOpensTheDialogAndHelpAsksForItsContext)
{
    MoveInsertionTo(ActiveView(), Statement("Payment"));
    CToolBar& bar = Frame()->m_wndFormatBar;
    QAction* action = bar.GetButtonAction(bar.CommandToIndex(ID_FOOTNOTE));
    ASSERT_NE(action, nullptr);
    RunEventLoopFor(20);
    EXPECT_TRUE(action->isEnabled());
    bool opened = false;
    WhenModal([&](QWidget* modal) {
        auto* dlg = dynamic_cast<CFootnoteDlg*>(modal);
        ASSERT_NE(dlg, nullptr);
        opened = true;
        Click(*dlg, IDC_FOOTNOTE_HELP);
        // Help leaves the dialog up.
        EXPECT_TRUE(dlg->isVisible());
        Click(*dlg, IDCANCEL);
    });
    QTest::mouseClick(bar.widgetForAction(action), Qt::LeftButton);
    Flush();
    EXPECT_TRUE(opened);
    ASSERT_EQ(m_help.m_requests.size(), 1u);
    EXPECT_EQ(m_help.m_requests[0].command, HELP_CONTEXT);
    EXPECT_EQ(m_help.m_requests[0].data, 0x1006u);
}

TEST_F(FootnoteTest, FootnotesMadeInTheDialogAreSavedAndReadBack)
{
    MoveInsertionTo(ActiveView(), Statement("Carrier"));
    EditFootnote([](CFootnoteDlg& dlg, QLineEdit& edit) {
        TypeText(&edit, QString::fromUtf8("Courier \u00e0 9h"));
        Click(dlg, IDOK);
    });
    MoveInsertionTo(ActiveView(), Statement("Payment"));
    EditFootnote([](CFootnoteDlg& dlg, QLineEdit&) { Click(dlg, IDC_FOOTNOTE_DELETE); });
    ASSERT_TRUE(SaveAndReopen("noted.tzd"));
    ASSERT_NE(Statement("Carrier"), nullptr);
    // The typed letter is two bytes in UTF-8, but the model holds it as the single byte E0, its
    // Latin-1 code. The space after \xe0 also ends the escape, which would swallow a following hex
    // digit.
    EXPECT_EQ(Statement("Carrier")->m_footnote, std::optional<std::string>("Courier \xe0 9h"));
    EXPECT_EQ(Statement("Payment")->m_footnote, std::nullopt);
    MoveInsertionTo(ActiveView(), Statement("Carrier"));
    EXPECT_EQ(Bar(), "Footnote:  Courier \xe0 9h");
}

TEST_F(FootnoteTest, AFootnoteLongerThanTheDialogTakesIsShownWholeAndKeptOnOk)
{
    // Files may hold footnotes of any length; the dialog never makes one.
    const std::string longNote = std::string(480, 'n') + "the end of it";
    // The note is 480 letters plus a 13-character ending, 493 in all, so a cut at any place loses
    // the ending.
    Statement("Payment")->m_footnote = longNote;
    ASSERT_TRUE(SaveAndReopen("long.tzd"));
    MoveInsertionTo(ActiveView(), Statement("Payment"));
    EXPECT_EQ(Bar(), "Footnote:  " + longNote);

    EditFootnote([](CFootnoteDlg& dlg, QLineEdit& edit) {
        // The field takes no more than it was given.
        edit.end(false);
        // The move to the end dropped the selection; with it in place, x would have replaced the
        // whole note instead of meeting the length limit.
        QTest::keyClicks(&edit, "xyz");
        Click(dlg, IDOK);
    });
    EXPECT_EQ(m_shown, longNote);
    EXPECT_EQ(Statement("Payment")->m_footnote, std::optional<std::string>(longNote));
    EXPECT_EQ(Bar(), "Footnote:  " + longNote);
    // A field that starts short takes at most 90 characters.
    MoveInsertionTo(ActiveView(), Statement("Stock"));
    EditFootnote([](CFootnoteDlg& dlg, QLineEdit& edit) {
        // The 100 letters replace the selected blank, so it takes none of the 90 places and the
        // last 10 letters are refused.
        QTest::keyClicks(&edit, QString(100, 'k'));
        Click(dlg, IDOK);
    });
    EXPECT_EQ(Statement("Stock")->m_footnote, std::optional<std::string>(std::string(90, 'k')));
}

TEST_F(FootnoteTest, TheBarToggleAndItsCheckMarkFollowTheBarsOwnVisibility)
{
    CStatusBar& bar = Frame()->m_wndFootnoteBar;
    auto checked = [this] {
        CCmdUI ui;
        ui.m_nID = ID_VIEW_FOOTNOTE_BAR;
        UpdateCommandUI(*Frame(), ui);
        EXPECT_TRUE(ui.m_bEnabled);
        return ui.m_nCheck;
    };
    for (bool frameShown : { true, false }) {
        SCOPED_TRACE(frameShown ? "main frame shown" : "main frame hidden");
        Frame()->setVisible(frameShown);
        // isHidden() tells the bar's own hidden flag, where isVisible() would be false whenever
        // the frame is hidden. Both rounds start with the bar shown, as the second toggle puts it
        // back.
        ASSERT_FALSE(bar.isHidden());
        EXPECT_EQ(checked(), 1);
        Frame()->OnCommand(ID_VIEW_FOOTNOTE_BAR);
        EXPECT_TRUE(bar.isHidden());
        EXPECT_EQ(checked(), 0);
        Frame()->OnCommand(ID_VIEW_FOOTNOTE_BAR);
        EXPECT_FALSE(bar.isHidden());
        EXPECT_EQ(checked(), 1);
    }
    Frame()->show();
    // From the View menu, as a person does it.
    ASSERT_TRUE(ChooseMenuItem(*Frame(), { "View" }, ID_VIEW_FOOTNOTE_BAR));
    EXPECT_TRUE(bar.isHidden());
    QMenu* view = OpenMenu(*Frame(), "View");
    EXPECT_FALSE(FindMenuItem(view, ID_VIEW_FOOTNOTE_BAR)->isChecked());
    view->hide();
    // Another diagram window shows the same bar.
    Frame()->OnCommand(ID_WINDOW_NEW);
    Flush();
    EXPECT_EQ(checked(), 0);
}
