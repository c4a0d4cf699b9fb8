#pragma once

#include "platform/core/geometry.h"

#include <string>
#include <vector>

class CFrameWnd;
class QMenu;

// Opens a top-level menu of the frame's bar by clicking its title, as a person does, and returns its popup;
// null when the bar has no such menu.
QMenu* OpenMenu(CFrameWnd& frame, const std::string& title);
// Opens the top-level menu and the submenus named by path (titles as the menus show them) with clicks, and
// clicks the item of the command in the last one. False, with every menu closed again, when the item is not
// there or is disabled as its menu opened.
bool ChooseMenuItem(CFrameWnd& frame, const std::vector<std::string>& path, UINT id);
