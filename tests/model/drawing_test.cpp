#include "model/color_table.h"
#include "model/diagram.h"
#include "model/header.h"
#include "model/scb.h"
#include "platform/testing/recording_dc.h"
#include "support/fake_host.h"
#include "support/model_fixture.h"
#include "support/tree_builder.h"
#include "support/view_mapping.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

// Geometry at scale 100 (I = 44, u = 3I/8 = 16) on a 96 dpi recording context: one device pixel is 3 units.
// Fake metrics: font 0 is 35 high with ascent 28 and advance 17, so "OR" is 34 x 35 and "AND" 51 x 35.

namespace {

constexpr int I = 44;
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF BLACK = RGB(0, 0, 0);

class DrawingTest : public ModelTest {
protected:
    DrawingTest() { PrepareViewMapping(m_rec); }

    // Every statement gets its name as its text, in font 0.
    void Build(const std::string& shape)
    {
        m_diagram.m_pRoot = m_tree.Build(shape);
        for (auto& [name, s] : m_tree.m_names)
            SetLines(*s, MakeLine({ { name } }));
    }
    SCB* S(const std::string& name) const { return m_tree[name]; }
    void Layout() { m_diagram.Layout(nullptr, &m_host); }
    void Draw(CRect clip = CRect(-100000, 100000, 100000, -100000))
    {
        m_rec.Clear();
        m_diagram.Draw(&m_rec, clip, &m_host);
    }
    // The texts drawn, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const CRecordedText& t : m_rec.Get<CRecordedText>())
            out.push_back(t.text);
        return out;
    }
    bool Drawn(const std::string& text) const
    {
        const std::vector<std::string> texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    std::vector<CRecordedLine> LinesOfWidth(int width) const
    {
        std::vector<CRecordedLine> out;
        for (const CRecordedLine& l : m_rec.Get<CRecordedLine>()) {
            if (l.pen.lopnWidth == width)
                out.push_back(l);
        }
        return out;
    }

    CDiagram m_diagram;
    CTreeBuilder m_tree;
    CFakeHost m_host { &m_diagram, m_measurer };
    CRecordingDC m_rec { m_measurer };
};

struct Segment {
    CPoint from;
    CPoint to;
    bool operator==(const Segment&) const = default;
};

std::vector<Segment> Segments(const std::vector<CRecordedLine>& lines)
{
    std::vector<Segment> out;
    for (const CRecordedLine& l : lines)
        out.push_back({ l.from, l.to });
    return out;
}

std::ostream& operator<<(std::ostream& os, const Segment& s)
{
    return os << "(" << s.from.x << "," << s.from.y << ")-(" << s.to.x << "," << s.to.y << ")";
}

} // namespace

TEST_F(DrawingTest, SquareBracketGeometryAndPen)
{
    struct Case {
        int style;
        BOOL selected;
        BOOL inUpdate;
        int width;
        COLORREF color;
    };
    const Case cases[] = { { 0, FALSE, FALSE, 4, BLACK }, { 1, FALSE, FALSE, 8, BLACK }, { 0, TRUE, FALSE, 4, RED },
        { 1, TRUE, TRUE, 8, BLACK } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        SCB s(FALSE);
        s.m_nBracket = c.style;
        s.m_bSelected = c.selected;
        m_host.m_bInUpdate = c.inUpdate;
        s.m_nBracketTop = 300;
        s.m_nBracketBottom = 100;
        s.m_ptBracket = { 500, 200 };
        m_rec.Clear();
        s.DrawBracket(&m_rec, I, &m_host);
        const std::vector<Segment> expected = { { { 540, 300 }, { 540, 100 } }, { { 540, 300 }, { 562, 300 } },
            { { 540, 100 }, { 562, 100 } }, { { 540, 200 }, { 518, 200 } } };
        const auto lines = m_rec.Get<CRecordedLine>();
        EXPECT_EQ(Segments(lines), expected);
        for (const CRecordedLine& l : lines) {
            EXPECT_EQ(l.pen.lopnWidth, c.width);
            EXPECT_EQ(l.pen.lopnColor, c.color);
        }
        EXPECT_TRUE(m_rec.Get<CRecordedArc>().empty());
    }
}

