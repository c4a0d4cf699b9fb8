/*
 * Checks the state a device context keeps between calls: the mapping, the selected objects,
 * colours and position, the stack of saved states, and the lengths it derives from the device's
 * resolution. The tests build their own contexts over a fake measurer, so no state passes from one
 * test to another. Where PrepareViewMapping is used, 300 logical units make an inch with y
 * upwards, and the pixels per inch come from the device caps; these must therefore be set before
 * it is called.
 */
#include "platform/draw/dc.h"
#include "platform/draw/text_measurer.h"
#include "support/print_geometry.h"
#include "support/view_mapping.h"

#include <gtest/gtest.h>

namespace {

// Sets the same resolution both ways and leaves the other caps at their defaults.
CDeviceCaps Screen(int dpi)
{
    CDeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = dpi;
    return caps;
}

} // namespace

TEST(CDCState, RestoreDCBringsBackMappingObjectsAndColours)
{
    CFakeMeasurer measurer;
    CDC dc(measurer);
    CFont font;
    CPen pen(PS_SOLID, 4, RGB(255, 0, 0));
    CBrush brush(RGB(0, 0, 255));
    PrepareViewMapping(dc, { 10, 20 });
    dc.SetWindowOrg(5, -5);
    dc.SelectObject(&font);
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetBkColor(RGB(4, 5, 6));
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(7, 8);
    dc.SetArcDirection(AD_CLOCKWISE);

    // The answer is the depth of the new save, counted from 1, and can be given to RestoreDC
    // later.
    EXPECT_EQ(dc.SaveDC(), 1);
    // Everything set above now gets a different value, so that a field left out of the save or the
    // restore would show. The text mode also drops the extents, which can then come back from the
    // saved state alone.
    CFont other;
    CPen otherPen(PS_DOT, 0, RGB(0, 255, 0));
    CBrush otherBrush(RGB(9, 9, 9));
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    dc.SelectObject(&other);
    dc.SelectObject(&otherPen);
    dc.SelectObject(&otherBrush);
    dc.SetTextColor(0);
    dc.SetBkColor(0);
    dc.SetBkMode(OPAQUE);
    dc.MoveTo(0, 0);
    dc.SetArcDirection(AD_COUNTERCLOCKWISE);

    // Negative numbers count back from the newest save, so -1 is the one just made.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(dc.GetWindowExt(), CSize(300, 300));
    EXPECT_EQ(dc.GetViewportExt(), CSize(96, -96));
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(10, 20));
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(5, -5));
    EXPECT_EQ(dc.GetCurrentFont(), &font);
    EXPECT_EQ(dc.GetCurrentPen(), &pen);
    // The pointer and the pen's values are both compared: the context answers each of them, and
    // they must agree after a restore.
    EXPECT_EQ(dc.GetLogPen(), pen.GetLogPen());
    EXPECT_EQ(dc.GetCurrentBrush(), &brush);
    EXPECT_EQ(dc.GetLogBrush(), brush.GetLogBrush());
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetBkColor(), RGB(4, 5, 6));
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(7, 8));
    EXPECT_EQ(dc.GetArcDirection(), AD_CLOCKWISE);
    // The mapping itself, not only its numbers: (300 - 5) * 96 / 300 = 94.4 and (-300 + 5) * -96 / 300 = 94.4.
    CPoint p(300, -300);
    dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(10 + 94, 20 + 94));
}

TEST(CDCState, RestoreDCByDepthDropsLaterSaves)
{
    CFakeMeasurer measurer;
    CDC dc(measurer);
    // The red part numbers the states: 1, 2 and 3 are saved at the depths of the same number, and
    // 4 is current and unsaved.
    dc.SetTextColor(RGB(1, 0, 0));
    EXPECT_EQ(dc.SaveDC(), 1);
    dc.SetTextColor(RGB(2, 0, 0));
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetTextColor(RGB(3, 0, 0));
    EXPECT_EQ(dc.SaveDC(), 3);
    dc.SetTextColor(RGB(4, 0, 0));

    // Zero is no depth, 4 lies above the newest save and -4 reaches below the oldest. A refused
    // restore changes neither the state nor the stack.
    EXPECT_FALSE(dc.RestoreDC(0));
    EXPECT_FALSE(dc.RestoreDC(4));
    EXPECT_FALSE(dc.RestoreDC(-4));
    EXPECT_EQ(dc.GetTextColor(), RGB(4, 0, 0));

    // A positive number is a depth, not a count of steps: 2 brings back the second save and drops
    // it together with the third.
    EXPECT_TRUE(dc.RestoreDC(2));
    EXPECT_EQ(dc.GetTextColor(), RGB(2, 0, 0));
    // Depths 2 and 3 are gone; 1 is left.
    EXPECT_FALSE(dc.RestoreDC(2));
    // One save is left, so the next takes depth 2 again.
    EXPECT_EQ(dc.SaveDC(), 2);
    // With two saves, -2 means depth 1, the oldest, and the stack is empty afterwards; even -1 is
    // then refused.
    EXPECT_TRUE(dc.RestoreDC(-2));
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 0, 0));
    EXPECT_FALSE(dc.RestoreDC(-1));
}

