#include "platform/draw/rgn.h"
#include "support/print_geometry.h"

#include <array>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

CRgn RectRgn(int l, int t, int r, int b)
{
    CRgn rgn;
    rgn.CreateRectRgn(l, t, r, b);
    return rgn;
}

// No two rectangles share a point, and no two bands that touch hold the same spans: the one form of a set.
void ExpectCanonical(const CRgn& rgn)
{
    const std::vector<CRect> rects = rgn.GetRects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_FALSE(rects[i].IsRectEmpty()) << i;
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            SCOPED_TRACE(testing::Message() << i << " and " << j);
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(rects[i], rects[j]));
            // Side by side in one band they would be one span.
            if (rects[i].top == rects[j].top) {
                EXPECT_NE(rects[i].right, rects[j].left);
            }
        }
    }
    // Bands: consecutive groups of equal top and bottom.
    struct BandSpans {
        int top, bottom;
        std::vector<std::pair<int, int>> spans;
    };
    std::vector<BandSpans> bands;
    for (const CRect& r : rects) {
        if (bands.empty() || bands.back().top != r.top) {
            bands.push_back({ r.top, r.bottom, {} });
        } else {
            EXPECT_EQ(bands.back().bottom, r.bottom);
        }
        bands.back().spans.emplace_back(r.left, r.right);
    }
    for (std::size_t i = 1; i < bands.size(); ++i) {
        EXPECT_LE(bands[i - 1].bottom, bands[i].top);
        if (bands[i - 1].bottom == bands[i].top) {
            EXPECT_NE(bands[i - 1].spans, bands[i].spans) << "touching bands at y " << bands[i].top;
        }
    }
}

} // namespace

