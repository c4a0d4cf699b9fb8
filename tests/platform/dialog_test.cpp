#include "platform/docview/dialog.h"
#include "support/fake_services.h"

#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

CDialogControl Control(CDialogControl::Kind kind, const char* text, int x, int y, int cx, int cy)
{
    CDialogControl c;
    c.kind = kind;
    c.text = text;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    return c;
}

} // namespace

// The substitute face runs wider than the template's: a static text that no longer fits its box takes the
// free room beside it and keeps the dialog's font, so it is not drawn smaller than its neighbours. Only a
// text without room enough is set smaller, and no text runs over a neighbour, out of its box or the dialog.
TEST(DialogStatics, ATextTooWideForItsBoxTakesTheRoomBesideItBeforeItIsSetSmaller)
{
    constexpr const char* kWide = "Tezoma Version 1.5";
    const CDialogControl text = Control(CDialogControl::Static, kWide, 10, 10, 40, 8);
    struct Case {
        const char* what;
        std::vector<CDialogControl> others;
        int dialogWidth;
        int limit; // dialog units the text may not pass
        bool keepsFont;
    } cases[] = {
        { "a neighbour far along its row", { Control(CDialogControl::Button, "OK", 150, 6, 32, 14) }, 200, 150, true },
        { "a neighbour close beside it", { Control(CDialogControl::Static, "next", 70, 10, 30, 8) }, 200, 70, false },
        { "a neighbour close on another row", { Control(CDialogControl::Static, "next", 70, 20, 30, 8) }, 200, 200,
            true },
        { "the dialog's edge close beside it", {}, 70, 70, false },
        { "a box around it closing close beside it",
            { Control(CDialogControl::GroupBox, "Box", 4, 2, 66, 30),
                Control(CDialogControl::Button, "OK", 150, 6, 32, 14) },
            200, 70, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTestResources resources;
        CDialogTemplate t;
        t.id = 7;
        t.cx = c.dialogWidth;
        t.cy = 40;
        t.controls = c.others;
        t.controls.push_back(text);
        resources.m_dialogs[t.id] = t;
        CDialog dialog(t.id);
        ASSERT_TRUE(dialog.Create());
        QLabel* label = nullptr;
        for (QLabel* l : dialog.findChildren<QLabel*>())
            if (l->text() == kWide)
                label = l;
        ASSERT_NE(label, nullptr);
        // Without room the case would show nothing.
        ASSERT_GT(QFontMetrics(dialog.font()).horizontalAdvance(kWide), qRound(text.cx * dialog.UnitX()));
        EXPECT_EQ(label->font() == dialog.font(), c.keepsFont) << label->font().toString().toStdString();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(kWide), label->width());
        EXPECT_LE(label->x() + label->width(), qRound(c.limit * dialog.UnitX()));
        dialog.EndDialog(1);
    }
}

TEST(DialogStatics, ATextThatFitsKeepsItsStoredBox)
{
    CTestResources resources;
    CDialogTemplate t;
    t.id = 7;
    t.cx = 200;
    t.cy = 40;
    t.controls = { Control(CDialogControl::Static, "ab", 10, 10, 40, 8) };
    resources.m_dialogs[t.id] = t;
    CDialog dialog(t.id);
    ASSERT_TRUE(dialog.Create());
    QLabel* label = dialog.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font(), dialog.font());
    EXPECT_EQ(label->width(), qRound(40 * dialog.UnitX()));
    dialog.EndDialog(1);
}
