#pragma once

#include <unordered_map>

class SCB;

// What a repeated measuring pass over one subtree found for each statement: its extent toward its parent and
// the number of footnotes its subdiagram lists. Automatic pagination measures a subdiagram again after every
// candidate page break; with the cache only the statements the change reaches are measured again. An entry
// stays valid until its statement's flags, a flag below it or its previous sibling's measure change, which
// whoever changes a flag reports through Invalidate. Text, fonts, scale and display switches must stay as
// they are while a cache is in use, and the pass root must be measured with the same flags each time. Owned
// by the caller for the length of the repeated measurement.
class CExtentCache {
public:
    // s's flags changed: s and every statement above it are measured again, and so are the later siblings
    // that measure their distance from them.
    void Invalidate(const SCB* s);
    void Clear() { m_entries.clear(); }

private:
    friend class CDiagram;

    struct Entry {
        int extent = -1; // -1: not known
        int footnotes = -1;
    };
    Entry& At(const SCB* s) { return m_entries[s]; }

    std::unordered_map<const SCB*, Entry> m_entries;
};
