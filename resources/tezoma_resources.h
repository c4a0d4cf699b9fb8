#pragma once

#include "platform/commands/resource_provider.h"

// The program's resources as the framework asks for them: the string table, the menus, the accelerator
// tables, the dialogs and the toolbar layouts of resources/.
class CTezomaResources : public CResourceProvider {
public:
    const std::string* FindString(UINT id) const override;
    const CMenuTemplate* FindMenu(UINT id) const override;
    const CAccelTable* FindAccelerators(UINT id) const override;
    const CDialogTemplate* FindDialog(UINT id) const override;
    std::vector<UINT> FindToolbar(UINT id) const override;
};

// The one provider of the process, installed by the application (and by tests that need real resources).
const CTezomaResources& TezomaResources();
