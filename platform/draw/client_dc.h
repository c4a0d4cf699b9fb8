#pragma once

#include "platform/draw/dc.h"

#include <functional>

// A device context of a window outside its paint: it measures and maps like the window's paint context,
// but the toolkit paints only inside paint events, so each drawing request becomes a request to repaint the
// device rectangle it would touch. The next paint then draws that area from the model. The window side is
// a callback (see widget_dc.h for a Qt widget's).
class CClientDC : public CDC {
public:
    // Device rectangle, right and bottom exclusive.
    using Invalidate = std::function<void(const CRect& device)>;

    CClientDC(const CDeviceCaps& caps, Invalidate invalidate, CTextMeasurer& measurer = RealTextMeasurer());
    ~CClientDC() override;

protected:
    void DoTextOut(CPoint topLeft, std::string_view text) override;
    void DoLine(CPoint from, CPoint to) override;
    void DoRectangle(const CRect& rect) override;
    void DoFillRect(const CRect& rect, const LOGBRUSH& brush) override;
    void DoArc(const CRect& rect, CPoint start, CPoint end) override;
    void DoInvertRgn(const CRgn& region) override;

private:
    // The device pixels of a logical rectangle, grown on every side by so many pixels.
    void InvalidateLogical(const CRect& rect, int grow);

    Invalidate m_invalidate;
};