TEST(CDCState, SelectObjectAnswersThePreviousPenAndBrush)
{
    CFakeMeasurer measurer;
    CDC dc(measurer);
    // A fresh context holds a black one-pixel pen and a white brush.
    EXPECT_EQ(dc.GetLogPen(), (LOGPEN { PS_SOLID, 0, RGB(0, 0, 0) }));
    EXPECT_EQ(dc.GetLogBrush(), (LOGBRUSH { BS_SOLID, RGB(255, 255, 255) }));

    CPen red(PS_SOLID, 3, RGB(255, 0, 0));
    // The pointer to the pen held before is what a caller needs to put it back when done, so even
    // a fresh context must answer a real object.
    CPen* stock = dc.SelectObject(&red);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->GetLogPen(), (LOGPEN { PS_SOLID, 0, RGB(0, 0, 0) }));
    EXPECT_EQ(dc.SelectObject(stock), &red);
    EXPECT_EQ(dc.GetLogPen(), stock->GetLogPen());
    // The cast picks the pen overload, since a bare nullptr would fit several. Selecting null
    // answers null and leaves the current pen in place.
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), stock);

    CBrush hollow;
    ASSERT_TRUE(hollow.CreateStockObject(NULL_BRUSH));
    CBrush* white = dc.SelectObject(&hollow);
    ASSERT_NE(white, nullptr);
    // Just the style is compared, because a null brush paints nothing, whatever its colour.
    EXPECT_EQ(dc.GetLogBrush().lbStyle, BS_NULL);
    EXPECT_EQ(dc.SelectObject(white), &hollow);
    EXPECT_EQ(dc.GetLogBrush(), (LOGBRUSH { BS_SOLID, RGB(255, 255, 255) }));
}

TEST(CDCState, StockObjects)
{
    struct PenCase {
        int id;
        LOGPEN pen;
    } pens[] = {
        { BLACK_PEN, { PS_SOLID, 0, RGB(0, 0, 0) } },
        { WHITE_PEN, { PS_SOLID, 0, RGB(255, 255, 255) } },
        { NULL_PEN, { PS_NULL, 0, RGB(0, 0, 0) } },
    };
    for (const PenCase& c : pens) {
        SCOPED_TRACE(c.id);
        // Starts with a style, width and colour that no stock pen has, so all three must be
        // overwritten for the comparison to hold.
        CPen pen(PS_DOT, 9, RGB(1, 1, 1));
        EXPECT_TRUE(pen.CreateStockObject(c.id));
        EXPECT_EQ(pen.GetLogPen(), c.pen);
    }
    CPen pen(PS_DOT, 9, RGB(1, 1, 1));
    // An id of the wrong kind is refused, and the pen keeps its earlier values.
    EXPECT_FALSE(pen.CreateStockObject(WHITE_BRUSH));
    EXPECT_EQ(pen.GetLogPen(), (LOGPEN { PS_DOT, 9, RGB(1, 1, 1) }));

    CBrush brush;
    EXPECT_TRUE(brush.CreateStockObject(BLACK_BRUSH));
    EXPECT_EQ(brush.GetLogBrush(), (LOGBRUSH { BS_SOLID, RGB(0, 0, 0) }));
    // Hollow is another name for the null brush, so the style that comes out is the same.
    EXPECT_TRUE(brush.CreateStockObject(HOLLOW_BRUSH));
    EXPECT_EQ(brush.GetLogBrush().lbStyle, BS_NULL);
    EXPECT_FALSE(brush.CreateStockObject(NULL_PEN));
}

TEST(CDCState, PenWidthInDevicePixels)
{
    // Logical widths map along x; width 0, and anything thinner than a pixel, is one pixel.
    struct Case {
        int dpi;
        // False leaves the context in the text mode, where a unit is a pixel and a width of 3
        // stays 3. With the view mapping, 4 units at 600 dpi are 4 * 600 / 300 = 8 pixels.
        bool viewMapping;
        int width;
        int pixels;
    } cases[] = {
        { 96, true, 0, 1 },
        { 96, true, 1, 1 },
        { 96, true, 4, 1 }, // 1.28
        { 96, true, 10, 3 }, // 3.2
        { 96, true, 16, 5 }, // 5.12
        { 96, true, 30, 10 }, // 9.6
        { 600, true, 4, 8 },
        { 600, true, 0, 1 },
        { 96, false, 3, 3 },
        { 96, false, 0, 1 },
    };
    CFakeMeasurer measurer;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, width " << c.width);
        // A new context for each case, or the mapping of one would carry over into the next.
        CDC dc(measurer);
        // Must come before the mapping, which takes its scale from the resolution.
        dc.SetDeviceCaps(Screen(c.dpi));
        if (c.viewMapping)
            PrepareViewMapping(dc);
        CPen pen(PS_SOLID, c.width, 0);
        dc.SelectObject(&pen);
        EXPECT_EQ(dc.GetDevicePenWidth(), c.pixels);
    }
}

