#include "platform/painter_dc.h"

#include "platform/qt_font.h"
#include "platform/qt_text.h"

#include <QPainter>
#include <cmath>

namespace {

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

CPainterDC::CPainterDC(QPainter& painter, CTextMeasurer& measurer)
    : CDC(measurer)
    , m_painter(painter)
{
}

CPainterDC::~CPainterDC() = default;

void CPainterDC::DoTextOut(CPoint topLeft, std::string_view text)
{
    if (text.empty())
        return;
    const CFont& font = TextFont();
    CPoint origin = topLeft;
    LPtoDP(&origin);
    const TEXTMETRIC tm = GetMeasurer().Metrics(font);
    const int width = GetMeasurer().TextWidth(font, text);

    // The text is drawn in logical units of the font but never flipped: only the magnitude of the mapping
    // scales it, so y-up mappings still show it upright.
    m_painter.save();
    m_painter.translate(origin.x, origin.y);
    m_painter.scale(std::abs(ScaleX()), std::abs(ScaleY()));
    if (GetBkMode() == OPAQUE)
        m_painter.fillRect(QRectF(0, 0, width, tm.tmHeight), ToQColor(GetBkColor()));
    m_painter.setFont(font.GetImpl().font);
    m_painter.setPen(ToQColor(GetTextColor()));
    m_painter.drawText(QPointF(0, tm.tmAscent), ToQString(text));
    m_painter.restore();
}
