/*
 * Maps 300 logical units to 96 pixels, with y growing upwards.
 */
#include "fuzz/fuzz_host.h"

CFuzzHost::CFuzzHost(CDiagram& diagram, CTextMeasurer& measurer)
    : m_diagram(diagram)
    , m_dc(measurer)
{
    m_dc.SetMapMode(MM_ANISOTROPIC);
    m_dc.SetWindowExt(300, 300);
    m_dc.SetViewportExt(96, -96);
}
