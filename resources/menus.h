#pragma once

#include "platform/commands/menu.h"

#include <vector>

// The menus of the program's modes: 128 main frame alone, 129 diagram window, 5 embedded diagram in its own
// window, 4 diagram edited in place, 6 object active in place inside a diagram.
const std::vector<CMenuTemplate>& MenuTemplates();
