#pragma once

#include "platform/docview/mdi_child_wnd.h"

// The MDI child window of a diagram opened in the program: it holds the diagram's view.
class CChildFrame : public CMDIChildWnd {
public:
    CChildFrame();
};
