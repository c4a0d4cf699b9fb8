/*
 * Checks the drawing contexts that turn a drawing request into a request to repaint the device
 * rectangle it touches. CClientDC passes such rectangles to a callback, where they are compared
 * with numbers worked out by hand and with the pixels a CPainterDC really sets for the same
 * drawing. CWidgetDC is tried on a shown widget, whose later paint events reveal what was
 * scheduled. The contexts get their view mapping from PrepareViewMapping before they draw, because
 * the coordinates are logical, with y running negative down the page.
 */
#include "platform/draw/client_dc.h"
#include "platform/draw/text_measurer.h"
#include "platform/qt/painter_dc.h"
#include "platform/qt/widget_dc.h"
#include "support/print_geometry.h"
#include "support/view_mapping.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A fixed resolution keeps the expected pixels independent of the screen the tests run on.
CDeviceCaps Screen96()
{
    CDeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = 96;
    return caps;
}

// One drawing request made the same way on a client context and on a painter.
struct Drawing {
    const char* name;
    std::function<void(CDC&)> draw;
};

// Each entry takes the context as a plain CDC, so the same code runs on both kinds. The
// coordinates stay within the 300 by 300 pixel image: at 0.32 pixels a unit, 600 becomes 192.
const Drawing drawings[] = {
    { "thin line",
        [](CDC& dc) {
            dc.MoveTo(300, -300);
            dc.LineTo(600, -450);
        } },
    { "wide line",
        [](CDC& dc) {
            CPen pen(PS_SOLID, 30, RGB(0, 0, 0));
            dc.SelectObject(&pen);
            dc.MoveTo(300, -300);
            dc.LineTo(300, -600);
        } },
    { "rectangle",
        [](CDC& dc) {
            CPen pen(PS_SOLID, 15, RGB(0, 0, 0));
            CBrush brush(RGB(0, 0, 0));
            dc.SelectObject(&pen);
            dc.SelectObject(&brush);
            dc.Rectangle(100, -100, 400, -250);
        } },
    { "fill",
        [](CDC& dc) {
            const CRect r(100, -100, 400, -250);
            CBrush brush(RGB(0, 0, 0));
            dc.FillRect(&r, &brush);
        } },
    { "arc",
        [](CDC& dc) {
            CPen pen(PS_SOLID, 12, RGB(0, 0, 0));
            dc.SelectObject(&pen);
            // The square from (200, -200) to (440, -440) has its centre at (320, -320), and the
            // two end points are the middles of its top and left sides.
            dc.Arc(200, -200, 440, -440, 320, -200, 200, -320);
        } },
    { "text",
        [](CDC& dc) {
            dc.SetTextColor(RGB(0, 0, 0));
            dc.SetBkMode(TRANSPARENT);
            dc.TextOut(150, -150, "Page # 3");
        } },
    { "region",
        [](CDC& dc) {
            CRgn rgn;
            rgn.CreateRectRgn(100, -100, 200, -160);
            CRgn more;
            more.CreateRectRgn(150, -160, 500, -220);
            // The two rectangles meet at y = -160 but have different x ranges, so the result is
            // stepped and its bounding rectangle holds area outside the region.
            rgn.CombineRgn(&rgn, &more, RGN_OR);
            dc.InvertRgn(&rgn);
        } },
};

} // namespace

