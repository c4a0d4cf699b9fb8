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

bool ChooseMenuItem(CFrameWnd& frame, const std::vector<std::string>& path, UINT id)
{
    if (path.empty())
        return false;
    QMenu* menu = OpenMenu(frame, path.front());
    for (std::size_t i = 1; menu && i < path.size(); ++i) {
        QMenu* sub = nullptr;
        for (QAction* a : menu->actions())
            if (a->menu() && a->text() == QString::fromStdString(path[i]))
                sub = a->menu();
        if (sub) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(sub->menuAction()).center());
            // A submenu opens at once on a click, or after the menu's short delay.
            QTest::qWaitFor([sub] { return sub->isVisible(); }, 1000);
        }
        menu = sub && sub->isVisible() ? sub : nullptr;
    }
    QAction* item = nullptr;
    if (menu)
        for (QAction* a : menu->actions())
            if (!a->menu() && ActionCommand(a) == id)
                item = a;
    if (!item || !item->isEnabled()) {
        if (QMenu* top = frame.FindTopMenu(path.front()))
            top->hide();
        return false;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    return true;
}
