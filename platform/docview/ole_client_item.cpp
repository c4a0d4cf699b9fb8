/*
 * Runs an embedded object through a server document made in this process, and keeps the item's
 * state in step with it. DoVerb has Run make the document from the storage when none is attached,
 * then shows it in place or in its own window. Saved data come back through OnServerSaved, which
 * replaces the storage. A run ends from the item's side in StopServer or from the document's side
 * in OnServerClosed, and both drop the links and return the item to loadedState.
 */
#include "platform/docview/ole_client_item.h"

#include "platform/core/services.h"
#include "platform/docview/control_bars.h"
#include "platform/docview/doc_template.h"
#include "platform/docview/frame_wnd.h"
#include "platform/docview/ole_document.h"
#include "platform/docview/ole_ip_frame_wnd.h"
#include "platform/docview/ole_server_doc.h"
#include "platform/docview/ole_template_server.h"
#include "platform/docview/view.h"

COleClientItem::COleClientItem(COleDocument* container)
{
    SetContainer(container);
}

COleClientItem::~COleClientItem()
{
    // Nothing is told: the container's data are in the middle of letting the item go.
    StopServer(false, false);
    SetContainer(nullptr);
}

// In a derived destructor virtual calls still reach the derived class. When the base destructor
// runs later, there is no server or container left and its same two steps do nothing.
void COleClientItem::LeaveContainer()
{
    StopServer(false, false);
    SetContainer(nullptr);
}

void COleClientItem::SetContainer(COleDocument* container)
{
    if (container == m_pContainer)
        return;
    // The old container drops the item before the new one lists it, so two documents do not list
    // it at once.
    if (m_pContainer)
        m_pContainer->RemoveItem(this);
    m_pContainer = container;
    if (m_pContainer)
        m_pContainer->AddItem(this);
}

CView* COleClientItem::GetActiveView() const
{
    // DoVerb sets m_pView before it tries the activation, so the state decides: until
    // activeUIState is set, this gives null.
    return IsInPlaceActive() ? m_pView.data() : nullptr;
}

QWidget* COleClientItem::GetInPlaceWindow() const
{
    COleIPFrameWnd* frame = m_pServerDoc ? m_pServerDoc->GetInPlaceFrame() : nullptr;
    if (!frame)
        return nullptr;
    if (CView* view = frame->GetActiveView())
        return view;
    return frame;
}

void COleClientItem::SetItemState(ItemState state, bool notify)
{
    if (state == m_nItemState)
        return;
    m_nItemState = state;
    if (notify)
        OnChange(OLE_CHANGED_STATE, static_cast<DWORD>(state));
}

