#include "platform/core/services.h"
#include "platform/docview/data_exchange.h"
#include "platform/docview/dialog.h"
#include "platform/testing/recording_services.h"
#include "support/fake_services.h"
#include "support/type_text.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace {

using K = CDialogControl::Kind;

CDialogControl Control(K kind, const char* text, int x, int y, int cx, int cy)
{
    return { .kind = kind, .text = text, .x = x, .y = y, .cx = cx, .cy = cy };
}

} // namespace

// The substitute face runs wider than the template's: a static text that no longer fits its box takes the
// free room beside it and keeps the dialog's font, so it is not drawn smaller than its neighbours. Only a
// text without room enough is set smaller, and no text runs over a neighbour, out of its box or the dialog.
TEST(DialogStatics, ATextTooWideForItsBoxTakesTheRoomBesideItBeforeItIsSetSmaller)
{
    constexpr const char* kWide = "Tezoma Version 1.5";
    constexpr int kBox = 40; // dialog units across, too few for kWide in 8 points
    struct Case {
        const char* what;
        const char* text;
        std::vector<CDialogControl> others;
        int dialogWidth;
        int limit; // dialog units the text may not pass
        bool keepsFont;
    } cases[] = {
        { "a text that fits", "ab", {}, 200, 10 + kBox, true },
        { "a neighbour far along its row", kWide, { Control(K::Button, "OK", 150, 6, 32, 14) }, 200, 150, true },
        { "a neighbour close beside it", kWide, { Control(K::Static, "next", 70, 10, 30, 8) }, 200, 70, false },
        { "a neighbour close on another row", kWide, { Control(K::Static, "next", 70, 20, 30, 8) }, 200, 200, true },
        { "the dialog's edge close beside it", kWide, {}, 70, 70, false },
        { "a box around it closing close beside it", kWide,
            { Control(K::GroupBox, "Box", 4, 2, 66, 30), Control(K::Button, "OK", 150, 6, 32, 14) }, 200, 70, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTestResources resources;
        CDialogTemplate t;
        t.id = 7;
        t.cx = c.dialogWidth;
        t.cy = 40;
        t.controls = c.others;
        t.controls.push_back(Control(K::Static, c.text, 10, 10, kBox, 8));
        resources.m_dialogs[t.id] = t;
        CDialog dialog(t.id);
        ASSERT_TRUE(dialog.Create());
        QLabel* label = nullptr;
        for (QLabel* l : dialog.findChildren<QLabel*>())
            if (l->text() == c.text)
                label = l;
        ASSERT_NE(label, nullptr);
        const int stored = qRound(kBox * dialog.UnitX());
        const bool fitsAsStored = QFontMetrics(dialog.font()).horizontalAdvance(c.text) <= stored;
        ASSERT_EQ(fitsAsStored, std::string_view(c.text) != kWide);
        EXPECT_EQ(label->font() == dialog.font(), c.keepsFont) << label->font().toString().toStdString();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(c.text), label->width());
        EXPECT_LE(label->x() + label->width(), qRound(c.limit * dialog.UnitX()));
        if (fitsAsStored) {
            EXPECT_EQ(label->width(), stored);
        }
        dialog.EndDialog(1);
    }
}

namespace {

// A dialog of an edit field limited to 5 characters, a check box and a group of three radio buttons, with the
// members its data exchange names.
class CExchangeDlg : public CDialog {
public:
    static constexpr UINT kId = 8;
    static constexpr int kEdit = 10;
    static constexpr int kCheck = 11;
    static constexpr int kFirstRadio = 12;

    CExchangeDlg()
        : CDialog(kId)
    {
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kEdit, m_text);
        DDV_MaxChars(pDX, m_text, 5);
        DDX_Check(pDX, kCheck, m_check);
        DDX_Radio(pDX, kFirstRadio, m_radio);
    }
    QLineEdit* Edit() const { return qobject_cast<QLineEdit*>(GetDlgItem(kEdit)); }

    std::string m_text;
    BOOL m_check = FALSE;
    int m_radio = -1;
};

