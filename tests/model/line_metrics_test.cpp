/*
 * Pins down the box a statement reports for one of its lines, and how points are judged to be
 * above or below its text. Fill builds the lines from bare widths, heights and ascents and then
 * refreshes the text size, so the expected numbers follow from those sizes and not from font
 * metrics. Coordinates grow upwards, and the text is centred vertically on the statement's
 * position.
 */
#include "model/scb.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The text is a mere placeholder: size and ascent are set by hand afterwards, so nothing has to be
// measured.
CStringBlock Run(int width, int height, int ascent)
{
    CStringBlock run = CStringBlock::MakeText("x");
    run.m_size = { width, height };
    run.m_nAscent = ascent;
    return run;
}

// Lines of runs given as (width, height, ascent).
struct RunSize {
    int cx, cy, ascent;
};

void Fill(SCB& s, std::initializer_list<std::initializer_list<RunSize>> lines)
{
    s.m_lines.clear();
    for (const auto& line : lines) {
        CRunLine& l = s.m_lines.emplace_back();
        for (const RunSize& r : line)
            l.push_back(Run(r.cx, r.cy, r.ascent));
    }
    // Has to come after the runs are in place: line boxes are laid out from the stored text size,
    // the widest line by the sum of the line heights.
    s.RecalcTextSize();
}

TEST(LineMetrics, BoxesByLineAndAlignment)
{
    SCB s(TRUE);
    // Line 0 is 200 wide and 56 high; line 1 is 120 wide, as high as its taller run, with the larger ascent.
    Fill(s, { { { 200, 56, 45 } }, { { 70, 30, 24 }, { 50, 63, 50 } }, { { 10, 20, 16 } } });
    ASSERT_EQ(s.m_sizeText, CSize(200, 139));
    struct Case {
        int align;
        int line;
        CLineBox box;
    };
    // The text is 56 + 63 + 20 = 139 high, so its top is 139 / 2 = 69, and the next tops are 69 -
    // 56 = 13 and 13 - 63 = -50. Alignment 1 halves the spare width, (200 - 120) / 2 = 40, and 2
    // takes all of it, 80. Line -1 stands for the last line; other numbers outside the text give
    // the zero box.
    const Case cases[] = {
        { 0, 0, { 0, 69, 200, 56, 45 } },
        { 0, 1, { 0, 13, 120, 63, 50 } },
        { 1, 1, { 40, 13, 120, 63, 50 } },
        { 2, 1, { 80, 13, 120, 63, 50 } },
        { 1, 2, { 95, -50, 10, 20, 16 } },
        { 2, -1, { 190, -50, 10, 20, 16 } },
        { 0, 3, { 0, 0, 0, 0, 0 } },
        { 0, 42, { 0, 0, 0, 0, 0 } },
        { 0, -2, { 0, 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.align << " " << c.line);
        s.m_nTextAlign = c.align;
        // Starts with junk so that a line number outside the text must really write zeros.
        CLineBox box { 9, 9, 9, 9, 9 };
        const CLineBox& result = s.GetLineMetrics(box, c.line);
        EXPECT_EQ(&result, &box);
        EXPECT_EQ(box.x, c.box.x);
        EXPECT_EQ(box.y, c.box.y);
        EXPECT_EQ(box.cx, c.box.cx);
        EXPECT_EQ(box.cy, c.box.cy);
        EXPECT_EQ(box.ascent, c.box.ascent);
    }
}

TEST(LineMetrics, OneRunLine)
{
    SCB s(TRUE);
    Fill(s, { { { 120, 56, 45 } } });
    CLineBox box;
    s.GetLineMetrics(box, 0);
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, 28);
    EXPECT_EQ(box.cx, 120);
    EXPECT_EQ(box.cy, 56);
    EXPECT_EQ(box.ascent, 45);
    EXPECT_EQ(box.GetBottom(), -28);
}

TEST(LineMetrics, LastLineOfAStatementWithoutLinesIsTheEmptyBox)
{
    SCB s(TRUE);
    CLineBox box { 1, 2, 3, 4, 5 };
    s.GetLineMetrics(box, -1);
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, 0);
    EXPECT_EQ(box.cx, 0);
    EXPECT_EQ(box.cy, 0);
    EXPECT_EQ(box.ascent, 0);
}

TEST(LineMetrics, PointTestsExcludeTheEdges)
{
    SCB s(TRUE);
    // An odd height: the half truncates toward zero, also for a centre below the origin.
    Fill(s, { { { 100, 271, 200 } } });
    struct Case {
        int centre;
        int y;
        BOOL above, below;
    };
    // Half of 271 is 135, so a centre of 500 gives edges at 635 and 365, and -500 gives -365 and
    // -635. A point exactly on an edge is neither above nor below.
    const Case cases[] = {
        { 500, 636, TRUE, FALSE },
        { 500, 635, FALSE, FALSE },
        { 500, 500, FALSE, FALSE },
        { 500, 365, FALSE, FALSE },
        { 500, 364, FALSE, TRUE },
        { -500, -364, TRUE, FALSE },
        { -500, -365, FALSE, FALSE },
        { -500, -635, FALSE, FALSE },
        { -500, -636, FALSE, TRUE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centre << " " << c.y);
        s.m_y = c.centre;
        s.m_x = 7;
        // The x values lie far to either side of the text: height alone decides.
        EXPECT_EQ(s.IsPointAbove({ -1000, c.y }), c.above);
        EXPECT_EQ(s.IsPointBelow({ 5000, c.y }), c.below);
    }
}

} // namespace