BOOL COleClientItem::Run()
{
    // A running document is used again, so a second verb keeps its unsaved changes.
    if (m_pServerDoc)
        return TRUE;
    // Only a template this process serves runs an object; a class id never names a program to start.
    CDocTemplate* server = COleTemplateServer::FindLiveTemplate(GetClassID());
    if (!server) {
        ReportRunRefused();
        return FALSE;
    }
    CDocument* made = server->CreateNewDocument();
    auto* doc = dynamic_cast<COleServerDoc*>(made);
    // Catches both no document and one of another kind; only the latter has to be removed from the
    // template.
    if (!doc) {
        if (made)
            server->RemoveDocument(made);
        ReportRunRefused();
        return FALSE;
    }
    // Item and document name each other before the storage is read; a failed read undoes both
    // links before the template removes the document.
    doc->m_pEmbeddingItem = this;
    m_pServerDoc = doc;
    if (!doc->OnOpenEmbedding(m_storage)) {
        m_pServerDoc = nullptr;
        doc->m_pEmbeddingItem = nullptr;
        server->RemoveDocument(doc);
        return FALSE;
    }
    // A freshly read object has nothing to save, and StopServer saves only a modified document.
    doc->SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL COleClientItem::DoVerb(LONG verb, CView* view)
{
    if (!Run())
        return FALSE;
    COleServerDoc* doc = m_pServerDoc;
    if (verb == OLEIVERB_PRIMARY && view && CanActivate()) {
        if (IsInPlaceActive() && m_pView == view)
            return TRUE;
        // In place in one view at a time.
        if (IsInPlaceActive())
            doc->DeactivateInPlace();
        // An object already open in its own window is shown there even for OLEIVERB_PRIMARY, and
        // stays in openState.
        if (IsOpen())
            return doc->ShowOpenFrame();
        m_pView = view;
        if (doc->ActivateInPlace(view)) {
            SetItemState(activeUIState);
            return TRUE;
        }
        m_pView = nullptr;
        // The container could not take the object in place: it opens in a window of its own.
    }
    // OLEIVERB_OPEN on an object active in place comes here: the state passes through loadedState
    // before it becomes openState.
    if (IsInPlaceActive()) {
        doc->DeactivateInPlace();
        SetItemState(loadedState);
    }
    if (!doc->ShowOpenFrame()) {
        Close(OLECLOSE_NOSAVE);
        return FALSE;
    }
    SetItemState(openState);
    return TRUE;
}

void COleClientItem::Close(OLECLOSE option)
{
    StopServer(option == OLECLOSE_SAVEIFDIRTY, true);
}

void COleClientItem::StopServer(bool save, bool notify)
{
    COleServerDoc* doc = m_pServerDoc;
    if (!doc)
        return;
    // Saving needs the links still in place, since the document hands its storage back through the
    // item.
    if (save && doc->IsModified())
        doc->SaveEmbedding();
    if (doc != m_pServerDoc)
        return; // saving told the container, which closed the object meanwhile
    if (doc->IsInPlaceActive())
        doc->DeactivateInPlace();
    // The links are cut before the document closes, so it has no item left to report to, and a
    // nested StopServer finds no server and returns.
    m_pServerDoc = nullptr;
    m_pView = nullptr;
    doc->m_pEmbeddingItem = nullptr;
    // Changes not saved go with the document.
    doc->SetModifiedFlag(FALSE);
    doc->OnCloseDocument();
    SetItemState(loadedState, notify);
}

void COleClientItem::Deactivate()
{
    // An object open in its own window is left running.
    if (IsInPlaceActive())
        Close(OLECLOSE_SAVEIFDIRTY);
}

void COleClientItem::SetItemRects()
{
    COleIPFrameWnd* frame = m_pServerDoc ? m_pServerDoc->GetInPlaceFrame() : nullptr;
    if (!frame || !m_pView)
        return;
    CRect position;
    OnGetItemPosition(position);
    frame->SetItemRect(m_pView->LogicalToClient(position));
}

BOOL COleClientItem::CanActivate()
{
    return m_pContainer ? TRUE : FALSE;
}

void COleClientItem::OnChange(OLE_NOTIFICATION nCode, DWORD)
{
    // What the object saved is the container's data now.
    if (nCode == OLE_SAVED && m_pContainer)
        m_pContainer->SetModifiedFlag();
}

void COleClientItem::OnGetItemPosition(CRect& rPosition)
{
    // The base item has no place of its own; unless a derived item overrides this, SetItemRects
    // works from an empty rectangle.
    rPosition.SetRectEmpty();
}

// Moves only the window. The next SetItemRects asks OnGetItemPosition again, so a derived item
// that accepts the new rectangle has to keep it itself.
BOOL COleClientItem::OnChangeItemPosition(const CRect& rectPos)
{
    COleIPFrameWnd* frame = m_pServerDoc ? m_pServerDoc->GetInPlaceFrame() : nullptr;
    if (!frame || !m_pView || !IsInPlaceActive())
        return FALSE;
    frame->SetItemRect(m_pView->LogicalToClient(rectPos));
    return TRUE;
}

void COleClientItem::OnDeactivateUI(BOOL)
{
    if (m_pServerDoc)
        m_pServerDoc->DeactivateUI();
    // The object stays in place and running, without its user interface; other states are left
    // alone.
    if (m_nItemState == activeUIState)
        SetItemState(activeState);
}

BOOL COleClientItem::OnShowControlBars(CFrameWnd* pFrameWnd, BOOL bShow)
{
    if (!pFrameWnd)
        return FALSE;
    BOOL changed = FALSE;
    if (!bShow) {
        for (QWidget* bar : pFrameWnd->GetControlBars()) {
            DWORD style = 0;
            if (auto* tool = dynamic_cast<CToolBar*>(bar))
                style = tool->GetBarStyle();
            else if (auto* status = dynamic_cast<CStatusBar*>(bar))
                style = status->GetBarStyle();
            // Only bars hidden here are remembered, so one that was already hidden stays hidden
            // when the others return. A bar of another type has style 0 and is not touched.
            if ((style & CBRS_HIDE_INPLACE) && !bar->isHidden()) {
                bar->hide();
                m_hiddenBars.emplace_back(bar);
                changed = TRUE;
            }
        }
        return changed;
    }
    for (const QPointer<QWidget>& bar : m_hiddenBars)
        if (bar) {
            bar->show();
            changed = TRUE;
        }
    m_hiddenBars.clear();
    return changed;
}

void COleClientItem::ReportRunRefused()
{
    MessageBeep(-1);
}

void COleClientItem::OnServerSaved(CStorage storage)
{
    // The storage is replaced before the notice, so an OnChange override already reads the new
    // data.
    m_storage = std::move(storage);
    OnChange(OLE_SAVED, 0);
}

void COleClientItem::OnServerClosed()
{
    m_pServerDoc = nullptr;
    m_pView = nullptr;
    SetItemState(loadedState);
    OnChange(OLE_CLOSED, 0);
}