TEST_F(DrawingTest, RoundBracketOfEachHeight)
{
    struct Case {
        const char* what;
        int top;
        int style;
        // u after the height rule, the point's y, and the spine x (cx)
        int u;
        int pointY;
        int cx;
    };
    const Case cases[] = {
        // 12u = 192 < 400: the point stays on the anchor's line, full-size hooks.
        { "tall", 400, 2, 16, 150, 516 + 32 },
        // 150 is not above 192: the point moves to the middle and the hooks halve (u = 8).
        { "short", 150, 3, 8, 75, 516 + 16 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCB s(FALSE);
        s.m_nBracket = c.style;
        s.m_nBracketTop = c.top;
        s.m_nBracketBottom = 0;
        s.m_ptBracket = { 500, 150 };
        m_rec.Clear();
        s.DrawBracket(&m_rec, I, &m_host);
        const int u2 = 2 * c.u, u4 = 4 * c.u, e = u4 / 20, cx = c.cx, py = c.pointY;
        const auto arcs = m_rec.Get<CRecordedArc>();
        ASSERT_EQ(arcs.size(), 4u);
        struct Arc {
            CRect rect;
            CPoint start, end;
        };
        const Arc expected[] = {
            { { cx, c.top, cx + u4, c.top - u4 }, { cx + u2, c.top }, { cx, c.top - u2 - e } },
            { { cx - u4, py + u4, cx, py }, { cx - u2, py }, { cx, py + u2 + e } },
            { { cx - u4, py, cx, py - u4 }, { cx, py - u2 }, { cx - u2, py } },
            { { cx, u4, cx + u4, 0 }, { cx, u2 }, { cx + u2 / 2, 0 } },
        };
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "arc " << i);
            EXPECT_EQ(arcs[i].rect, expected[i].rect);
            EXPECT_EQ(arcs[i].start, expected[i].start);
            EXPECT_EQ(arcs[i].end, expected[i].end);
            // Each hook turns counter-clockwise on the page by about a quarter circle, never the long way.
            const double sweep = arcs[i].PageSweep().sweepDegrees;
            EXPECT_GT(sweep, 55);
            EXPECT_LT(sweep, 100);
            EXPECT_EQ(arcs[i].pen.lopnWidth, c.style == 3 ? 8 : 4);
        }
        const std::vector<Segment> lines
            = { { { cx, c.top - u2 + e }, { cx, py + u2 } }, { { cx, py - u2 + e }, { cx, u2 } } };
        EXPECT_EQ(Segments(m_rec.Get<CRecordedLine>()), lines);
        // The tip of the point lies u right of the anchor.
        EXPECT_EQ(cx - u2, 500 + 16);
    }
}

