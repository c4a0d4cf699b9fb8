#include "support/open_menu.h"

#include "platform/docview/frame_wnd.h"
#include "platform/qt/qt_cmd_ui.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

QMenu* OpenMenu(CFrameWnd& frame, const std::string& title)
{
    QMenu* menu = frame.FindTopMenu(title);
    if (!menu)
        return nullptr;
    QMenuBar* bar = frame.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    return menu;
}

QAction* FindMenuItem(QMenu* menu, UINT id)
{
    for (QAction* a : menu->actions()) {
        if (ActionCommand(a) == id)
            return a;
        if (a->menu())
            if (QAction* inner = FindMenuItem(a->menu(), id))
                return inner;
    }
    return nullptr;
}

QMenu* OpenMenuHolding(CFrameWnd& frame, const std::string& title, UINT id)
{
    QMenu* menu = OpenMenu(frame, title);
    if (!menu || !FindMenuItem(menu, id))
        return nullptr;
    for (;;) {
        QAction* next = nullptr;
        for (QAction* a : menu->actions())
            if (ActionCommand(a) == id || (a->menu() && FindMenuItem(a->menu(), id)))
                next = a;
        if (!next->menu())
            return menu;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(next).center());
        // A submenu opens a moment after the press, as the menu's own timer says.
        menu = next->menu();
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
            return nullptr;
    }
}

bool ClickMenuItem(CFrameWnd& frame, const std::string& title, UINT id)
{
    QMenu* menu = OpenMenuHolding(frame, title, id);
    if (!menu)
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(FindMenuItem(menu, id)).center());
    return true;
}