TEST(CDCState, HimetricThroughWholePixels)
{
    // Hundredths of a millimetre to pixels at the device's resolution, then to logical units.
    struct Case {
        int dpi;
        bool viewMapping;
        CSize himetric;
        // The expected size after both roundings, first to whole pixels and then to whole units.
        CSize logical;
    } cases[] = {
        // 25640 * 96 / 2540 = 969.07 -> 969; 969 * 300 / 96 = 3028.1 -> 3028.
        { 96, true, { 25640, 25640 }, { 3028, 3028 } },
        // 1211.3 -> 1211; 3027.5 -> 3028.
        { 120, true, { 25640, 25640 }, { 3028, 3028 } },
        // 6056.7 -> 6057; 3028.5 -> 3029: each step rounds on its own.
        { 600, true, { 25640, 25640 }, { 3029, 3029 } },
        // A letter sheet's printable area less 1.5 mm: 20440 x 26790 -> 772.53 -> 773 and 1012.54 -> 1013,
        // then 2415.6 -> 2416 and 3165.6 -> 3166.
        { 96, true, { 20440, 26790 }, { 2416, 3166 } },
        // Without a mapping the result is in pixels.
        { 96, false, { 25640, 2540 }, { 969, 96 } },
    };
    CFakeMeasurer measurer;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi");
        CDC dc(measurer);
        dc.SetDeviceCaps(Screen(c.dpi));
        if (c.viewMapping)
            PrepareViewMapping(dc);
        CSize s = c.himetric;
        // Converts in place. The step through pixels cannot be left out: straight from 25640, the
        // result would be 25640 * 300 / 2540 = 3028.3 at any resolution, while 600 dpi has to give
        // 3029.
        dc.HIMETRICtoLP(&s);
        EXPECT_EQ(s, c.logical);
    }
}

TEST(CDCState, LogicalToHimetric)
{
    CFakeMeasurer measurer;
    CDC dc(measurer);
    PrepareViewMapping(dc);
    // 3028 * 96 / 300 = 968.96 -> 969 pixels; 969 * 2540 / 96 = 25638.1 -> 25638.
    CSize s(3028, 300);
    dc.LPtoHIMETRIC(&s);
    // The way back is not exact: 25640 became 3028 units at 96 dpi, and these return as 25638. A
    // full inch, 300 units, comes out even at 2540.
    EXPECT_EQ(s, CSize(25638, 2540));
}

TEST(CDCState, DeviceCapsAnswerTheirIndexes)
{
    CFakeMeasurer measurer;
    CDC dc(measurer);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    // Filled by position, so the order of the fields matters here. The ten values all differ, and
    // two indexes mixed up would be noticed.
    CDeviceCaps caps { 600, 300, 4800, 6400, 203, 271, 5100, 6600, 150, 100 };
    dc.SetDeviceCaps(caps);
    // The last index is one the context does not know; it answers 0.
    struct Case {
        int index;
        int value;
    } cases[] = {
        { LOGPIXELSX, 600 },
        { LOGPIXELSY, 300 },
        { HORZRES, 4800 },
        { VERTRES, 6400 },
        { HORZSIZE, 203 },
        { VERTSIZE, 271 },
        { PHYSICALWIDTH, 5100 },
        { PHYSICALHEIGHT, 6600 },
        { PHYSICALOFFSETX, 150 },
        { PHYSICALOFFSETY, 100 },
        { 12345, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(dc.GetDeviceCaps(c.index), c.value);
    }
}

TEST(CDCState, MoveToAnswersThePreviousPositionAndLineToMovesIt)
{
    CFakeMeasurer measurer;
    CDC dc(measurer);
    EXPECT_EQ(dc.MoveTo(10, -20), CPoint(0, 0));
    // Drawing moves the current position to the end of the line, so lines can be chained without a
    // MoveTo between them.
    EXPECT_TRUE(dc.LineTo(30, -40));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(30, -40));
    EXPECT_EQ(dc.MoveTo(CPoint(1, 2)), CPoint(30, -40));
}

TEST(CDCState, ArcDirectionRefusesUnknownValues)
{
    CFakeMeasurer measurer;
    CDC dc(measurer);
    EXPECT_EQ(dc.GetArcDirection(), AD_COUNTERCLOCKWISE);
    EXPECT_EQ(dc.SetArcDirection(AD_CLOCKWISE), AD_COUNTERCLOCKWISE);
    // 0 signals the refusal and is not a direction; the one set before stays in force.
    EXPECT_EQ(dc.SetArcDirection(7), 0);
    EXPECT_EQ(dc.GetArcDirection(), AD_CLOCKWISE);
}
