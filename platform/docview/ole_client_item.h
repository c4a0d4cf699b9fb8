#pragma once

#include "platform/core/geometry.h"
#include "platform/io/storage.h"

#include <QPointer>
#include <vector>

class CFrameWnd;
class CView;
class COleDocument;
class COleServerDoc;
class QWidget;

// Verbs an object is asked to carry out.
constexpr LONG OLEIVERB_PRIMARY = 0;
constexpr LONG OLEIVERB_OPEN = -2;

// What closing a running object does with its changes.
enum OLECLOSE { OLECLOSE_SAVEIFDIRTY = 0, OLECLOSE_NOSAVE = 1 };

// What a running object tells its container.
enum OLE_NOTIFICATION { OLE_CHANGED = 0, OLE_SAVED = 1, OLE_CLOSED = 2, OLE_CHANGED_STATE = 4 };

// An object embedded in a container document. Its native data are a storage, kept whole. It can run only
// inside this process, and only when its class id names a template that the process's template server has
// made live: the template's document then reads the storage, shows the object in a window of its own or in
// place over the item's rectangle in one view of the container, and writes what it saves back into the
// storage. An object of any other class id refuses to run and starts nothing. The container's data own the
// item; the document lists it while both live.
class COleClientItem {
public:
    enum ItemState { loadedState, openState, activeState, activeUIState };

    explicit COleClientItem(COleDocument* container = nullptr);
    // A running object is closed without saving: its changes go with the item.
    virtual ~COleClientItem();
    COleClientItem(const COleClientItem&) = delete;
    COleClientItem& operator=(const COleClientItem&) = delete;

    COleDocument* GetDocument() const { return m_pContainer; }
    ItemState GetItemState() const { return m_nItemState; }
    BOOL IsOpen() const { return m_nItemState == openState ? TRUE : FALSE; }
    BOOL IsInPlaceActive() const { return m_nItemState == activeState || m_nItemState == activeUIState ? TRUE : FALSE; }
    const CLSID& GetClassID() const { return m_storage.m_clsid; }
    // The object's document while it runs, or null.
    COleServerDoc* GetServerDoc() const { return m_pServerDoc; }
    // The view the object is active in, or null.
    CView* GetActiveView() const;
    // The window of an object active in place that takes the keys (its frame's view), or null.
    QWidget* GetInPlaceWindow() const;

    // OLEIVERB_OPEN shows the object in a window of its own; OLEIVERB_PRIMARY edits it in place in view when
    // CanActivate allows, and otherwise opens it. FALSE when the object did not run (already reported).
    virtual BOOL DoVerb(LONG verb, CView* view);
    // Ends a running object; with OLECLOSE_SAVEIFDIRTY its changes come back into the storage first.
    void Close(OLECLOSE option = OLECLOSE_SAVEIFDIRTY);
    // Ends an in-place activation completely: the changes come back and the object stops running.
    void Deactivate();
    // Places the in-place window again over the item's position in the view (after a scroll or a resize).
    void SetItemRects();

    // Whether the object may be edited in place in the view.
    virtual BOOL CanActivate();
    // The object's running document has saved (the storage holds its data now) or changed, or it ended.
    virtual void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam);
    // The item's rectangle in the container view's logical units.
    virtual void OnGetItemPosition(CRect& rPosition);
    // The object asks for a new rectangle (logical units): the in-place window moves there; FALSE when the
    // object is not active in place.
    virtual BOOL OnChangeItemPosition(const CRect& rectPos);
    // The object's user interface goes from the container's frame (its bars, menus and keys).
    virtual void OnDeactivateUI(BOOL bUndoable);
    // Hides the container frame's bars that give way to an active object, or shows them again.
    virtual BOOL OnShowControlBars(CFrameWnd* pFrameWnd, BOOL bShow);
    // Tells the user that the object could not run; the default beeps.
    virtual void ReportRunRefused();

    // The object's native data: class id, streams and sub-storages.
    CStorage m_storage;

protected:
    // The item joins a container document, or leaves it (null).
    void SetContainer(COleDocument* container);
    // A derived item's destructor calls it while the item is whole: a running object stops unsaved and
    // the container, whose views then let the item go, no longer lists it.
    void LeaveContainer();

private:
    friend class COleDocument;
    friend class COleServerDoc;

    // Makes the object's document from the storage; FALSE (reported) when none can be made.
    BOOL Run();
    // The running document saved: its data become the item's storage.
    void OnServerSaved(CStorage storage);
    // The running document went away by itself (its window closed).
    void OnServerClosed();
    void StopServer(bool save, bool notify);
    void SetItemState(ItemState state, bool notify = true);

    COleDocument* m_pContainer = nullptr;
    COleServerDoc* m_pServerDoc = nullptr;
    QPointer<CView> m_pView; // the view of an in-place activation
    ItemState m_nItemState = loadedState;
    // Bars of the container's frame that an activation hid, to show again.
    std::vector<QPointer<QWidget>> m_hiddenBars;
};
