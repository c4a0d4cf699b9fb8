#include "model/extent_cache.h"

#include "model/scb.h"

void CExtentCache::Invalidate(const SCB* s)
{
    for (const SCB* a = s; a; a = a->m_pParent) {
        m_entries.erase(a);
        // The next sibling's extent holds the operator room and the indent it keeps from this one.
        if (a->m_pNext)
            m_entries.erase(a->m_pNext);
    }
}
