#include "platform/commands/menu.h"

std::string MenuTextPlain(const std::string& text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&')
                plain += '&', ++i;
            continue;
        }
        plain += text[i];
    }
    return plain;
}

namespace {

const CMenuItem* FindIn(const std::vector<CMenuItem>& items, UINT id)
{
    for (const CMenuItem& item : items) {
        if (item.kind == CMenuItem::Command && item.id == id)
            return &item;
        if (item.kind == CMenuItem::Popup)
            if (const CMenuItem* found = FindIn(item.items, id))
                return found;
    }
    return nullptr;
}

} // namespace

const CMenuItem* FindMenuItem(const CMenuTemplate& menu, UINT id)
{
    return FindIn(menu.popups, id);
}
