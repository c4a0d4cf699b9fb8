#pragma once

#include "platform/commands/accel.h"
#include "platform/commands/dialog_template.h"
#include "platform/commands/menu.h"
#include "platform/core/geometry.h"

#include <string>

// Where the framework finds the program's resources by id: strings, menus, accelerator tables, dialogs and
// toolbar layouts. The resources layer provides them; the application installs the provider at start-up.
class CResourceProvider {
public:
    virtual ~CResourceProvider() = default;
    // Null when the string table has no such id.
    virtual const std::string* FindString(UINT id) const = 0;
    virtual const CMenuTemplate* FindMenu(UINT id) const = 0;
    virtual const CAccelTable* FindAccelerators(UINT id) const = 0;
    virtual const CDialogTemplate* FindDialog(UINT id) const = 0;
    // The button ids of a toolbar layout (0 for a separator); empty when unknown.
    virtual std::vector<UINT> FindToolbar(UINT id) const = 0;
};

// The provider in force (not owned); until one is installed, an empty one.
const CResourceProvider& Resources();
const CResourceProvider* SetResources(const CResourceProvider* provider);

// The string of id, or "" when there is none.
std::string LoadString(UINT id);
// The halves of a command's string: the status-bar prompt before the line break and the tooltip after it.
std::string CommandPrompt(UINT id);
std::string CommandTooltip(UINT id);
// Replaces %1 (and %2) in a framework message, as the framework formats them.
std::string FormatMessage(const std::string& pattern, const std::string& arg1, const std::string& arg2 = {});
