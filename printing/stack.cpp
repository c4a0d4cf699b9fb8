/*
 * Takes statements off a vector whose back is the top, either by popping or by pointer search.
 */
#include "printing/stack.h"

#include <algorithm>

SCB* CStack::Pop()
{
    if (m_items.empty())
        return nullptr;
    SCB* top = m_items.back();
    m_items.pop_back();
    return top;
}

void CStack::Remove(const SCB* s)
{
    auto it = std::find(m_items.begin(), m_items.end(), s);
    if (it != m_items.end())
        m_items.erase(it);
}
