#pragma once

#include "platform/core/geometry.h"

#include <map>
#include <vector>

constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// What a region turned out to be, as the region calls answer.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// A set of integer points made of rectangles, with the system's meaning: a rectangle holds its left and top
// edges (the smaller x and y) and not its right and bottom ones, whichever way y points on the page. The
// coordinates are whatever the owner puts in; the selection keeps logical units and the device context maps
// them when it inverts the region.
//
// The region is held as horizontal bands, each a sorted list of disjoint spans, with no two touching bands
// alike, so equal sets have equal forms. Adding a rectangle touches only the bands it crosses, so building a
// selection of many statements one rectangle at a time stays cheap.
class CRgn {
public:
    // The empty region; usable at once.
    CRgn() = default;

    // The corners may come in any order; a rectangle without width or height makes the empty region.
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(const CRect* rect);
    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(const CRect* rect);

    // This region := a op b (b is not read for RGN_COPY). Either operand may be this region itself.
    // Returns the kind of the result, or RGN_ERROR for an unknown mode (the region is then unchanged).
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* source);

    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(CPoint point) const { return PtInRegion(point.x, point.y); }
    BOOL EqualRgn(const CRgn* other) const;
    // The smallest rectangle holding the region (all zero when it is empty); returns its kind.
    int GetRgnBox(CRect* box) const;
    int GetKind() const;
    bool IsEmpty() const { return m_bands.empty(); }

    // The disjoint rectangles that make the region, band by band from the smallest y, each band from the left.
    std::vector<CRect> GetRects() const;

    struct Span {
        int left;
        int right;
        bool operator==(const Span&) const = default;
    };
    struct Band {
        int bottom;
        std::vector<Span> spans;
    };
    // Bands by their top y.
    using Bands = std::map<int, Band>;

private:
    void CombineLocally(const Bands& other, int mode);
    void SplitAt(int y);
    void JoinAt(int y);

    Bands m_bands;
};
