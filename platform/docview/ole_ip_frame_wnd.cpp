/*
 * Keeps a child frame around an item that is edited in place, sized from the item's rectangle plus
 * a border. The server document links the frame to itself and to the container's view and frame;
 * sizing requests and the news of its destruction go back through that link. Commands and bars
 * that the frame lacks are looked up in the application and the container's frame.
 */
#include "platform/docview/ole_ip_frame_wnd.h"

#include "platform/commands/framework_ids.h"
#include "platform/commands/resource_provider.h"
#include "platform/docview/ole_server_doc.h"
#include "platform/docview/view.h"
#include "platform/docview/win_app.h"

COleIPFrameWnd::COleIPFrameWnd()
{
    // A plain widget type lets the frame sit inside the view instead of standing as a top-level
    // window.
    setWindowFlags(Qt::Widget);
}

COleIPFrameWnd::~COleIPFrameWnd()
{
    // Bars left in the container's frame go with the frame that owns them.
    DestroyControlBars();
    // DeactivateInPlace clears this pointer first, so the document hears only of a frame destroyed
    // while still active.
    if (m_pServerDoc)
        m_pServerDoc->OnInPlaceFrameDestroyed(this);
}

BOOL COleIPFrameWnd::LoadFrame(UINT idResource, DWORD style, CFrameWnd*, CCreateContext* pContext)
{
    m_dwStyle = style;
    m_nIDHelp = idResource;
    m_pInPlaceMenu = Resources().FindMenu(idResource);
    SetAccelTable(Resources().FindAccelerators(idResource));
    return OnCreate(pContext) == -1 ? FALSE : TRUE;
}

CView* COleIPFrameWnd::GetContainerView() const
{
    return m_pContainerView;
}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*)
{
    return TRUE;
}

void COleIPFrameWnd::OnNcDestroy()
{
    DestroyControlBars();
}

void COleIPFrameWnd::SetBorderWidth(int pixels)
{
    m_nBorder = std::max(0, pixels);
    setContentsMargins(m_nBorder, m_nBorder, m_nBorder, m_nBorder);
    // The item stays where it is; the outer geometry is worked out again for the new border.
    SetItemRect(m_rectItem);
}

void COleIPFrameWnd::SetItemRect(const CRect& device)
{
    m_rectItem = device;
    // With a border of 4, an item from (100, 50) to (300, 150) gives a frame at (96, 46), 208 wide
    // and 108 high.
    setGeometry(device.left - m_nBorder, device.top - m_nBorder, device.Width() + 2 * m_nBorder,
        device.Height() + 2 * m_nBorder);
}

BOOL COleIPFrameWnd::RequestItemRect(const CRect& device)
{
    return m_pServerDoc ? m_pServerDoc->RequestPositionChange(device) : FALSE;
}

BOOL COleIPFrameWnd::OnCmdMsg(UINT id, int code, CCmdUI* pCmdUI)
{
    if (CFrameWnd::OnCmdMsg(id, code, pCmdUI))
        return TRUE;
    // A frame inside another window still ends its route at the application.
    return AfxGetApp() ? AfxGetApp()->OnCmdMsg(id, code, pCmdUI) : FALSE;
}

QWidget* COleIPFrameWnd::GetCommandBar(UINT id) const
{
    if (QWidget* bar = GetControlBar(id))
        return bar;
    return m_pContainerFrame ? m_pContainerFrame->GetControlBar(id) : nullptr;
}
