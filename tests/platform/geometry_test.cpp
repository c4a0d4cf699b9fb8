/*
 * Pins down the integer arithmetic and the rectangle, point and size operations that coordinates
 * pass through, chiefly at rounding, overflow, shared edges and empty operands. Expected values
 * are worked out by hand. In the rectangle tests one object is changed step by step, so the order
 * of the calls matters.
 */
#include "platform/core/geometry.h"

#include <gtest/gtest.h>

TEST(MulDiv, RoundsHalfAwayFromZero)
{
    // A result that does not fit and a zero divisor both give -1: 2^30 * 4 / 2 is 2^31, one above
    // the largest int.
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        { 10, 1, 4, 3 }, // 2.5
        { -10, 1, 4, -3 }, // -2.5
        { 10, 1, -4, -3 },
        { 9, 1, 4, 2 }, // 2.25
        { -9, 1, 4, -2 },
        { 7, 1, 2, 4 },
        { 25640, 96, 254, 9691 }, // 9690.7
        { 1 << 30, 4, 2, -1 }, // overflow
        { 5, 5, 0, -1 },
        { 0, 7, 3, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "*" << c.b << "/" << c.c);
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected);
    }
}

TEST(CRect, EdgesAndEmptiness)
{
    CRect r(10, 20, 30, 40);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_TRUE(r.PtInRect({ 10, 20 }));
    EXPECT_FALSE(r.PtInRect({ 30, 25 })); // right edge is outside
    EXPECT_FALSE(r.PtInRect({ 15, 40 })); // bottom edge is outside
    EXPECT_FALSE(r.IsRectEmpty());
    // y-up rectangles (top above bottom in value) count as empty until normalised.
    CRect up(0, 100, 50, 0);
    EXPECT_TRUE(up.IsRectEmpty());
    up.NormalizeRect();
    EXPECT_EQ(up, CRect(0, 0, 50, 100));
    EXPECT_EQ(CRect(-3, -3, -1, -1).CenterPoint(), CPoint(-2, -2));
    // The sum -3 + 0 halves to -1.5 and becomes -1; a right shift would give -2.
    EXPECT_EQ(CRect(-3, -3, 0, 0).CenterPoint(), CPoint(-1, -1)); // halves truncate toward zero
}

TEST(CRect, IntersectAndUnion)
{
    CRect r;
    EXPECT_TRUE(r.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
    EXPECT_EQ(r, CRect(5, 5, 10, 10));
    // The two share only the line x = 10, which has no width, so the result is reset to zeros
    // instead of keeping the previous intersection.
    EXPECT_FALSE(r.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));
    EXPECT_EQ(r, CRect());
    EXPECT_TRUE(r.UnionRect(CRect(0, 0, 10, 10), CRect(5, -5, 20, 8)));
    EXPECT_EQ(r, CRect(0, -5, 20, 10));
    // An empty operand does not stretch the union.
    EXPECT_TRUE(r.UnionRect(CRect(), CRect(5, 5, 6, 6)));
    EXPECT_EQ(r, CRect(5, 5, 6, 6));
    r.OffsetRect(-5, 10);
    EXPECT_EQ(r, CRect(0, 15, 1, 16));
    r.InflateRect(2, 1);
    // Each side moves outward, so the width grows by twice the first argument: left 0 - 2, right 1
    // + 2.
    EXPECT_EQ(r, CRect(-2, 14, 3, 17));
}

TEST(CPoint, Arithmetic)
{
    CPoint p(3, -4);
    EXPECT_EQ(p + CSize(1, 1), CPoint(4, -3));
    // The difference of two points is a size: 5 - 3 and 5 - (-4).
    EXPECT_EQ(CPoint(5, 5) - p, CSize(2, 9));
    p -= CSize(3, -4);
    EXPECT_EQ(p, CPoint());
}
