/*
 * Checks the two text measurers and the device context that uses them. The fake measurer derives
 * widths and metrics from font height and weight by plain arithmetic, so its results are compared
 * exactly. The real one depends on the face, so its tests check ranges, proportions and rounding
 * tolerances, or compare with Qt's own measurement. The CDC tests go back to the fake measurer, so
 * each extent can be worked out by hand from the selected or stock font.
 */
#include "platform/draw/dc.h"
#include "platform/draw/text_measurer.h"
#include "platform/qt/qt_font.h"
#include "support/print_geometry.h"
#include "support/test_fonts.h"

#include <QFontMetricsF>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

TEST(CFakeMeasurer, FixedAdvanceAndAscentPerHeight)
{
    // The sign of the height does not matter. A character advances half the height, rounded down,
    // plus one unit from semibold up: three bold characters at 35 give 3 x (17 + 1) = 54. The
    // ascent is four fifths of the height, rounded down, and the descent takes the rest: 99 gives
    // 79 and 20.
    struct Case {
        LONG height;
        LONG weight;
        const char* text;
        int width, tmHeight, ascent, descent, aveWidth, maxWidth;
    } cases[] = {
        { -35, FW_NORMAL, "abc", 51, 35, 28, 7, 17, 18 },
        { 35, FW_NORMAL, "abc", 51, 35, 28, 7, 17, 18 },
        { -35, FW_BOLD, "abc", 54, 35, 28, 7, 17, 18 },
        { 40, FW_SEMIBOLD, "ab", 42, 40, 32, 8, 20, 21 },
        { 0, FW_NORMAL, "x", 17, 35, 28, 7, 17, 18 }, // the default height
        { -99, FW_NORMAL, "abcd", 196, 99, 79, 20, 49, 50 },
        { -1, FW_NORMAL, "abc", 0, 1, 0, 1, 0, 1 },
        { -300, FW_NORMAL, "", 0, 300, 240, 60, 150, 151 },
    };
    CFakeMeasurer measurer;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " weight " << c.weight);
        const auto font = MakeFont(c.height, c.weight);
        const TEXTMETRIC tm = measurer.Metrics(*font);
        EXPECT_EQ(measurer.TextWidth(*font, c.text), c.width);
        EXPECT_EQ(tm.tmHeight, c.tmHeight);
        EXPECT_EQ(tm.tmAscent, c.ascent);
        EXPECT_EQ(tm.tmDescent, c.descent);
        EXPECT_EQ(tm.tmAveCharWidth, c.aveWidth);
        EXPECT_EQ(tm.tmMaxCharWidth, c.maxWidth);
    }
}

TEST(CFakeMeasurer, CountsBytesNotCharacters)
{
    CFakeMeasurer measurer;
    const auto font = MakeFont(-20);
    // Two bytes, one of them a zero: both advance.
    EXPECT_EQ(measurer.TextWidth(*font, std::string_view("\x80\0", 2)), 20);
}

// Fixture whose font has an em of 100 units, so a width reads directly as a percentage of the em.
class RealMeasurer : public testing::Test {
protected:
    int Width(const CFont& font, std::string_view text) { return m_measurer.TextWidth(font, text); }

    CFontMetricsMeasurer m_measurer;
    std::unique_ptr<CFont> m_font = MakeFont(-100);
};

TEST_F(RealMeasurer, WidthGrowsWithTheText)
{
    EXPECT_EQ(Width(*m_font, ""), 0);
    int previous = 0;
    for (std::string text : { "W", "Wi", "Wid", "Widt", "Width" }) {
        const int w = Width(*m_font, text);
        EXPECT_GT(w, previous) << text;
        previous = w;
    }
    // An em of 100 units: a capital W of this face is close to one em wide.
    EXPECT_GT(Width(*m_font, "W"), 80);
    EXPECT_LT(Width(*m_font, "W"), 110);
}

TEST_F(RealMeasurer, WidthsAddUpWithoutKerning)
{
    // These pairs kern in the face; with kerning off a run measures as the sum of its parts.
    const char* pairs[][2] = { { "A", "V" }, { "T", "o" }, { "L", "T" }, { "a", "b" }, { "Wo", "rd" } };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(testing::Message() << pair[0] << pair[1]);
        const int whole = Width(*m_font, std::string(pair[0]) + pair[1]);
        // Widths are whole units, so rounding the run and its two parts separately can put them
        // one unit apart.
        EXPECT_NEAR(whole, Width(*m_font, pair[0]) + Width(*m_font, pair[1]), 1);
    }
}

