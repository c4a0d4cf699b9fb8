/*
 * Checks the exchange of values between a dialog's members and its controls, with the validation
 * that goes along, and the wait cursor. The fixture registers a dialog template, Create builds the
 * controls from it and shows the members, and OnOK or UpdateData(TRUE) takes the values back
 * through the same DoDataExchange. Message boxes and beeps go to a recording service, so a refusal
 * can be checked without a user. A dialog that was refused stays open with result 0, and the tests
 * close it with EndDialog.
 */
#include "platform/docview/data_exchange.h"
#include "platform/docview/dialog.h"
#include "platform/docview/wait_cursor.h"
#include "platform/testing/recording_services.h"
#include "support/fake_services.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int kNumber = 10;
constexpr int kText = 11;
constexpr int kCheck = 12;
constexpr int kFirst = 13; // a group of three radio buttons
constexpr int kOther = 16; // a group of its own

// Position, size and id are enough for these tests; the group flag marks the first radio button of
// a new group.
CDialogControl Control(CDialogControl::Kind kind, int id, int x, int y, bool group = false)
{
    return { .kind = kind, .id = id, .text = "", .x = x, .y = y, .cx = 40, .cy = 12, .group = group };
}

// A number from 1 to 4, a text of at most 5 characters, a check box and two radio groups.
class CExchangeDlg : public CDialog {
public:
    CExchangeDlg()
        : CDialog(77)
    {
    }
    // Runs in both directions, so the order counts. A validation follows the exchange of its own
    // value, because a failure puts the focus on that control and ends the exchange there; later
    // members then keep their old values.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Check(pDX, kCheck, m_bCheck);
        DDX_Text(pDX, kNumber, m_nNumber);
        DDV_MinMaxInt(pDX, m_nNumber, 1, 4);
        DDX_Text(pDX, kText, m_strText);
        DDV_MaxChars(pDX, m_strText, 5);
        DDX_Radio(pDX, kFirst, m_nRadio);
        DDX_Radio(pDX, kOther, m_nOther);
    }
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(GetDlgItem(id)); }
    QRadioButton* Radio(int id) const { return qobject_cast<QRadioButton*>(GetDlgItem(id)); }

    BOOL m_bCheck = TRUE;
    int m_nNumber = 3;
    std::string m_strText = "abc";
    int m_nRadio = 1;
    int m_nOther = 0;
};

class DataExchangeTest : public testing::Test {
protected:
    DataExchangeTest()
    {
        CDialogTemplate t;
        t.id = 77;
        t.cx = 200;
        t.cy = 100;
        using K = CDialogControl;
        // The flag on kFirst and again on kOther makes ids 13 to 15 one group and 16 another. The
        // order matters too: a test below reaches the text field as controls[1].
        t.controls = { Control(K::Edit, kNumber, 5, 5), Control(K::Edit, kText, 5, 20),
            Control(K::CheckBox, kCheck, 5, 35), Control(K::Radio, kFirst, 5, 50, true),
            Control(K::Radio, kFirst + 1, 50, 50), Control(K::Radio, kFirst + 2, 95, 50),
            Control(K::Radio, kOther, 5, 65, true), Control(K::Button, 1, 120, 80) };
        // Filed under the number that CExchangeDlg passes to its base class, and before a test
        // calls Create.
        m_resources.m_dialogs[t.id] = t;
    }

    CTestResources m_resources;
    CRecordingServices m_services;
};

} // namespace

TEST_F(DataExchangeTest, OpeningShowsTheMembers)
{
    CExchangeDlg dlg;
    dlg.m_nRadio = 2;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.Edit(kNumber)->text(), "3");
    EXPECT_EQ(dlg.Edit(kText)->text(), "abc");
    // The limit comes from DDV_MaxChars, which acts on the control while the members are being
    // shown; the template sets none here.
    EXPECT_EQ(dlg.Edit(kText)->maxLength(), 5);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dlg.GetDlgItem(kCheck))->isChecked());
    EXPECT_FALSE(dlg.Radio(kFirst)->isChecked());
    // The member holds the index within the group, so 2 checks the third button, id 15.
    EXPECT_TRUE(dlg.Radio(kFirst + 2)->isChecked());
    EXPECT_TRUE(dlg.Radio(kOther)->isChecked());
    dlg.EndDialog(IDCANCEL);
}

