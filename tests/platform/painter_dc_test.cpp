#include "platform/qt/painter_dc.h"
#include "support/image_ink.h"
#include "support/test_fonts.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>

namespace {

constexpr QRgb kPaper = 0xFFFFFFFF;

// A page of 4 by 3 inches at 100 pixels per inch, mapped as the program maps paper: 300 logical units per
// inch, y up, the logical origin at the bottom-left corner.
class PainterDC : public testing::Test {
protected:
    PainterDC()
        : image(400, 300, QImage::Format_RGB32)
    {
        image.fill(kPaper);
        painter = std::make_unique<QPainter>(&image);
        dc = std::make_unique<CPainterDC>(*painter);
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(300, 300);
        dc->SetViewportExt(100, -100);
        dc->SetViewportOrg(0, 300);
    }

    ~PainterDC() override
    {
        if (painter->isActive())
            painter->end();
    }

    void SelectFont(LONG height, const char* face = "Arial")
    {
        const LOGFONT lf = MakeLogFont(height, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, face);
        font.CreateFontIndirect(&lf);
        dc->SelectObject(&font);
    }

    // The text cell on the device, from the logical top-left and the measured extent.
    QRect DeviceCell(CPoint topLeft, std::string_view text) const
    {
        const CSize extent = dc->GetTextExtent(text);
        CRect cell(topLeft, CPoint(topLeft.x + extent.cx, topLeft.y - extent.cy)); // y up: the cell goes down
        dc->LPtoDP(&cell);
        cell.NormalizeRect();
        return QRect(cell.left, cell.top, cell.Width(), cell.Height());
    }

    // Ends painting and keeps the picture under the build tree for a person to look at.
    const QImage& Finish(const char* name)
    {
        painter->end();
        const QString dir = QStringLiteral(TEZOMA_TEST_OUTPUT);
        QDir().mkpath(dir);
        image.save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
        return image;
    }

    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<CPainterDC> dc;
    CFont font;
};

} // namespace

TEST_F(PainterDC, InkLiesInTheCellAndSitsOnTheBaseline)
{
    SelectFont(-240); // 0.8 inch, 80 pixels
    dc->SetBkMode(TRANSPARENT);
    const CPoint topLeft(150, 750); // device (50, 50)
    const QRect cell = DeviceCell(topLeft, "Hxl");
    ASSERT_EQ(cell.topLeft(), QPoint(50, 50));
    dc->TextOut(topLeft.x, topLeft.y, "Hxl");
    const QImage& out = Finish("painter_dc_cell");

    const CInk ink = InkIn(out, out.rect());
    ASSERT_GT(ink.amount, 0) << "nothing was drawn";
    EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(ink.bounds))
        << "ink " << ink.bounds.x() << "," << ink.bounds.y() << " " << ink.bounds.width() << "x" << ink.bounds.height()
        << " outside the cell " << cell.x() << "," << cell.y() << " " << cell.width() << "x" << cell.height();
    // The letters stand on the baseline, one ascent below the cell's top.
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    const int baseline = cell.top() + tm.tmAscent / 3;
    EXPECT_NEAR(ink.bounds.bottom() + 1, baseline, 2);
    // And they fill the cell's width: the first and last strokes are near its edges.
    EXPECT_LT(ink.bounds.left() - cell.left(), 10);
    EXPECT_LT(cell.right() - ink.bounds.right(), 10);
}

TEST_F(PainterDC, TextIsUprightWhenTheMappingPointsYUp)
{
    SelectFont(-600); // two inches, 200 pixels
    dc->SetBkMode(TRANSPARENT);
    dc->TextOut(150, 825, "L");
    const QImage& out = Finish("painter_dc_upright");

    const CInk ink = InkIn(out, out.rect());
    ASSERT_GT(ink.amount, 0) << "nothing was drawn";
    const QRect b = ink.bounds;
    // The L's bar is at the bottom and its stem on the left.
    const CInk top = InkIn(out, QRect(b.left(), b.top(), b.width(), b.height() / 2));
    const CInk bottom = InkIn(out, QRect(b.left(), b.top() + b.height() / 2, b.width(), b.height() - b.height() / 2));
    const CInk left = InkIn(out, QRect(b.left(), b.top(), b.width() / 2, b.height()));
    const CInk right = InkIn(out, QRect(b.left() + b.width() / 2, b.top(), b.width() - b.width() / 2, b.height()));
    EXPECT_GT(bottom.amount, top.amount * 3 / 2) << "upside down";
    EXPECT_GT(left.amount, right.amount * 3 / 2) << "mirrored";
}

