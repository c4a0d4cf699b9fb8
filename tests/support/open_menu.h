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
QAction* FindMenuItem(QMenu* menu, UINT id);

// Opens the menu and clicks the item of the command in it, as a person does; false (with nothing clicked)
// when the menu has no such item or the item is disabled.
bool ChooseMenuItem(CFrameWnd& frame, const std::string& title, UINT id);
