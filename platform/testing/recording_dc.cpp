/*
 * Appends a self-contained record of each primitive to one list, copying the pen, brush or text
 * state in force at that moment, so later changes to the context leave earlier records as they
 * were.
 */
#include "platform/testing/recording_dc.h"

CArcSweep CRecordedArc::PageSweep() const
{
    // Onto the page with y up; only the directions of the axes matter for where on the ellipse the arc lies.
    const int sx = xLeft ? -1 : 1;
    const int sy = yUp ? 1 : -1;
    // The axis flip keeps the edges in their roles: with yUp false, top 10 and bottom 30 become
    // -10 and -30, so top is still the higher edge.
    const CRect page(rect.left * sx, rect.top * sy, rect.right * sx, rect.bottom * sy);
    return GetArcSweep(page, { start.x * sx, start.y * sy }, { end.x * sx, end.y * sy }, true, direction);
}

CRecordingDC::CRecordingDC(CTextMeasurer& measurer)
    : CDC(measurer)
{
}

CRecordingDC::~CRecordingDC() = default;

void CRecordingDC::DoTextOut(CPoint topLeft, std::string_view text)
{
    // The text is copied because the view refers to characters that may be gone after the call.
    m_calls.emplace_back(CRecordedText {
        topLeft, std::string(text), TextFont().GetLogFont(), GetTextColor(), GetBkMode(), GetBkColor() });
}

void CRecordingDC::DoLine(CPoint from, CPoint to)
{
    m_calls.emplace_back(CRecordedLine { from, to, GetLogPen() });
}

void CRecordingDC::DoRectangle(const CRect& rect)
{
    m_calls.emplace_back(CRecordedRectangle { rect, GetLogPen(), GetLogBrush() });
}

void CRecordingDC::DoFillRect(const CRect& rect, const LOGBRUSH& brush)
{
    m_calls.emplace_back(CRecordedFill { rect, brush });
}

void CRecordingDC::DoArc(const CRect& rect, CPoint start, CPoint end)
{
    // A negative scale means the logical axis runs against the device's; storing the signs lets
    // PageSweep() work after the mapping has changed.
    m_calls.emplace_back(CRecordedArc { rect, start, end, GetLogPen(), GetArcDirection(), ScaleY() < 0, ScaleX() < 0 });
}

void CRecordingDC::DoInvertRgn(const CRgn& region)
{
    m_calls.emplace_back(CRecordedInvert { region.GetRects() });
}
