/*
 * Ties a document to a client item and carries its data both ways: opening reads a storage through
 * Serialize, and saving hands back a storage with the item's class and, where one can be drawn, a
 * picture. The document appears in a frame of its own or in an in-place frame over the container's
 * view. In place there are two stages, the frame (m_pInPlaceFrame) and its interface in the
 * container's frame (m_bUIActive), and ending them takes the interface down first. Links to the
 * item and the frame run both ways, so teardown clears its own pointer before the other side can
 * react.
 */
#include "platform/docview/ole_server_doc.h"

#include "platform/commands/framework_ids.h"
#include "platform/commands/framework_texts.h"
#include "platform/docview/doc_template.h"
#include "platform/docview/ole_client_item.h"
#include "platform/docview/ole_ip_frame_wnd.h"
#include "platform/docview/ole_presentation.h"
#include "platform/docview/ole_server_item.h"
#include "platform/docview/view.h"
#include "platform/io/archive.h"
#include "platform/qt/log.h"

#include <QApplication>

namespace {

constexpr const char* kContents = "Contents";

} // namespace

COleServerDoc::COleServerDoc() = default;

COleServerDoc::~COleServerDoc()
{
    // The frame may outlive the document; without its pointer it neither reports its end nor sends
    // position requests here.
    if (m_pInPlaceFrame)
        m_pInPlaceFrame->m_pServerDoc = nullptr;
    // Its item goes back to what it stored, without telling anyone: the documents are going away.
    if (COleClientItem* item = m_pEmbeddingItem) {
        m_pEmbeddingItem = nullptr;
        item->m_pServerDoc = nullptr;
        item->m_pView = nullptr;
        item->SetItemState(COleClientItem::loadedState, false);
    }
}

const CMenuTemplate* COleServerDoc::GetDefaultMenu() const
{
    // Null in place, where the frame's own menu is merged instead, and null for a document that is
    // not embedded or has no template.
    return IsEmbedded() && !IsInPlaceActive() && GetDocTemplate() ? GetDocTemplate()->GetEmbeddedMenu() : nullptr;
}

const CAccelTable* COleServerDoc::GetDefaultAccel() const
{
    return IsEmbedded() && !IsInPlaceActive() && GetDocTemplate() ? GetDocTemplate()->GetEmbeddedAccel() : nullptr;
}

BOOL COleServerDoc::OnOpenEmbedding(const CStorage& storage)
{
    try {
        const std::vector<BYTE>* contents = storage.GetStream(kContents);
        // Thrown so that a missing stream is logged and reported by the same handler as a failure
        // inside Serialize.
        if (!contents)
            throw CArchiveException(CArchiveException::generic, "no Contents stream");
        CArchive ar(*contents);
        ar.m_pDocument = this;
        Serialize(ar);
    } catch (const std::exception& e) {
        qCWarning(lcPlatform, "Cannot open an embedded object: %s", e.what());
        ReportSaveLoadException(std::string(), &e, FALSE, kAfxFailedToOpenDoc);
        return FALSE;
    }
    return TRUE;
}

CStorage COleServerDoc::OnSaveEmbedding()
{
    CArchive ar;
    ar.m_pDocument = this;
    Serialize(ar);
    CStorage storage;
    storage.SetStream(kContents, ar.TakeBuffer());
    return storage;
}

BOOL COleServerDoc::SaveEmbedding()
{
    if (!m_pEmbeddingItem)
        return FALSE;
    CStorage storage;
    try {
        storage = OnSaveEmbedding();
    } catch (const std::exception& e) {
        qCWarning(lcPlatform, "Cannot write an embedded object back: %s", e.what());
        ReportSaveLoadException(std::string(), &e, TRUE, kAfxFailedToSaveDoc);
        return FALSE;
    }
    // The object stays of its class, and its container draws the new picture while it does not run.
    storage.m_clsid = m_pEmbeddingItem->GetClassID();
    // The picture is optional: without an item, an image or an extent, the data are still saved.
    if (const std::unique_ptr<COleServerItem> item = OnGetEmbeddedItem()) {
        CSize extent;
        const QImage picture = item->DrawPicture();
        if (!picture.isNull() && item->OnGetExtent(DVASPECT_CONTENT, extent))
            WriteCachedPicture(storage, picture, extent);
    }
    // Cleared before the item is told, so that its handlers find the document unmodified and a
    // change made during the call keeps its flag.
    SetModifiedFlag(FALSE);
    m_pEmbeddingItem->OnServerSaved(std::move(storage));
    return TRUE;
}

