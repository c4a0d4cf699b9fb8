#pragma once

#include "platform/draw/font.h"
#include "platform/io/archive.h"

#include <memory>
#include <string>
#include <vector>

// Format id of a run that holds an embedded object instead of text; never given to the font table.
constexpr int OBJECT_FORMAT = 0xCFC7;

// Style bits of a format id.
constexpr int FS_BOLD = 1;
constexpr int FS_ITALIC = 2;
constexpr int FS_UNDERLINE = 4;
constexpr int FS_STRIKEOUT = 8;

constexpr int FontBaseOf(int id)
{
    return id & ~15;
}
constexpr int FontStyleOf(int id)
{
    return id & 15;
}

// One occupied slot of the font table. Base entries own their description; variants copy colour, size and
// zoom from their base and have none.
struct CFontEntry {
    int m_nUseCount = 0;
    std::unique_ptr<LOGFONT> m_pLogFont;
    CFont m_font;
    int m_nColor = 0;
    int m_nSize = 0; // tenths of a point
    int m_nZoom = 100;
};

// The process-wide table that turns format ids into fonts: base fonts in slots that are multiples of 16, their
// style variants made on first use in the 15 slots after them, references counted per run. Font 0 (Arial
// 10 pt, colour 0, zoom 100) always exists and is never deleted. Owned by the application object.
class CFontTable {
public:
    CFontTable();
    ~CFontTable();
    CFontTable(const CFontTable&) = delete;
    CFontTable& operator=(const CFontTable&) = delete;

    int AddFont(const LOGFONT* description, int colour, int size, int zoom);
    int FindFont(const char* face, int start, int colour, int size, int zoom) const;
    CFont* GetFont(int id);
    // The description of the base of id; null when that base is empty.
    LOGFONT* GetLogFont(int id) const;
    int GetColorIndex(int id) const;
    int GetSize(int id) const;
    void AddRef(int id);
    void Release(int id);
    int GetScaledFont(int baseId, int zoom);
    int SerializeFont(CArchive& ar, int id);
    // The record of the live base of id, written with storedId in its id field.
    void WriteFontRecord(CArchive& ar, int id, int storedId) const;

    // Inspection, for the persistent form and for tests.
    int GetSlotCount() const { return static_cast<int>(m_slots.size()); }
    const CFontEntry* GetEntry(int id) const;
    int GetUseCount(int id) const;

private:
    CFontEntry* Slot(int id) const;
    // The entry that GetColorIndex and GetSize read: the slot, else the same style of font 0.
    const CFontEntry* EntryOrStyleOfFontZero(int id) const;
    void ReleaseEntry(int id);

    std::vector<std::unique_ptr<CFontEntry>> m_slots;
};

// The process's font table, which every statement uses. The application installs its own; tests install one
// of theirs. Not owned.
CFontTable* GetAppFontTable();
void SetAppFontTable(CFontTable* table);
