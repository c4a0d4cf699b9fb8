/*
 * Does set arithmetic on regions held as a map of horizontal bands, each with sorted spans. An
 * operation cuts both operands at their band edges, then at their span edges, decides each
 * elementary piece by the mode, and merges neighbours that come out alike. Union, exclusive or and
 * difference run only on the bands that the other operand's height covers; the seams are split
 * before and rejoined after. The queries rely on the form this leaves: no empty band, no overlap,
 * and no touching bands with equal spans.
 */
#include "platform/draw/rgn.h"

#include <algorithm>
#include <iterator>

namespace {

using Span = CRgn::Span;
using Band = CRgn::Band;
using Bands = CRgn::Bands;

bool Apply(int mode, bool inA, bool inB)
{
    switch (mode) {
    case RGN_AND:
        return inA && inB;
    case RGN_OR:
        return inA || inB;
    case RGN_XOR:
        return inA != inB;
    case RGN_DIFF:
        return inA && !inB;
    default:
        return false;
    }
}

// Whether x lies in the spans, moving the cursor past the spans that end at or before x.
bool Covers(const std::vector<Span>& spans, std::size_t& cursor, int x)
{
    // The cursor never moves back, so one sweep must ask for x in ascending order; that makes a
    // whole sweep linear.
    while (cursor < spans.size() && spans[cursor].right <= x)
        ++cursor;
    return cursor < spans.size() && spans[cursor].left <= x;
}

// Between two neighbouring edges neither operand changes, so testing the left end x0 settles the
// whole piece. For [0,10) and [5,15) the edges are 0, 5, 10, 15; RGN_XOR keeps [0,5) and [10,15),
// while RGN_OR keeps all three pieces and merges them into [0,15).
std::vector<Span> CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, int mode)
{
    std::vector<int> xs;
    xs.reserve(2 * (a.size() + b.size()));
    for (const Span& s : a) {
        xs.push_back(s.left);
        xs.push_back(s.right);
    }
    for (const Span& s : b) {
        xs.push_back(s.left);
        xs.push_back(s.right);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    std::vector<Span> out;
    std::size_t ia = 0, ib = 0;
    // Written as i + 1 < size because size - 1 would wrap around when both lists are empty.
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const int x0 = xs[i];
        const int x1 = xs[i + 1];
        if (!Apply(mode, Covers(a, ia, x0), Covers(b, ib, x0)))
            continue;
        // Pieces that touch must become one span, or equal sets would compare as different.
        if (!out.empty() && out.back().right == x0)
            out.back().right = x1;
        else
            out.push_back({ x0, x1 });
    }
    return out;
}

// The spans of the band holding y, moving the cursor past the bands that end at or before y.
const std::vector<Span>* BandAt(const Bands& bands, Bands::const_iterator& cursor, int y)
{
    while (cursor != bands.end() && cursor->second.bottom <= y)
        ++cursor;
    return cursor != bands.end() && cursor->first <= y ? &cursor->second.spans : nullptr;
}

// The same sweep as CombineSpans, turned vertical: the strip from y0 to y1 lies wholly inside or
// wholly outside each operand's bands, so one span list per operand describes it.
Bands CombineBands(const Bands& a, const Bands& b, int mode)
{
    std::vector<int> ys;
    ys.reserve(2 * (a.size() + b.size()));
    for (const auto& [top, band] : a) {
        ys.push_back(top);
        ys.push_back(band.bottom);
    }
    for (const auto& [top, band] : b) {
        ys.push_back(top);
        ys.push_back(band.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    // Stands for an operand that has no band in the strip.
    static const std::vector<Span> none;
    Bands out;
    auto ia = a.begin();
    auto ib = b.begin();
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const int y0 = ys[i];
        const int y1 = ys[i + 1];
        const std::vector<Span>* sa = BandAt(a, ia, y0);
        const std::vector<Span>* sb = BandAt(b, ib, y0);
        std::vector<Span> spans = CombineSpans(sa ? *sa : none, sb ? *sb : none, mode);
        // A strip without spans is left as a gap between bands. GetRgnBox takes front() and back()
        // of each band's spans, so an empty band must never be stored.
        if (spans.empty())
            continue;
        // A strip that touches the last band and has the same spans extends it instead of starting
        // a new one.
        if (!out.empty()) {
            Band& last = std::prev(out.end())->second;
            if (last.bottom == y0 && last.spans == spans) {
                last.bottom = y1;
                continue;
            }
        }
        out.emplace_hint(out.end(), y0, Band { y1, std::move(spans) });
    }
    return out;
}

// Corners given as (10, 5, 2, 8) become one band from 5 to 8 with the span [2,10). A rectangle of
// zero width or height gives no bands at all.
Bands RectBands(int x1, int y1, int x2, int y2)
{
    Bands bands;
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (left < right && top < bottom)
        bands.emplace(top, Band { bottom, { { left, right } } });
    return bands;
}

} // namespace

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    m_bands = RectBands(x1, y1, x2, y2);
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(const CRect* rect)
{
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    m_bands = RectBands(x1, y1, x2, y2);
}