TEST(CClientDC, LineBecomesItsDeviceBoundingRectangleAndPenWidth)
{
    struct Case {
        int width;
        CPoint from, to;
        CRect invalidated;
    } cases[] = {
        // (300, -300) and (600, -450) are device (96, 96) and (192, 144); one pixel of pen.
        { 0, { 300, -300 }, { 600, -450 }, { 95, 95, 194, 146 } },
        { 0, { 600, -450 }, { 300, -300 }, { 95, 95, 194, 146 } },
        // 30 units are 10 pixels.
        { 30, { 300, -300 }, { 300, -600 }, { 86, 86, 107, 203 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width);
        std::vector<CRect> requests;
        CFakeMeasurer measurer;
        CClientDC dc(
            Screen96(), [&](const CRect& r) { requests.push_back(r); }, measurer);
        PrepareViewMapping(dc);
        CPen pen(PS_SOLID, c.width, RGB(0, 0, 0));
        dc.SelectObject(&pen);
        dc.MoveTo(c.from);
        dc.LineTo(c.to);
        EXPECT_EQ(requests, std::vector<CRect>({ c.invalidated }));
    }
}

TEST(CClientDC, FillsAndRegionsInvalidateExactlyTheirPixels)
{
    std::vector<CRect> requests;
    CFakeMeasurer measurer;
    CClientDC dc(
        Screen96(), [&](const CRect& r) { requests.push_back(r); }, measurer);
    PrepareViewMapping(dc, { 10, 20 });
    // (100, -100)-(400, -250) is device (32, 32)-(128, 80), shifted by the origin.
    const CRect r(100, -100, 400, -250);
    // With the origin at (10, 20) the result is (42, 52)-(138, 100). Neither fill nor region uses
    // a pen, so no margin is added.
    CBrush brush(RGB(0, 0, 0));
    dc.FillRect(&r, &brush);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&r);
    dc.InvertRgn(&rgn);
    // Nothing to draw, nothing to repaint.
    CBrush hollow;
    hollow.CreateStockObject(NULL_BRUSH);
    dc.FillRect(&r, &hollow);
    CRgn empty;
    dc.InvertRgn(&empty);
    // A null pen draws nothing, so this line must not even ask for the one pixel margin that a pen
    // of width 0 gets.
    CPen none(PS_NULL, 0, 0);
    dc.SelectObject(&none);
    dc.LineTo(1000, -1000);
    EXPECT_EQ(requests, std::vector<CRect>({ { 42, 52, 138, 100 }, { 42, 52, 138, 100 } }));
}

// Whatever the painter draws for a request lies inside the rectangle the client context asks to repaint.
TEST(CClientDC, InvalidationCoversWhatThePainterDraws)
{
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.name);
        QImage image(300, 300, QImage::Format_RGB32);
        // 3780 dots per metre are 96 dots per inch, which gives the painter the same scale as
        // Screen96. With different scales the two results couldn't be compared.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        CFontMetricsMeasurer real;
        {
            // The inner block ends the painter before the pixels of the image are examined.
            QPainter painter(&image);
            CPainterDC dc(painter, real);
            PrepareViewMapping(dc);
            d.draw(dc);
        }
        CRect invalid;
        // A drawing may send several requests; they are merged into one bounding rectangle that
        // has to cover all painted pixels.
        CClientDC client(
            Screen96(), [&](const CRect& r) { invalid.UnionRect(invalid, r); }, real);
        PrepareViewMapping(client);
        d.draw(client);
        ASSERT_FALSE(invalid.IsRectEmpty());
        int painted = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Opaque white is the background colour, so anything else was drawn, including
                // half-tone pixels at smoothed edges.
                if (image.pixel(x, y) == 0xFFFFFFFF)
                    continue;
                ++painted;
                EXPECT_TRUE(invalid.PtInRect({ x, y })) << "painted " << x << "," << y;
            }
        }
        // Guards against an empty pass: if the painter drew nothing, the loop above would have had
        // nothing to check.
        EXPECT_GT(painted, 0);
    }
}

namespace {

// Adds up the regions of all paint events, since the system may split a repaint into several.
class PaintRecorder : public QWidget {
public:
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override { painted += event->region(); }
};

} // namespace

TEST(CWidgetDC, DrawingOutsideAPaintSchedulesARepaintOfItsRectangle)
{
    PaintRecorder widget;
    widget.resize(400, 300);
    widget.show();
    // Showing the window causes a full paint of its own. It has to be over and its region
    // discarded, or it would hide what the context asks for.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QTRY_VERIFY(!widget.painted.isEmpty());
    widget.painted = QRegion();

    CFakeMeasurer measurer;
    {
        CWidgetDC dc(widget, measurer);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), widget.logicalDpiX());
        EXPECT_FALSE(dc.IsPrinting());
        PrepareViewMapping(dc);
        const CRect r(300, -300, 600, -450);
        CBrush brush(RGB(255, 0, 0));
        dc.FillRect(&r, &brush);
    }
    CRect expected(300, -300, 600, -450);
    {
        // The widget's resolution depends on the platform, so the expected rectangle is computed
        // by a plain CDC with the same capabilities and mapping rather than written as numbers.
        CDC mapping(measurer);
        mapping.SetDeviceCaps(DeviceCapsOf(widget));
        PrepareViewMapping(mapping);
        mapping.LPtoDP(&expected);
        expected.NormalizeRect();
    }
    const QRect target(expected.left, expected.top, expected.Width(), expected.Height());
    // The repaint arrives through the event loop after the context is gone, hence the polling. For
    // a rectangle, contains is true as soon as the region overlaps it.
    QTRY_VERIFY(widget.painted.contains(target));
    // Only that area was asked for.
    EXPECT_FALSE(widget.painted.contains(QPoint(target.right() + 5, target.center().y())));
}
