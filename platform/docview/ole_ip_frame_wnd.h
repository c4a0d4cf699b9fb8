#pragma once

#include "platform/docview/frame_wnd.h"

#include <QPointer>

class CView;
class COleServerDoc;

// The frame around a document edited in place: a child window over the item's rectangle in a view of the
// container, with a border of its own around the view. It has no menu bar: its menu merges into the
// container frame's, its accelerators come before the container's while the keys go to it, and the bars it
// makes (OnCreateControlBars) stand in the container's frame while its user interface is shown; it owns them
// there and removes them when that ends. Commands go to its view, its document, itself, then the
// application. The server document makes and ends it.
class COleIPFrameWnd : public CFrameWnd {
public:
    COleIPFrameWnd();
    ~COleIPFrameWnd() override;

    // Takes the menu and accelerators of the resource for merging and builds the client; no menu bar.
    BOOL LoadFrame(
        UINT idResource, DWORD style = 0, CFrameWnd* pParent = nullptr, CCreateContext* pContext = nullptr) override;
    // Called as the in-place activation shows its user interface: the frame's bars go into pWndFrame, the
    // container's frame window. FALSE when a bar could not be made.
    virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);
    // The user interface goes: the bars this frame made in the container's frame are destroyed.
    virtual void OnNcDestroy();

    const CMenuTemplate* GetInPlaceMenu() const { return m_pInPlaceMenu; }
    CFrameWnd* GetContainerFrame() const { return m_pContainerFrame; }
    CView* GetContainerView() const;
    COleServerDoc* GetServerDoc() const { return m_pServerDoc; }
    // The item's rectangle in client pixels of the container view; the frame stands around it by its border.
    void SetItemRect(const CRect& device);
    CRect GetItemRect() const { return m_rectItem; }
    // How far the frame reaches beyond the item on every side.
    void SetBorderWidth(int pixels);
    int GetBorderWidth() const { return m_nBorder; }
    // The resize border asks for the item at a new place; TRUE when the container agreed.
    BOOL RequestItemRect(const CRect& device);

    BOOL OnCmdMsg(UINT id, int code, CCmdUI* pCmdUI) override;
    // View > Toolbar and View > Status Bar: this frame's bars first, then the container frame's.
    QWidget* GetCommandBar(UINT id) const override;

private:
    friend class COleServerDoc;
    const CMenuTemplate* m_pInPlaceMenu = nullptr;
    QPointer<CFrameWnd> m_pContainerFrame;
    QPointer<CView> m_pContainerView;
    COleServerDoc* m_pServerDoc = nullptr;
    CRect m_rectItem;
    int m_nBorder = 0;
};
