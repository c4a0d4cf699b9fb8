/*
 * Joins the entry lists of the view's command groups into one command map, chained to
 * CScrollView's map. The map is a local static: it is built on the first call and then shared by
 * the view's instances.
 */
#include "editing/tezoma_view.h"

namespace {

std::vector<CCommandMap::Entry> Joined(std::initializer_list<std::vector<CCommandMap::Entry>> groups)
{
    std::vector<CCommandMap::Entry> all;
    for (const auto& group : groups)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

} // namespace

const CCommandMap& CTezomaView::GetCommandMap() const
{
    static const CCommandMap map(&CScrollView::GetCommandMap(),
        Joined({ EditCommandEntries(), FormatCommandEntries(), NavigationCommandEntries(), PageCommandEntries(),
            PrintCommandEntries(), ClipboardCommandEntries(), FootnoteCommandEntries(), FindCommandEntries(),
            TemplateCommandEntries(), ItemCommandEntries() }));
    return map;
}
