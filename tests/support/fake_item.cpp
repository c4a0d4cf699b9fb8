/*
 * Items enter themselves in their document's set when constructed and leave it when destroyed, so
 * the set shows which are alive, clones included. The document is held by reference and must
 * outlive its items.
 */
#include "support/fake_item.h"

#include "platform/draw/dc.h"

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
    // Only the rectangle and the data carry over; the icon flag and the draw record start afresh
    // in the copy.
    copy->m_rect = m_rect;
    return copy;
}

bool CFakeItem::DrawItem(CDC* dc, const CRect& rect, int)
{
    ++m_nDraws;
    m_lastDrawRect = rect;
    if (!dc)
        return false;
    CPen pen(PS_SOLID, 0, RGB(160, 160, 160));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(rect.right, rect.bottom);
    dc->MoveTo(rect.left, rect.bottom);
    dc->LineTo(rect.right, rect.top);
    // The pen is local, so the context must have its old one back before this returns.
    dc->SelectObject(old);
    return true;
}
