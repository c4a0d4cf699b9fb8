/*
 * Sets up a measuring context whose y axis grows upwards, and counts the requests for it.
 */
#include "support/fake_host.h"

CFakeHost::CFakeHost(CDiagram* diagram, CTextMeasurer& measurer)
    : m_pDiagram(diagram)
    , m_dc(measurer)
{
    m_dc.SetMapMode(MM_ANISOTROPIC);
    m_dc.SetWindowExt(300, 300);
    m_dc.SetViewportExt(96, -96);
}

CDC& CFakeHost::GetMeasuringDC()
{
    ++m_nMeasuringRequests;
    return m_dc;
}
