#pragma once

#include "platform/core/geometry.h"

#include <string>

class CFrameWnd;
class QAction;
class QMenu;

// Opens a top-level menu of the frame's bar by clicking its title, as a person does, and returns its popup;
// null when the bar has no such menu.
QMenu* OpenMenu(CFrameWnd& frame, const std::string& title);

// The item of the command in the menu or its submenus; null when it is not there.
QAction* MenuItem(QMenu* menu, UINT id);

// Opens the menu and clicks the command's item in it (not in a submenu), as a person chooses it; false when
// the item is missing. A modal dialog that the command opens runs inside the click.
bool ChooseMenuItem(CFrameWnd& frame, const std::string& title, UINT id);
