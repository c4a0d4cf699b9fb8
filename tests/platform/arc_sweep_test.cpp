#include "platform/draw/arc_sweep.h"

#include <gtest/gtest.h>

TEST(ArcSweep, CounterClockwiseAsSeenOnThePage)
{
    // A circle of radius 50 around (50, 50); the same numbers read with y up and with y down.
    const CRect box(0, 0, 100, 100);
    struct Case {
        CPoint start, end;
        bool yUp;
        int direction;
        double startDegrees, sweepDegrees;
    } cases[] = {
        // y up: (50, 100) is the top, (0, 50) the left.
        { { 50, 100 }, { 0, 50 }, true, AD_COUNTERCLOCKWISE, 90, 90 },
        { { 50, 100 }, { 0, 50 }, true, AD_CLOCKWISE, 90, -270 },
        { { 0, 50 }, { 50, 100 }, true, AD_COUNTERCLOCKWISE, 180, 270 },
        // y down: (50, 100) is the bottom.
        { { 50, 100 }, { 0, 50 }, false, AD_COUNTERCLOCKWISE, 270, 270 },
        { { 50, 100 }, { 0, 50 }, false, AD_CLOCKWISE, 270, -90 },
        // Points off the circle count by their rays only.
        { { 100, 50 }, { 300, 300 }, true, AD_COUNTERCLOCKWISE, 0, 45 },
        { { 51, 49 }, { 49, 49 }, false, AD_COUNTERCLOCKWISE, 45, 90 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y << " up " << c.yUp);
        const CArcSweep s = GetArcSweep(box, c.start, c.end, c.yUp, c.direction);
        EXPECT_NEAR(s.startDegrees, c.startDegrees, 1e-9);
        EXPECT_NEAR(s.sweepDegrees, c.sweepDegrees, 1e-9);
        // On a circle the parameter is the angle.
        EXPECT_NEAR(s.startParameter, c.startDegrees, 1e-9);
        EXPECT_NEAR(s.sweepParameter, c.sweepDegrees, 1e-9);
    }
}

TEST(ArcSweep, StartAndEndOnOneRayDrawTheWholeEllipse)
{
    const CRect box(-30, 30, 30, -30);
    struct Case {
        CPoint start, end;
        int direction;
        double sweep;
    } cases[] = {
        { { -30, 30 }, { -30, 30 }, AD_COUNTERCLOCKWISE, 360 },
        { { -30, 30 }, { -60, 60 }, AD_COUNTERCLOCKWISE, 360 },
        { { 10, 0 }, { 10, 0 }, AD_CLOCKWISE, -360 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetArcSweep(box, c.start, c.end, true, c.direction).sweepDegrees, c.sweep);
        EXPECT_EQ(GetArcSweep(box, c.start, c.end, true, c.direction).sweepParameter, c.sweep);
    }
    // Opposite rays are half the ellipse, not all of it.
    EXPECT_NEAR(GetArcSweep(box, { -10, 0 }, { 10, 0 }, true).sweepDegrees, 180, 1e-9);
}

TEST(ArcSweep, EllipseParameterOfARay)
{
    // Half-axes 100 and 50: the 45 degree ray meets the ellipse at the parameter atan(2) = 63.43 degrees.
    const CArcSweep s = GetArcSweep(CRect(0, 0, 200, 100), { 150, 100 }, { 100, 100 }, true);
    EXPECT_NEAR(s.startDegrees, 45, 1e-9);
    EXPECT_NEAR(s.startParameter, 63.434948822922, 1e-9);
    EXPECT_NEAR(s.sweepDegrees, 45, 1e-9);
    EXPECT_NEAR(s.sweepParameter, 90 - 63.434948822922, 1e-9);
}