CDialogTemplate ExchangeTemplate()
{
    CDialogTemplate t;
    t.id = CExchangeDlg::kId;
    t.cx = 200;
    t.cy = 80;
    CDialogControl edit = Control(K::Edit, "", 5, 5, 100, 12);
    edit.id = CExchangeDlg::kEdit;
    edit.maxChars = 5;
    CDialogControl check = Control(K::CheckBox, "Check", 5, 20, 60, 10);
    check.id = CExchangeDlg::kCheck;
    t.controls = { edit, check };
    for (int i = 0; i < 3; ++i) {
        CDialogControl radio = Control(K::Radio, "Radio", 5, 35 + 12 * i, 60, 10);
        radio.id = CExchangeDlg::kFirstRadio + i;
        radio.group = i == 0;
        t.controls.push_back(radio);
    }
    return t;
}

} // namespace

TEST(DialogExchange, MembersShowInTheControlsAndOkSavesWhatTheUserChanged)
{
    CTestResources resources;
    resources.m_dialogs[CExchangeDlg::kId] = ExchangeTemplate();
    CExchangeDlg dialog;
    dialog.m_text = "ab\xe9";
    dialog.m_check = TRUE;
    dialog.m_radio = 2;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.Edit()->text(), QString::fromUtf8("ab\u00e9"));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dialog.GetDlgItem(CExchangeDlg::kCheck))->isChecked());
    EXPECT_TRUE(qobject_cast<QRadioButton*>(dialog.GetDlgItem(CExchangeDlg::kFirstRadio + 2))->isChecked());

    dialog.Edit()->setFocus();
    dialog.Edit()->selectAll();
    TypeText(dialog.Edit(), QString::fromUtf8("x\u20ac"));
    QTest::mouseClick(qobject_cast<QCheckBox*>(dialog.GetDlgItem(CExchangeDlg::kCheck)), Qt::LeftButton);
    QTest::mouseClick(qobject_cast<QRadioButton*>(dialog.GetDlgItem(CExchangeDlg::kFirstRadio)), Qt::LeftButton);
    dialog.OnOK();
    EXPECT_EQ(dialog.GetResult(), IDOK);
    EXPECT_EQ(dialog.m_text, "x\x80");
    EXPECT_EQ(dialog.m_check, FALSE);
    EXPECT_EQ(dialog.m_radio, 0);
}

TEST(DialogExchange, AnEditFieldRefusesCharactersTheProgramCannotStore)
{
    CTestResources resources;
    resources.m_dialogs[CExchangeDlg::kId] = ExchangeTemplate();
    CExchangeDlg dialog;
    dialog.m_text = "ab";
    ASSERT_TRUE(dialog.Create());
    dialog.Edit()->setFocus();
    dialog.Edit()->end(false);
    // A check mark has no Windows-1252 byte: it is not taken, and what the field held stays.
    TypeText(dialog.Edit(), QString::fromUtf8("\u2713c"));
    dialog.OnOK();
    EXPECT_EQ(dialog.m_text, "abc");
}

TEST(DialogExchange, ALimitNeverCutsALongerTextTheDialogWasGiven)
{
    CTestResources resources;
    resources.m_dialogs[CExchangeDlg::kId] = ExchangeTemplate();
    CRecordingServices services;
    struct Case {
        const char* what;
        std::string preset;
        std::string typed;
        std::string saved;
        int limit;
    } cases[] = {
        { "a short text: the field's own limit", "ab", "cdefgh", "abcde", 5 },
        { "a longer text stays whole and takes no more", "abcdefgh", "ij", "abcdefgh", 8 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CExchangeDlg dialog;
        dialog.m_text = c.preset;
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.Edit()->maxLength(), c.limit);
        dialog.Edit()->setFocus();
        dialog.Edit()->end(false);
        QTest::keyClicks(dialog.Edit(), QString::fromStdString(c.typed));
        EXPECT_EQ(dialog.Edit()->text().toStdString(), c.saved);
        // Saving checks the validation's own limit: a longer text is refused with the framework's message.
        if (c.saved.size() > 5) {
            dialog.OnOK();
            EXPECT_EQ(dialog.GetResult(), 0);
            ASSERT_EQ(services.m_messages.size(), 1u);
            EXPECT_EQ(services.m_messages[0].text, "Please enter no more than 5 characters.");
            services.m_messages.clear();
        }
        dialog.EndDialog(IDCANCEL);
    }
}
