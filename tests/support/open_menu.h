#pragma once

#include <string>

class CFrameWnd;
class QMenu;

// Opens a top-level menu of the frame's bar by clicking its title, as a person does, and returns its popup;
// null when the bar has no such menu.
QMenu* OpenMenu(CFrameWnd& frame, const std::string& title);
