#pragma once

#include "platform/docview/ole_document.h"
#include "platform/io/storage.h"

#include <QPointer>
#include <memory>

class COleClientItem;
class COleIPFrameWnd;
class COleServerItem;

// A document that can be the object of a client item in this process: it reads the item's storage, runs in a
// window of its own (with its template's embedded-server menu and keys, and File > Update) or in place over
// the item in a view of the container (in its template's in-place frame, whose bars go into the container's
// frame), and writes its data back into the item's storage when it saves. The item's storage gets the
// document's picture too, which the container draws while the object does not run. The template owns the
// document; it is linked to its item while it runs.
class COleServerDoc : public COleDocument {
public:
    COleServerDoc();
    ~COleServerDoc() override;

    BOOL IsEmbedded() const override { return m_pEmbeddingItem ? TRUE : FALSE; }
    BOOL IsInPlaceActive() const { return m_pInPlaceFrame ? TRUE : FALSE; }
    COleClientItem* GetEmbeddingItem() const { return m_pEmbeddingItem; }
    COleIPFrameWnd* GetInPlaceFrame() const { return m_pInPlaceFrame; }
    const CMenuTemplate* GetDefaultMenu() const override;
    const CAccelTable* GetDefaultAccel() const override;

    // Reads the object's data; FALSE when they cannot be read (reported). The default reads "Contents"
    // through Serialize.
    virtual BOOL OnOpenEmbedding(const CStorage& storage);
    // The object's data as a storage; the default holds "Contents" written by Serialize.
    virtual CStorage OnSaveEmbedding();
    // The item that draws the whole document for its container.
    virtual std::unique_ptr<COleServerItem> OnGetEmbeddedItem() = 0;
    // The object's data with its picture go to its item, which tells its container; the document is then
    // unmodified. FALSE when the data could not be written (reported).
    BOOL SaveEmbedding();

    // In-place activation leaves the container: the document's own clean-up runs before the frame goes.
    virtual void OnDeactivate() { }
    // The user interface of an in-place activation goes from the container's frame.
    virtual void OnDeactivateUI(BOOL) { }
    // The object's container ends the in-place activation, with the changes.
    void OnCancelInPlace();

    // An embedded document saves into its item without asking.
    BOOL SaveModified() override;
    void OnCloseDocument() override;

    // File > Update: the changes go to the container, which shows them.
    void OnFileUpdate();
    // Saving an embedded document is that update: it has no file of its own to be saved to.
    void OnFileSave();
    void OnUpdateFileUpdate(CCmdUI* pCmdUI);
    // File > Save Copy As: a file of the document, which stays the container's object.
    void OnFileSaveCopyAs();

    const CCommandMap& GetCommandMap() const override;

private:
    friend class COleClientItem;
    friend class COleIPFrameWnd;

    // Shows the document in a new frame of its own; FALSE when none could be made.
    BOOL ShowOpenFrame();
    // Makes the in-place frame over the item in view and shows its user interface; FALSE when it failed.
    BOOL ActivateInPlace(CView* view);
    void DeactivateUI();
    void DeactivateInPlace();
    // The in-place frame's resize border asks for the item at a new place (client pixels of the container view).
    BOOL RequestPositionChange(const CRect& device);
    // The in-place frame is going away (with the container's window, say).
    void OnInPlaceFrameDestroyed(COleIPFrameWnd* frame);

    COleClientItem* m_pEmbeddingItem = nullptr;
    COleIPFrameWnd* m_pInPlaceFrame = nullptr;
    bool m_bUIActive = false;
};
