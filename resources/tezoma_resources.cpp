/*
 * Answers the framework's requests for resources by id with pointers into the shared tables, or
 * null for an unknown id; toolbar layouts come back by value instead, empty when unknown.
 */
#include "resources/tezoma_resources.h"

#include "resources/accelerators.h"
#include "resources/dialogs.h"
#include "resources/menus.h"
#include "resources/string_table.h"
#include "resources/toolbars.h"

const std::string* CTezomaResources::FindString(UINT id) const
{
    const auto& table = StringTable();
    auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}

const CMenuTemplate* CTezomaResources::FindMenu(UINT id) const
{
    // The result points into the list that MenuTemplates() hands out, not to a copy, so that list
    // must stay alive and unmoved while a caller holds it.
    for (const CMenuTemplate& m : MenuTemplates())
        if (m.id == id)
            return &m;
    return nullptr;
}

const CAccelTable* CTezomaResources::FindAccelerators(UINT id) const
{
    for (const CAccelTable& t : AcceleratorTables())
        if (t.id == id)
            return &t;
    return nullptr;
}

const CDialogTemplate* CTezomaResources::FindDialog(UINT id) const
{
    for (const CDialogTemplate& d : DialogTemplates())
        if (d.id == id)
            return &d;
    return nullptr;
}

std::vector<UINT> CTezomaResources::FindToolbar(UINT id) const
{
    return ToolbarLayout(id);
}

const CTezomaResources& TezomaResources()
{
    static const CTezomaResources resources;
    return resources;
}
