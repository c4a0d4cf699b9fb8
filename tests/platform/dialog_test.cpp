#include "platform/docview/dialog.h"
#include "support/fake_services.h"

#include <QFontMetrics>
#include <QLabel>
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

// A check box or radio button whose text does not fit its stored width takes the free room beside it, up to
// its neighbour; one that fits keeps its width.
TEST(DialogButtons, AButtonTooNarrowForItsTextTakesTheRoomBesideIt)
{
    struct Case {
        const char* what;
        K kind;
        const char* text;
        int neighbour; // x of the control beside it, in dialog units
        bool whole; // the text fits in the room taken
    } cases[] = {
        { "a check box with room", K::CheckBox, "Page Number", 150, true },
        { "a radio button with room", K::Radio, "Page Number", 150, true },
        { "a check box up to its neighbour", K::CheckBox, "Page Number", 40, false },
        { "no text", K::CheckBox, "", 150, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTestResources resources;
        CDialogTemplate t;
        t.id = 8;
        t.cx = 200;
        t.cy = 40;
        CDialogControl button = Control(c.kind, c.text, 10, 10, 20, 10);
        button.id = 5;
        t.controls = { button, Control(K::Button, "OK", c.neighbour, 10, 30, 14) };
        resources.m_dialogs[t.id] = t;
        CDialog dialog(t.id);
        ASSERT_TRUE(dialog.Create());
        QWidget* shown = dialog.GetDlgItem(5);
        ASSERT_TRUE(shown);
        const int stored = qRound(20 * dialog.UnitX());
        const int needed = shown->sizeHint().width();
        EXPECT_GE(shown->width(), stored);
        EXPECT_EQ(shown->width() >= needed, c.whole) << shown->width() << " of " << needed;
        EXPECT_LE(shown->x() + shown->width(), qRound(c.neighbour * dialog.UnitX()));
        if (needed <= stored) {
            EXPECT_EQ(shown->width(), stored);
        }
        dialog.EndDialog(1);
    }
}
