#pragma once

#include "platform/dc.h"

class QPainter;

// A device context that paints through a QPainter: a window's paint event, an image, a printer or a PDF.
// The painter's device pixels are the device units of the mapping.
class CPainterDC : public CDC {
public:
    explicit CPainterDC(QPainter& painter, CTextMeasurer& measurer = RealTextMeasurer());
    ~CPainterDC() override;

    QPainter& Painter() const { return m_painter; }

protected:
    void DoTextOut(CPoint topLeft, std::string_view text) override;

private:
    QPainter& m_painter;
};
