/*
 * Drives the Page Setup and Select Page dialogs with clicks and keystrokes and checks what they
 * show, refuse and hand back. For Page Setup the values travel from a CHeader into the dialog,
 * then into its controls, and after an accepted OK back through the dialog's members to
 * SetFromDialog. A refused OK leaves the dialog open, with the message recorded in m_services and
 * the focus on the offending box. Controls are found through the table of row ids, so tests speak
 * of item numbers instead of control ids.
 */
#include "editing/page_setup_dlg.h"
#include "editing/select_page_dlg.h"
#include "model/header.h"
#include "platform/commands/resource_provider.h"
#include "platform/core/service_slot.h"
#include "platform/io/archive.h"
#include "platform/testing/recording_services.h"
#include "resources/dialogs.h"
#include "resources/resource.h"
#include "resources/tezoma_resources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The dialogs as the program shows them, made from the program's own templates, modeless so that a test can
// look at them between its steps.
class PageSetupDlgTest : public testing::Test {
protected:
    // The Page Setup dialog filled from the header block and shown.
    void Open(const CHeader& header)
    {
        m_dialog = std::make_unique<CPageSetupDlg>();
        // The values are handed over before Create makes the controls that show them.
        header.GetToDialog(m_dialog.get());
        ASSERT_TRUE(m_dialog->Create());
        // QApplication::focusWidget() reports a widget only in the active window, so the focus
        // checks depend on this.
        QApplication::setActiveWindow(m_dialog.get());
    }
    // Gives null if the control is missing or is no button. Check boxes and radio buttons both
    // derive from QAbstractButton, so one helper serves them.
    QAbstractButton* Button(int id) const { return qobject_cast<QAbstractButton*>(m_dialog->GetDlgItem(id)); }
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(m_dialog->GetDlgItem(id)); }
    // Finds a row by its item number, the index into CHeader::m_items, and not by its position in
    // the table. An unknown number throws, which fails the running test.
    static const CPageSetupRowIds& Row(int item)
    {
        for (const CPageSetupRowIds& r : PageSetupRows())
            if (r.item == item)
                return r;
        throw std::out_of_range("no such row");
    }
    // A click on the OK button, as the user gives it.
    static void ClickOk(CDialog& dialog)
    {
        auto* ok = qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK));
        ASSERT_TRUE(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
    }
    // The serialized bytes let two blocks be compared whole, without naming their fields.
    static std::vector<std::uint8_t> Stored(CHeader& h)
    {
        CArchive ar;
        h.Serialize(ar);
        return ar.TakeBuffer();
    }

    // Members are destroyed in reverse order, so the dialog goes first, while the services and
    // resources are still in place.
    CScopedService<const CResourceProvider> m_resources { SetResources, &TezomaResources() };
    CRecordingServices m_services;
    std::unique_ptr<CPageSetupDlg> m_dialog;
};

} // namespace

TEST_F(PageSetupDlgTest, ANewDiagramShowsTheDefaults)
{
    CHeader header;
    Open(header);
    EXPECT_EQ(m_dialog->windowTitle(), "Page Setup");
    EXPECT_TRUE(Button(IDC_LAYOUT_TREE)->isChecked());
    EXPECT_FALSE(Button(IDC_LAYOUT_TILE)->isChecked());
    EXPECT_FALSE(Button(IDC_PRINT_HIDDEN)->isChecked());
    EXPECT_TRUE(Button(IDC_MULTIPLE_SUBDIAGRAMS)->isChecked());
    EXPECT_FALSE(Button(IDC_HEADER_DIVIDER)->isChecked());
    EXPECT_FALSE(Button(IDC_FOOTER_DIVIDER)->isChecked());
    struct Expect {
        int item;
        bool footer;
        int slot; // 0 left, 1 centre, 2 right
        const char* line;
        const char* size;
        bool bold;
    } rows[] = {
        { 0, true, 0, "1", "8", false },
        { 1, true, 0, "1", "8", false },
        { 2, true, 2, "1", "8", false },
        { 3, false, 1, "1", "16", true },
        { 4, false, 1, "2", "12", false },
        { 5, false, 0, "1", "12", false },
        { 6, false, 2, "1", "12", false },
        { 7, true, 0, "1", "12", false },
        { 8, true, 2, "1", "12", false },
        { 9, true, 1, "1", "12", false },
    };
    for (const Expect& e : rows) {
        SCOPED_TRACE(e.item);
        const CPageSetupRowIds& r = Row(e.item);
        // Items 0 to 2 are Date, Time and Page Number, switched by a check box; 3 to 9 are the
        // text rows 1 to 7 with an edit box. The same id field therefore names a different kind of
        // control.
        if (e.item < 3) {
            EXPECT_FALSE(Button(r.shownOrText)->isChecked());
        } else {
            EXPECT_EQ(Edit(r.shownOrText)->text(), "");
        }
        EXPECT_EQ(Button(r.header)->isChecked(), !e.footer);
        EXPECT_EQ(Button(r.footer)->isChecked(), e.footer);
        // The ids stand in the order of the slot numbers, so exactly the button at index e.slot
        // must be checked: for item 4, slot 1, that is the centre one.
        const int slotIds[] = { r.left, r.center, r.right };
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(Button(slotIds[s])->isChecked(), s == e.slot) << s;
        EXPECT_EQ(Edit(r.line)->text(), e.line);
        EXPECT_EQ(Edit(r.size)->text(), e.size);
        EXPECT_EQ(Button(r.bold)->isChecked(), e.bold);
        EXPECT_FALSE(Button(r.underline)->isChecked());
    }
    // A picture of the dialog goes under the build tree, to look at.
    QDir().mkpath(TEZOMA_TEST_OUTPUT);
    // QPixmap::save creates no directories, hence the mkpath before it.
    EXPECT_TRUE(m_dialog->grab().save(TEZOMA_TEST_OUTPUT "/page_setup.png"));
    m_dialog->EndDialog(IDCANCEL);
}