// A text longer than the field's limit, such as one read from a file, is shown whole and saved whole when the
// validation's own limit allows it; the field takes no more typing.
TEST_F(DataExchangeTest, ALimitNeverCutsALongerTextTheDialogIsGiven)
{
    // Three limits meet here: 3 from the template, 5 from the validation and a text of 8
    // characters. The field's limit is raised to 8, because a QLineEdit would cut the text at a
    // smaller one.
    m_resources.m_dialogs[77].controls[1].maxChars = 3;
    CExchangeDlg dlg;
    dlg.m_strText = "abcdefgh";
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.Edit(kText)->text(), "abcdefgh");
    EXPECT_EQ(dlg.Edit(kText)->maxLength(), 8);
    dlg.Edit(kText)->setFocus();
    // Puts the cursor at the end without a selection; typing over selected text would replace it
    // and so get past the limit.
    dlg.Edit(kText)->end(false);
    QTest::keyClicks(dlg.Edit(kText), "ij");
    EXPECT_EQ(dlg.Edit(kText)->text(), "abcdefgh");
    // This dialog's validation allows 5: the longer text is refused rather than cut.
    dlg.OnOK();
    EXPECT_EQ(dlg.GetResult(), 0);
    ASSERT_EQ(m_services.m_messages.size(), 1u);
    EXPECT_EQ(m_services.m_messages[0].text, "Please enter no more than 5 characters.");
    dlg.EndDialog(IDCANCEL);
}

// A value outside the group checks no button; taken back untouched, the group gives -1.
TEST_F(DataExchangeTest, ARadioGroupWithNothingCheckedGivesMinusOne)
{
    CExchangeDlg dlg;
    dlg.m_nRadio = 7;
    ASSERT_TRUE(dlg.Create());
    for (int id : { kFirst, kFirst + 1, kFirst + 2 })
        EXPECT_FALSE(dlg.Radio(id)->isChecked());
    // Takes the controls back into the members without closing the dialog. The other group keeps
    // its 0, so the two don't affect one another.
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_nRadio, -1);
    EXPECT_EQ(dlg.m_nOther, 0);
    dlg.EndDialog(IDCANCEL);
}

