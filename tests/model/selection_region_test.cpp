#include "model/common_format.h"
#include "model/scb.h"
#include "platform/draw/rgn.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// One statement at x = 100, y = 0 with two lines (fake metrics):
//   line 0: "abcd" in font 0 (68 wide, 35 high, ascent 28), "EF" in a 24-point font (84 x 84, ascent 67)
//   line 1: "ghij" in a green 10-point font
// Text 152 x 119, top 59. Line 0's baseline is 59 - 67 = -8: "abcd" spans y -15..20, "EF" -25..59.
// Line 1's top is -25, its baseline -53: "ghij" spans -60..-25.

namespace {

constexpr int I = 44;

// Which of the three runs a selection merged into the common format: only "EF" has another size, only "ghij"
// another colour.
struct Merged {
    bool bigRun;
    bool greenRun;
    bool operator==(const Merged&) const = default;
};

Merged MergedOf(const CCommonFormat& record)
{
    return { record.m_nPointSize == -1, record.m_nColor == -1 };
}

std::ostream& operator<<(std::ostream& os, const Merged& m)
{
    return os << "{big " << m.bigRun << ", green " << m.greenRun << "}";
}

class SelectionRegionTest : public ModelTest {
protected:
    SelectionRegionTest()
    {
        const int big = AddBase(240);
        const int green = AddBase(100, 2);
        SetLines(m_s, MakeLine({ { "abcd" }, { "EF", big } }), MakeLine({ { "ghij", green } }));
        m_s.m_x = 100;
        m_s.m_y = 0;
    }
    // A caret of the statement with its point and height on the page.
    CARET At(int line, int run, int offset, BOOL endOfLine = FALSE)
    {
        CARET c = CaretAt(m_s, line, run, offset);
        m_s.CaretToPoint(&m_dc, &c, CARET_CURRENT);
        c.m_bEndOfLine = endOfLine;
        return c;
    }

    SCB m_s { FALSE };
};

// The region is exactly the union of the rectangles.
testing::AssertionResult Covers(const CRgn& region, const std::vector<CRect>& rects)
{
    CRgn expected;
    for (const CRect& r : rects) {
        CRgn piece;
        piece.CreateRectRgnIndirect(&r);
        expected.CombineRgn(&expected, &piece, RGN_OR);
    }
    if (region.EqualRgn(&expected))
        return testing::AssertionSuccess();
    std::string got;
    for (const CRect& r : region.GetRects())
        got += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
            + std::to_string(r.bottom) + ")";
    return testing::AssertionFailure() << "the region holds " << got;
}

} // namespace