// OK without an edit gives back the block it was filled from, except that the text items are enabled now.
TEST_F(PageSetupDlgTest, OkWithoutEditsGivesBackTheSameBlock)
{
    CHeader header;
    header.m_items[5].m_strText = "Draft";
    // A disabled item that has a text: it comes back enabled after OK, while its text stays.
    header.m_items[5].m_bEnabled = FALSE;
    header.m_items[1].m_bEnabled = TRUE;
    header.m_nLayout = PRINT_LAYOUT_TILE;
    Open(header);
    ClickOk(*m_dialog);
    ASSERT_EQ(m_dialog->GetResult(), IDOK);
    CHeader expected;
    // The expected block is a copy made through the archive before SetFromDialog writes to the
    // header.
    CArchive in(Stored(header));
    expected.Serialize(in);
    header.SetFromDialog(m_dialog.get());
    for (int i = 3; i < CHeader::kItems; ++i)
        expected.m_items[static_cast<std::size_t>(i)].m_bEnabled = TRUE;
    EXPECT_EQ(Stored(header), Stored(expected));
}

// Values are checked row by row: Date, Page Number, text rows 1 to 7, Time, each row from bold to underline.
// The first bad one shows the framework's message and gets the focus, and the dialog stays open.
TEST_F(PageSetupDlgTest, BadValuesKeepTheDialogOpenAtTheFirstOne)
{
    struct Change {
        int item;
        int which; // 0 line, 1 size, 2 text
        const char* value;
    };
    struct Case {
        const char* what;
        std::vector<Change> edits;
        const char* message;
        // Names the box that must get the focus; its value is not used.
        Change focus;
    } cases[] = {
        { "line 0", { { 0, 0, "0" } }, "Please enter an integer between 1 and 4.", { 0, 0, "" } },
        { "line 5", { { 4, 0, "5" } }, "Please enter an integer between 1 and 4.", { 4, 0, "" } },
        { "size 5", { { 2, 1, "5" } }, "Please enter an integer between 6 and 30.", { 2, 1, "" } },
        { "size 31", { { 9, 1, "31" } }, "Please enter an integer between 6 and 30.", { 9, 1, "" } },
        { "no number", { { 6, 1, "12pt" } }, "Please enter an integer.", { 6, 1, "" } },
        { "an empty line box", { { 7, 0, "" } }, "Please enter an integer.", { 7, 0, "" } },
        // Time comes after the text rows although it stands second.
        { "Time checked last", { { 1, 0, "9" }, { 8, 1, "40" } }, "Please enter an integer between 6 and 30.",
            { 8, 1, "" } },
        { "within a row the line first", { { 3, 1, "99" }, { 3, 0, "x" } }, "Please enter an integer.", { 3, 0, "" } },
        { "a text row of 31 characters", { { 5, 2, "0123456789012345678901234567890" }, { 1, 0, "9" } },
            "Please enter no more than 30 characters.", { 5, 2, "" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_services.m_messages.clear();
        CHeader header;
        Open(header);
        for (const Change& e : c.edits) {
            const CPageSetupRowIds& r = Row(e.item);
            QLineEdit* box = Edit(e.which == 0 ? r.line : e.which == 1 ? r.size : r.shownOrText);
            // A text longer than typing allows, as pasting into a wider box of an earlier version could leave.
            box->setMaxLength(100);
            // QLineEdit cuts setText to its maximum length, so under a limit of 30 the 31
            // characters would never reach the check.
            box->setText(e.value);
        }
        ClickOk(*m_dialog);
        // One message even where two values are bad: checking stops at the first.
        ASSERT_EQ(m_services.m_messages.size(), 1u);
        EXPECT_EQ(m_services.m_messages[0].text, c.message);
        EXPECT_TRUE(m_dialog->isVisible());
        // The result stays 0 until the dialog is ended.
        EXPECT_EQ(m_dialog->GetResult(), 0);
        const CPageSetupRowIds& r = Row(c.focus.item);
        EXPECT_EQ(QApplication::focusWidget(),
            m_dialog->GetDlgItem(c.focus.which == 0 ? r.line
                    : c.focus.which == 1            ? r.size
                                                    : r.shownOrText));
        m_dialog->EndDialog(IDCANCEL);
    }
}

TEST_F(PageSetupDlgTest, TextRowsOneToSixStopAtThirtyCharactersAndRowSevenDoesNot)
{
    CHeader header;
    Open(header);
    const std::string typed(40, 'x');
    for (int item = 3; item <= 9; ++item) {
        SCOPED_TRACE(item);
        QLineEdit* box = Edit(Row(item).shownOrText);
        // Typed key by key, so the box's own limit applies: of 40 characters items 3 to 8 keep 30,
        // and item 9 keeps all.
        QTest::keyClicks(box, QString::fromStdString(typed));
        EXPECT_EQ(box->text().size(), item < 9 ? 30 : 40);
    }
    ClickOk(*m_dialog);
    EXPECT_EQ(m_dialog->GetResult(), IDOK);
    // OK accepts the 40 characters of item 9, so the length check that refuses 31 in item 5 does
    // not apply to this row.
    EXPECT_EQ(m_dialog->m_rows[9].m_strText, typed);
    EXPECT_EQ(m_dialog->m_rows[3].m_strText, std::string(30, 'x'));
}

TEST_F(PageSetupDlgTest, SelectPageTakesOneToAThousand)
{
    struct Case {
        const char* typed;
        const char* message; // null: closes with OK
        // The number left in m_nPage, also after a refusal: 1001 stays there although it is out of
        // range, and "x" leaves 0. A caller may use it only when the result is IDOK.
        int page;
    } cases[] = {
        { "0", "Please enter an integer between 1 and 1000.", 0 },
        { "1001", "Please enter an integer between 1 and 1000.", 1001 },
        { "x", "Please enter an integer.", 0 },
        { "1000", nullptr, 1000 },
        { "1", nullptr, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_services.m_messages.clear();
        CSelectPageDlg dialog;
        EXPECT_EQ(dialog.m_nPage, 1);
        ASSERT_TRUE(dialog.Create());
        QApplication::setActiveWindow(&dialog);
        EXPECT_EQ(dialog.windowTitle(), "Select Page");
        auto* box = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_PAGE_NUMBER));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), "1");
        // True for one case only, so the picture is taken once, before typing, and shows the
        // default 1.
        if (c.page == 1000) {
            QDir().mkpath(TEZOMA_TEST_OUTPUT);
            EXPECT_TRUE(dialog.grab().save(TEZOMA_TEST_OUTPUT "/select_page.png"));
        }
        // Typing then replaces the 1 already in the box; without this, "0" would join it and give
        // a number such as 10.
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        ClickOk(dialog);
        EXPECT_EQ(dialog.m_nPage, c.page);
        if (!c.message) {
            EXPECT_TRUE(m_services.m_messages.empty());
            EXPECT_EQ(dialog.GetResult(), IDOK);
            continue;
        }
        ASSERT_EQ(m_services.m_messages.size(), 1u);
        EXPECT_EQ(m_services.m_messages[0].text, c.message);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), box);
        // The dialog is still open after a refusal and has to be ended before it goes out of
        // scope.
        dialog.EndDialog(IDCANCEL);
    }
}