TEST(CRgn, CombineModesWithEveryAliasing)
{
    // A = (0,0)-(10,10), B = (5,5)-(15,15).
    struct Case {
        int mode;
        int kind;
        std::vector<CRect> rects;
    } cases[] = {
        { RGN_OR, COMPLEXREGION, { { 0, 0, 10, 5 }, { 0, 5, 15, 10 }, { 5, 10, 15, 15 } } },
        { RGN_AND, SIMPLEREGION, { { 5, 5, 10, 10 } } },
        { RGN_XOR, COMPLEXREGION, { { 0, 0, 10, 5 }, { 0, 5, 5, 10 }, { 10, 5, 15, 10 }, { 5, 10, 15, 15 } } },
        { RGN_DIFF, COMPLEXREGION, { { 0, 0, 10, 5 }, { 0, 5, 5, 10 } } },
        { RGN_COPY, SIMPLEREGION, { { 0, 0, 10, 10 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        // Into a third region, into the first operand, and into the second.
        for (int into = 0; into < 3; ++into) {
            SCOPED_TRACE(testing::Message() << "into " << into);
            CRgn a = RectRgn(0, 0, 10, 10);
            CRgn b = RectRgn(5, 5, 15, 15);
            CRgn third;
            CRgn* dest = into == 0 ? &third : into == 1 ? &a : &b;
            EXPECT_EQ(dest->CombineRgn(&a, &b, c.mode), c.kind);
            EXPECT_EQ(dest->GetRects(), c.rects);
        }
    }
}

TEST(CRgn, CombiningWithItself)
{
    struct Case {
        int mode;
        bool empty;
    } cases[] = { { RGN_OR, false }, { RGN_AND, false }, { RGN_XOR, true }, { RGN_DIFF, true }, { RGN_COPY, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CRgn a = RectRgn(0, 0, 10, 10);
        CRgn other = RectRgn(20, 0, 30, 10);
        a.CombineRgn(&a, &other, RGN_OR);
        const CRgn before = a;
        a.CombineRgn(&a, &a, c.mode);
        if (c.empty) {
            EXPECT_TRUE(a.IsEmpty());
        } else {
            EXPECT_TRUE(a.EqualRgn(&before));
        }
    }
}

TEST(CRgn, UnknownModeLeavesTheRegion)
{
    CRgn a = RectRgn(0, 0, 10, 10);
    CRgn b = RectRgn(5, 5, 15, 15);
    EXPECT_EQ(a.CombineRgn(&a, &b, 0), RGN_ERROR);
    EXPECT_EQ(a.GetRects(), std::vector<CRect>({ { 0, 0, 10, 10 } }));
}

TEST(CRgn, PointTestHoldsLeftAndTopEdgesOnly)
{
    // Given with the larger y first, as a y-up rectangle is written.
    const CRgn rgn = RectRgn(10, 40, 30, 20);
    struct Case {
        CPoint p;
        BOOL inside;
    } cases[] = {
        { { 10, 20 }, TRUE },
        { { 29, 39 }, TRUE },
        { { 20, 30 }, TRUE },
        { { 30, 30 }, FALSE }, // right edge
        { { 20, 40 }, FALSE }, // bottom edge (the larger y)
        { { 9, 30 }, FALSE },
        { { 20, 19 }, FALSE },
        { { 30, 40 }, FALSE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.p));
        EXPECT_EQ(rgn.PtInRegion(c.p), c.inside);
    }
}

TEST(CRgn, EmptyRectanglesMakeTheEmptyRegion)
{
    CRgn rgn = RectRgn(5, 5, 5, 20);
    EXPECT_TRUE(rgn.IsEmpty());
    CRect box(1, 2, 3, 4);
    EXPECT_EQ(rgn.GetRgnBox(&box), NULLREGION);
    EXPECT_EQ(box, CRect());
    EXPECT_FALSE(rgn.PtInRegion(5, 5));
    // A fresh region is empty and may be combined into.
    CRgn fresh;
    CRgn r = RectRgn(0, 0, 4, 4);
    EXPECT_EQ(fresh.CombineRgn(&fresh, &r, RGN_OR), SIMPLEREGION);
    EXPECT_EQ(fresh.GetRects(), std::vector<CRect>({ { 0, 0, 4, 4 } }));
}

TEST(CRgn, TouchingPiecesJoinIntoOneRectangle)
{
    // Halves side by side, and halves one above the other, added in either order.
    const std::array<std::array<CRect, 2>, 4> pieces = { {
        { CRect(0, 0, 5, 10), CRect(5, 0, 10, 10) },
        { CRect(5, 0, 10, 10), CRect(0, 0, 5, 10) },
        { CRect(0, 0, 10, 4), CRect(0, 4, 10, 10) },
        { CRect(0, 4, 10, 10), CRect(0, 0, 10, 4) },
    } };
    for (const auto& pair : pieces) {
        CRgn rgn;
        for (const CRect& r : pair) {
            CRgn piece;
            piece.CreateRectRgnIndirect(&r);
            rgn.CombineRgn(&rgn, &piece, RGN_OR);
        }
        EXPECT_EQ(rgn.GetKind(), SIMPLEREGION);
        EXPECT_EQ(rgn.GetRects(), std::vector<CRect>({ { 0, 0, 10, 10 } }));
        const CRgn whole = RectRgn(0, 0, 10, 10);
        EXPECT_TRUE(rgn.EqualRgn(&whole));
    }
}

TEST(CRgn, BoxOfRaggedRegion)
{
    // A selection's shape: the end of one line, a whole line, the start of the last line (y up).
    CRgn rgn;
    for (const CRect& r : { CRect(60, 100, 200, 80), CRect(0, 80, 220, 60), CRect(0, 60, 90, 40) }) {
        CRgn piece;
        piece.CreateRectRgnIndirect(&r);
        rgn.CombineRgn(&rgn, &piece, RGN_OR);
    }
    CRect box;
    EXPECT_EQ(rgn.GetRgnBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(0, 40, 220, 100));
    EXPECT_EQ(rgn.GetRects(), std::vector<CRect>({ { 0, 40, 90, 60 }, { 0, 60, 220, 80 }, { 60, 80, 200, 100 } }));
    ExpectCanonical(rgn);
}

TEST(CRgn, SetRectRgnReplacesTheRegion)
{
    CRgn rgn = RectRgn(0, 0, 10, 10);
    CRgn other = RectRgn(20, 20, 30, 30);
    rgn.CombineRgn(&rgn, &other, RGN_OR);
    rgn.SetRectRgn(3, 8, 1, 2);
    EXPECT_EQ(rgn.GetRects(), std::vector<CRect>({ { 1, 2, 3, 8 } }));
    CRgn copy;
    EXPECT_EQ(copy.CopyRgn(&rgn), SIMPLEREGION);
    EXPECT_TRUE(copy.EqualRgn(&rgn));
}

// Random rectangles combined in random modes agree, point by point, with the same operations on a grid of
// booleans, and the region keeps its one canonical form throughout.
TEST(CRgn, AgreesWithPointSetsUnderRandomOperations)
{
    constexpr int N = 24;
    using Grid = std::array<std::array<bool, N>, N>;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> coord(0, N);
    std::uniform_int_distribution<int> pick(0, 3);
    const int modes[] = { RGN_OR, RGN_AND, RGN_XOR, RGN_DIFF };

    for (int trial = 0; trial < 60; ++trial) {
        CRgn rgn;
        Grid grid {};
        for (int step = 0; step < 12; ++step) {
            // The operand is itself a small union, so the combining of two many-band regions is exercised.
            CRgn operand;
            Grid og {};
            for (int k = 0; k < 1 + pick(random) % 3; ++k) {
                const int x1 = coord(random), y1 = coord(random), x2 = coord(random), y2 = coord(random);
                CRgn piece = RectRgn(x1, y1, x2, y2);
                operand.CombineRgn(&operand, &piece, RGN_OR);
                for (int y = std::min(y1, y2); y < std::max(y1, y2); ++y)
                    for (int x = std::min(x1, x2); x < std::max(x1, x2); ++x)
                        og[y][x] = true;
            }
            // Early steps mostly add, so the region has something to lose.
            const int mode = step < 3 ? RGN_OR : modes[pick(random)];
            rgn.CombineRgn(&rgn, &operand, mode);
            for (int y = 0; y < N; ++y) {
                for (int x = 0; x < N; ++x) {
                    const bool a = grid[y][x], b = og[y][x];
                    grid[y][x] = mode == RGN_OR ? a || b
                        : mode == RGN_AND       ? a && b
                        : mode == RGN_XOR       ? a != b
                                                : a && !b;
                }
            }
            for (int y = -1; y <= N; ++y) {
                for (int x = -1; x <= N; ++x) {
                    const bool expected = x >= 0 && y >= 0 && x < N && y < N && grid[y][x];
                    ASSERT_EQ(rgn.PtInRegion(x, y) == TRUE, expected)
                        << "trial " << trial << " step " << step << " at " << x << "," << y;
                }
            }
            ExpectCanonical(rgn);
        }
    }
}

TEST(CRgn, ManyStackedLinesStayApartAndFindable)
{
    // A selection of many statements is built one rectangle at a time, downwards on a y-up page.
    CRgn rgn;
    constexpr int count = 20000;
    for (int i = 0; i < count; ++i) {
        CRgn line = RectRgn(10, -i * 10, 100 + i % 7, -i * 10 - 6);
        rgn.CombineRgn(&rgn, &line, RGN_OR);
    }
    EXPECT_EQ(rgn.GetRects().size(), static_cast<std::size_t>(count));
    CRect box;
    rgn.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(10, -(count - 1) * 10 - 6, 106, 0));
    EXPECT_TRUE(rgn.PtInRegion(50, -12345 * 10 - 6));
    EXPECT_FALSE(rgn.PtInRegion(50, -12345 * 10 - 7));
    EXPECT_FALSE(rgn.PtInRegion(50, -12345 * 10));
}
