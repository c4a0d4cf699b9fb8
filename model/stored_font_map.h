#pragma once

#include "platform/core/geometry.h"

#include <vector>

class CArchive;
class CFontTable;
class CStringBlock;
class SCB;

using CRunLine = std::vector<CStringBlock>;
using CLineList = std::vector<CRunLine>;

// The fonts of one piece of the stored form, and how their ids translate: the used-font table of 100 WORDs
// and one font record per used base, written in front of statement records or text.
// Writing keeps every live base below 100 in its own slot, so text written as it was read comes back with the
// same bytes. Live bases of 100 and more have no slot of their own: they take, in ascending order, the lowest
// slots no base below 100 uses. Reading maps each stored base to the live base that its record found or made.
// A stored base without a record, or of 100 and more, reads as the default font.
class CStoredFontMap {
public:
    static constexpr int kBases = 100;

    // Writing. Marks the text runs of the statement, its expansion and its later siblings.
    void MarkTree(const SCB* first);
    void MarkLines(const CLineList& lines);
    // The number of distinct live bases marked.
    int GetUsedCount() const { return m_usedCount; }
    // The used table and the font records. More than 100 used bases cannot be stored: that throws.
    void Write(CArchive& ar, const CFontTable& table) const;
    // The stored id of a live text format.
    int StoredId(int liveId) const;

    // Reading: the used table (usedEntries WORDs; 50 in version 1 files) and the records it announces.
    void Read(CArchive& ar, CFontTable& table, int usedEntries = kBases);
    // The live id of a stored text format.
    int LiveId(int storedId) const;

private:
    void Mark(const CLineList& lines);
    // Gives the marked live bases their stored slots.
    void AssignSlots();

    std::vector<bool> m_usedLive; // writing: live base index marked
    int m_usedCount = 0;
    std::vector<int> m_storedOfLive; // writing: stored index by live base index, -1 when it has none
    std::vector<int> m_liveOfStored = std::vector<int>(kBases, -1); // writing: live base id by stored index, -1 free
    int m_remap[kBases] = {}; // reading: live base id by stored index
    bool m_present[kBases] = {}; // reading: a record was read for the stored index
};
