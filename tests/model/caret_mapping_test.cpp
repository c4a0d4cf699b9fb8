#include "model/scb.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A statement at (1000, 500) whose two lines differ in width and height, with text runs of three fonts and two
// objects. With the fake metrics:
//   line 0: object 200 x 100 | "efg" at 40 pt (70 a character)  -> 410 wide, 140 high, top 635
//   line 1: "ab" at 10 pt (17) | "cd" bold (18) | object 200 x 130 -> 270 wide, 130 high, top 495
class CaretMapping : public ModelTest {
protected:
    void SetUp() override
    {
        m_big = AddBase(400);
        m_bold = AddBase(100, 1) + FS_BOLD;
        CRunLine wide = MakeLine({ Obj(), { "efg", m_big } });
        wide[0].m_size = { 200, 100 };
        wide[0].m_nAscent = 100;
        SetText(m_s, {});
        m_s.m_lines.push_back(std::move(wide));
        m_s.m_lines.push_back(MakeLine({ { "ab", 0 }, { "cd", m_bold }, Obj() }));
        m_s.RecalcTextSize();
        m_s.m_x = 1000;
        m_s.m_y = 500;
    }

    // back is c, or the end of an earlier run of c's line with only empty runs between, while c is at the start
    // of its run: the same place on the page.
    bool SamePlace(const CARET& back, const CARET& c) const
    {
        if (back.m_nLine != c.m_nLine || back.m_nRun > c.m_nRun)
            return false;
        if (back.m_nRun == c.m_nRun)
            return back.m_nOffset == c.m_nOffset;
        const CRunLine& line = m_s.m_lines[static_cast<std::size_t>(c.m_nLine)];
        if (c.m_nOffset != 0 || back.m_nOffset != line[static_cast<std::size_t>(back.m_nRun)].GetLength())
            return false;
        for (int r = back.m_nRun + 1; r < c.m_nRun; ++r) {
            if (!line[static_cast<std::size_t>(r)].IsEmptyText())
                return false;
        }
        return true;
    }

    int m_big = 0;
    int m_bold = 0;
    SCB m_s;
};

TEST_F(CaretMapping, FixtureHasTheMeasuresTheTablesAssume)
{
    ASSERT_EQ(m_s.m_sizeText, CSize(410, 270));
    EXPECT_EQ(m_s.m_lines[0][1].m_size, CSize(210, 140));
    EXPECT_EQ(m_s.m_lines[1][1].m_size, CSize(36, 35));
}