void CRgn::SetRectRgn(const CRect* rect)
{
    SetRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    switch (mode) {
    case RGN_COPY:
        if (a != this)
            m_bands = a->m_bands;
        return GetKind();
    case RGN_AND:
        // The result is built completely before it is assigned, so either operand may be this
        // region.
        m_bands = CombineBands(a->m_bands, b->m_bands, mode);
        return GetKind();
    case RGN_OR:
    case RGN_XOR:
    case RGN_DIFF:
        break;
    default:
        return RGN_ERROR;
    }
    if (a == this) {
        if (b == this) {
            // CombineLocally takes bands out of m_bands while it still needs the other operand, so
            // a region combined with itself must be read from a copy.
            const Bands copy = b->m_bands;
            CombineLocally(copy, mode);
        } else {
            CombineLocally(b->m_bands, mode);
        }
    } else if (b == this && mode != RGN_DIFF) {
        // The other two are symmetric, so this region can stay the one that changes.
        CombineLocally(a->m_bands, mode);
    } else if (b == this) {
        // Here this region is the one subtracted. Working in place would compute this minus a, and
        // the parts of a outside this region's height have to survive, so the result is built
        // afresh.
        m_bands = CombineBands(a->m_bands, b->m_bands, mode);
    } else {
        m_bands = a->m_bands;
        CombineLocally(b->m_bands, mode);
    }
    return GetKind();
}

int CRgn::CopyRgn(const CRgn* source)
{
    return CombineRgn(source, nullptr, RGN_COPY);
}

// With a union, difference or exclusive or, the bands outside the other region's height stay as they are, so
// only the bands within it are taken out, combined and put back.
void CRgn::CombineLocally(const Bands& other, int mode)
{
    // Union, exclusive or and difference with an empty set change nothing; begin() and prev(end())
    // below also need at least one band.
    if (other.empty())
        return;
    const int top = other.begin()->first;
    const int bottom = std::prev(other.end())->second.bottom;
    // After both cuts no band straddles top or bottom, so each one lies wholly inside or wholly
    // outside the range.
    SplitAt(top);
    SplitAt(bottom);
    Bands inside;
    // The iterator steps on before its node is extracted, since extraction takes that node out of
    // the map.
    for (auto it = m_bands.lower_bound(top); it != m_bands.end() && it->first < bottom;)
        inside.insert(m_bands.extract(it++));
    // The range was just emptied and the results stay within it, so no key can collide with a band
    // still in the map.
    for (auto& [y, band] : CombineBands(inside, other, mode))
        m_bands.emplace(y, std::move(band));
    // The combined bands are already merged among themselves; only the two seams can hold touching
    // bands that are alike.
    JoinAt(top);
    JoinAt(bottom);
}

// Cuts the band that has y strictly inside it: 0 to 10 cut at 4 becomes 0 to 4 and 4 to 10 with
// equal spans. That breaks the rule against alike neighbours until JoinAt restores it.
void CRgn::SplitAt(int y)
{
    auto it = m_bands.upper_bound(y);
    if (it == m_bands.begin())
        return;
    --it;
    if (it->first < y && y < it->second.bottom) {
        Band lower { it->second.bottom, it->second.spans };
        it->second.bottom = y;
        m_bands.emplace_hint(std::next(it), y, std::move(lower));
    }
}

// Merges the band starting at y into the one above when they touch and have the same spans;
// otherwise nothing changes.
void CRgn::JoinAt(int y)
{
    auto it = m_bands.find(y);
    if (it == m_bands.end() || it == m_bands.begin())
        return;
    auto above = std::prev(it);
    if (above->second.bottom == y && above->second.spans == it->second.spans) {
        above->second.bottom = it->second.bottom;
        m_bands.erase(it);
    }
}

// The band before upper_bound(y) is the last one starting at or above y. With bands 0 to 4 and 6
// to 9, y = 5 finds the first, but its bottom of 4 shows that the point is in the gap.
BOOL CRgn::PtInRegion(int x, int y) const
{
    auto it = m_bands.upper_bound(y);
    if (it == m_bands.begin())
        return FALSE;
    --it;
    if (y >= it->second.bottom)
        return FALSE;
    const std::vector<Span>& spans = it->second.spans;
    // Finds the first span whose right edge is beyond x; since spans are sorted and disjoint, no
    // other could hold x.
    auto span = std::upper_bound(spans.begin(), spans.end(), x, [](int v, const Span& s) { return v < s.right; });
    return span != spans.end() && span->left <= x ? TRUE : FALSE;
}

// Comparing band by band is enough because equal sets are stored in the same form.
BOOL CRgn::EqualRgn(const CRgn* other) const
{
    if (m_bands.size() != other->m_bands.size())
        return FALSE;
    return std::equal(m_bands.begin(), m_bands.end(), other->m_bands.begin(),
               [](const auto& p, const auto& q) {
                   return p.first == q.first && p.second.bottom == q.second.bottom && p.second.spans == q.second.spans;
               })
        ? TRUE
        : FALSE;
}

int CRgn::GetKind() const
{
    if (m_bands.empty())
        return NULLREGION;
    // Any single rectangle is stored as one band with one span, however it was built up.
    if (m_bands.size() == 1 && m_bands.begin()->second.spans.size() == 1)
        return SIMPLEREGION;
    return COMPLEXREGION;
}

int CRgn::GetRgnBox(CRect* box) const
{
    *box = CRect();
    if (m_bands.empty())
        return NULLREGION;
    box->top = m_bands.begin()->first;
    box->bottom = std::prev(m_bands.end())->second.bottom;
    box->left = m_bands.begin()->second.spans.front().left;
    box->right = m_bands.begin()->second.spans.back().right;
    // Map order gives top and bottom directly, but any band may reach furthest left or right.
    for (const auto& [top, band] : m_bands) {
        box->left = std::min(box->left, band.spans.front().left);
        box->right = std::max(box->right, band.spans.back().right);
    }
    return GetKind();
}

std::vector<CRect> CRgn::GetRects() const
{
    std::vector<CRect> rects;
    for (const auto& [top, band] : m_bands)
        for (const Span& s : band.spans)
            rects.emplace_back(s.left, top, s.right, band.bottom);
    return rects;
}
