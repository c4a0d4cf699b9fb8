#include "shell/child_frame.h"

#include "platform/commands/framework_ids.h"

namespace {

// Panes are never smaller than this many pixels either way.
constexpr CSize kLeastPane { 10, 10 };

} // namespace

CChildFrame::CChildFrame() = default;

BOOL CChildFrame::OnCreateClient(CCreateContext* pContext)
{
    return m_wndSplitter.Create(this, 2, 2, kLeastPane, pContext,
        WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT, AFX_IDW_PANE_FIRST);
}
