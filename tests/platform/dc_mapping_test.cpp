#include "platform/draw/dc.h"
#include "support/print_geometry.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

// 300 logical units per inch, y up, on a 96 dpi device; logical (100, 200) sits at device (10, 500).
class InchMapping : public testing::Test {
protected:
    InchMapping()
        : dc(measurer)
    {
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(300, 300);
        dc.SetViewportExt(96, -96);
        dc.SetWindowOrg(100, 200);
        dc.SetViewportOrg(10, 500);
    }

    CFakeMeasurer measurer;
    CDC dc;
};

// The window extent set before the viewport's, in the isotropic mode: the viewport extent that comes out keeps the
// two scales equal.
struct IsotropicCase {
    CSize window, viewport, expected;
};
void ExpectIsotropicViewports(std::initializer_list<IsotropicCase> cases)
{
    for (const IsotropicCase& c : cases) {
        SCOPED_TRACE("window " + testing::PrintToString(c.window) + " viewport " + testing::PrintToString(c.viewport));
        CFakeMeasurer measurer;
        CDC dc(measurer);
        dc.SetMapMode(MM_ISOTROPIC);
        dc.SetWindowExt(c.window);
        dc.SetViewportExt(c.viewport);
        EXPECT_EQ(dc.GetViewportExt(), c.expected);
        EXPECT_DOUBLE_EQ(std::abs(dc.ScaleX()), std::abs(dc.ScaleY()));
    }
}

} // namespace

TEST_F(InchMapping, PointsBothWays)
{
    struct Case {
        CPoint logical, device;
    } cases[] = {
        { { 100, 200 }, { 10, 500 } }, // the origins meet
        { { 400, 500 }, { 106, 404 } }, // one inch right and up
        { { -200, -100 }, { -86, 596 } }, // one inch left and down
        { { 1600, 200 }, { 490, 500 } }, // five inches
        { { 250, 350 }, { 58, 452 } }, // half an inch each way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("logical " + testing::PrintToString(c.logical) + " device " + testing::PrintToString(c.device));
        CPoint p = c.logical;
        dc.LPtoDP(&p);
        EXPECT_EQ(p, c.device);
        dc.DPtoLP(&p);
        EXPECT_EQ(p, c.logical);
    }
}

TEST_F(InchMapping, RoundsHalfAwayFromZero)
{
    struct Case {
        CPoint logical, device;
    } cases[] = {
        { { 101, 201 }, { 10, 500 } }, // 0.32 of a pixel
        { { 102, 202 }, { 11, 499 } }, // 0.64
        { { 98, 198 }, { 9, 501 } }, // -0.64
        { { 99, 199 }, { 10, 500 } }, // -0.32
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.logical));
        CPoint p = c.logical;
        dc.LPtoDP(&p);
        EXPECT_EQ(p, c.device);
    }
    // A device pixel is 3.125 units, so four pixels are 12.5 units: the half goes away from zero both ways.
    struct Back {
        CPoint device, logical;
    } backs[] = {
        { { 14, 496 }, { 113, 213 } }, { { 6, 504 }, { 87, 187 } }, { { 12, 498 }, { 106, 206 } }, // 6.25
    };
    for (const Back& b : backs) {
        SCOPED_TRACE(testing::PrintToString(b.device));
        CPoint p = b.device;
        dc.DPtoLP(&p);
        EXPECT_EQ(p, b.logical);
    }
}

TEST_F(InchMapping, ManyPointsAtOnce)
{
    CPoint points[3] = { { 100, 200 }, { 400, 500 }, { 250, 350 } };
    dc.LPtoDP(points, 3);
    EXPECT_EQ(points[0], CPoint(10, 500));
    EXPECT_EQ(points[1], CPoint(106, 404));
    EXPECT_EQ(points[2], CPoint(58, 452));
    dc.DPtoLP(points, 2);
    EXPECT_EQ(points[0], CPoint(100, 200));
    EXPECT_EQ(points[1], CPoint(400, 500));
    EXPECT_EQ(points[2], CPoint(58, 452));
}

TEST_F(InchMapping, RectsMapTheirCornersWithoutNormalising)
{
    // A y-up rectangle (top above bottom in value) becomes an ordinary y-down one on the device.
    CRect r(100, 500, 400, 200);
    dc.LPtoDP(&r);
    EXPECT_EQ(r, CRect(10, 404, 106, 500));
    EXPECT_FALSE(r.IsRectEmpty());
    dc.DPtoLP(&r);
    EXPECT_EQ(r, CRect(100, 500, 400, 200));

    // And an ordinary logical rectangle comes out upside down: nothing normalises it.
    CRect down(100, 200, 400, 500);
    dc.LPtoDP(&down);
    EXPECT_EQ(down, CRect(10, 500, 106, 404));
}