TEST_F(RealMeasurer, MetricsAreConsistent)
{
    const TEXTMETRIC tm = m_measurer.Metrics(*m_font);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmAscent, tm.tmDescent);
    EXPECT_GT(tm.tmDescent, 0);
    // The cell is taller than the em; the difference is the internal leading.
    EXPECT_GE(tm.tmHeight, 100);
    EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 100);
    EXPECT_LT(tm.tmHeight, 130);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
}

TEST_F(RealMeasurer, DoublingTheHeightDoublesTheWidth)
{
    const auto big = MakeFont(-200);
    for (const char* text : { "i", "Hello, world", "mmmmmmmmmm" }) {
        // Doubling a rounded width doubles its rounding error as well, hence the slack of 2.
        EXPECT_NEAR(Width(*big, text), 2 * Width(*m_font, text), 2) << text;
    }
    const TEXTMETRIC small = m_measurer.Metrics(*m_font);
    const TEXTMETRIC large = m_measurer.Metrics(*big);
    EXPECT_NEAR(large.tmAscent, 2 * small.tmAscent, 2);
    // Height is the sum of ascent and descent, so it gets more slack than the ascent alone.
    EXPECT_NEAR(large.tmHeight, 2 * small.tmHeight, 3);
}

TEST_F(RealMeasurer, BoldIsWiderOrEqual)
{
    const auto bold = MakeFont(-100, FW_BOLD);
    for (const char* text : { "Hello, world", "iiii", "W" })
        EXPECT_GE(Width(*bold, text), Width(*m_font, text)) << text;
    // Only the longer text must be strictly wider; a single glyph or a narrow run may keep its
    // width in bold.
    EXPECT_GT(Width(*bold, "Hello, world"), Width(*m_font, "Hello, world"));
}

TEST_F(RealMeasurer, MeasuresHighBytesAsTheirCodePageCharacters)
{
    // 0x80 is the euro sign; read as Latin-1 it would be an invisible control character.
    const QFontMetricsF fm(m_font->GetImpl().font);
    EXPECT_EQ(Width(*m_font, "\x80"), std::lround(fm.horizontalAdvance(QString(QChar(0x20AC)))));
    // Guards against both sides of the comparison above agreeing on a zero or tiny width.
    EXPECT_GT(Width(*m_font, "\x80"), 30);
    EXPECT_EQ(Width(*m_font, "\x85"), std::lround(fm.horizontalAdvance(QString(QChar(0x2026)))));
}

TEST(CDC, ExtentIsTheMeasuredWidthAndCellHeight)
{
    CFakeMeasurer measurer;
    CDC dc(measurer);
    const auto font = MakeFont(-40, FW_BOLD);
    EXPECT_EQ(dc.SelectObject(font.get()), nullptr);
    EXPECT_EQ(dc.GetCurrentFont(), font.get());
    EXPECT_EQ(dc.GetTextExtent("abc"), CSize(63, 40));
    // The second argument limits the count of characters, 2 x 21 = 42; -1 below takes the whole
    // string, 6 x 21 = 126.
    EXPECT_EQ(dc.GetTextExtent("abcdef", 2), CSize(42, 40));
    EXPECT_EQ(dc.GetTextExtent("abcdef", -1), CSize(126, 40));
    TEXTMETRIC tm;
    EXPECT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmAscent, 32);
    // Extents stay in logical units whatever the mapping.
    dc.SetMapMode(MM_ANISOTROPIC);
    // Were this mapping applied, 63 would shrink to about 20 and the height would turn negative.
    dc.SetWindowExt(300, 300);
    dc.SetViewportExt(96, -96);
    EXPECT_EQ(dc.GetTextExtent("abc"), CSize(63, 40));
}

TEST(CDC, MeasuresWithTheStockFontWhenNoneIsSelected)
{
    CFakeMeasurer measurer;
    CDC dc(measurer);
    // The stock font measures like the fake's default height of 35: 2 x 17 = 34 wide.
    EXPECT_EQ(dc.GetTextExtent("ab"), CSize(34, 35));
    const auto font = MakeFont(-60);
    dc.SelectObject(font.get());
    // Selecting null hands back the previous font and returns to the stock one, so the first
    // extent comes out again.
    EXPECT_EQ(dc.SelectObject(nullptr), font.get());
    EXPECT_EQ(dc.GetTextExtent("ab"), CSize(34, 35));
}