TEST_F(DrawingTest, HandleSquareBarAndColours)
{
    struct Case {
        std::uint32_t flags;
        BOOL selected;
        BOOL inUpdate;
        COLORREF color;
    };
    const Case cases[] = { { 0, FALSE, FALSE, BLACK }, { 0, TRUE, FALSE, RED }, { SCB_HIDDEN, TRUE, FALSE, RED },
        { SCB_HIDDEN | SCB_PAGEBREAK, TRUE, TRUE, BLACK }, { SCB_PAGEBREAK, FALSE, FALSE, BLACK } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        SCB s(FALSE);
        s.m_x = 200;
        s.m_y = -100; // text top -72
        s.m_flags = c.flags;
        s.m_bSelected = c.selected;
        m_host.m_bInUpdate = c.inUpdate;
        m_rec.Clear();
        s.DrawHandle(&m_rec, &m_host, I, FALSE);
        // hx = 200 - 44 + 22, q = 14.
        const int hx = 178, ht = -72, q = 14;
        const auto fills = m_rec.Get<CRecordedFill>();
        const auto outline = LinesOfWidth(1);
        if (c.flags & SCB_HIDDEN) {
            EXPECT_TRUE(fills.empty());
            const std::vector<Segment> square
                = { { { hx, ht }, { hx + q, ht } }, { { hx + q, ht }, { hx + q, ht - q } },
                      { { hx + q, ht - q }, { hx, ht - q } }, { { hx, ht - q }, { hx, ht } } };
            EXPECT_EQ(Segments(outline), square);
            for (const CRecordedLine& l : outline)
                EXPECT_EQ(l.pen.lopnColor, c.color);
        } else {
            ASSERT_EQ(fills.size(), 1u);
            EXPECT_EQ(fills[0].rect, CRect(hx, ht, hx + q, ht - q));
            EXPECT_EQ(fills[0].brush.lbColor, c.color);
            EXPECT_TRUE(outline.empty());
        }
        const auto bar = LinesOfWidth(4);
        if (c.flags & SCB_PAGEBREAK) {
            ASSERT_EQ(bar.size(), 1u);
            EXPECT_EQ(Segments(bar)[0], (Segment { { hx, ht + 7 }, { hx, ht - 21 } }));
            EXPECT_EQ(bar[0].pen.lopnColor, c.color);
        } else {
            EXPECT_TRUE(bar.empty());
        }
    }
}

TEST_F(DrawingTest, HandleRedrawsTheBracketUnlessTheExpansionIsAway)
{
    Build("r(a(x) b(y))");
    S("b")->m_flags |= SCB_HIDDEN;
    Layout();
    struct Case {
        const char* name;
        BOOL showHidden;
        size_t bracketLines;
    };
    // b's bracket follows the display switch only; a statement without an expansion has none.
    const Case cases[] = { { "a", FALSE, 4 }, { "b", FALSE, 0 }, { "b", TRUE, 4 }, { "x", FALSE, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << c.showHidden);
        m_diagram.m_bShowHidden = c.showHidden;
        m_rec.Clear();
        S(c.name)->DrawHandle(&m_rec, &m_host, I, TRUE);
        EXPECT_EQ(LinesOfWidth(4).size(), c.bracketLines);
    }
}

