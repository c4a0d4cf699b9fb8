#include "support/open_menu.h"

#include "platform/docview/frame_wnd.h"

#include <QAction>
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
    if (!menu)
        return nullptr;
    for (QAction* a : menu->actions()) {
        if (a->property("tezomaCommand").toUInt() == id)
            return a;
        if (a->menu())
            if (QAction* inner = FindMenuItem(a->menu(), id))
                return inner;
    }
    return nullptr;
}

bool ChooseMenuItem(CFrameWnd& frame, const std::string& title, UINT id)
{
    QMenu* popup = OpenMenu(frame, title);
    if (!popup)
        return false;
    QAction* item = nullptr;
    for (QAction* a : popup->actions())
        if (a->property("tezomaCommand").toUInt() == id)
            item = a;
    if (!item || !item->isEnabled()) {
        popup->hide();
        return false;
    }
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(item).center());
    return true;
}
