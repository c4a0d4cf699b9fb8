#pragma once

#include "platform/core/geometry.h"

#include <string>

class CFrameWnd;
class QMenu;

// Opens a top-level menu of the frame's bar by clicking its title, as a person does, and returns its popup;
// null when the bar has no such menu.
QMenu* OpenMenu(CFrameWnd& frame, const std::string& title);

// Opens the menu and clicks the item of the command in it, as a person does; false (with nothing clicked)
// when the menu has no such item or the item is disabled.
bool ChooseMenuItem(CFrameWnd& frame, const std::string& title, UINT id);