BOOL COleServerDoc::SaveModified()
{
    if (!IsEmbedded())
        return COleDocument::SaveModified();
    // Nested objects write back first; if that marks this document modified, the test below sees
    // it.
    CloseRunningItems(TRUE);
    return IsModified() ? SaveEmbedding() : TRUE;
}

void COleServerDoc::OnCloseDocument()
{
    // This must come while the item is still linked, because DeactivateUI uses it to bring back
    // the container's bars.
    if (IsInPlaceActive())
        DeactivateInPlace();
    // Closed from its own window: the item goes back to its stored data.
    if (COleClientItem* item = m_pEmbeddingItem) {
        // Unlinked before the call, so the document no longer counts as embedded while the item
        // reacts.
        m_pEmbeddingItem = nullptr;
        item->OnServerClosed();
    }
    COleDocument::OnCloseDocument();
}

void COleServerDoc::OnCancelInPlace()
{
    if (m_pEmbeddingItem && IsInPlaceActive())
        m_pEmbeddingItem->Close(OLECLOSE_SAVEIFDIRTY);
}

void COleServerDoc::OnFileUpdate()
{
    SaveEmbedding();
}

void COleServerDoc::OnFileSave()
{
    if (IsEmbedded())
        SaveEmbedding();
    else
        CDocument::OnFileSave();
}

void COleServerDoc::OnUpdateFileUpdate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsEmbedded());
}

void COleServerDoc::OnFileSaveCopyAs()
{
    // The copy is a file of its own; what the container holds is as unsaved as before.
    const BOOL modified = IsModified();
    DoSave(std::string(), FALSE);
    SetModifiedFlag(modified);
}

BOOL COleServerDoc::ShowOpenFrame()
{
    // A window of its own that already exists is brought forward; the in-place frame does not
    // count as one.
    for (CView* view : GetViews())
        if (CFrameWnd* frame = view->GetParentFrame(); frame && !dynamic_cast<COleIPFrameWnd*>(frame)) {
            frame->ActivateFrame();
            return TRUE;
        }
    CDocTemplate* docTemplate = GetDocTemplate();
    if (!docTemplate || !m_pEmbeddingItem)
        return FALSE;
    std::string name;
    // A template without a document name, in a container titled Report, gives "Object in Report".
    if (!docTemplate->GetDocString(name, CDocTemplate::docName))
        name = "Object";
    const COleDocument* container = m_pEmbeddingItem->GetDocument();
    SetTitle(container ? name + " in " + container->GetTitle() : name);
    CFrameWnd* frame = docTemplate->CreateNewFrame(this, nullptr);
    if (!frame)
        return FALSE;
    docTemplate->InitialUpdateFrame(frame, this, TRUE);
    return TRUE;
}

BOOL COleServerDoc::ActivateInPlace(CView* view)
{
    CDocTemplate* docTemplate = GetDocTemplate();
    COleDocument* container = m_pEmbeddingItem ? m_pEmbeddingItem->GetDocument() : nullptr;
    // The bars and the merged menu need a frame window at the top level, so a view in any other
    // kind of window cannot activate the object.
    auto* containerFrame = dynamic_cast<CFrameWnd*>(view->window());
    if (!docTemplate || !container || !containerFrame)
        return FALSE;
    CFrameWnd* made = docTemplate->CreateInPlaceFrame(this, view->viewport());
    auto* frame = dynamic_cast<COleIPFrameWnd*>(made);
    if (!frame) {
        // The template may have made a frame of another class, which cannot serve in place and has
        // no other owner here.
        delete made;
        return FALSE;
    }
    frame->m_pServerDoc = this;
    frame->m_pContainerView = view;
    frame->m_pContainerFrame = containerFrame;
    // From here IsInPlaceActive holds, and DeactivateInPlace can undo the activation if a later
    // step fails.
    m_pInPlaceFrame = frame;
    m_pEmbeddingItem->SetItemRects();
    frame->InitialUpdateFrame(this, FALSE);
    frame->show();
    frame->raise();

    CFrameWnd* docFrame = view->GetParentFrame();
    // m_bUIActive is still false here, so the clean-up skips DeactivateUI; bars already made go
    // with the frame's destructor.
    if (!frame->OnCreateControlBars(containerFrame, docFrame)) {
        DeactivateInPlace();
        return FALSE;
    }
    m_bUIActive = true;
    // The container's own bars give way to the object's; DeactivateUI makes the same call with
    // TRUE.
    m_pEmbeddingItem->OnShowControlBars(containerFrame, FALSE);
    if (docFrame) {
        const CDocTemplate* ours = container->GetDocTemplate();
        docFrame->SetInPlaceObject(
            frame, ours ? ours->GetContainerMenu() : nullptr, ours ? ours->GetContainerAccel() : nullptr);
    }
    containerFrame->OnUpdateFrameMenu();
    if (CView* inner = frame->GetActiveView())
        inner->setFocus(Qt::OtherFocusReason);
    return TRUE;
}

