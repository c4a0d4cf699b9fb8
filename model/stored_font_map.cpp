/*
 * Translates font ids between the live table and the 100 stored slots, treating an id as a base
 * times 16 plus a style. For writing, MarkTree or MarkLines must come first, since StoredId and
 * Write use the slots they assign. For reading, Read fills the remap that LiveId looks up.
 */
#include "model/stored_font_map.h"

#include "model/font_table.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "platform/io/archive.h"

// Marks add to those of earlier calls; AssignSlots then rebuilds the slots from all of them.
void CStoredFontMap::Mark(const CLineList& lines)
{
    for (const CRunLine& line : lines) {
        for (const CStringBlock& run : line) {
            if (!run.IsText() || run.GetFormat() < 0)
                continue;
            const std::size_t base = static_cast<std::size_t>(FontBaseOf(run.GetFormat()) / 16);
            if (base >= m_usedLive.size())
                m_usedLive.resize(base + 1, false);
            // Counted only at its first marking, so m_usedCount stays a count of distinct bases.
            if (!m_usedLive[base]) {
                m_usedLive[base] = true;
                ++m_usedCount;
            }
        }
    }
}

void CStoredFontMap::AssignSlots()
{
    m_storedOfLive.assign(m_usedLive.size(), -1);
    m_liveOfStored.assign(kBases, -1);
    for (std::size_t base = 0; base < m_usedLive.size() && base < static_cast<std::size_t>(kBases); ++base) {
        if (m_usedLive[base]) {
            m_storedOfLive[base] = static_cast<int>(base);
            m_liveOfStored[base] = static_cast<int>(base) * 16;
        }
    }
    // Runs after the low bases have their slots. With bases 0, 1 and 120 in use, 120 takes slot 2.
    std::size_t free = 0;
    for (std::size_t base = kBases; base < m_usedLive.size(); ++base) {
        if (!m_usedLive[base])
            continue;
        while (free < m_liveOfStored.size() && m_liveOfStored[free] >= 0)
            ++free;
        // No slot left: more than 100 fonts, which Write refuses.
        if (free == m_liveOfStored.size())
            return;
        m_storedOfLive[base] = static_cast<int>(free);
        m_liveOfStored[free] = static_cast<int>(base) * 16;
    }
}

void CStoredFontMap::MarkLines(const CLineList& lines)
{
    Mark(lines);
    AssignSlots();
}

void CStoredFontMap::MarkTree(const SCB* first)
{
    WalkStatements(first, true, [this](const SCB& s, int) { Mark(s.m_lines); });
    AssignSlots();
}

int CStoredFontMap::StoredId(int liveId) const
{
    const std::size_t base = static_cast<std::size_t>(FontBaseOf(liveId) / 16);
    // A base without a slot falls back to the default font but keeps its style. In the example
    // above, live id 1923 (base 120, style 3) becomes 2 * 16 + 3 = 35.
    const int stored = base < m_storedOfLive.size() ? m_storedOfLive[base] : -1;
    return (stored < 0 ? 0 : stored * 16) + FontStyleOf(liveId);
}

void CStoredFontMap::Write(CArchive& ar, const CFontTable& table) const
{
    // Checked before anything is written, so a refusal leaves no partial table in the archive.
    if (m_usedCount > kBases)
        throw CArchiveException(CArchiveException::generic, "more than 100 fonts in use");
    for (int live : m_liveOfStored)
        ar << static_cast<WORD>(live >= 0 ? 1 : 0);
    // Records go out in ascending slot order, the order in which Read takes them.
    for (std::size_t i = 0; i < m_liveOfStored.size(); ++i) {
        if (m_liveOfStored[i] >= 0)
            table.WriteFontRecord(ar, m_liveOfStored[i], static_cast<int>(i) * 16);
    }
}

void CStoredFontMap::Read(CArchive& ar, CFontTable& table, int usedEntries)
{
    // Starts zeroed, so a table of 50 entries leaves bases 50 to 99 absent. usedEntries must not
    // exceed kBases.
    WORD used[kBases] = {};
    ar.EnsureLeft(static_cast<std::size_t>(usedEntries) * 2);
    for (int i = 0; i < usedEntries; ++i)
        used[i] = ar.ReadWord();
    for (int i = 0; i < kBases; ++i) {
        m_present[i] = used[i] != 0;
        m_remap[i] = m_present[i] ? table.SerializeFont(ar, i * 16) : 0;
    }
}

int CStoredFontMap::LiveId(int storedId) const
{
    const int base = storedId / 16;
    const int style = storedId % 16;
    if (base < 0 || base >= kBases || !m_present[base])
        return style;
    // If stored base 2 was mapped to live id 1920, stored id 35 gives 1920 + 3 = 1923.
    return m_remap[base] + style;
}