TEST_F(DrawingTest, RunsSitOnTheLinesCommonBaseline)
{
    const int big = AddBase(240, 1); // 84 high, ascent 67, advance 42
    struct Case {
        int align;
        int offset; // of the first line, 118 wide within 336
    };
    const Case cases[] = { { 0, 0 }, { 1, 109 }, { 2, 218 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        SCB s(FALSE);
        SetLines(s, MakeLine({ { "ab" }, { "cd", big } }), MakeLine({ { "abcdefgh", big } }));
        s.m_nTextAlign = c.align;
        ASSERT_EQ(s.m_sizeText, CSize(336, 168));
        m_rec.Clear();
        s.Draw(&m_rec, 100, -200, I, &m_host, TRUE);
        const auto texts = m_rec.Get<CRecordedText>();
        ASSERT_EQ(texts.size(), 3u);
        const int top = -200 + 84;
        const int base = top - 67;
        EXPECT_EQ(texts[0].topLeft, CPoint(100 + c.offset, base + 28));
        EXPECT_EQ(texts[1].topLeft, CPoint(100 + c.offset + 34, base + 67));
        EXPECT_EQ(texts[2].topLeft, CPoint(100, top - 84));
        EXPECT_EQ(texts[1].color, g_colorTable[1]);
        EXPECT_EQ(texts[1].font.lfHeight, -84);
        EXPECT_EQ(texts[0].bkMode, TRANSPARENT);
    }
}

TEST_F(DrawingTest, ComplementBarOverTheText)
{
    const int green = AddBase(100, 2);
    SCB s(FALSE);
    SetLines(s, MakeLine({ { "not", green } }));
    for (std::uint32_t flag : { SCB_COMPLEMENT, SCB_LINKED }) {
        s.m_flags = flag;
        m_rec.Clear();
        s.Draw(&m_rec, 100, -200, I, &m_host, TRUE);
        // Text top -200 + 17; the bar lies I/8 below it, in the first run's colour, pen I/15.
        const auto bar = LinesOfWidth(2);
        ASSERT_EQ(bar.size(), 1u) << flag;
        EXPECT_EQ(Segments(bar)[0], (Segment { { 100, -183 - 5 }, { 100 + 51, -183 - 5 } }));
        EXPECT_EQ(bar[0].pen.lopnColor, g_colorTable[2]);
    }
}

TEST_F(DrawingTest, ObjectRunGetsItsFixedBoxAndFrame)
{
    SCB s(FALSE);
    SetLines(s, MakeLine({ { "ab" }, Obj() }));
    CFakeItem* item = static_cast<CFakeItem*>(s.m_lines[0][1].m_pHolder->m_pItem.get());
    for (bool selected : { false, true }) {
        m_host.m_pSelectedItem = selected ? item : nullptr;
        m_rec.Clear();
        s.Draw(&m_rec, 100, -200, I, &m_host, TRUE);
        // The object is 130 high with ascent 130: its cell top is the text top, -200 + 65.
        const CRect rect(134, -135, 334, -265);
        EXPECT_EQ(item->m_rect, rect);
        EXPECT_EQ(item->m_lastDrawRect, rect);
        // The frame is one device pixel (3 units) shorter than the box.
        const std::vector<Segment> frame = { { { 134, -135 }, { 334, -135 } }, { { 334, -135 }, { 334, -262 } },
            { { 334, -262 }, { 134, -262 } }, { { 134, -262 }, { 134, -135 } } };
        std::vector<CRecordedLine> lines;
        for (const CRecordedLine& l : LinesOfWidth(1)) {
            if (l.pen.lopnColor == (selected ? RED : BLACK))
                lines.push_back(l);
        }
        EXPECT_EQ(Segments(lines), frame) << selected;
    }
    EXPECT_EQ(item->m_nDraws, 2);
}

TEST_F(DrawingTest, LabelAsAWord)
{
    SCB t(FALSE);
    SetLines(t, MakeLine({ { "left" } }));
    t.m_x = 100;
    t.m_flags = SCB_OR;
    struct Case {
        int align;
        int lx;
        int tx;
    };
    // p = I/15 = 2: the word never starts left of t.x + 2p.
    const Case cases[] = { { 1, 300, 300 - 17 }, { 1, 110, 104 }, { 0, 300, 104 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.align << " " << c.lx);
        t.m_nOpAlign = c.align;
        m_rec.Clear();
        m_diagram.DrawOr(&m_rec, c.lx, -500, &t, &m_host);
        const auto texts = m_rec.Get<CRecordedText>();
        ASSERT_EQ(texts.size(), 1u);
        // ly moves by (35 - 28) / 2 = 3; the word's top lies half its height above.
        const int ty = -500 + 3 + 17;
        EXPECT_EQ(texts[0].topLeft, CPoint(c.tx, ty));
        EXPECT_EQ(texts[0].text, "OR");
        const int bx = c.tx - 2, by = ty + 4, w = 34 + 6, h = 28 + 8;
        const std::vector<Segment> box = { { { bx, by }, { bx + w, by } }, { { bx + w, by }, { bx + w, by - h } },
            { { bx + w, by - h }, { bx, by - h } }, { { bx, by - h }, { bx, by } } };
        EXPECT_EQ(Segments(LinesOfWidth(2)), box);
    }
}

TEST_F(DrawingTest, LabelAsASymbol)
{
    const int blue = AddBase(100, 1);
    SCB t(FALSE);
    SetLines(t, MakeLine({ { "x", blue } }));
    t.m_x = 100;
    t.m_bOrWord = FALSE;
    t.m_bAndWord = FALSE;
    struct Case {
        bool isOr;
        int align;
        int lx; // where the symbol is centred
    };
    // Left alignment puts the symbol one indent right of the carrier's text left.
    const Case cases[] = { { true, 0, 144 }, { true, 1, 300 }, { false, 0, 144 }, { false, 1, 300 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isOr << c.align);
        t.m_nOpAlign = c.align;
        m_rec.Clear();
        if (c.isOr)
            m_diagram.DrawOr(&m_rec, 300, -500, &t, &m_host);
        else
            m_diagram.DrawAnd(&m_rec, 300, -500, &t, &m_host);
        EXPECT_TRUE(m_rec.Get<CRecordedText>().empty());
        const int lx = c.lx, ly = -497, r = 17;
        const auto arcs = m_rec.Get<CRecordedArc>();
        std::vector<Segment> expected;
        if (c.isOr) {
            // A circled plus whose lines sit one unit off the centre.
            ASSERT_EQ(arcs.size(), 1u);
            EXPECT_EQ(arcs[0].rect, CRect(lx - r, ly + r, lx + r, ly - r));
            EXPECT_EQ(arcs[0].start, CPoint(lx - r, ly + r));
            EXPECT_EQ(arcs[0].end, arcs[0].start);
            EXPECT_EQ(arcs[0].pen.lopnColor, g_colorTable[1]);
            expected = { { { lx - r, ly + 1 }, { lx + r, ly + 1 } }, { { lx - 1, ly - r }, { lx - 1, ly + r } } };
        } else {
            EXPECT_TRUE(arcs.empty());
            expected = { { { lx - r, ly }, { lx + r, ly } }, { { lx, ly - r }, { lx, ly + r } } };
        }
        const auto lines = LinesOfWidth(2);
        EXPECT_EQ(Segments(lines), expected);
        for (const CRecordedLine& l : lines)
            EXPECT_EQ(l.pen.lopnColor, g_colorTable[1]);
    }
}

TEST_F(DrawingTest, LabelBetweenSiblingsPrefersOrAndTakesTheNearestTextFont)
{
    const int big = AddBase(240, 5);
    Build("r(a b)");
    // a ends in an object: the label's font and colour come from the text run before it.
    SetLines(*S("a"), MakeLine({ { "a", big }, Obj() }));
    S("a")->m_flags |= SCB_OR | SCB_AND;
    Layout();
    Draw();
    const auto texts = m_rec.Get<CRecordedText>();
    const auto label = std::find_if(texts.begin(), texts.end(), [](const CRecordedText& t) { return t.text == "OR"; });
    ASSERT_NE(label, texts.end());
    EXPECT_EQ(label->font.lfHeight, -84);
    EXPECT_EQ(label->color, g_colorTable[5]);
    EXPECT_FALSE(Drawn("AND"));
}

TEST_F(DrawingTest, SubdiagramRootDrawsNoLabelFromItsPreviousSibling)
{
    Build("r(p a(x))");
    S("p")->m_flags |= SCB_OR;
    Layout();
    m_diagram.m_pRoot = S("a");
    Layout();
    Draw();
    EXPECT_TRUE(Drawn("a"));
    EXPECT_TRUE(Drawn("x"));
    EXPECT_FALSE(Drawn("OR"));
    EXPECT_FALSE(Drawn("p"));
    m_diagram.m_pRoot = S("r");
}

TEST_F(DrawingTest, PageReferenceMarkersInAPagedPass)
{
    Build("r(a(x))");
    S("a")->m_flags |= SCB_PAGEBREAK;
    S("a")->m_nPage = 3;
    m_diagram.m_bPrintPaged = TRUE;
    m_diagram.m_nPrintTop = 400;
    m_diagram.Layout(&m_rec, &m_host);
    m_rec.SetPrinting(true);
    Draw();
    EXPECT_FALSE(Drawn("x"));
    const SCB* a = S("a");
    const int xr = a->m_x + a->m_sizeText.cx;
    const auto texts = m_rec.Get<CRecordedText>();
    std::vector<CRecordedText> markers;
    for (const CRecordedText& t : texts) {
        if (t.text == "Expanded" || t.text == "Page # 3")
            markers.push_back(t);
    }
    ASSERT_EQ(markers.size(), 2u);
    // Font 0's ascent is 28: "Expanded" has its baseline on a's centre line, the reference one indent lower.
    EXPECT_EQ(markers[0].text, "Expanded");
    EXPECT_EQ(markers[0].topLeft, CPoint(xr + 2 * I, a->m_y + 28));
    EXPECT_EQ(markers[1].topLeft, CPoint(xr + 2 * I, a->m_y - I + 28));
    EXPECT_EQ(markers[1].color, BLACK);
    EXPECT_EQ(m_diagram.m_szPageRef, "Page # 3");
    // The marker's bracket is 3I high around a's centre and anchored where a's text ends.
    EXPECT_EQ(a->m_nBracketTop, a->m_y + 66);
    EXPECT_EQ(a->m_nBracketBottom, a->m_y - 66);
    EXPECT_EQ(a->m_ptBracket, CPoint(xr, a->m_y));
    // Printing draws without clip culling until the next layout.
    EXPECT_EQ(m_diagram.m_nPass, 0);
}

TEST_F(DrawingTest, ClipCullingWithItsSlack)
{
    Build("r(a(x) b c d)");
    Layout();
    struct Case {
        const char* what;
        const char* target;
        int edge; // which clip edge is moved: 0 right, 1 bottom, 2 top
        int beyond; // how far past the 2I slack
        std::uint32_t flags; // on the target's previous sibling, then on the target
        std::uint32_t ownFlags;
        bool drawn;
    };
    const Case cases[] = {
        { "right of the clip by more than 2I", "x", 0, 1, 0, 0, false },
        { "right of the clip by 2I", "x", 0, 0, 0, 0, true },
        { "below the clip", "c", 1, 1, 0, 0, false },
        { "just within the slack below", "c", 1, 0, 0, 0, true },
        { "below, but carries an operator", "c", 1, 1, 0, SCB_AND, true },
        { "below, but the label above it is its own", "c", 1, 1, SCB_OR, 0, true },
        { "above the clip", "b", 2, 1, 0, 0, false },
        { "just within the slack above", "b", 2, 0, 0, 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCB* s = S(c.target);
        SCB* prev = s->m_pPrev ? s->m_pPrev : S("r");
        prev->m_flags = c.flags;
        s->m_flags = c.ownFlags;
        Layout();
        CRect clip(-100000, 100000, 100000, -100000);
        if (c.edge == 0)
            clip.right = s->m_x - 2 * I - c.beyond;
        else if (c.edge == 1)
            clip.bottom = s->m_y + s->m_nAbove + 2 * I + c.beyond;
        else
            clip.top = s->m_y - s->m_nBelow - 2 * I - c.beyond;
        Draw(clip);
        EXPECT_EQ(Drawn(c.target), c.drawn);
        // Statements left of the clip are never culled.
        EXPECT_TRUE(Drawn("r"));
        prev->m_flags = 0;
        s->m_flags = 0;
    }
    // Pass 0 culls nothing.
    Layout();
    m_diagram.m_nPass = 0;
    Draw(CRect(0, 0, 1, -1));
    for (const char* n : { "r", "a", "x", "b", "c", "d" })
        EXPECT_TRUE(Drawn(n)) << n;
}

TEST_F(DrawingTest, TileCullingKeepsTheSlackAndTheLabelAboveAStatement)
{
    const int big = AddBase(300); // 105 high: its OR label (105 + 6 high) is taller than the 2I slack
    Build("r(a b c)");
    SetLines(*S("a"), MakeLine({ { "a", big } }));
    S("a")->m_flags |= SCB_OR;
    m_diagram.m_pHeader->m_nLayout = PRINT_LAYOUT_TILE;
    Layout();
    SCB* a = S("a");
    SCB* b = S("b");
    // The label fills the room between a's text bottom and b's text top. A tile edge just beyond the slack
    // above b's top cuts through it, so b, which draws it, must not be culled from the upper tile.
    const int bTop = b->m_y + b->m_sizeText.cy / 2;
    const int edge = bTop + 2 * I + 12;
    ASSERT_EQ(b->m_y + b->m_nAbove, bTop);
    ASSERT_LT(edge, a->m_y - a->m_sizeText.cy / 2);
    m_diagram.m_sizePage = CSize(3000, 10000 - edge);
    auto drawTile = [&](int originY) {
        m_diagram.m_nPass = 0;
        m_rec.SetWindowOrg(0, originY);
        Draw();
        m_rec.SetWindowOrg(0, 0);
    };
    drawTile(10000); // the upper tile: its bottom edge is at `edge`
    EXPECT_TRUE(Drawn("OR"));
    EXPECT_TRUE(Drawn("a"));
    drawTile(edge); // the lower tile starts at `edge`
    EXPECT_TRUE(Drawn("OR"));
    EXPECT_TRUE(Drawn("b"));

    // Without a label above it, a statement wholly below the tile (beyond the slack) is culled.
    const SCB* c = S("c");
    m_diagram.m_sizePage = CSize(3000, 10000 - (c->m_y + c->m_nAbove + 2 * I + 1));
    drawTile(10000);
    EXPECT_FALSE(Drawn("c"));
    m_diagram.m_sizePage = CSize(3000, 10000 - (c->m_y + c->m_nAbove + 2 * I));
    drawTile(10000);
    EXPECT_TRUE(Drawn("c"));
    // Wholly above the tile, beyond the slack.
    drawTile(a->m_y - a->m_nBelow - 2 * I - 1);
    EXPECT_FALSE(Drawn("a"));
    drawTile(a->m_y - a->m_nBelow - 2 * I);
    EXPECT_TRUE(Drawn("a"));
    // In the Tree layout the origin alone culls nothing.
    m_diagram.m_pHeader->m_nLayout = PRINT_LAYOUT_TREE;
    drawTile(a->m_y - a->m_nBelow - 2 * I - 1);
    EXPECT_TRUE(Drawn("a"));
}

TEST_F(DrawingTest, SuppressedExpansionIsNotPainted)
{
    Build("r(a(x))");
    Layout();
    m_host.m_caretInsert.m_pStatement = S("a");
    m_host.m_nLastCharWidth = 10;
    struct Case {
        int reserve;
        bool painted;
    };
    const Case cases[] = { { 0, true }, { 30, true }, { 20, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reserve);
        m_host.m_nTypingReserve = c.reserve;
        Draw();
        EXPECT_EQ(Drawn("x"), c.painted);
        // r's bracket is always drawn; a's only with its expansion.
        EXPECT_EQ(LinesOfWidth(4).size(), c.painted ? 8u : 4u);
    }
}

TEST_F(DrawingTest, DrawRestoresTheContextUnlessPrinting)
{
    Build("r(a)");
    Layout();
    for (bool printing : { false, true }) {
        m_rec.SetPrinting(printing);
        m_rec.SetTextColor(RGB(1, 2, 3));
        Draw();
        EXPECT_TRUE(Drawn("a"));
        EXPECT_EQ(m_rec.GetTextColor() == RGB(1, 2, 3), !printing) << printing;
    }
    m_host.m_bHasEditor = FALSE;
    Draw();
    EXPECT_TRUE(m_rec.Calls().empty());
}
