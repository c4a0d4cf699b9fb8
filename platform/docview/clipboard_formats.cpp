/*
 * Hands out ids for named data formats, finds the MIME type of an id, and fits a drop effect to
 * what the source allows. Registered ids are positions in one process-wide list that only grows,
 * so an id keeps its meaning once given. The drop effect filter uses no shared state.
 */
#include "platform/docview/clipboard_formats.h"

#include <vector>

namespace {

struct CRegisteredFormat {
    std::string name;
    std::string mime;
};

constexpr CLIPFORMAT kFirstRegistered = 0xC000;

std::vector<CRegisteredFormat>& Registered()
{
    static std::vector<CRegisteredFormat> formats;
    return formats;
}

} // namespace

CLIPFORMAT RegisterClipboardFormat(std::string_view name, std::string_view mimeType)
{
    std::vector<CRegisteredFormat>& formats = Registered();
    for (std::size_t i = 0; i < formats.size(); ++i) {
        // The name alone decides: a repeated name keeps its first MIME type and the new one is
        // ignored.
        if (formats[i].name == name)
            return static_cast<CLIPFORMAT>(kFirstRegistered + i);
    }
    formats.push_back({ std::string(name), std::string(mimeType) });
    return static_cast<CLIPFORMAT>(kFirstRegistered + formats.size() - 1);
}

std::string ClipboardFormatMime(CLIPFORMAT format)
{
    if (format == CF_TEXT)
        return "text/plain";
    if (format == CF_PNG)
        return "image/png";
    const std::vector<CRegisteredFormat>& formats = Registered();
    if (format < kFirstRegistered || format - kFirstRegistered >= static_cast<int>(formats.size()))
        return {};
    return formats[format - kFirstRegistered].mime;
}

DROPEFFECT FilterDropEffect(DROPEFFECT effect, DROPEFFECT allowed)
{
    const DROPEFFECT kind = effect & ~DROPEFFECT_SCROLL;
    if (kind == DROPEFFECT_NONE || (kind & allowed) != 0)
        return kind;
    // Asked to copy (1) where move and link (6) are allowed, the answer is move (2); a link has no
    // substitute.
    if (kind == DROPEFFECT_COPY && (allowed & DROPEFFECT_MOVE))
        return DROPEFFECT_MOVE;
    if (kind == DROPEFFECT_MOVE && (allowed & DROPEFFECT_COPY))
        return DROPEFFECT_COPY;
    return DROPEFFECT_NONE;
}
