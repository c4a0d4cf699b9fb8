/*
 * Works a frame's menus with simulated mouse clicks, and looks items up by command id or by title.
 * OpenMenu opens a menu from the bar, and ShowSubmenu takes each further step down, so a popup is
 * on screen before anything in it is clicked. FindMenuItem searches the actions without opening
 * anything.
 */
#include "support/open_menu.h"

#include "platform/commands/menu.h"
#include "platform/docview/frame_wnd.h"
#include "platform/qt/qt_cmd_ui.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Clicks the submenu's item in the open menu and waits for the submenu, which opens at once on a click or after
// the menu's short delay; the submenu, or null when it did not open.
QMenu* ShowSubmenu(QMenu& menu, QMenu& sub)
{
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(sub.menuAction()).center());
    return QTest::qWaitFor([&sub] { return sub.isVisible(); }, 2000) ? &sub : nullptr;
}

} // namespace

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
    // The front of the path is the menu already open, so {"File", "Export"} takes one step here. A
    // title that is missing or a submenu that does not open makes menu null and ends the walk.
    // Titles are compared with the action's text exactly, including any mnemonic mark.
    for (std::size_t i = 1; menu && i < path.size(); ++i) {
        QMenu* sub = nullptr;
        for (QAction* a : menu->actions())
            if (a->menu() && a->text() == QString::fromStdString(path[i]))
                sub = a->menu();
        menu = sub ? ShowSubmenu(*menu, *sub) : nullptr;
    }
    QAction* item = nullptr;
    if (menu)
        for (QAction* a : menu->actions())
            if (!a->menu() && ActionCommand(a) == id)
                item = a;
    // The enabled state is read only now, with the menu open. Hiding the top menu keeps an open
    // popup from catching the clicks of later steps.
    if (!item || !item->isEnabled()) {
        if (QMenu* top = frame.FindTopMenu(path.front()))
            top->hide();
        return false;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    return true;
}

// Searches depth first, testing an entry's own command before its submenu, so the first match in
// menu order wins.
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

std::vector<std::string> MenuBarTitles(CFrameWnd& frame)
{
    std::vector<std::string> titles;
    for (QAction* a : frame.menuBar()->actions())
        titles.push_back(MenuTextPlain(a->text().toStdString()));
    return titles;
}

QMenu* OpenMenuHolding(CFrameWnd& frame, const std::string& title, UINT id)
{
    QMenu* menu = OpenMenu(frame, title);
    if (!menu || !FindMenuItem(menu, id))
        return nullptr;
    // Each round searches ahead for the entry that is the command or leads to it, and opens its
    // submenu; the walk ends at an entry that has none.
    for (;;) {
        QAction* next = nullptr;
        for (QAction* a : menu->actions())
            if (ActionCommand(a) == id || (a->menu() && FindMenuItem(a->menu(), id)))
                next = a;
        if (!next->menu())
            return menu;
        menu = ShowSubmenu(*menu, *next->menu());
        if (!menu)
            return nullptr;
    }
}