TEST_F(DataExchangeTest, ValidationStopsAtTheFirstBadValueWithTheFrameworksMessage)
{
    struct Case {
        const char* number;
        const char* text;
        const char* message; // null: valid
        int focus;
        // Text that is no integer leaves the member at its initial 3. A number out of range has
        // already been stored when the range check refuses it, so "5" leaves 5 behind.
        int taken; // the number taken back
    } cases[] = {
        { "4", "abcde", nullptr, 0, 4 },
        { " 2 ", "", nullptr, 0, 2 },
        { "+1", "", nullptr, 0, 1 },
        { "x", "abcdefgh", "Please enter an integer.", kNumber, 3 },
        { "", "", "Please enter an integer.", kNumber, 3 },
        { "2.5", "", "Please enter an integer.", kNumber, 3 },
        { "99999999999", "", "Please enter an integer.", kNumber, 3 },
        { "0", "", "Please enter an integer between 1 and 4.", kNumber, 0 },
        { "5", "abcdefgh", "Please enter an integer between 1 and 4.", kNumber, 5 },
        { "-1", "", "Please enter an integer between 1 and 4.", kNumber, -1 },
        { "1", "abcdef", "Please enter no more than 5 characters.", kText, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " / " + c.text);
        m_services.m_messages.clear();
        CExchangeDlg dlg;
        ASSERT_TRUE(dlg.Create());
        // Qt reports a focus widget only for the active window, and the check of the focus below
        // depends on it.
        QApplication::setActiveWindow(&dlg);
        dlg.Edit(kNumber)->setText(c.number);
        // With the limit of 5 still in place, "abcdef" would be cut to "abcde" on the way in and
        // the validation would have nothing to refuse.
        dlg.Edit(kText)->setMaxLength(100); // as a pasted text may be longer than typing allows
        dlg.Edit(kText)->setText(c.text);
        // Moves the focus off the edit fields, so finding it on the bad control shows that the
        // validation put it there.
        dlg.GetDlgItem(1)->setFocus();
        dlg.OnOK();
        EXPECT_EQ(dlg.m_nNumber, c.taken);
        if (!c.message) {
            EXPECT_TRUE(m_services.m_messages.empty());
            EXPECT_EQ(dlg.GetResult(), IDOK);
            // A valid dialog has already closed itself with IDOK and needs no EndDialog.
            continue;
        }
        ASSERT_EQ(m_services.m_messages.size(), 1u);
        EXPECT_EQ(m_services.m_messages[0].text, c.message);
        EXPECT_EQ(m_services.m_messages[0].style, MB_OK | MB_ICONEXCLAMATION);
        // Still open, with the bad control focused and its text selected.
        EXPECT_EQ(dlg.GetResult(), 0);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(c.focus));
        EXPECT_EQ(dlg.Edit(c.focus)->selectedText(), dlg.Edit(c.focus)->text());
        dlg.EndDialog(IDCANCEL);
    }
}

// A typed character that Windows-1252 lacks is refused with a beep; the others go in, the euro sign too.
TEST_F(DataExchangeTest, EditBoxesTakeOnlyWindows1252)
{
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create());
    QLineEdit* edit = dlg.Edit(kText);
    // The field opens with "abc" and a limit of 5, which would leave room for two of the three
    // characters that are to go in.
    edit->clear();
    for (QChar ch : QString::fromUtf8("a\u20ac\u03a9b")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(edit->text(), QString::fromUtf8("a\u20acb"));
    EXPECT_EQ(m_services.m_nBeeps, 1);
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    // The literal is split because a b right after \x80 would be read as one more hex digit.
    EXPECT_EQ(dlg.m_strText,
        "a\x80"
        "b");
    dlg.EndDialog(IDCANCEL);
}

// Leading blanks are skipped, but anything after the digits makes the text invalid. A failure
// gives 0, which is also a valid number, so the translated flag is what tells them apart. Without
// isSigned a minus sign is refused, and 4294967295 is the largest value that fits.
TEST_F(DataExchangeTest, DialogItemNumbersAsTheSystemReadsThem)
{
    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    } cases[] = {
        { "1000", FALSE, 1000, TRUE },
        { "  12", FALSE, 12, TRUE },
        { "-3", TRUE, static_cast<UINT>(-3), TRUE },
        { "-3", FALSE, 0, FALSE },
        { "4294967295", FALSE, 4294967295u, TRUE },
        { "4294967296", FALSE, 0, FALSE },
        { "12x", FALSE, 0, FALSE },
        { "", FALSE, 0, FALSE },
    };
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dlg.Edit(kNumber)->setText(c.text);
        // Neither TRUE nor FALSE, so a call that forgets to set the flag is noticed.
        BOOL translated = 2;
        EXPECT_EQ(dlg.GetDlgItemInt(kNumber, &translated, c.isSigned), c.value);
        EXPECT_EQ(translated, c.translated);
    }
    dlg.EndDialog(IDCANCEL);
}

TEST(WaitCursor, ShowsTheWaitCursorUntilItEndsAlsoWhenNested)
{
    // An override cursor left behind by an earlier test would make the last check here fail for
    // the wrong reason.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        CWaitCursor wait;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            // The inner object must undo just its own cursor: when it ends, the outer one still
            // holds the wait cursor, and the override is gone once both have ended.
            CWaitCursor inner;
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