TEST_F(InchMapping, SizesAreAbsolute)
{
    struct Case {
        CSize logical, device;
    } cases[] = {
        { { 300, 300 }, { 96, 96 } }, { { 300, -300 }, { 96, 96 } }, { { -600, 150 }, { 192, 48 } },
        { { 0, 0 }, { 0, 0 } }, { { 5, 5 }, { 2, 2 } }, // 1.6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.logical));
        CSize s = c.logical;
        dc.LPtoDP(&s);
        EXPECT_EQ(s, c.device);
    }
    CSize back(96, -48);
    dc.DPtoLP(&back);
    EXPECT_EQ(back, CSize(300, 150));
    // Origins play no part in sizes.
    dc.SetViewportOrg(0, 0);
    dc.SetWindowOrg(0, 0);
    CSize s(300, 300);
    dc.LPtoDP(&s);
    EXPECT_EQ(s, CSize(96, 96));
}

TEST_F(InchMapping, SettersAnswerThePreviousValues)
{
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(dc.SetWindowOrg(0, 0), CPoint(100, 200));
    EXPECT_EQ(dc.SetViewportOrg(CPoint(1, 2)), CPoint(10, 500));
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(1, 2));
    EXPECT_EQ(dc.SetWindowExt(CSize(600, 600)), CSize(300, 300));
    EXPECT_EQ(dc.SetViewportExt(48, 48), CSize(96, -96));
    EXPECT_EQ(dc.GetWindowExt(), CSize(600, 600));
    EXPECT_EQ(dc.GetViewportExt(), CSize(48, 48));
    EXPECT_EQ(dc.SetMapMode(MM_TEXT), MM_ANISOTROPIC);
    EXPECT_DOUBLE_EQ(dc.ScaleX(), 1.0);
}

TEST_F(InchMapping, RefusesZeroExtents)
{
    dc.SetWindowExt(0, 300);
    dc.SetViewportExt(96, 0);
    EXPECT_EQ(dc.GetWindowExt(), CSize(300, 300));
    EXPECT_EQ(dc.GetViewportExt(), CSize(96, -96));
    EXPECT_DOUBLE_EQ(dc.ScaleX(), 0.32);
    EXPECT_DOUBLE_EQ(dc.ScaleY(), -0.32);
}

TEST(CDCMapping, TextModeIgnoresExtents)
{
    CFakeMeasurer measurer;
    CDC dc(measurer);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    dc.SetWindowExt(300, 300);
    dc.SetViewportExt(96, -96);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
    EXPECT_EQ(dc.GetViewportExt(), CSize(1, 1));
    dc.SetWindowOrg(5, 7);
    dc.SetViewportOrg(100, 200);
    CPoint p(10, 10);
    dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(105, 203));
    CSize s(-30, 40);
    dc.LPtoDP(&s);
    EXPECT_EQ(s, CSize(30, 40));

    // Going back to the text mode drops the extents of a scaled mode; the origins stay.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(300, 300);
    dc.SetViewportExt(96, -96);
    dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
    EXPECT_EQ(dc.GetViewportExt(), CSize(1, 1));
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(100, 200));
    p = CPoint(10, 10);
    dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(105, 203));
}

TEST(CDCMapping, IsotropicShrinksTheLargerViewportExtent)
{
    ExpectIsotropicViewports({
        { { 100, 100 }, { 400, 200 }, { 200, 200 } },
        { { 100, 100 }, { 200, -400 }, { 200, -200 } },
        { { 300, 300 }, { 96, -120 }, { 96, -96 } },
        { { 300, 300 }, { -96, 96 }, { -96, 96 } }, // already square
        { { 200, 100 }, { 300, 300 }, { 300, 150 } },
        { { 1000, 500 }, { -100, 100 }, { -100, 50 } },
    });
}

TEST(CDCMapping, IsotropicWithFlippedWindowKeepsTheViewportSign)
{
    // The shrunk extent kept the sign of the window extent instead of the viewport's, mirroring the axis.
    ExpectIsotropicViewports({
        { { -100, 100 }, { 400, 200 }, { 200, 200 } },
        { { 100, -100 }, { 200, 400 }, { 200, 200 } },
        { { -100, -100 }, { -400, 200 }, { -200, 200 } },
    });
}

TEST(CDCMapping, IsotropicNeverShrinksAnExtentToZero)
{
    // A zero extent would make every device-to-logical conversion divide by zero.
    CFakeMeasurer measurer;
    CDC dc(measurer);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(1, 1000);
    dc.SetViewportExt(-1000, 1);
    EXPECT_EQ(dc.GetViewportExt(), CSize(-1, 1));
    CPoint p(0, 0);
    dc.DPtoLP(&p);
    EXPECT_EQ(p, CPoint(0, 0));
}

TEST(CDCMapping, IsotropicRefitsWhenTheWindowExtentChanges)
{
    // Setting the window extent after the viewport's must not leave a stretched mapping behind.
    CFakeMeasurer measurer;
    CDC dc(measurer);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetViewportExt(400, -400);
    dc.SetWindowExt(200, 100);
    EXPECT_EQ(dc.GetViewportExt(), CSize(400, -200));
    EXPECT_DOUBLE_EQ(dc.ScaleX(), -dc.ScaleY());
}
