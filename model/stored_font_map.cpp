#include "model/stored_font_map.h"

#include "model/font_table.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "platform/io/archive.h"

void CStoredFontMap::Mark(int liveId)
{
    const std::size_t base = static_cast<std::size_t>(FontBaseOf(liveId) / 16);
    if (base >= m_storedOfLive.size())
        m_storedOfLive.resize(base + 1, -1);
    if (m_storedOfLive[base] < 0) {
        m_storedOfLive[base] = static_cast<int>(m_stored.size());
        m_stored.push_back(FontBaseOf(liveId));
    }
}

void CStoredFontMap::MarkLines(const CLineList& lines)
{
    for (const CRunLine& line : lines) {
        for (const CStringBlock& run : line) {
            if (run.IsText() && run.GetFormat() >= 0)
                Mark(run.GetFormat());
        }
    }
}

void CStoredFontMap::MarkTree(const SCB* first)
{
    // The records' own order: a statement, then its expansion, then its later siblings.
    WalkStatements(first, true, [this](const SCB& s, int) { MarkLines(s.m_lines); });
}

int CStoredFontMap::StoredId(int liveId) const
{
    const std::size_t base = static_cast<std::size_t>(FontBaseOf(liveId) / 16);
    const int stored = base < m_storedOfLive.size() ? m_storedOfLive[base] : -1;
    return (stored < 0 ? 0 : stored * 16) + FontStyleOf(liveId);
}

void CStoredFontMap::Write(CArchive& ar, const CFontTable& table) const
{
    if (m_stored.size() > static_cast<std::size_t>(kBases))
        throw CArchiveException(CArchiveException::generic, "more than 100 fonts in use");
    for (int i = 0; i < kBases; ++i)
        ar << static_cast<WORD>(i < GetUsedCount() ? 1 : 0);
    for (int i = 0; i < GetUsedCount(); ++i)
        table.WriteFontRecord(ar, m_stored[static_cast<std::size_t>(i)], i * 16);
}

void CStoredFontMap::Read(CArchive& ar, CFontTable& table, int usedEntries)
{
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
    return m_remap[base] + style;
}
