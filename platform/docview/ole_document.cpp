/*
 * Lists the embedded items of a container document and settles their running objects before the
 * document is saved or closed or loses a view. Items join and leave through AddItem and
 * RemoveItem; the bulk operations go through ForEachRunningItem, which allows for the list
 * changing under it.
 */
#include "platform/docview/ole_document.h"

#include "platform/docview/ole_client_item.h"
#include "platform/docview/ole_server_doc.h"
#include "platform/docview/view.h"

#include <algorithm>
#include <functional>

COleDocument::COleDocument() = default;

COleDocument::~COleDocument()
{
    // Items that outlive the document (in text held elsewhere) keep their data but belong to none.
    for (COleClientItem* item : m_clientItems)
        item->m_pContainer = nullptr;
}

void COleDocument::AddItem(COleClientItem* item)
{
    if (std::find(m_clientItems.begin(), m_clientItems.end(), item) == m_clientItems.end())
        m_clientItems.push_back(item);
}

void COleDocument::RemoveItem(COleClientItem* item)
{
    const auto it = std::find(m_clientItems.begin(), m_clientItems.end(), item);
    if (it == m_clientItems.end())
        return;
    // The item is off the list before the views hear of it, so a view that searches the list no
    // longer finds it.
    m_clientItems.erase(it);
    for (CView* view : GetViews())
        view->OnItemRemoved(item);
}

COleClientItem* COleDocument::GetInPlaceActiveItem(const CView* view) const
{
    for (COleClientItem* item : m_clientItems)
        if (item->IsInPlaceActive() && item->GetActiveView() == view)
            return item;
    return nullptr;
}

void COleDocument::ForEachRunningItem(const std::function<void(COleClientItem&)>& step)
{
    // A step on one object can end another (its container closing with it): walk a copy, skip the gone.
    const std::vector<COleClientItem*> items = m_clientItems;
    // The search compares addresses only and comes first, so an item destroyed by an earlier step
    // is not dereferenced.
    for (COleClientItem* item : items)
        if (std::find(m_clientItems.begin(), m_clientItems.end(), item) != m_clientItems.end() && item->GetServerDoc())
            step(*item);
}

void COleDocument::CloseRunningItems(BOOL save)
{
    ForEachRunningItem([save](COleClientItem& item) { item.Close(save ? OLECLOSE_SAVEIFDIRTY : OLECLOSE_NOSAVE); });
}

// Saves changed objects into their items' storages and leaves them running, unlike
// CloseRunningItems.
void COleDocument::UpdateRunningItems()
{
    ForEachRunningItem([](COleClientItem& item) {
        if (COleServerDoc* server = item.GetServerDoc(); server->IsModified())
            server->SaveEmbedding();
    });
}

BOOL COleDocument::SaveModified()
{
    // Goes before the base call: an object saved here marks the container modified through
    // OnChange, and the base then sees that flag.
    CloseRunningItems(TRUE);
    return CDocument::SaveModified();
}

void COleDocument::OnCloseDocument()
{
    CloseRunningItems(FALSE);
    CDocument::OnCloseDocument();
}

void COleDocument::RemoveView(CView* view)
{
    // The object active in this view is saved and closed while the view is still attached to the
    // document.
    if (COleClientItem* item = GetInPlaceActiveItem(view))
        item->Close(OLECLOSE_SAVEIFDIRTY);
    CDocument::RemoveView(view);
}
