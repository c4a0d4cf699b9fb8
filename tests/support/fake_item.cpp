#include "support/fake_item.h"

CFakeItem::CFakeItem(CFakeItemDocument& doc, int data)
    : m_doc(doc)
    , m_nData(data)
{
    m_doc.m_items.insert(this);
}

CFakeItem::~CFakeItem()
{
    m_doc.m_items.erase(this);
}

std::unique_ptr<CEmbeddedItem> CFakeItem::Clone() const
{
    if (m_doc.m_nCloneFailures > 0) {
        --m_doc.m_nCloneFailures;
        return nullptr;
    }
    auto copy = std::make_unique<CFakeItem>(m_doc, m_nData);
    copy->m_rect = m_rect;
    return copy;
}

bool CFakeItem::DrawItem(CDC*, const CRect&, int)
{
    ++m_nDraws;
    return true;
}
