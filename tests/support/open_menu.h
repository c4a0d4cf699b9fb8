#pragma once

#include "platform/core/geometry.h"

#include <string>
#include <vector>

class CFrameWnd;
class QAction;
class QMenu;

// Opens a top-level menu of the frame's bar by clicking its title, as a person does, and returns its popup;
// null when the bar has no such menu.
QMenu* OpenMenu(CFrameWnd& frame, const std::string& title);
// Opens the top-level menu and the submenus named by path (titles as the menus show them) with clicks, and
// clicks the item of the command in the last one. False, with every menu closed again, when the item is not
// there or is disabled as its menu opened.
bool ChooseMenuItem(CFrameWnd& frame, const std::vector<std::string>& path, UINT id);
// Opens the top-level menu and the submenus on the way to the item of the command with clicks; the open menu
// that holds the item, or null when there is no such item.
QMenu* OpenMenuHolding(CFrameWnd& frame, const std::string& title, UINT id);
// The item of the command in the menu or its submenus; null when it is not there.
QAction* FindMenuItem(QMenu* menu, UINT id);
// The titles of the frame's menu bar as plain text ("File"), in order.
std::vector<std::string> MenuBarTitles(CFrameWnd& frame);
