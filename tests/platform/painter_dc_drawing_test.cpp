#include "platform/draw/text_measurer.h"
#include "platform/qt/painter_dc.h"
#include "support/print_geometry.h"
#include "support/test_fonts.h"
#include "support/view_mapping.h"

#include <QCoreApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

// An image of 96 pixels per inch, so the view's mapping puts 300 logical units on 96 pixels; at a pixel ratio
// above 1 each of those pixels is that many of the image's own each way, as on a screen at a scale factor.
QImage MakeImage(int width, int height, int ratio = 1)
{
    QImage image(width * ratio, height * ratio, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.setDevicePixelRatio(ratio);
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
        SCOPED_TRACE(testing::Message() << "width " << c.width);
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
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(image.pixel(50, 48), Black);
    }
}

// Regression: at a pixel ratio of 2 the one-pixel and thin pens drew one pixel of the image wide while wide
// pens and everything else doubled.
TEST(CPainterDCDrawing, PensAtAPixelRatioOfTwoDrawThePictureOfOneTwiceAsLarge)
{
    enum Figure { Across, Down, Frame, Dotted, Quarter };
    // Every pixel the doubled one; the pixels across the middle of the line; the ink, where a curve's steps
    // or a pattern's ends differ a little.
    enum Check { Exact, Section, Ink };
    struct Case {
        Figure figure;
        int width; // logical
        Check check;
    } cases[] = {
        { Across, 0, Exact },
        { Across, 4, Exact }, // a thin bracket's pen: 1.28 pixels
        { Down, 0, Exact },
        { Down, 4, Exact },
        { Frame, 0, Exact },
        { Frame, 4, Exact },
        { Across, 30, Section },
        { Down, 60, Section }, // 10 and 19 pixels, round ends
        { Dotted, 0, Ink },
        { Quarter, 0, Ink },
        { Quarter, 30, Ink },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "figure " << c.figure << ", width " << c.width);
        auto draw = [&](CDC& dc) {
            PrepareViewMapping(dc);
            CPen pen(c.figure == Dotted ? PS_DOT : PS_SOLID, c.width, RGB(0, 0, 0));
            CBrush hollow;
            hollow.CreateStockObject(NULL_BRUSH);
            dc.SelectObject(&pen);
            dc.SelectObject(&hollow);
            switch (c.figure) {
            case Across:
            case Dotted:
                dc.MoveTo(30, -150);
                dc.LineTo(270, -150);
                break;
            case Down:
                dc.MoveTo(150, -30);
                dc.LineTo(150, -270);
                break;
            case Frame:
                dc.Rectangle(40, -40, 250, -200);
                break;
            case Quarter:
                dc.Arc(30, -30, 270, -270, 150, -30, 30, -150);
                break;
            }
        };
        QImage one = MakeImage(100, 100);
        Paint(one, draw);
        QImage two = MakeImage(100, 100, 2);
        Paint(two, draw);
        two.setDevicePixelRatio(1);
        const QImage doubled = one.scaled(200, 200, Qt::IgnoreAspectRatio, Qt::FastTransformation);

        switch (c.check) {
        case Exact: {
            int differ = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 200; ++x)
                    differ += two.pixel(x, y) != doubled.pixel(x, y);
            EXPECT_EQ(differ, 0);
            break;
        }
        case Section:
            for (int i = 0; i < 200; ++i) {
                const QPoint p = c.figure == Across ? QPoint(100, i) : QPoint(i, 100);
                ASSERT_EQ(two.pixel(p), doubled.pixel(p)) << p.x() << "," << p.y();
            }
            break;
        case Ink: {
            auto ink = [](const QImage& image) {
                int n = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        n += image.pixel(x, y) == Black;
                return n;
            };
            // One pixel of the image for each of the picture's would give half.
            const double ratio = double(ink(two)) / ink(doubled);
            EXPECT_GT(ratio, 0.85);
            EXPECT_LT(ratio, 1.25);
            break;
        }
        }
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
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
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
                ASSERT_EQ(image.pixel(x, y), expected) << "at " << x << "," << y;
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
        SCOPED_TRACE(c.middle);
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
        EXPECT_GT(count, 100);
        EXPECT_LE(farthest, 47);
        EXPECT_GE(farthest, 43);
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