TEST_F(CaretMapping, PointToCaretTable)
{
    struct Case {
        const char* what;
        int align;
        CPoint point;
        BOOL endOfLine;
        int line, run, offset;
        CPoint caretPoint;
        int height;
        BOOL flag;
    };
    const Case cases[] = {
        { "left of a centred line", 1, { 1000, 400 }, FALSE, 1, 0, 0, { 1070, 495 }, 130, FALSE },
        { "left of a right-aligned line", 2, { 1140, 400 }, FALSE, 1, 0, 0, { 1140, 495 }, 130, FALSE },
        { "past the line end, flag asked", 0, { 1500, 400 }, TRUE, 1, 2, 1, { 1270, 495 }, 130, TRUE },
        { "past the line end, flag not asked", 0, { 1500, 400 }, FALSE, 1, 2, 1, { 1270, 495 }, 130, FALSE },
        { "shared border belongs to the upper line", 0, { 1500, 495 }, TRUE, 0, 1, 3, { 1410, 635 }, 140, TRUE },
        { "right half of an object: its own height", 0, { 1100, 495 }, FALSE, 0, 0, 1, { 1200, 635 }, 100, FALSE },
        { "left half of an object", 0, { 1099, 600 }, FALSE, 0, 0, 0, { 1000, 635 }, 100, FALSE },
        { "right half of a character", 0, { 1010, 400 }, FALSE, 1, 0, 1, { 1017, 495 }, 130, FALSE },
        { "just left of the middle of the next run's first character", 0, { 1043, 400 }, FALSE, 1, 0, 2, { 1034, 495 },
            130, FALSE },
        { "just right of that middle, measured in the bold font", 0, { 1044, 400 }, FALSE, 1, 1, 1, { 1052, 495 }, 130,
            FALSE },
        { "on the border of two text runs", 0, { 1034, 400 }, FALSE, 1, 0, 2, { 1034, 495 }, 130, FALSE },
        { "start of a text run after an object stays there", 0, { 1201, 600 }, FALSE, 0, 1, 0, { 1200, 635 }, 140,
            FALSE },
        { "above the text clamps to the first line", 0, { 1236, 900 }, FALSE, 0, 1, 1, { 1270, 635 }, 140, FALSE },
        { "below the text clamps to the last line", 0, { 1010, 0 }, FALSE, 1, 0, 1, { 1017, 495 }, 130, FALSE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_s.m_nTextAlign = c.align;
        CARET caret = CaretAt(m_s, 0, 0, 0);
        caret.m_bEndOfLine = !c.flag; // must be overwritten either way
        EXPECT_EQ(m_s.PointToCaret(&m_dc, &c.point, &caret, c.endOfLine), TRUE);
        EXPECT_EQ(caret.m_nLine, c.line);
        EXPECT_EQ(caret.m_nRun, c.run);
        EXPECT_EQ(caret.m_nOffset, c.offset);
        EXPECT_EQ(caret.m_point, c.caretPoint);
        EXPECT_EQ(caret.m_nHeight, c.height);
        EXPECT_EQ(caret.m_bEndOfLine, c.flag);
        EXPECT_EQ(caret.m_pStatement, &m_s);
    }
}

TEST_F(CaretMapping, CaretToPointTable)
{
    struct Case {
        int align;
        int mode;
        CARET in;
        int line, run, offset;
        CPoint point;
        int height;
    };
    const Case cases[] = {
        { 0, CARET_TEXT_START, CaretAt(m_s, 1, 1, 1), 0, 0, 0, { 1000, 635 }, 140 },
        { 0, CARET_CURRENT, CaretAt(m_s, 1, 1, 1), 1, 1, 1, { 1052, 495 }, 130 },
        { 1, CARET_CURRENT, CaretAt(m_s, 1, 1, 1), 1, 1, 1, { 1122, 495 }, 130 },
        { 2, CARET_CURRENT, CaretAt(m_s, 1, 1, 1), 1, 1, 1, { 1192, 495 }, 130 },
        { 0, CARET_CURRENT, CaretAt(m_s, 0, 1, 2), 0, 1, 2, { 1340, 635 }, 140 },
        { 0, CARET_CURRENT, CaretAt(m_s, 0, 0, 1), 0, 0, 1, { 1200, 635 }, 140 },
        { 1, CARET_CURRENT, CaretAt(m_s, 1, 2, 0), 1, 2, 0, { 1140, 495 }, 130 },
        { 0, CARET_TEXT_END, CaretAt(m_s, 0, 0, 0), 1, 2, 1, { 1270, 495 }, 130 },
        { 1, CARET_TEXT_END, CaretAt(m_s, 0, 0, 0), 1, 2, 1, { 1340, 495 }, 130 },
        // Right-aligned, the end of the text is at x + text width whatever the last line's length.
        { 2, CARET_TEXT_END, CaretAt(m_s, 0, 0, 0), 1, 2, 1, { 1410, 495 }, 130 },
        // An unknown mode changes nothing.
        { 0, 7, CaretAt(m_s, 1, 1, 1), 1, 1, 1, { 0, 0 }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "align " << c.align << " mode " << c.mode);
        m_s.m_nTextAlign = c.align;
        CARET caret = c.in;
        caret.m_bEndOfLine = TRUE;
        // Modes 0 and 2 measure nothing and take no device context.
        m_s.CaretToPoint(c.mode == CARET_CURRENT ? &m_dc : nullptr, &caret, c.mode);
        EXPECT_EQ(caret.m_nLine, c.line);
        EXPECT_EQ(caret.m_nRun, c.run);
        EXPECT_EQ(caret.m_nOffset, c.offset);
        EXPECT_EQ(caret.m_point, c.point);
        EXPECT_EQ(caret.m_nHeight, c.height);
        EXPECT_EQ(caret.m_bEndOfLine, TRUE);
    }
}

TEST_F(CaretMapping, TextStartFollowsTheFirstLinesAlignment)
{
    // Put the narrow line first.
    std::swap(m_s.m_lines[0], m_s.m_lines[1]);
    const int expectedX[] = { 1000, 1070, 1140 };
    for (int align = 0; align < 3; ++align) {
        SCOPED_TRACE(align);
        m_s.m_nTextAlign = align;
        CARET caret = CaretAt(m_s, 1, 1, 2);
        m_s.CaretToPoint(nullptr, &caret, CARET_TEXT_START);
        EXPECT_EQ(caret.m_point, CPoint(expectedX[align], 635));
        EXPECT_EQ(caret.m_nHeight, 130);
    }
}

// Every position of the text maps to a point that maps back to it, or to the same place at the end of the
// previous run. The point is taken one unit inside the line, since a line's top is also the bottom of the line
// above it.
TEST_F(CaretMapping, EveryCaretRoundTripsThroughItsPoint)
{
    // A third line with an empty run between two text runs and a run of font 0 after an object.
    m_s.m_lines.push_back(MakeLine({ { "hi", m_bold }, { "", 0 }, { "jk", 0 }, Obj(), { "l", 0 } }));
    m_s.RecalcTextSize();
    int checked = 0;
    for (int align = 0; align < 3; ++align) {
        m_s.m_nTextAlign = align;
        for (int l = 0; l < m_s.GetLineCount(); ++l) {
            const CRunLine& line = m_s.m_lines[static_cast<std::size_t>(l)];
            for (int r = 0; r < static_cast<int>(line.size()); ++r) {
                for (int o = 0; o <= line[static_cast<std::size_t>(r)].GetLength(); ++o) {
                    CARET c = CaretAt(m_s, l, r, o);
                    m_s.CaretToPoint(&m_dc, &c, CARET_CURRENT);
                    const CPoint inside(c.m_point.x, c.m_point.y - 1);
                    CARET back = CaretAt(m_s, 9, 9, 9);
                    m_s.PointToCaret(&m_dc, &inside, &back, FALSE);
                    EXPECT_TRUE(SamePlace(back, c))
                        << "align " << align << " caret " << l << "," << r << "," << o << " came back as "
                        << back.m_nLine << "," << back.m_nRun << "," << back.m_nOffset;
                    EXPECT_EQ(back.m_point, c.m_point) << l << "," << r << "," << o;
                    ++checked;
                }
            }
        }
    }
    EXPECT_EQ(checked, 3 * 25);
}

TEST_F(CaretMapping, StatementWithoutLinesMapsToItsOrigin)
{
    SCB bare(TRUE);
    bare.m_x = 70;
    bare.m_y = -30;
    for (int mode : { CARET_TEXT_START, CARET_CURRENT, CARET_TEXT_END }) {
        SCOPED_TRACE(mode);
        CARET c = CaretAt(bare, 2, 1, 1);
        bare.CaretToPoint(&m_dc, &c, mode);
        EXPECT_EQ(c.m_point, CPoint(70, -30));
        EXPECT_EQ(c.m_nHeight, 0);
        if (mode != CARET_CURRENT) {
            EXPECT_EQ(c.m_nLine, 0);
            EXPECT_EQ(c.m_nRun, 0);
            EXPECT_EQ(c.m_nOffset, 0);
        }
    }
    CARET c = CaretAt(m_s, 2, 1, 1);
    const CPoint p(500, 500);
    EXPECT_EQ(bare.PointToCaret(&m_dc, &p, &c, TRUE), TRUE);
    EXPECT_EQ(c.m_nLine, 0);
    EXPECT_EQ(c.m_nRun, 0);
    EXPECT_EQ(c.m_nOffset, 0);
    EXPECT_EQ(c.m_point, CPoint(70, -30));
    EXPECT_EQ(c.m_bEndOfLine, FALSE);
}

} // namespace
