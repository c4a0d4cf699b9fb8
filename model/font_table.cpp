/*
 * Keeps fonts under integer ids, and creates, shares, counts and stores them. Slots come in groups
 * of sixteen: the first holds a base with its description, the other fifteen its style variants,
 * which GetFont makes on first use. Reference counts decide when Release empties a slot, while
 * font 0 stays for good as the fallback for ids without an entry. Stored records describe bases
 * only and are matched by content on loading, so a font can get a different id from the one it was
 * saved under.
 */
#include "model/font_table.h"

#include "model/color_table.h"

#include <cstring>

namespace {

CFontTable* g_pAppFontTable = nullptr;

constexpr int kInitialSlots = 64;

} // namespace

// Null until SetAppFontTable has been called; callers such as CField::Draw use the result
// unchecked, so the table must be set before they run.
CFontTable* GetAppFontTable()
{
    return g_pAppFontTable;
}
void SetAppFontTable(CFontTable* table)
{
    g_pAppFontTable = table;
}

CFontTable::CFontTable()
    : m_slots(kInitialSlots)
{
    LOGFONT lf;
    lf.lfHeight = -35;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lf.lfClipPrecision = 0;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH;
    lf.SetFace("Arial");
    // In a new table the first free base slot is 0, so this font gets the id that every fallback
    // relies on.
    AddFont(&lf, 0, 100, 100);
}

CFontTable::~CFontTable() = default;

// Gives null both for an id outside the table and for an empty slot.
CFontEntry* CFontTable::Slot(int id) const
{
    if (id < 0 || id >= static_cast<int>(m_slots.size()))
        return nullptr;
    return m_slots[static_cast<std::size_t>(id)].get();
}

const CFontEntry* CFontTable::GetEntry(int id) const
{
    return Slot(id);
}

int CFontTable::GetUseCount(int id) const
{
    const CFontEntry* e = Slot(id);
    return e ? e->m_nUseCount : 0;
}

// Stores a copy of the description as a new base, with weight and style cleared because variants
// carry those. It does not look for an equal base, so callers try FindFont first.
int CFontTable::AddFont(const LOGFONT* description, int colour, int size, int zoom)
{
    auto entry = std::make_unique<CFontEntry>();
    entry->m_nColor = colour;
    entry->m_nSize = size;
    entry->m_nZoom = zoom;
    entry->m_pLogFont = std::make_unique<LOGFONT>(*description);
    LOGFONT& lf = *entry->m_pLogFont;
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = lf.lfUnderline = lf.lfStrikeOut = 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    entry->m_font.CreateFontIndirect(&lf);

    // Only base slots are examined. An empty one means the whole group is free, since ReleaseEntry
    // keeps a base as long as it has variants.
    for (std::size_t id = 0; id < m_slots.size(); id += 16) {
        if (!m_slots[id]) {
            m_slots[id] = std::move(entry);
            return static_cast<int>(id);
        }
    }
    const std::size_t id = m_slots.size();
    // Grows by one whole group: with 64 slots and bases at 0, 16, 32 and 48, the next base gets id
    // 64 and the table 80 slots.
    m_slots.resize(id + 16);
    m_slots[id] = std::move(entry);
    return static_cast<int>(id);
}

// Searches one style across all groups, start being the style bits: a start of 2 visits 2, 18, 34
// and so on.
int CFontTable::FindFont(const char* face, int start, int colour, int size, int zoom) const
{
    if (start < 0)
        return -1;
    for (std::size_t id = static_cast<std::size_t>(start); id < m_slots.size(); id += 16) {
        const CFontEntry* e = m_slots[id].get();
        if (!e || e->m_nColor != colour || e->m_nSize != size || e->m_nZoom != zoom)
            continue;
        // Variants carry no description of their own, so the face is compared on the group's base;
        // for id 18 that is slot 16.
        const CFontEntry* base = m_slots[id & ~std::size_t(15)].get();
        if (base && base->m_pLogFont && std::strcmp(base->m_pLogFont->lfFaceName, face) == 0)
            return static_cast<int>(id);
    }
    return -1;
}

// Returns the font of id, making the variant if its slot is empty. The pointer stays valid when
// the table grows, because slots only hold pointers to entries, but not once the entry is
// released.
CFont* CFontTable::GetFont(int id)
{
    if (CFontEntry* e = Slot(id))
        return &e->m_font;
    // An id beyond the table, or whose base is empty, falls back to the same style of font 0.
    CFontEntry* base = Slot(FontBaseOf(id));
    if (!base || id < 0 || id >= static_cast<int>(m_slots.size())) {
        // With 64 slots, id 70 has style 6, so the call is repeated for id 6, which is made from
        // font 0 if needed.
        const int fallback = FontStyleOf(id);
        if (fallback == id || fallback == 0)
            return &m_slots[0]->m_font; // font 0 always exists; never recurse on itself
        return GetFont(fallback);
    }

    auto variant = std::make_unique<CFontEntry>();
    variant->m_nColor = base->m_nColor;
    variant->m_nSize = base->m_nSize;
    variant->m_nZoom = base->m_nZoom;
    // A copy of the base description, so that making a variant never changes the stored one.
    LOGFONT lf = *base->m_pLogFont;
    const int style = FontStyleOf(id);
    lf.lfWeight = (style & FS_BOLD) ? FW_SEMIBOLD : FW_NORMAL;
    lf.lfItalic = (style & FS_ITALIC) ? 1 : 0;
    lf.lfUnderline = (style & FS_UNDERLINE) ? 1 : 0;
    lf.lfStrikeOut = (style & FS_STRIKEOUT) ? 1 : 0;
    variant->m_font.CreateFontIndirect(&lf);
    CFont* font = &variant->m_font;
    m_slots[static_cast<std::size_t>(id)] = std::move(variant);
    return font;
}