namespace {

// A round bracket as the diagram draws one: hooks at the top and bottom, a point back at the anchor.
void RoundBracket(CDC& dc, int indent, int top, int bottom, CPoint anchor)
{
    int u = 3 * indent / 8;
    CPoint p = anchor;
    const int d = top - bottom;
    if (12 * u < d) {
        p.x += u;
    } else {
        p.y = top - d / 2;
        p.x += u;
        u = u / 2;
    }
    const int u2 = 2 * u, u4 = 4 * u, e = u4 / 20, cx = p.x + u4 / 2, right = cx + u4;
    dc.Arc(cx, top, right, top - u4, cx + u2, top, cx, top - u2 - e);
    dc.Arc(cx - u4, p.y + u4, cx, p.y, cx - u2, p.y, cx, p.y + u2 + e);
    dc.Arc(cx - u4, p.y, cx, p.y - u4, cx, p.y - u2, cx - u2, p.y);
    dc.Arc(cx, bottom + u4, right, bottom, cx, bottom + u2, cx + u2 / 2, bottom);
    dc.MoveTo(cx, top - u2 + e);
    dc.LineTo(cx, p.y + u2);
    dc.MoveTo(cx, p.y - u2 + e);
    dc.LineTo(cx, bottom + u2);
}

void SquareBracket(CDC& dc, int indent, int top, int bottom, CPoint anchor)
{
    const int u = 3 * indent / 8;
    const int sx = anchor.x + u / 2 + 2 * u;
    dc.MoveTo(sx, top);
    dc.LineTo(sx, bottom);
    dc.MoveTo(sx, top);
    dc.LineTo(sx + indent / 2, top);
    dc.MoveTo(sx, bottom);
    dc.LineTo(sx + indent / 2, bottom);
    dc.MoveTo(sx, anchor.y);
    dc.LineTo(sx - indent / 2, anchor.y);
}

} // namespace

