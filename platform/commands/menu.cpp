/*
 * Strips menu texts, looks up commands in nested menus and merges two menu bars. The merge first
 * cuts both bars into groups at their top-level separators, then interleaves the groups. Lookups
 * and merges return pointers into the templates passed in, so those must outlive the results and
 * keep their item vectors unchanged.
 */
#include "platform/commands/menu.h"

std::string MenuTextPlain(const std::string& text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
        // A doubled "&" stands for one literal ampersand and a single one is dropped, even at the
        // end: "Save && E&xit" gives "Save & Exit".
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
        // Only commands match by id; a pop-up is searched but never returned itself.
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

namespace {

std::vector<std::vector<const CMenuItem*>> GroupsOf(const CMenuTemplate& menu)
{
    // Starting with one group means n separators give n + 1 groups, some perhaps empty, so a
    // group's index equals the number of separators before it.
    std::vector<std::vector<const CMenuItem*>> groups(1);
    for (const CMenuItem& item : menu.popups) {
        if (item.kind == CMenuItem::Separator)
            groups.emplace_back();
        else if (item.kind == CMenuItem::Popup && !item.items.empty())
            groups.back().push_back(&item);
    }
    return groups;
}

} // namespace

std::vector<CMergedPopup> MergeMenus(const CMenuTemplate& container, const CMenuTemplate& object)
{
    const auto ours = GroupsOf(container);
    const auto theirs = GroupsOf(object);
    std::vector<CMergedPopup> merged;
    // With the object's bar A | B and the container's F | W, this loop gives A, F, B and the
    // closing loop adds W.
    for (std::size_t g = 0; g < theirs.size(); ++g) {
        for (const CMenuItem* popup : theirs[g])
            merged.push_back({ popup, true });
        // The object's g-th separator stands for the container's g-th group.
        if (g < ours.size() && g + 1 < theirs.size())
            for (const CMenuItem* popup : ours[g])
                merged.push_back({ popup, false });
    }
    // Container groups the object left no place for come last.
    for (std::size_t g = theirs.empty() ? 0 : theirs.size() - 1; g < ours.size(); ++g)
        for (const CMenuItem* popup : ours[g])
            merged.push_back({ popup, false });
    return merged;
}