void COleServerDoc::DeactivateUI()
{
    COleIPFrameWnd* frame = m_pInPlaceFrame;
    if (!m_bUIActive || !frame)
        return;
    // Cleared before the callbacks, so that a nested call returns at once and the interface is
    // taken down only once.
    m_bUIActive = false;
    OnDeactivateUI(FALSE);
    frame->OnNcDestroy();
    if (CView* view = frame->m_pContainerView)
        if (CFrameWnd* docFrame = view->GetParentFrame())
            docFrame->SetInPlaceObject(nullptr, nullptr, nullptr);
    if (m_pEmbeddingItem)
        m_pEmbeddingItem->OnShowControlBars(frame->m_pContainerFrame, TRUE);
    if (CFrameWnd* containerFrame = frame->m_pContainerFrame)
        containerFrame->OnUpdateFrameMenu();
}

void COleServerDoc::DeactivateInPlace()
{
    COleIPFrameWnd* frame = m_pInPlaceFrame;
    if (!frame)
        return;
    // Read before the teardown, since hiding the frame would move the focus away from its child.
    const bool hadFocus = frame->isAncestorOf(QApplication::focusWidget());
    DeactivateUI();
    OnDeactivate();
    m_pInPlaceFrame = nullptr;
    // With the link cut on both sides, the delayed deletion does not come back through
    // OnInPlaceFrameDestroyed and close the item.
    frame->m_pServerDoc = nullptr;
    const QPointer<CView> container = frame->m_pContainerView;
    frame->hide();
    // The frame's own view may be the one whose event ended the activation.
    frame->deleteLater();
    // The focus returns to the container only if the object had it; otherwise it would be taken
    // from another window.
    if (container && hadFocus)
        container->setFocus(Qt::OtherFocusReason);
}

BOOL COleServerDoc::RequestPositionChange(const CRect& device)
{
    CView* view = m_pInPlaceFrame ? m_pInPlaceFrame->GetContainerView() : nullptr;
    if (!m_pEmbeddingItem || !view)
        return FALSE;
    CRect current;
    m_pEmbeddingItem->OnGetItemPosition(current);
    // Sides are compared in pixels. If a pixel were 10 logical units, a left side at 1004 would
    // show at 100 and come back as 1000, so dragging only the right side would also shift the
    // left.
    const CRect shown = view->LogicalToClient(current);
    CRect logical = view->ClientToLogical(device);
    // A side that did not move keeps its place exactly, not as a pixel rounds back.
    if (device.left == shown.left)
        logical.left = current.left;
    if (device.right == shown.right)
        logical.right = current.right;
    if (device.top == shown.top)
        logical.top = current.top;
    if (device.bottom == shown.bottom)
        logical.bottom = current.bottom;
    return m_pEmbeddingItem->OnChangeItemPosition(logical);
}

void COleServerDoc::OnInPlaceFrameDestroyed(COleIPFrameWnd* frame)
{
    if (frame != m_pInPlaceFrame)
        return;
    // The container's window took the frame with it: the object stops as it is.
    m_pInPlaceFrame = nullptr;
    // Both members are cleared before Close, so a deactivation that it starts finds no frame and
    // leaves the dying one alone.
    m_bUIActive = false;
    if (COleClientItem* item = m_pEmbeddingItem)
        item->Close(OLECLOSE_NOSAVE);
}

const CCommandMap& COleServerDoc::GetCommandMap() const
{
    using C = CommandsOf<COleServerDoc>;
    // Built on the first call and shared by all documents of the class; commands not listed here
    // are left to CDocument's map.
    static const CCommandMap map(&CDocument::GetCommandMap(),
        {
            C::On(ID_FILE_UPDATE, &COleServerDoc::OnFileUpdate, &COleServerDoc::OnUpdateFileUpdate),
            C::On(ID_FILE_SAVE, &COleServerDoc::OnFileSave),
            C::On(ID_FILE_SAVE_COPY_AS, &COleServerDoc::OnFileSaveCopyAs),
        });
    return map;
}