// A small picture of every primitive under the view's y-up mapping, written next to the test program for a
// person to look at: text upright, brackets opening to the right with their hooks at top and bottom, the
// OR box and the circled plus, a selection inverted over text.
TEST(CPainterDCDrawing, TestPictureIsRightSideUp)
{
    QImage image(800, 480, QImage::Format_RGB32);
    // 192 pixels per inch, so that a person sees the details.
    image.setDotsPerMeterX(7559);
    image.setDotsPerMeterY(7559);
    image.fill(Qt::white);
    CFontMetricsMeasurer measurer;
    constexpr int I = 44;
    const auto text = MakeFont(-42);
    const auto bold = MakeFont(-35, FW_BOLD);
    CRect roundBox, squareBox;
    {
        QPainter painter(&image);
        CPainterDC dc(painter, measurer);
        PrepareViewMapping(dc);
        ASSERT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 192);
        dc.SetBkMode(TRANSPARENT);

        // The parent: handle, text, round bracket spanning its three children.
        CBrush black(RGB(0, 0, 0));
        const CRect handle(59 - I / 2, -260, 59 - I / 2 + I / 3, -260 - I / 3);
        dc.FillRect(&handle, &black);
        dc.SelectObject(text.get());
        dc.TextOut(59, -260, "Parent");
        CPen bracketPen(PS_SOLID, I / 10, RGB(255, 0, 0));
        CPen* oldPen = dc.SelectObject(&bracketPen);
        RoundBracket(dc, I, -80, -560, { 230, -285 });
        dc.SelectObject(oldPen);

        // Three children, an OR label as a word between the first two and as a circled plus below.
        dc.TextOut(330, -70, "First child");
        dc.TextOut(330, -280, "Second child");
        dc.TextOut(330, -500, "Third child");
        dc.SelectObject(bold.get());
        dc.SetTextColor(RGB(0, 0, 255));
        dc.TextOut(350, -170, "OR");
        CPen labelPen(PS_SOLID, I / 15, RGB(0, 0, 255));
        dc.SelectObject(&labelPen);
        dc.MoveTo(345, -160);
        dc.LineTo(410, -160);
        dc.LineTo(410, -210);
        dc.LineTo(345, -210);
        dc.LineTo(345, -160);
        const int r = 20, lx = 370, ly = -410;
        dc.Arc(lx - r, ly + r, lx + r, ly - r, lx - r, ly + r, lx - r, ly + r);
        dc.MoveTo(lx - r, ly + 1);
        dc.LineTo(lx + r, ly + 1);
        dc.MoveTo(lx - 1, ly - r);
        dc.LineTo(lx - 1, ly + r);

        // A bold square bracket on the second child, with a framed box and a dotted rule.
        CPen boldPen(PS_SOLID, 2 * (I / 10), RGB(0, 128, 0));
        dc.SelectObject(&boldPen);
        SquareBracket(dc, I, -240, -380, { 700, -310 });
        CPen framePen(PS_SOLID, 0, RGB(255, 0, 0));
        CBrush yellow(RGB(255, 255, 0));
        dc.SelectObject(&framePen);
        dc.SelectObject(&yellow);
        dc.Rectangle(820, -250, 1020, -380);
        CPen dotted(PS_DOT, 0, RGB(0, 0, 0));
        dc.SelectObject(&dotted);
        dc.MoveTo(820, -420);
        dc.LineTo(1020, -420);

        // A selection over the end of the first child and the start of the second, inverted last.
        CRgn selection;
        selection.CreateRectRgn(450, -70, 640, -112);
        CRgn line2;
        line2.CreateRectRgn(330, -280, 470, -322);
        selection.CombineRgn(&selection, &line2, RGN_OR);
        dc.InvertRgn(&selection);

        roundBox = CRect(230, -80, 230 + 3 * (3 * I / 8), -560);
        dc.LPtoDP(&roundBox);
        roundBox.NormalizeRect();
        squareBox = CRect(700, -240, 760, -380);
        dc.LPtoDP(&squareBox);
        squareBox.NormalizeRect();
        dc.SelectObject(oldPen);
    }
    const QString path = QCoreApplication::applicationDirPath() + "/dc_test_picture.png";
    ASSERT_TRUE(image.save(path)) << path.toStdString();

    // The round bracket's red ink runs from its top (y = -80, row 51) down to its bottom (y = -560, row 358);
    // the top hook bends right at the top, and the point reaches left in the middle.
    int topRow = image.height(), bottomRow = -1, leftmostRow = -1, leftmost = image.width();
    int rightAtTop = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = roundBox.left - 5; x < roundBox.right + 40; ++x) {
            if (image.pixel(x, y) != qRgb(255, 0, 0))
                continue;
            topRow = std::min(topRow, y);
            bottomRow = std::max(bottomRow, y);
            if (x < leftmost) {
                leftmost = x;
                leftmostRow = y;
            }
            if (y < 60)
                rightAtTop = std::max(rightAtTop, x);
        }
    }
    EXPECT_NEAR(topRow, 51, 2);
    EXPECT_NEAR(bottomRow, 358, 2);
    // The point at the anchor's y = -285 is row 182.
    EXPECT_NEAR(leftmostRow, 182, 3);
    EXPECT_GT(rightAtTop, leftmost + 20);
    // The selection turned the white around the first child's end black.
    EXPECT_EQ(image.pixel(395, 46), qRgb(0, 0, 0));
    // Parent text ink lies below its cell top (row 166) and above its bottom, so it is not mirrored.
    int inkTop = image.height(), inkBottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 40; x < 140; ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
        }
    }
    EXPECT_GE(inkTop, 164);
    EXPECT_LE(inkBottom, 166 + 27 + 2);
}

TEST(CPainterDCDrawing, PagedDevicesPrintAndReportTheSheet)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPdfWriter pdf(dir.filePath("page.pdf"));
    pdf.setResolution(300);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(10, 20, 10, 20), QPageLayout::Millimeter);
    QPainter painter(&pdf);
    CFakeMeasurer measurer;
    CPainterDC dc(painter, measurer);
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
    // A4 is 210 x 297 mm: 2480 x 3508 pixels at 300 per inch; the margins are 118 and 236 pixels. The
    // toolkit rounds the page through whole points on the way, which can cost a pixel or two.
    EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALWIDTH), 2480, 2);
    EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALHEIGHT), 3508, 2);
    EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALOFFSETX), 118, 2);
    EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALOFFSETY), 236, 2);
    EXPECT_NEAR(dc.GetDeviceCaps(HORZRES), 2480 - 2 * 118, 4);
    EXPECT_NEAR(dc.GetDeviceCaps(VERTRES), 3508 - 2 * 236, 4);
    EXPECT_NEAR(dc.GetDeviceCaps(HORZSIZE), 190, 1);
    EXPECT_NEAR(dc.GetDeviceCaps(VERTSIZE), 257, 1);
    // Under the view's mapping one logical unit is one device pixel here.
    PrepareViewMapping(dc);
    CSize one(1, 1);
    dc.DPtoLP(&one);
    EXPECT_EQ(one, CSize(1, 1));
}
