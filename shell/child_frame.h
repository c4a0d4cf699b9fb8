#pragma once

#include "platform/docview/mdi_child_wnd.h"
#include "platform/docview/splitter_wnd.h"

// The MDI child window of a diagram opened in the program: its client is a dynamic splitter of up to two
// rows and two columns of views of the diagram.
class CChildFrame : public CMDIChildWnd {
public:
    CChildFrame();

    // The splitter, with the template's view as its first pane.
    BOOL OnCreateClient(CCreateContext* pContext) override;

    CSplitterWnd m_wndSplitter;
};
