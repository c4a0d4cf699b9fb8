#pragma once

#include "platform/core/geometry.h"

#include <string>
#include <string_view>

// The vocabulary of data transfer: format ids as the program names them, and drop effects. A format id stands
// for one MIME type, under which the toolkit's clipboard and drags carry the data.
using CLIPFORMAT = WORD;

// Plain text in the program's Windows form (Windows-1252, CR line ends, a closing zero), carried as text/plain
// in the desktop's form; the data objects convert between the two.
constexpr CLIPFORMAT CF_TEXT = 1;
// The picture of copied data for programs that paste pictures: image/png.
constexpr CLIPFORMAT CF_PNG = 2;

// The id of a format of the program's own, under its name and the MIME type that carries it; a name registered
// before keeps its id. Ids start at 0xC000, as the system's do.
CLIPFORMAT RegisterClipboardFormat(std::string_view name, std::string_view mimeType);
// The MIME type of a format id; empty for an id never registered.
std::string ClipboardFormatMime(CLIPFORMAT format);

using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;
constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000;

// What a target's answer becomes when the source does not allow it: a copy where only a move is allowed and
// the other way round, else nothing.
DROPEFFECT FilterDropEffect(DROPEFFECT effect, DROPEFFECT allowed);
