#include "editing/tezoma_view.h"

std::vector<CCommandMap::Entry> CTezomaView::EditCommandEntries()
{
    return {};
}
