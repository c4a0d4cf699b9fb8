#pragma once

#include "platform/draw/dc.h"

class QPaintDevice;
class QPainter;

// A device context that paints through a QPainter: a window's paint event, an image, a printer or a PDF.
// The painter's pixels are the device units of the mapping (on a screen at a scale factor, each is several of
// the screen's, and pens grow with everything else); the device's resolution and size come from the
// painter's device, and a printer or PDF device makes it a printing context. Figures are drawn
// without antialiasing, so each covers whole device pixels as the system draws them.
class CPainterDC : public CDC {
public:
    explicit CPainterDC(QPainter& painter, CTextMeasurer& measurer = RealTextMeasurer());
    ~CPainterDC() override;

    QPainter& Painter() const { return m_painter; }

protected:
    void DoTextOut(CPoint topLeft, std::string_view text) override;
    void DoLine(CPoint from, CPoint to) override;
    void DoRectangle(const CRect& rect) override;
    void DoFillRect(const CRect& rect, const LOGBRUSH& brush) override;
    void DoArc(const CRect& rect, CPoint start, CPoint end) override;
    void DoInvertRgn(const CRgn& region) override;

private:
    QPainter& m_painter;
};

// The capabilities of a paint device: its logical resolution, its size in pixels and millimetres, and for a
// paged device (printer, PDF) the whole sheet and the offset of the printable area on it.
CDeviceCaps DeviceCapsOf(const QPaintDevice& device);
