#include "platform/draw/client_dc.h"

#include <cmath>
#include <utility>

CClientDC::CClientDC(const CDeviceCaps& caps, Invalidate invalidate, CTextMeasurer& measurer)
    : CDC(measurer)
    , m_invalidate(std::move(invalidate))
{
    SetDeviceCaps(caps);
}

CClientDC::~CClientDC() = default;

void CClientDC::InvalidateLogical(const CRect& rect, int grow)
{
    CRect r = rect;
    LPtoDP(&r);
    r.NormalizeRect();
    r.InflateRect(grow, grow);
    if (m_invalidate && !r.IsRectEmpty())
        m_invalidate(r);
}

void CClientDC::DoTextOut(CPoint topLeft, std::string_view text)
{
    if (text.empty())
        return;
    const CFont& font = TextFont();
    const TEXTMETRIC tm = GetMeasurer().Metrics(font);
    const int width = GetMeasurer().TextWidth(font, text);
    // Text stands upright and runs right on the device whatever the mapping (as the painter draws it), so
    // its cell lies right of and below the mapped reference point; a quarter of the height more leaves room
    // for an italic overhang.
    CPoint origin = topLeft;
    LPtoDP(&origin);
    const int cx = static_cast<int>(std::ceil((width + tm.tmHeight / 4) * std::abs(ScaleX())));
    const int cy = static_cast<int>(std::ceil(tm.tmHeight * std::abs(ScaleY())));
    if (m_invalidate)
        m_invalidate(CRect(origin.x, origin.y, origin.x + cx + 1, origin.y + cy + 1));
}

void CClientDC::DoLine(CPoint from, CPoint to)
{
    if (GetLogPen().lopnStyle == PS_NULL)
        return;
    LPtoDP(&from);
    LPtoDP(&to);
    // The end pixels themselves and the pen's reach around them.
    CRect r = CRect(from, to).NormalizedRect();
    r.right += 1;
    r.bottom += 1;
    const int reach = GetDevicePenWidth();
    r.InflateRect(reach, reach);
    if (m_invalidate)
        m_invalidate(r);
}

void CClientDC::DoRectangle(const CRect& rect)
{
    InvalidateLogical(rect, GetLogPen().lopnStyle != PS_NULL ? GetDevicePenWidth() : 0);
}

void CClientDC::DoFillRect(const CRect& rect, const LOGBRUSH& brush)
{
    if (brush.lbStyle != BS_NULL)
        InvalidateLogical(rect, 0);
}

void CClientDC::DoArc(const CRect& rect, CPoint, CPoint)
{
    if (GetLogPen().lopnStyle != PS_NULL)
        InvalidateLogical(rect, GetDevicePenWidth());
}

void CClientDC::DoInvertRgn(const CRgn& region)
{
    CRect box;
    if (region.GetRgnBox(&box) != NULLREGION)
        InvalidateLogical(box, 0);
}
