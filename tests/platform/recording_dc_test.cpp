#include "platform/draw/text_measurer.h"
#include "platform/testing/recording_dc.h"
#include "support/print_geometry.h"
#include "support/test_fonts.h"
#include "support/view_mapping.h"

#include <gtest/gtest.h>

namespace {

class RecordingDCTest : public testing::Test {
protected:
    RecordingDCTest()
    {
        const LOGFONT lf = MakeLogFont(-42, FW_BOLD);
        m_font.CreateFontIndirect(&lf);
        PrepareViewMapping(m_dc, { 0, 0 });
    }

    CFakeMeasurer m_measurer;
    CRecordingDC m_dc { m_measurer };
    CFont m_font;
};

} // namespace

TEST_F(RecordingDCTest, KeepsEveryPrimitiveInLogicalUnitsAndOrder)
{
    CPen red(PS_SOLID, 4, RGB(255, 0, 0));
    CBrush blue(RGB(0, 0, 255));
    CBrush green(RGB(0, 255, 0));
    m_dc.SelectObject(&red);
    m_dc.SelectObject(&blue);
    m_dc.MoveTo(540, -100);
    m_dc.LineTo(540, -300);
    m_dc.LineTo(562, -300);
    m_dc.Rectangle(10, -10, 40, -50);
    const CRect fill(100, -200, 115, -215);
    m_dc.FillRect(&fill, &green);
    m_dc.Arc(600, -100, 664, -164, 632, -100, 600, -132);
    m_dc.SelectObject(&m_font);
    m_dc.SetTextColor(RGB(0, 128, 0));
    m_dc.SetBkMode(TRANSPARENT);
    m_dc.TextOut(59, -59, "Or");
    CRgn rgn;
    rgn.CreateRectRgn(0, -40, 30, -20);
    m_dc.InvertRgn(&rgn);

    ASSERT_EQ(m_dc.Calls().size(), 7u);
    const LOGPEN redPen { PS_SOLID, 4, RGB(255, 0, 0) };
    const auto lines = m_dc.Get<CRecordedLine>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, CPoint(540, -100));
    EXPECT_EQ(lines[0].to, CPoint(540, -300));
    EXPECT_EQ(lines[1].from, CPoint(540, -300));
    EXPECT_EQ(lines[1].to, CPoint(562, -300));
    EXPECT_EQ(lines[1].pen, redPen);

    const auto rects = m_dc.Get<CRecordedRectangle>();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, CRect(10, -10, 40, -50));
    EXPECT_EQ(rects[0].pen, redPen);
    EXPECT_EQ(rects[0].brush, (LOGBRUSH { BS_SOLID, RGB(0, 0, 255) }));

    // The brush given, not the selected one.
    const auto fills = m_dc.Get<CRecordedFill>();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, fill);
    EXPECT_EQ(fills[0].brush.lbColor, RGB(0, 255, 0));

    const auto arcs = m_dc.Get<CRecordedArc>();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].rect, CRect(600, -100, 664, -164));
    EXPECT_EQ(arcs[0].start, CPoint(632, -100));
    EXPECT_EQ(arcs[0].end, CPoint(600, -132));
    EXPECT_EQ(arcs[0].direction, AD_COUNTERCLOCKWISE);
    EXPECT_TRUE(arcs[0].yUp);

    const auto texts = m_dc.Get<CRecordedText>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].topLeft, CPoint(59, -59));
    EXPECT_EQ(texts[0].text, "Or");
    EXPECT_EQ(texts[0].font, m_font.GetLogFont());
    EXPECT_EQ(texts[0].color, RGB(0, 128, 0));
    EXPECT_EQ(texts[0].bkMode, TRANSPARENT);

    const auto inverts = m_dc.Get<CRecordedInvert>();
    ASSERT_EQ(inverts.size(), 1u);
    EXPECT_EQ(inverts[0].rects, std::vector<CRect>({ { 0, -40, 30, -20 } }));

    // Call order: the lines, the rectangle, the fill, the arc, the text, the inversion.
    EXPECT_TRUE(std::holds_alternative<CRecordedLine>(m_dc.Calls()[1]));
    EXPECT_TRUE(std::holds_alternative<CRecordedRectangle>(m_dc.Calls()[2]));
    EXPECT_TRUE(std::holds_alternative<CRecordedText>(m_dc.Calls()[5]));
    EXPECT_TRUE(std::holds_alternative<CRecordedInvert>(m_dc.Calls()[6]));
    m_dc.Clear();
    EXPECT_TRUE(m_dc.Calls().empty());
}

TEST_F(RecordingDCTest, TextWithoutSelectedFontRecordsTheStockFont)
{
    m_dc.TextOut(0, 0, "x");
    const auto texts = m_dc.Get<CRecordedText>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].font.Face(), "Arial");
    EXPECT_EQ(texts[0].font.lfHeight, -35);
    EXPECT_EQ(texts[0].bkMode, OPAQUE);
}

TEST_F(RecordingDCTest, MeasuresThroughItsMeasurer)
{
    m_dc.SelectObject(&m_font);
    // The fake measurer: 42 / 2 + 1 (bold) per byte.
    EXPECT_EQ(m_dc.GetTextExtent("abc"), CSize(66, 42));
}

TEST_F(RecordingDCTest, ArcSweepIsJudgedOnThePage)
{
    // The arcs of a round bracket (u = 16, so circles of diameter 64 and e = 3) in the view's y-up mapping:
    // each about a quarter, on the side of its circle that it bends round.
    struct Case {
        CRect rect;
        CPoint start, end;
        double startDegrees, sweepDegrees;
    } cases[] = {
        // top hook: from the circle's top round to its left, 3 units past it: 90 + atan(3/32)
        { { 0, 0, 64, -64 }, { 32, 0 }, { 0, -32 - 3 }, 90, 95.3558 },
        // upper half of the point: from the bottom round to the right and 3 units past it
        { { -64, 64, 0, 0 }, { -32, 0 }, { 0, 32 + 3 }, 270, 95.3558 },
        // lower half of the point: from the right round to the top
        { { -64, 0, 0, -64 }, { 0, -32 }, { -32, 0 }, 0, 90 },
        // bottom hook: from the left towards the bottom, atan(2) = 63.43 degrees
        { { 0, 64, 64, 0 }, { 0, 32 }, { 16, 0 }, 180, 63.4349 },
    };
    for (const Case& c : cases)
        m_dc.Arc(&c.rect, c.start, c.end);
    const auto arcs = m_dc.Get<CRecordedArc>();
    ASSERT_EQ(arcs.size(), std::size(cases));
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        SCOPED_TRACE(i);
        const CArcSweep s = arcs[i].PageSweep();
        EXPECT_NEAR(s.startDegrees, cases[i].startDegrees, 1e-9);
        EXPECT_NEAR(s.sweepDegrees, cases[i].sweepDegrees, 1e-3);
    }
    // The same call under a y-down mapping starts at the bottom and turns the long way round.
    m_dc.Clear();
    m_dc.SetMapMode(MM_TEXT);
    m_dc.Arc(&cases[0].rect, cases[0].start, cases[0].end);
    const CArcSweep down = m_dc.Get<CRecordedArc>()[0].PageSweep();
    EXPECT_NEAR(down.startDegrees, 270, 1e-9);
    EXPECT_NEAR(down.sweepDegrees, 360 - 95.3558, 1e-3);
}
