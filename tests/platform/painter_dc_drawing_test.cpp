#include "platform/painter_dc.h"
#include "platform/text_measurer.h"
#include "support/print_geometry.h"
#include "support/view_mapping.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

// An image of 96 pixels per inch, so the view's mapping puts 300 logical units on 96 pixels.
QImage MakeImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(White);
    return image;
}

void Paint(QImage& image, const std::function<void(CDC&)>& draw)
{
    CFakeMeasurer measurer;
    QPainter painter(&image);
    CPainterDC dc(painter, measurer);
    draw(dc);
}

// One logical unit per pixel with y up: logical y = originY - device y.
void YUpPixels(CDC& dc, int originY)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(1, -1);
    dc.SetViewportOrg(0, originY);
}

// The page angle (0 at three o'clock, counter-clockwise, y up) of a pixel around a centre in pixel indexes.
double PageAngle(int x, int y, double cx, double cy)
{
    double a = std::atan2(-(y - cy), x - cx) * 180 / std::numbers::pi;
    return a < 0 ? a + 360 : a;
}

double AngleBetween(double a, double b)
{
    double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

} // namespace

TEST(CPainterDCDrawing, DeviceCapsComeFromThePaintDevice)
{
    QImage image = MakeImage(120, 80);
    Paint(image, [](CDC& dc) {
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 120);
        EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 80);
        // 120 pixels at 3780 per metre: 31.7 mm.
        EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 32);
        EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 0);
        EXPECT_FALSE(dc.IsPrinting());
    });
}

TEST(CPainterDCDrawing, PenWidthZeroIsOnePixelAndLogicalWidthsScale)
{
    struct Case {
        int width;
        int rows;
    } cases[] = {
        { 0, 1 }, { 1, 1 }, // 0.32 pixels
        { 30, 10 }, // 9.6
        { 60, 19 }, // 19.2
    };
    for (const Case& c : cases) {
        QImage image = MakeImage(100, 100);
        Paint(image, [&](CDC& dc) {
            PrepareViewMapping(dc);
            CPen pen(PS_SOLID, c.width, RGB(0, 0, 0));
            dc.SelectObject(&pen);
            // y = -150 is device row 48.
            dc.MoveTo(30, -150);
            dc.LineTo(270, -150);
        });
        int rows = 0;
        for (int y = 0; y < 100; ++y)
            rows += image.pixel(50, y) == Black;
        EXPECT_EQ(rows, c.rows) << "width " << c.width;
        EXPECT_EQ(image.pixel(50, 48), Black) << "width " << c.width;
    }
}

TEST(CPainterDCDrawing, NullPenDrawsNoLine)
{
    QImage image = MakeImage(40, 40);
    Paint(image, [](CDC& dc) {
        CPen pen(PS_NULL, 5, RGB(0, 0, 0));
        dc.SelectObject(&pen);
        dc.MoveTo(5, 20);
        dc.LineTo(35, 20);
    });
    QImage blank = MakeImage(40, 40);
    EXPECT_EQ(image, blank);
}

// Figures cover their pixels from the smaller device edges up to, not including, the larger ones, under a
// y-down and a y-up mapping alike.
TEST(CPainterDCDrawing, RectanglesAndFillsStopShortOfTheirRightAndBottomEdges)
{
    constexpr QRgb Red = 0xFFFF0000;
    constexpr QRgb Blue = 0xFF0000FF;
    enum Shape { Fill, Framed, Hollow, Borderless };
    struct Case {
        Shape shape;
        bool yUp;
        CRect logical;
    } cases[] = {
        { Fill, false, { 10, 10, 20, 15 } },
        { Fill, true, { 10, 40, 20, 35 } }, // device rows 10 to 14
        { Fill, true, { 20, 35, 10, 40 } }, // corners in the other order
        { Framed, false, { 10, 10, 20, 15 } },
        { Framed, true, { 10, 40, 20, 35 } },
        { Hollow, false, { 10, 10, 20, 15 } },
        { Borderless, true, { 10, 40, 20, 35 } },
    };
    const CRect device(10, 10, 20, 15);
    for (const Case& c : cases) {
        QImage image = MakeImage(30, 30);
        Paint(image, [&](CDC& dc) {
            if (c.yUp)
                YUpPixels(dc, 50);
            CPen red(c.shape == Borderless ? PS_NULL : PS_SOLID, 0, RGB(255, 0, 0));
            CBrush blue(RGB(0, 0, 255));
            CBrush hollow;
            hollow.CreateStockObject(NULL_BRUSH);
            dc.SelectObject(&red);
            dc.SelectObject(c.shape == Hollow ? &hollow : &blue);
            if (c.shape == Fill)
                dc.FillRect(&c.logical, &blue);
            else
                dc.Rectangle(&c.logical);
        });
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                const bool inside = device.PtInRect({ x, y });
                const bool edge = inside
                    && (x == device.left || x == device.right - 1 || y == device.top || y == device.bottom - 1);
                QRgb expected = White;
                if (c.shape == Fill || c.shape == Borderless)
                    expected = inside ? Blue : White;
                else if (edge)
                    expected = Red;
                else if (inside)
                    expected = c.shape == Hollow ? White : Blue;
                ASSERT_EQ(image.pixel(x, y), expected) << "case " << &c - cases << " at " << x << "," << y;
            }
        }
    }
}

