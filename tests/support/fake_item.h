#pragma once

#include "model/embedded_item.h"

#include <set>

class CFakeItem;

// Stands in for the document that keeps embedded items: it knows which items are alive, so tests can check
// that freeing text really removes an item, and that keeping text keeps it.
class CFakeItemDocument {
public:
    std::set<const CFakeItem*> m_items;
    int m_nCloneFailures = 0; // the next clones that fail
};

// An embedded item that draws a placeholder: a grey cross over its rectangle.
class CFakeItem : public CEmbeddedItem {
public:
    explicit CFakeItem(CFakeItemDocument& doc, int data = 0);
    ~CFakeItem() override;

    CRect GetRect() const override { return m_rect; }
    void SetRect(const CRect& rect) override { m_rect = rect; }
    std::unique_ptr<CEmbeddedItem> Clone() const override;
    void SetIconAspect() override { m_bIcon = true; }
    bool DrawItem(CDC* dc, const CRect& rect, int aspect) override;

    CFakeItemDocument& m_doc;
    int m_nData;
    CRect m_rect { 0, 0, 200, 130 };
    bool m_bIcon = false;
    int m_nDraws = 0;
    CRect m_lastDrawRect; // where the last DrawItem drew
};
