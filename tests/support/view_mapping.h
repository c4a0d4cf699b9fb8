#pragma once

#include "platform/draw/dc.h"

// The view's mapping: 300 logical units to the inch of the context's device, y up, logical (0, 0) at the
// given device point.
inline void PrepareViewMapping(CDC& dc, CPoint deviceOrigin = {})
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(300, 300);
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), -dc.GetDeviceCaps(LOGPIXELSY));
    dc.SetViewportOrg(deviceOrigin);
}