// A quarter arc under the view's y-up mapping lies in the quadrant that counter-clockwise on the page gives,
// and spans no more than it.
TEST(CPainterDCDrawing, ArcsTurnCounterClockwiseOnThePage)
{
    struct Case {
        CPoint start, end;
        double middle; // page angle of the quarter's middle
    } cases[] = {
        { { 0, 240 }, { -240, 0 }, 135 },
        { { -240, 0 }, { 0, -240 }, 225 },
        { { 0, -240 }, { 240, 0 }, 315 },
        { { 240, 0 }, { 0, 240 }, 45 },
    };
    // The circle of radius 240 (76.8 pixels) round logical (0, 0) at device (100, 100) covers pixels 23 to
    // 176, so its centre lies at 99.5 in pixel indexes.
    const double centre = 99.5;
    for (const Case& c : cases) {
        QImage image = MakeImage(200, 200);
        Paint(image, [&](CDC& dc) {
            PrepareViewMapping(dc, { 100, 100 });
            dc.Arc(-240, 240, 240, -240, c.start.x, c.start.y, c.end.x, c.end.y);
        });
        int count = 0;
        double farthest = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (image.pixel(x, y) != Black)
                    continue;
                ++count;
                farthest = std::max(farthest, AngleBetween(PageAngle(x, y, centre, centre), c.middle));
                EXPECT_NEAR(std::hypot(x - centre, y - centre), 76.5, 1.5) << x << "," << y;
            }
        }
        // A quarter of the circumference is 120 pixels; the ends reach 45 degrees from the middle.
        EXPECT_GT(count, 100) << c.middle;
        EXPECT_LE(farthest, 47) << c.middle;
        EXPECT_GE(farthest, 43) << c.middle;
    }
}

TEST(CPainterDCDrawing, ClockwiseArcTakesTheOtherWayRound)
{
    QImage image = MakeImage(200, 200);
    Paint(image, [](CDC& dc) {
        PrepareViewMapping(dc, { 100, 100 });
        dc.SetArcDirection(AD_CLOCKWISE);
        dc.Arc(-240, 240, 240, -240, 0, 240, -240, 0);
    });
    // From the top clockwise through the right and the bottom up to the left: every ten degrees outside the
    // upper left quarter has pixels, and the quarter has none.
    bool bucket[36] = {};
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (image.pixel(x, y) != Black)
                continue;
            const double angle = PageAngle(x, y, 99.5, 99.5);
            EXPECT_FALSE(angle > 92 && angle < 178) << x << "," << y;
            bucket[static_cast<int>(angle / 10) % 36] = true;
        }
    }
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(bucket[i], i < 9 || i >= 18) << i * 10 << " degrees";
}

TEST(CPainterDCDrawing, ArcWithStartEqualToEndIsAFullCircle)
{
    QImage image = MakeImage(200, 200);
    Paint(image, [](CDC& dc) {
        PrepareViewMapping(dc, { 100, 100 });
        // As the OR symbol calls it: the start and end both the rectangle's top-left corner.
        dc.Arc(-240, 240, 240, -240, -240, 240, -240, 240);
    });
    bool bucket[36] = {};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.pixel(x, y) == Black)
                bucket[static_cast<int>(PageAngle(x, y, 99.5, 99.5) / 10) % 36] = true;
    for (int i = 0; i < 36; ++i)
        EXPECT_TRUE(bucket[i]) << "no pixels between " << i * 10 << " and " << i * 10 + 10 << " degrees";
}

TEST(CPainterDCDrawing, InvertRgnInvertsExactlyTheRegionsPixels)
{
    // A striped background, so inverting shows on every pixel.
    auto background = [] {
        QImage image = MakeImage(60, 60);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                image.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) % 2 ? 200 : 30));
        return image;
    };
    CRgn rgn;
    rgn.CreateRectRgn(10, 10, 30, 20); // device rows 30 to 39 under y = 50 - row
    CRgn second;
    second.CreateRectRgn(20, 15, 40, 30); // device rows 20 to 34, overlapping the first
    rgn.CombineRgn(&rgn, &second, RGN_OR);

    const QImage before = background();
    QImage image = before;
    Paint(image, [&](CDC& dc) {
        YUpPixels(dc, 50);
        dc.InvertRgn(&rgn);
    });
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool inside = (x >= 10 && x < 30 && y >= 30 && y < 40) || (x >= 20 && x < 40 && y >= 20 && y < 35);
            const QRgb expected = inside ? (~before.pixel(x, y) & 0x00FFFFFF) | 0xFF000000 : before.pixel(x, y);
            ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
        }
    }
    // Inverting again gives the picture back.
    Paint(image, [&](CDC& dc) {
        YUpPixels(dc, 50);
        dc.InvertRgn(&rgn);
    });
    EXPECT_EQ(image, before);
}

TEST(CPainterDCDrawing, FiguresLeaveThePainterAsTheyFoundIt)
{
    QImage image = MakeImage(40, 40);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::green, 3));
    painter.setBrush(Qt::yellow);
    {
        CFakeMeasurer measurer;
        CPainterDC dc(painter, measurer);
        CRgn rgn;
        rgn.CreateRectRgn(0, 0, 5, 5);
        dc.MoveTo(0, 0);
        dc.LineTo(10, 10);
        dc.Rectangle(1, 1, 8, 8);
        dc.Arc(0, 0, 20, 20, 0, 0, 0, 0);
        dc.InvertRgn(&rgn);
    }
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    EXPECT_EQ(painter.pen().width(), 3);
    EXPECT_EQ(painter.brush().color(), QColor(Qt::yellow));
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
}
