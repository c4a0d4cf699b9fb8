#include "shell/child_frame.h"

CChildFrame::CChildFrame() = default;
