#pragma once

#include "platform/core/geometry.h"

#include <initializer_list>
#include <string>
#include <vector>

// A menu as stored data: items with their Windows-1252 texts ("&" marks the mnemonic, "\t" starts the key
// hint) and command ids, separators and pop-ups. A menu bar is the list of its top-level pop-ups; an empty
// top-level pop-up or separator marks where another program's menus would be merged.
struct CMenuItem {
    enum Kind { Command, Separator, Popup };

    Kind kind = Command;
    std::string text;
    UINT id = 0;
    std::vector<CMenuItem> items;

    static CMenuItem Item(std::string text, UINT id) { return { Command, std::move(text), id, {} }; }
    static CMenuItem Sep() { return { Separator, {}, 0, {} }; }
    static CMenuItem Sub(std::string text, std::vector<CMenuItem> items)
    {
        return { Popup, std::move(text), 0, std::move(items) };
    }
};

struct CMenuTemplate {
    UINT id = 0;
    std::vector<CMenuItem> popups;
};

// The text of an item without its key hint and with the mnemonic marks removed: "&Open...\tCtrl+O" gives
// "Open...".
std::string MenuTextPlain(const std::string& text);
// The first item of the menu (searched depth first) with the id, or null.
const CMenuItem* FindMenuItem(const CMenuTemplate& menu, UINT id);

// One top-level pop-up of a merged menu bar, and whether the active object's frame takes its commands.
struct CMergedPopup {
    const CMenuItem* popup = nullptr;
    bool fromObject = false;
};

// The menu bar of a container frame while an object is active in place in it. Top-level separators split
// each menu into groups: the container's are its File, object and Window groups, the object's its Edit,
// object and Help groups, and its separators stand where the container's groups go. So the bar reads the
// object's groups with the container's between them, in order; empty pop-ups and separators show nothing.
std::vector<CMergedPopup> MergeMenus(const CMenuTemplate& container, const CMenuTemplate& object);