TEST_F(PainterDC, YUpAndYDownMappingsDrawTheSamePicture)
{
    SelectFont(-150);
    dc->SetBkMode(OPAQUE);
    dc->SetBkColor(RGB(255, 255, 160));
    dc->TextOut(60, 840, "Lift Ag"); // device (20, 20)
    const QImage up = Finish("painter_dc_y_up").copy();

    QImage down(image.size(), QImage::Format_RGB32);
    down.fill(kPaper);
    QPainter painterDown(&down);
    CPainterDC dcDown(painterDown);
    dcDown.SetMapMode(MM_ANISOTROPIC);
    dcDown.SetWindowExt(300, 300);
    dcDown.SetViewportExt(100, 100);
    dcDown.SelectObject(&font);
    dcDown.SetBkColor(RGB(255, 255, 160));
    dcDown.TextOut(60, 60, "Lift Ag");
    painterDown.end();

    ASSERT_GT(InkIn(up, up.rect()).amount, 0);
    EXPECT_TRUE(up == down);
}

TEST_F(PainterDC, DrawsInTheTextColour)
{
    SelectFont(-450);
    dc->SetBkMode(TRANSPARENT);
    EXPECT_EQ(dc->SetTextColor(RGB(200, 0, 0)), RGB(0, 0, 0));
    dc->TextOut(150, 750, "IL");
    const QImage& out = Finish("painter_dc_colour");

    int solid = 0;
    int wrongHue = 0;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = out.pixel(x, y);
            if (c == kPaper)
                continue;
            if (c == qRgb(200, 0, 0))
                ++solid;
            // Anti-aliased edges blend red with white: green and blue stay equal and below red.
            else if (qGreen(c) != qBlue(c) || qGreen(c) > qRed(c))
                ++wrongHue;
        }
    }
    EXPECT_GT(solid, 500); // the inside of the strokes
    EXPECT_EQ(wrongHue, 0);
}

TEST_F(PainterDC, OpaqueModeFillsTheCellWithTheBackgroundColour)
{
    struct Case {
        int mode;
        bool filled;
    } cases[] = { { OPAQUE, true }, { TRANSPARENT, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        image.fill(kPaper);
        if (!painter->isActive())
            painter->begin(&image);
        SelectFont(-180);
        dc->SetBkMode(c.mode);
        EXPECT_EQ(dc->GetBkMode(), c.mode);
        dc->SetBkColor(RGB(0, 128, 255));
        dc->SetTextColor(RGB(0, 0, 0));
        const CPoint topLeft(150, 600); // device (50, 100)
        const QRect cell = DeviceCell(topLeft, "a.");
        dc->TextOut(topLeft.x, topLeft.y, "a.");
        const QImage& out = Finish(c.filled ? "painter_dc_opaque" : "painter_dc_transparent");

        const QRgb bk = qRgb(0, 128, 255);
        // Corners of the cell hold no ink: they show the background colour or the paper.
        const QPoint inside[] = { cell.topLeft() + QPoint(2, 2), cell.topRight() + QPoint(-2, 2),
            cell.bottomLeft() + QPoint(2, -2), cell.bottomRight() + QPoint(-2, -2) };
        for (const QPoint& p : inside)
            EXPECT_EQ(out.pixel(p), c.filled ? bk : kPaper) << "at " << p.x() << "," << p.y();
        // Nothing spills outside the cell.
        const QPoint outside[] = { cell.topLeft() + QPoint(-2, -2), cell.topRight() + QPoint(2, 0),
            cell.bottomLeft() + QPoint(0, 2), cell.bottomRight() + QPoint(2, 2) };
        for (const QPoint& p : outside)
            EXPECT_EQ(out.pixel(p), kPaper) << "at " << p.x() << "," << p.y();
        // The text is still drawn over the fill.
        EXPECT_GT(InkIn(out, cell, bk).amount, 0);
    }
}

TEST_F(PainterDC, DrawsWithTheStockFontWhenNoneIsSelected)
{
    // Text measured in the stock font must also be drawn, not silently dropped.
    dc->SetBkMode(TRANSPARENT);
    const QRect cell = DeviceCell(CPoint(150, 750), "Hello");
    dc->TextOut(150, 750, "Hello");
    const QImage& out = Finish("painter_dc_stock_font");
    const CInk ink = InkIn(out, out.rect());
    ASSERT_GT(ink.amount, 0) << "nothing was drawn";
    EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(ink.bounds));
}
