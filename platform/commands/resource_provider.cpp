/*
 * Gives the program one place to ask for resources by id, and builds the string helpers on it.
 * Each lookup goes through the provider slot at the time of the call, so installing another
 * provider affects the next call. Until then an empty provider answers that nothing exists, and
 * the string helpers turn that into "".
 */
#include "platform/commands/resource_provider.h"

#include "platform/core/service_slot.h"

namespace {

class CEmptyResources : public CResourceProvider {
public:
    const std::string* FindString(UINT) const override { return nullptr; }
    const CMenuTemplate* FindMenu(UINT) const override { return nullptr; }
    const CAccelTable* FindAccelerators(UINT) const override { return nullptr; }
    const CDialogTemplate* FindDialog(UINT) const override { return nullptr; }
    std::vector<UINT> FindToolbar(UINT) const override { return {}; }
};

constinit const CEmptyResources g_empty;
constinit CServiceSlot<const CResourceProvider> g_provider { g_empty };

} // namespace

const CResourceProvider& Resources()
{
    return g_provider.Get();
}

const CResourceProvider* SetResources(const CResourceProvider* provider)
{
    return g_provider.Install(provider);
}

std::string LoadString(UINT id)
{
    const std::string* s = Resources().FindString(id);
    return s ? *s : std::string();
}

std::string CommandPrompt(UINT id)
{
    const std::string s = LoadString(id);
    // Without a line break find gives npos, and substr then keeps the whole string as the prompt.
    return s.substr(0, s.find('\n'));
}

std::string CommandTooltip(UINT id)
{
    const std::string s = LoadString(id);
    // "Open a file\nOpen" gives "Open"; a string without a line break has no tooltip.
    const std::size_t nl = s.find('\n');
    return nl == std::string::npos ? std::string() : s.substr(nl + 1);
}

// One pass over the pattern: inserted arguments are not scanned again, so a "%2" inside arg1 stays
// as text. Any other "%", such as "%3" or one at the end, is copied unchanged.
std::string FormatMessage(const std::string& pattern, const std::string& arg1, const std::string& arg2)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            out += pattern[i + 1] == '1' ? arg1 : arg2;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}
