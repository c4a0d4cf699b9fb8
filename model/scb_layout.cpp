/*
 * Sizes the OR or AND label that a statement's flags call for, and paints a statement while
 * working out the width it needs. Draw with a null dc only measures, and for a root statement the
 * labels are left out of the width.
 */
#include "model/diagram.h"
#include "model/diagram_host.h"
#include "model/scb.h"
#include "platform/draw/dc.h"

#include <algorithm>

namespace {

constexpr std::uint32_t OPERATORS = SCB_OR | SCB_AND;

} // namespace

CSize SCB::GetOperatorSize(CDC* dc, IDiagramHost* host)
{
    const bool isOr = (m_flags & SCB_OR) != 0;
    if (!isOr && !(m_flags & SCB_AND))
        return {};
    CDiagram* diagram = host ? host->GetDiagram() : nullptr;
    // A null dc, or a diagram with m_bMetafile set, sends the measuring to the separate DC.
    CDC& measure = dc && !(diagram && diagram->m_bMetafile) ? *dc : CDiagram::GetMeasuringDC(host);
    CFont* font = GetFont(GetLastRunFormat());
    const BOOL asWord = isOr ? m_bOrWord : m_bAndWord;
    return diagram ? diagram->MeasureLabel(measure, font, isOr, asWord)
                   : CDiagram::MeasureLabelOnce(measure, font, isOr, asWord);
}

int SCB::GetOperatorWidth(CDC* dc, IDiagramHost* host)
{
    return GetOperatorSize(dc, host).cx;
}

int SCB::GetOperatorHeight(CDC* dc, IDiagramHost* host)
{
    return GetOperatorSize(dc, host).cy;
}

int SCB::Draw(CDC* dc, int x, int y, int indent, IDiagramHost* host, BOOL isRoot)
{
    if (dc)
        PaintBody(*dc, x, y, indent, host);
    int width = m_sizeText.cx;
    if (isRoot)
        return width;
    if (m_pPrev && (m_pPrev->m_flags & OPERATORS))
        width = std::max(width, m_pPrev->GetOperatorWidth(dc, host));
    // A statement's own label counts only when another follows: text 40, previous label 55 and own
    // label 30 give 55.
    if (m_pNext && (m_flags & OPERATORS))
        width = std::max(width, GetOperatorWidth(dc, host));
    return width;
}
