#include "platform/qt/painter_dc.h"

#include "platform/qt/qt_font.h"
#include "platform/qt/qt_text.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace {

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The pixels a figure covers: from the smaller mapped edges up to, not including, the larger ones.
CRect DeviceRect(const CDC& dc, const CRect& logical)
{
    CRect r = logical;
    dc.LPtoDP(&r);
    r.NormalizeRect();
    return r;
}

// The selected pen for the device. Its width is in the painter's pixels, never the toolkit's cosmetic pen,
// which stays one physical pixel on a screen at a scale factor while everything else grows. The system draws
// styled pens solid once they are wider than a pixel, and ends wide lines round.
QPen DevicePen(const CDC& dc)
{
    const LOGPEN& lp = dc.GetLogPen();
    const int width = dc.GetDevicePenWidth();
    QPen pen(ToQColor(lp.lopnColor), width);
    if (width > 1) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        // Square corners, as a one-pixel outline has them.
        pen.setJoinStyle(Qt::MiterJoin);
        // Flat ends keep a pattern's dashes and gaps their lengths where the pen covers several pixels.
        if (lp.lopnStyle == PS_DASH || lp.lopnStyle == PS_DOT) {
            pen.setStyle(lp.lopnStyle == PS_DASH ? Qt::DashLine : Qt::DotLine);
            pen.setCapStyle(Qt::FlatCap);
        }
    }
    return pen;
}

// Selects the device pen into the painter. An aliased line an odd number of pixels wide has its spare pixel
// right of and below the point; where each of the painter's pixels is several of the device's, the stroke
// moves by half a pixel to keep it there, so the picture is the one of a single pixel each, only larger.
void SelectDevicePen(QPainter& painter, const CDC& dc)
{
    const QPen pen = DevicePen(dc);
    const QTransform& device = painter.deviceTransform();
    const bool finer = std::hypot(device.m11(), device.m12()) > 1.0;
    if (finer && pen.width() % 2 == 1)
        painter.translate(0.5, 0.5);
    painter.setPen(pen);
}

// The painter as the figure found it afterwards, and no antialiasing meanwhile.
class CPainterState {
public:
    explicit CPainterState(QPainter& painter)
        : m_painter(painter)
    {
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing, false);
    }
    ~CPainterState() { m_painter.restore(); }
    CPainterState(const CPainterState&) = delete;
    CPainterState& operator=(const CPainterState&) = delete;

private:
    QPainter& m_painter;
};

// An aliased outline of width 0 or 1 covers the pixels from x to x + w of a QRect, so one pixel less makes
// it cover exactly the figure's pixels.
QRect OutlineRect(const CRect& device)
{
    return QRect(device.left, device.top, device.Width() - 1, device.Height() - 1);
}

} // namespace

CDeviceCaps DeviceCapsOf(const QPaintDevice& device)
{
    CDeviceCaps caps;
    caps.logPixelsX = device.logicalDpiX();
    caps.logPixelsY = device.logicalDpiY();
    caps.horzRes = device.width();
    caps.vertRes = device.height();
    caps.horzSize = device.widthMM();
    caps.vertSize = device.heightMM();
    if (auto* paged = dynamic_cast<const QPagedPaintDevice*>(&device)) {
        const QPageLayout layout = paged->pageLayout();
        const QRect sheet = layout.fullRectPixels(caps.logPixelsX);
        const QRect printable = layout.paintRectPixels(caps.logPixelsX);
        caps.physicalWidth = sheet.width();
        caps.physicalHeight = sheet.height();
        caps.physicalOffsetX = printable.left() - sheet.left();
        caps.physicalOffsetY = printable.top() - sheet.top();
    }
    return caps;
}

CPainterDC::CPainterDC(QPainter& painter, CTextMeasurer& measurer)
    : CDC(measurer)
    , m_painter(painter)
{
    if (const QPaintDevice* device = painter.device()) {
        SetDeviceCaps(DeviceCapsOf(*device));
        SetPrinting(dynamic_cast<const QPagedPaintDevice*>(device) != nullptr);
    }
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

void CPainterDC::DoLine(CPoint from, CPoint to)
{
    if (GetLogPen().lopnStyle == PS_NULL)
        return;
    LPtoDP(&from);
    LPtoDP(&to);
    CPainterState state(m_painter);
    SelectDevicePen(m_painter, *this);
    m_painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

void CPainterDC::DoRectangle(const CRect& rect)
{
    const CRect r = DeviceRect(*this, rect);
    if (r.IsRectEmpty())
        return;
    CPainterState state(m_painter);
    if (GetLogBrush().lbStyle != BS_NULL)
        m_painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(GetLogBrush().lbColor));
    if (GetLogPen().lopnStyle != PS_NULL) {
        SelectDevicePen(m_painter, *this);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(OutlineRect(r));
    }
}

void CPainterDC::DoFillRect(const CRect& rect, const LOGBRUSH& brush)
{
    const CRect r = DeviceRect(*this, rect);
    if (r.IsRectEmpty() || brush.lbStyle == BS_NULL)
        return;
    m_painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(brush.lbColor));
}

void CPainterDC::DoArc(const CRect& rect, CPoint start, CPoint end)
{
    const CRect r = DeviceRect(*this, rect);
    if (r.IsRectEmpty() || GetLogPen().lopnStyle == PS_NULL)
        return;
    LPtoDP(&start);
    LPtoDP(&end);
    // The ellipse through the centres of the figure's outermost pixels, as the outline of a rectangle.
    const QRect box = OutlineRect(r);
    const double a = box.width() / 2.0;
    const double b = box.height() / 2.0;
    const CArcSweep sweep
        = GetArcSweep(box.left() + a, box.top() + b, a, b, start.x, start.y, end.x, end.y, false, GetArcDirection());
    CPainterState state(m_painter);
    SelectDevicePen(m_painter, *this);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawArc(QRectF(box.left(), box.top(), box.width(), box.height()),
        static_cast<int>(std::lround(sweep.startParameter * 16)),
        static_cast<int>(std::lround(sweep.sweepParameter * 16)));
}

void CPainterDC::DoInvertRgn(const CRgn& region)
{
    CPainterState state(m_painter);
    // Raster devices invert exactly; elsewhere a difference with white comes closest.
    const bool raster = m_painter.paintEngine() && m_painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    m_painter.setCompositionMode(raster ? QPainter::RasterOp_NotDestination : QPainter::CompositionMode_Difference);
    // The bands are disjoint and mapping keeps their order, so no pixel is inverted twice.
    for (const CRect& rect : region.GetRects()) {
        const CRect r = DeviceRect(*this, rect);
        if (!r.IsRectEmpty())
            m_painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), Qt::white);
    }
}
