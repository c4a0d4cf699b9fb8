/*
 * Finds a document's embedded objects by point, by selection or by in-place activity, and closes
 * the active one when the selection leaves it or the user cancels. The lookups give null when the
 * document is no COleDocument. The selected object is remembered only as an address and is looked
 * up in the document's list before use.
 */
#include "editing/tezoma_view.h"
#include "model/embedded_item.h"
#include "platform/docview/ole_client_item.h"
#include "platform/docview/ole_document.h"
#include "platform/docview/ole_server_doc.h"
#include "resources/resource.h"

std::vector<CCommandMap::Entry> CTezomaView::ItemCommandEntries()
{
    using C = CommandsOf<CTezomaView>;
    return {
        C::On(ID_CANCEL_EDIT_CNTR, &CTezomaView::OnCancelEditCntr),
    };
}

COleClientItem* CTezomaView::HitTestItems(CPoint point) const
{
    const auto* doc = dynamic_cast<const COleDocument*>(GetDocument());
    if (!doc)
        return nullptr;
    // The search goes on after a hit, so of two overlapping objects the later in the list wins.
    COleClientItem* hit = nullptr;
    for (COleClientItem* item : doc->GetClientItems()) {
        CRect r;
        item->OnGetItemPosition(r);
        // Strictly inside, y up: an edge is no hit.
        if (r.left < point.x && point.x < r.right && r.bottom < point.y && point.y < r.top)
            hit = item;
    }
    return hit;
}

COleClientItem* CTezomaView::GetSelectedClientItem() const
{
    if (!m_pSelectedItem)
        return nullptr;
    // The remembered pointer is only compared, never followed, so an object that has left the
    // document simply gives null.
    if (const auto* doc = dynamic_cast<const COleDocument*>(GetDocument()))
        for (COleClientItem* item : doc->GetClientItems())
            if (dynamic_cast<const CEmbeddedItem*>(item) == m_pSelectedItem)
                return item;
    return nullptr;
}

COleClientItem* CTezomaView::GetInPlaceActiveItem() const
{
    const auto* doc = dynamic_cast<const COleDocument*>(GetDocument());
    return doc ? doc->GetInPlaceActiveItem(this) : nullptr;
}

void CTezomaView::SetSelection(COleClientItem* item)
{
    COleClientItem* selected = GetSelectedClientItem();
    // Passing null closes the active object even when nothing was selected; choosing the selected
    // object again closes nothing.
    if (!item || item != selected)
        if (COleClientItem* active = GetInPlaceActiveItem(); active && active != item)
            active->Close(OLECLOSE_SAVEIFDIRTY);
    if (item == selected)
        return;
    m_pSelectedItem = dynamic_cast<const CEmbeddedItem*>(item);
}

void CTezomaView::OnCancelEditCntr()
{
    if (COleClientItem* active = GetInPlaceActiveItem()) {
        active->Close(OLECLOSE_SAVEIFDIRTY);
        return;
    }
    // The keys of an object edited in place come to its own view first: Esc there ends the editing too.
    if (auto* doc = dynamic_cast<COleServerDoc*>(GetDocument()); doc && doc->IsInPlaceActive())
        doc->OnCancelInPlace();
}