TEST_F(SelectionRegionTest, RegionsOfTypicalSelections)
{
    struct Case {
        const char* what;
        CARET start;
        CARET end;
        std::vector<CRect> rects;
        Merged merged;
    };
    // Carets of the statements before and after this one, above and below it.
    SCB before(FALSE);
    SCB after(FALSE);
    CARET above = At(0, 0, 0);
    above.m_pStatement = &before;
    above.m_point.y = 1000;
    CARET below = At(0, 0, 0);
    below.m_pStatement = &after;
    below.m_point.y = -1000;
    const Case cases[] = {
        { "within one run", At(0, 0, 1), At(0, 0, 3), { { 117, -15, 151, 20 } }, { false, false } },
        // The rest of line 0 with I/2 after its last run, then line 1 up to the end caret; runs of different
        // heights give steps.
        { "middle of line 0 to middle of line 1", At(0, 0, 2), At(1, 0, 2),
            { { 134, -15, 168, 20 }, { 168, -25, 252 + I / 2, 59 }, { 100, -60, 134, -25 } }, { true, true } },
        // A statement between the selection's start and end statements: all of it, every line but the last
        // extended.
        { "whole statement", above, below,
            { { 100, -15, 168, 20 }, { 168, -25, 252 + I / 2, 59 }, { 100, -60, 168, -25 } }, { true, true } },
        { "to a line end", At(0, 0, 1), At(0, 1, 2), { { 117, -15, 168, 20 }, { 168, -25, 252, 59 } },
            { true, false } },
        // Dragged past the line end: the line break is selected too.
        { "past a line end", At(0, 0, 1), At(0, 1, 2, TRUE), { { 117, -15, 168, 20 }, { 168, -25, 252 + I / 2, 59 } },
            { true, false } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRgn region;
        CCommonFormat record;
        m_s.GetSelectionRgn(&record, &region, c.start, c.end, I);
        EXPECT_TRUE(Covers(region, c.rects));
        EXPECT_EQ(MergedOf(record), c.merged);
    }
}

TEST_F(SelectionRegionTest, EmptyLineShowsItsSelectedBreak)
{
    SCB s(FALSE);
    SetLines(s, MakeLine({ { "" } }), MakeLine({ { "x" } }));
    s.m_x = 100;
    CARET a;
    a.m_pStatement = &s;
    s.CaretToPoint(&m_dc, &a, CARET_CURRENT);
    CRgn region;
    s.GetSelectionRgn(nullptr, &region, a, a, I);
    // An empty run at a line end is selected as I/2 of width; the empty run is 35 high (font 0).
    const int top = s.m_y + s.m_sizeText.cy / 2;
    EXPECT_TRUE(Covers(region, { { 100, top - 35, 100 + I / 2, top } }));
}

TEST_F(SelectionRegionTest, AnEndAtTheStartOfARunCoversNothingOfIt)
{
    SCB s(FALSE);
    const int bold = 1;
    m_table.GetFont(bold);
    const int red = AddBase(100, 3);
    SetLines(s, MakeLine({ { "ab" }, { "cd", bold }, { "ef", red } }));
    s.m_x = 0;
    CARET a;
    a.m_pStatement = &s;
    CARET b = a;
    b.m_nRun = 2;
    b.m_nOffset = 0;
    s.CaretToPoint(&m_dc, &a, CARET_CURRENT);
    s.CaretToPoint(&m_dc, &b, CARET_CURRENT);
    CRgn region;
    CCommonFormat record;
    record.m_bBold = TRUE;
    s.GetSelectionRgn(&record, &region, a, b, I);
    // The end run is reached at its offset 0: nothing of it is covered, so its colour is not merged.
    EXPECT_EQ(record.m_nColor, 0);
    EXPECT_FALSE(record.m_bBold);
    CRect box;
    region.GetRgnBox(&box);
    EXPECT_EQ(box.right, 34 + 36);
}

TEST_F(SelectionRegionTest, MisorderedCaretsStopAtTheEndOfTheText)
{
    CRgn region;
    CCommonFormat record;
    // The end lies before the start: the walk must not run on past the last line.
    m_s.GetSelectionRgn(&record, &region, At(1, 0, 2), At(0, 0, 1), I);
    CRect box;
    region.GetRgnBox(&box);
    EXPECT_GE(box.left, 100);
    EXPECT_LE(box.right, 252 + I / 2);
    EXPECT_GE(box.top, -60);
    EXPECT_EQ(MergedOf(record), (Merged { false, true }));
}

TEST_F(SelectionRegionTest, StatementWithoutLinesAddsNothing)
{
    SCB bare(TRUE);
    CARET c;
    c.m_pStatement = &bare;
    CRgn region;
    bare.GetSelectionRgn(nullptr, &region, c, c, I);
    EXPECT_TRUE(region.IsEmpty());
}

// Whether the range reaches into a statement from before or past it is told by the carets' statements, not by
// their heights: a caret of another statement at this text's height (a parent's, or one placed before the
// last layout moved this statement) must not lend its line, run and offset to this text.
TEST_F(SelectionRegionTest, CaretsOfOtherStatementsAtTheTextsHeightCoverToTheTextsEnds)
{
    SCB other(FALSE);
    struct Case {
        const char* what;
        CARET start;
        CARET end;
        std::vector<CRect> rects;
    };
    CARET otherStart = At(0, 1, 1);
    otherStart.m_pStatement = &other;
    CARET otherEnd = At(0, 0, 2);
    otherEnd.m_pStatement = &other;
    const Case cases[] = {
        { "from another statement to line 1", otherStart, At(1, 0, 2),
            { { 100, -15, 168, 20 }, { 168, -25, 252 + I / 2, 59 }, { 100, -60, 134, -25 } } },
        { "from line 0 to another statement", At(0, 0, 2), otherEnd,
            { { 134, -15, 168, 20 }, { 168, -25, 252 + I / 2, 59 }, { 100, -60, 168, -25 } } },
        { "between two other statements", otherStart, otherEnd,
            { { 100, -15, 168, 20 }, { 168, -25, 252 + I / 2, 59 }, { 100, -60, 168, -25 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRgn region;
        m_s.GetSelectionRgn(nullptr, &region, c.start, c.end, I);
        EXPECT_TRUE(Covers(region, c.rects));
    }
}

// A caret of this statement is taken as it is, wherever its point was left.
TEST_F(SelectionRegionTest, OwnCaretsWithStalePointsKeepTheirPositions)
{
    CARET start = At(0, 0, 1);
    start.m_point.y = 1000;
    CARET end = At(0, 0, 3);
    end.m_point.y = -1000;
    CRgn region;
    m_s.GetSelectionRgn(nullptr, &region, start, end, I);
    EXPECT_TRUE(Covers(region, { { 117, -15, 151, 20 } }));
}