// A variant's id yields its base's description, so the result does not show the variant's weight
// or italics.
LOGFONT* CFontTable::GetLogFont(int id) const
{
    const CFontEntry* base = Slot(FontBaseOf(id));
    return base ? base->m_pLogFont.get() : nullptr;
}

const CFontEntry* CFontTable::EntryOrStyleOfFontZero(int id) const
{
    if (const CFontEntry* e = Slot(id))
        return e;
    return Slot(FontStyleOf(id));
}

int CFontTable::GetColorIndex(int id) const
{
    const CFontEntry* e = EntryOrStyleOfFontZero(id);
    return e ? ColorIndexOf(e->m_nColor) : 0;
}

int CFontTable::GetSize(int id) const
{
    const CFontEntry* e = EntryOrStyleOfFontZero(id);
    return e ? e->m_nSize : m_slots[0]->m_nSize;
}

void CFontTable::AddRef(int id)
{
    CFontEntry* e = Slot(id);
    if (!e)
        return;
    // A reference to a variant also counts on its base, so two references to 18 and one to 16
    // leave slot 16 at three.
    ++e->m_nUseCount;
    if (FontStyleOf(id)) {
        if (CFontEntry* base = Slot(FontBaseOf(id)))
            ++base->m_nUseCount;
    }
}

void CFontTable::Release(int id)
{
    const CFontEntry* e = Slot(id);
    // Font 0 is never released, and a slot nobody references has nothing to give back.
    if (id == 0 || !e || e->m_nUseCount <= 0)
        return;
    // The variant has to go first: while its slot is filled, ReleaseEntry would keep the base even
    // at count 0.
    ReleaseEntry(id);
    if (FontStyleOf(id))
        ReleaseEntry(FontBaseOf(id));
}

// Drops one reference of one slot and deletes the entry when nothing needs it any more. Font 0 is kept even
// when the last reference to one of its variants goes.
void CFontTable::ReleaseEntry(int id)
{
    if (id == 0)
        return;
    CFontEntry* e = Slot(id);
    if (!e || e->m_nUseCount <= 0)
        return;
    if (--e->m_nUseCount > 0)
        return;
    if (FontStyleOf(id) == 0) {
        for (int s = 1; s < 16; ++s) {
            if (Slot(id + s))
                return; // a base with variants stays, at count 0, and is found again
        }
    }
    m_slots[static_cast<std::size_t>(id)].reset();
}

// Finds or adds the base with the same face, colour and size at another zoom. The style bits of
// baseId are dropped, so a caller that wants them must add them to the result.
int CFontTable::GetScaledFont(int baseId, int zoom)
{
    const CFontEntry* base = Slot(FontBaseOf(baseId));
    if (!base)
        base = m_slots[0].get();
    const int found = FindFont(base->m_pLogFont->lfFaceName, 0, base->m_nColor, base->m_nSize, zoom);
    if (found >= 0)
        return found;
    LOGFONT lf = *base->m_pLogFont;
    // Size 120 at zoom 50 gives 42, then 21, so the height is -21.
    lf.lfHeight = -((base->m_nSize * 35 / 100) * zoom / 100);
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = lf.lfUnderline = lf.lfStrikeOut = 0;
    const int colour = base->m_nColor;
    const int size = base->m_nSize;
    return AddFont(&lf, colour, size, zoom);
}

// Writes the base's properties in the order SerializeFont reads them. Zoom and style are not
// stored, and an id without a base is written with font 0's properties.
void CFontTable::WriteFontRecord(CArchive& ar, int id, int storedId) const
{
    const CFontEntry* e = Slot(FontBaseOf(id));
    if (!e)
        e = m_slots[0].get();
    const std::string face = e->m_pLogFont->Face();
    ar << static_cast<WORD>(storedId) << static_cast<WORD>(e->m_nColor) << static_cast<WORD>(e->m_nSize)
       << static_cast<WORD>(face.size());
    ar.Write(face.data(), face.size());
    ar << static_cast<WORD>(e->m_pLogFont->lfPitchAndFamily);
}

// Storing returns 0; loading returns the id of a base at zoom 100, shared by records that describe
// the same font.
int CFontTable::SerializeFont(CArchive& ar, int id)
{
    if (ar.IsStoring()) {
        WriteFontRecord(ar, id, id);
        return 0;
    }

    ar.ReadWord(); // the stored id: fonts are matched by what they are, not where they were
    const int colour = ar.ReadWord();
    const int size = ar.ReadWord();
    const std::size_t n = ar.ReadWord();
    // A face longer than the description holds is read whole, so the stream stays in step, and cut.
    ar.EnsureLeft(n);
    std::string face(n, '\0');
    ar.Read(face.data(), n);
    if (face.size() > kMaxFaceLength)
        face.resize(kMaxFaceLength);
    // A zero byte inside the name ends it, so the string matches what FindFont compares with
    // strcmp.
    face.resize(strnlen(face.c_str(), face.size()));
    const BYTE pitchAndFamily = static_cast<BYTE>(ar.ReadWord() & 0xFF);

    const int found = FindFont(face.c_str(), 0, colour, size, 100);
    if (found >= 0)
        return found;
    LOGFONT lf;
    // A stored size of 100 gives a height of -35, the same as the default font.
    lf.lfHeight = -(size * 35 / 100);
    lf.lfWeight = FW_NORMAL;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lf.lfClipPrecision = 0;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = pitchAndFamily;
    lf.SetFace(face);
    return AddFont(&lf, colour, size, 100);
}
