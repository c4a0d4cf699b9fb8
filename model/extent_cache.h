#pragma once

#include <unordered_map>

class SCB;

// What repeated measuring passes found for each statement: its extent toward its parent, the number of
// footnotes its subdiagram lists, and the width of its whole subtree. Automatic pagination measures a
// subdiagram again after every candidate page break; with the cache only the statements the change reaches
// are measured again. An extent or count stays valid until its statement's flags, a flag below it or its
// previous sibling's measure change, which whoever changes a flag (the pass root's too) reports through
// Invalidate; a width, which no page break alters, stays. Text, fonts, scale, display switches and the
// diagram's root must stay as they are while a cache is in use. Owned by the caller for the length of the
// repeated measurement.
class CExtentCache {
public:
    // s's flags changed: s and every statement above it are measured again, and so are the later siblings
    // that measure their distance from them.
    void Invalidate(const SCB* s);
    void Clear()
    {
        m_entries.clear();
        m_widths.clear();
    }

private:
    friend class CDiagram;

    struct Entry {
        int extent = -1; // -1: not known
        int footnotes = -1;
    };
    Entry& At(const SCB* s) { return m_entries[s]; }

    std::unordered_map<const SCB*, Entry> m_entries;
    std::unordered_map<const SCB*, int> m_widths;
};
