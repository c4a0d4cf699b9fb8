#include "model/diagram.h"
#include "model/hit_host.h"
#include "model/scb.h"
#include "support/fake_host.h"
#include "support/model_fixture.h"
#include "support/tree_builder.h"
#include "support/view_mapping.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

// The diagram root(a(c d) b) with the fake metrics: "Root", "Alphabet", "cc", an empty d and b on two lines
// ("bravos" / "ta"). Points are named by the edges of the statements as laid out: x0 the text left, top and
// bottom the text's, w its width (I for the empty d).

namespace {

struct Edges {
    int x0;
    int top;
    int bottom;
    int w;
    int mid() const { return (top + bottom) / 2; }
};

// The edges of every statement, the indent I, the pixel p and the bracket of a (the parent of c and d).
struct Geometry {
    int I;
    int p;
    std::map<std::string, Edges> at;
    int bracketTop;
    int bracketBottom;
    const Edges& operator[](const std::string& name) const { return at.at(name); }
};

class HitTestTest : public ModelTest {
protected:
    // Lays the diagram out at the scale, its text measured at that zoom, for a screen of dpi.
    void LayOut(int scale, int dpi)
    {
        m_diagram.m_pRoot = m_tree.Build("root(a(c d) b)");
        SetDescribed(*S("root"), "Root");
        SetDescribed(*S("a"), "Alphabet");
        SetDescribed(*S("c"), "cc");
        SetDescribed(*S("d"), "");
        SetDescribed(*S("b"), "bravos/ta");
        m_diagram.SetScale(scale);
        m_diagram.m_pRoot->SetZoom(&m_dc, scale);
        m_diagram.Layout(nullptr, &m_host);
        CDeviceCaps caps;
        caps.logPixelsX = caps.logPixelsY = dpi;
        m_screen.SetDeviceCaps(caps);
        PrepareViewMapping(m_screen);
    }

    Geometry Measure()
    {
        Geometry g { m_diagram.m_nIndent, DevicePixel(m_screen).cy, {}, S("a")->m_nBracketTop,
            S("a")->m_nBracketBottom };
        for (const char* name : { "root", "a", "c", "d", "b" }) {
            const SCB* s = S(name);
            const int lines = s->GetLineCount();
            int bottom = s->m_y + s->m_sizeText.cy / 2;
            for (int l = 0; l < lines; ++l) {
                CLineBox box;
                bottom -= s->GetLineMetrics(box, l).cy;
            }
            g.at[name] = { s->m_x, s->m_y + s->m_sizeText.cy / 2, bottom, s->GetTextWidth() ? s->GetTextWidth() : g.I };
        }
        return g;
    }

    // Runs one hit test with the host's fields reset to values no hit gives.
    BOOL Hit(CPoint pt, int request)
    {
        m_host.m_nHitRequest = request;
        m_host.m_nHitCode = 0;
        m_host.m_caretHit = CARET();
        m_host.m_caretHit.m_nLine = -7;
        m_host.m_bCaretPlaced = -1;
        return m_diagram.HitTest(&m_screen, pt, &m_host);
    }

    std::string HitName() const
    {
        for (const auto& [name, s] : m_tree.m_names)
            if (s == m_host.m_caretHit.m_pStatement)
                return name;
        return m_host.m_caretHit.m_pStatement ? "?" : "";
    }

    SCB* S(const std::string& name) const { return m_tree[name]; }

    CDiagram m_diagram;
    CTreeBuilder m_tree;
    CFakeHost m_host { &m_diagram, m_measurer };
    CDC m_screen { m_measurer };
};

struct ZoneCase {
    const char* what;
    std::function<CPoint(const Geometry&)> point;
    int request;
    int code;
    const char* hit; // the hit statement recorded, "" for none
    BOOL placed; // -1: left alone
};

constexpr BOOL UNSET = -1;

const ZoneCase kZoneCases[] = {
    // The handle square's zone: [x0 - I/2, x0) by [top - I/2, top + I/2).
    { "handle, left edge", [](const Geometry& g) { return CPoint(g["a"].x0 - g.I / 2, g["a"].top); }, HITREQ_CLICK,
        HIT_HANDLE, "a", UNSET },
    { "left of the handle", [](const Geometry& g) { return CPoint(g["a"].x0 - g.I / 2 - 1, g["a"].top); }, HITREQ_CLICK,
        HIT_NONE, "", UNSET },
    { "handle, right edge, over the text's left slack",
        [](const Geometry& g) { return CPoint(g["a"].x0 - 1, g["a"].top); }, HITREQ_CLICK, HIT_HANDLE, "a", UNSET },
    { "right of the handle: the text", [](const Geometry& g) { return CPoint(g["a"].x0, g["a"].mid()); }, HITREQ_CLICK,
        HIT_TEXT, "a", TRUE },
    { "handle, just under its upper edge",
        [](const Geometry& g) { return CPoint(g["a"].x0 - g.I / 2, g["a"].top + g.I / 2 - 1); }, HITREQ_CLICK,
        HIT_HANDLE, "a", UNSET },
    { "above the handle", [](const Geometry& g) { return CPoint(g["a"].x0 - g.I / 2, g["a"].top + g.I / 2); },
        HITREQ_CLICK, HIT_NONE, "", UNSET },
    { "handle, lower edge", [](const Geometry& g) { return CPoint(g["a"].x0 - g.I / 2, g["a"].top - g.I / 2); },
        HITREQ_CLICK, HIT_HANDLE, "a", UNSET },
    { "below the handle", [](const Geometry& g) { return CPoint(g["a"].x0 - g.I / 2, g["a"].top - g.I / 2 - 1); },
        HITREQ_CLICK, HIT_NONE, "", UNSET },
    { "handle on a move", [](const Geometry& g) { return CPoint(g["a"].x0 - 1, g["a"].top); }, HITREQ_MOVE, HIT_HANDLE,
        "", UNSET },

    // The strips: the top and bottom two pixels of the text box, as wide as the text.
    { "strip above, top row", [](const Geometry& g) { return CPoint(g["c"].x0, g["c"].top - 1); }, HITREQ_CLICK,
        HIT_ABOVE, "c", FALSE },
    { "strip above, lowest row", [](const Geometry& g) { return CPoint(g["c"].x0, g["c"].top - 2 * g.p); },
        HITREQ_CLICK, HIT_ABOVE, "c", FALSE },
    { "under the strip above: the text", [](const Geometry& g) { return CPoint(g["c"].x0, g["c"].top - 2 * g.p - 1); },
        HITREQ_CLICK, HIT_TEXT, "c", TRUE },
    { "strip above, last column", [](const Geometry& g) { return CPoint(g["c"].x0 + g["c"].w - 1, g["c"].top - 1); },
        HITREQ_CLICK, HIT_ABOVE, "c", FALSE },
    { "right of the strip above: the text's right slack",
        [](const Geometry& g) { return CPoint(g["c"].x0 + g["c"].w, g["c"].top - 1); }, HITREQ_CLICK, HIT_TEXT, "c",
        TRUE },
    { "strip below, lowest row", [](const Geometry& g) { return CPoint(g["c"].x0, g["c"].bottom); }, HITREQ_CLICK,
        HIT_BELOW, "c", FALSE },
    { "strip below, top row", [](const Geometry& g) { return CPoint(g["c"].x0, g["c"].bottom + 2 * g.p - 1); },
        HITREQ_CLICK, HIT_BELOW, "c", FALSE },
    { "above the strip below: the text", [](const Geometry& g) { return CPoint(g["c"].x0, g["c"].bottom + 2 * g.p); },
        HITREQ_CLICK, HIT_TEXT, "c", TRUE },
    { "strip above on a move", [](const Geometry& g) { return CPoint(g["c"].x0, g["c"].top - 1); }, HITREQ_MOVE,
        HIT_ABOVE, "", UNSET },
    { "strip below on a move", [](const Geometry& g) { return CPoint(g["c"].x0, g["c"].bottom); }, HITREQ_MOVE,
        HIT_BELOW, "", UNSET },
    // Requests other than click and move have no strips, so the text answers there.
    { "strip above on another request", [](const Geometry& g) { return CPoint(g["c"].x0, g["c"].top - 1); }, 2,
        HIT_TEXT, "c", TRUE },

    // The gap to the next sibling: from the upper one's text bottom down to the lower one's text top, at least
    // 2I wide (d's text is empty).
    { "gap, just under the upper text", [](const Geometry& g) { return CPoint(g["c"].x0, g["c"].bottom - 1); },
        HITREQ_CLICK, HIT_BELOW, "c", FALSE },
    { "gap, on the lower text's top, the upper wins", [](const Geometry& g) { return CPoint(g["c"].x0, g["d"].top); },
        HITREQ_CLICK, HIT_BELOW, "c", FALSE },
    { "gap, last column", [](const Geometry& g) { return CPoint(g["c"].x0 + 2 * g.I - 1, g["d"].top); }, HITREQ_CLICK,
        HIT_BELOW, "c", FALSE },
    { "right of the gap", [](const Geometry& g) { return CPoint(g["c"].x0 + 2 * g.I, g["d"].top); }, HITREQ_CLICK,
        HIT_NONE, "", UNSET },
    { "under the gap: the lower one's strip above", [](const Geometry& g) { return CPoint(g["c"].x0, g["d"].top - 1); },
        HITREQ_CLICK, HIT_ABOVE, "d", FALSE },
    { "gap on a move", [](const Geometry& g) { return CPoint(g["c"].x0, g["c"].bottom - 1); }, HITREQ_MOVE, HIT_BELOW,
        "", UNSET },
    // Between a and b, both wider than 2I, the gap is as wide as the narrower text, b's.
    { "gap as wide as the narrower text, last column",
        [](const Geometry& g) { return CPoint(g["a"].x0 + g["b"].w - 1, g["a"].bottom - 1); }, HITREQ_CLICK, HIT_BELOW,
        "a", FALSE },
    { "right of the gap as wide as the narrower text",
        [](const Geometry& g) { return CPoint(g["a"].x0 + g["b"].w, g["a"].bottom - 1); }, HITREQ_CLICK, HIT_NONE, "",
        UNSET },

    // The first child's space up to its parent's bracket top, the last child's down to its bracket bottom.
    { "space above the first child, from the text top", [](const Geometry& g) { return CPoint(g["c"].x0, g["c"].top); },
        HITREQ_CLICK, HIT_ABOVE, "c", FALSE },
    { "space above the first child", [](const Geometry& g) { return CPoint(g["c"].x0, g["c"].top + 1); }, HITREQ_CLICK,
        HIT_ABOVE, "c", FALSE },
    { "space above the first child, under the bracket top",
        [](const Geometry& g) { return CPoint(g["c"].x0, g.bracketTop - 1); }, HITREQ_CLICK, HIT_ABOVE, "c", FALSE },
    { "at the bracket top", [](const Geometry& g) { return CPoint(g["c"].x0, g.bracketTop); }, HITREQ_CLICK, HIT_NONE,
        "", UNSET },
    { "space below the last child", [](const Geometry& g) { return CPoint(g["d"].x0, g["d"].bottom - 1); },
        HITREQ_CLICK, HIT_BELOW, "d", FALSE },
    { "space below the last child, on the bracket bottom",
        [](const Geometry& g) { return CPoint(g["d"].x0, g.bracketBottom); }, HITREQ_CLICK, HIT_BELOW, "d", FALSE },
    { "under the bracket bottom", [](const Geometry& g) { return CPoint(g["d"].x0, g.bracketBottom - 1); },
        HITREQ_CLICK, HIT_NONE, "", UNSET },
    { "space above the first child on a move", [](const Geometry& g) { return CPoint(g["c"].x0, g["c"].top + 1); },
        HITREQ_MOVE, HIT_ABOVE, "", UNSET },

    // The text: the closed band from bottom to top, from I/7 left of the text to I/4 right of it.
    // Left of the text it is tried under the handle's zone, which reaches I/2 down from the top.
    { "text, left slack", [](const Geometry& g) { return CPoint(g["c"].x0 - g.I / 7, g["c"].bottom + 2 * g.p); },
        HITREQ_CLICK, HIT_TEXT, "c", TRUE },
    { "left of the text", [](const Geometry& g) { return CPoint(g["c"].x0 - g.I / 7 - 1, g["c"].bottom + 2 * g.p); },
        HITREQ_CLICK, HIT_NONE, "", UNSET },
    { "text, right slack", [](const Geometry& g) { return CPoint(g["c"].x0 + g["c"].w + g.I / 4 - 1, g["c"].mid()); },
        HITREQ_CLICK, HIT_TEXT, "c", TRUE },
    { "right of the text", [](const Geometry& g) { return CPoint(g["c"].x0 + g["c"].w + g.I / 4, g["c"].mid()); },
        HITREQ_CLICK, HIT_NONE, "", UNSET },
    { "text on a move records the statement only",
        [](const Geometry& g) { return CPoint(g["b"].x0 + 1, g["b"].mid()); }, HITREQ_MOVE, HIT_TEXT, "b", UNSET },

    // An empty text answers in a zone I wide.
    { "empty text, strip below, last column",
        [](const Geometry& g) { return CPoint(g["d"].x0 + g.I - 1, g["d"].bottom); }, HITREQ_CLICK, HIT_BELOW, "d",
        FALSE },
    { "empty text, right of the strip below", [](const Geometry& g) { return CPoint(g["d"].x0 + g.I, g["d"].bottom); },
        HITREQ_CLICK, HIT_TEXT, "d", TRUE },
    { "empty text, right slack", [](const Geometry& g) { return CPoint(g["d"].x0 + g.I + g.I / 4 - 1, g["d"].mid()); },
        HITREQ_CLICK, HIT_TEXT, "d", TRUE },
    { "right of the empty text", [](const Geometry& g) { return CPoint(g["d"].x0 + g.I + g.I / 4, g["d"].mid()); },
        HITREQ_CLICK, HIT_NONE, "", UNSET },

    // The root: its strips take a click but not a move, and on a move its text under them answers neither.
    { "root's strip above on a click", [](const Geometry& g) { return CPoint(g["root"].x0, g["root"].top - 1); },
        HITREQ_CLICK, HIT_ABOVE, "root", FALSE },
    { "root's strip above on a move", [](const Geometry& g) { return CPoint(g["root"].x0, g["root"].top - 1); },
        HITREQ_MOVE, HIT_NONE, "", UNSET },
    { "root's strip below on a move", [](const Geometry& g) { return CPoint(g["root"].x0, g["root"].bottom); },
        HITREQ_MOVE, HIT_NONE, "", UNSET },
    { "root's text on a move", [](const Geometry& g) { return CPoint(g["root"].x0, g["root"].mid()); }, HITREQ_MOVE,
        HIT_TEXT, "root", UNSET },
    { "nowhere", [](const Geometry& g) { return CPoint(g["b"].x0 + 1000, g["b"].mid()); }, HITREQ_CLICK, HIT_NONE, "",
        UNSET },
};

} // namespace

TEST_F(HitTestTest, EveryZoneAndRequestAtTwoScales)
{
    struct Scale {
        int scale;
        int dpi;
        int p;
    };
    for (const Scale sc : { Scale { 100, 96, 3 }, Scale { 50, 300, 1 } }) {
        SCOPED_TRACE(std::to_string(sc.scale) + " % at " + std::to_string(sc.dpi) + " dpi");
        m_tree = CTreeBuilder();
        CDiagram::DeleteChain(m_diagram.m_pRoot);
        m_diagram.m_pRoot = nullptr;
        LayOut(sc.scale, sc.dpi);
        const Geometry g = Measure();
        ASSERT_EQ(g.p, sc.p);
        for (const ZoneCase& c : kZoneCases) {
            SCOPED_TRACE(c.what);
            const BOOL any = Hit(c.point(g), c.request);
            EXPECT_EQ(m_host.m_nHitCode, c.code);
            EXPECT_EQ(any, c.code != HIT_NONE);
            EXPECT_EQ(HitName(), c.hit);
            EXPECT_EQ(m_host.m_bCaretPlaced, c.placed);
            // Only a text hit on a click maps the point into the text.
            if (c.placed != TRUE) {
                EXPECT_EQ(m_host.m_caretHit.m_nLine, -7);
            }
        }
    }
}

TEST_F(HitTestTest, AbsolutePointsAtFullScaleOnAScreen)
{
    LayOut(100, 96);
    // c's text starts 2I right of a's, which starts 2I right of the root's: margin 59, "Root" 68, "Alphabet" 136.
    const SCB* c = S("c");
    EXPECT_EQ(c->m_x, 59 + 68 + 88 + 136 + 88);
    const int top = c->m_y + 17;
    struct Case {
        int below;
        int code;
    } cases[] = { { 1, HIT_ABOVE }, { 2, HIT_ABOVE }, { 6, HIT_ABOVE }, { 7, HIT_TEXT }, { 10, HIT_TEXT } };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.below);
        Hit(CPoint(c->m_x + 5, top - k.below), HITREQ_CLICK);
        EXPECT_EQ(m_host.m_nHitCode, k.code);
    }
}

TEST_F(HitTestTest, TextHitOnAClickPutsTheTextPositionUnderThePoint)
{
    LayOut(100, 96);
    const SCB* b = S("b");
    struct Case {
        const char* what;
        CPoint pt;
        const char* where;
    } cases[] = {
        { "first line, after one character", CPoint(b->m_x + 17 + 3, b->m_y + 10), "0,0,1" },
        { "second line, after two characters", CPoint(b->m_x + 34, b->m_y - 20), "1,0,2" },
        { "in the left slack: the line start", CPoint(b->m_x - 3, b->m_y - 20), "1,0,0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Hit(c.pt, HITREQ_CLICK));
        EXPECT_EQ(m_host.m_nHitCode, HIT_TEXT);
        EXPECT_EQ(HitName(), "b");
        EXPECT_EQ(Where(m_host.m_caretHit), c.where);
        EXPECT_EQ(m_host.m_bCaretPlaced, TRUE);
    }
}

TEST_F(HitTestTest, StatementOfANonzeroKindAnswersOnlyOnItsHandle)
{
    LayOut(100, 96);
    S("a")->m_flags |= 0x0100;
    const Geometry g = Measure();
    struct Case {
        const char* what;
        CPoint pt;
        int code;
        const char* hit;
    } cases[] = {
        { "handle", CPoint(g["a"].x0 - 1, g["a"].top), HIT_HANDLE, "a" },
        { "text", CPoint(g["a"].x0 + 1, g["a"].mid()), HIT_NONE, "" },
        { "strip above", CPoint(g["a"].x0 + 1, g["a"].top - 1), HIT_NONE, "" },
        { "gap to b", CPoint(g["a"].x0 + 1, g["a"].bottom - 1), HIT_NONE, "" },
        // Its expansion answers as usual.
        { "a child's text", CPoint(g["c"].x0 + 1, g["c"].mid()), HIT_TEXT, "c" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hit(c.pt, HITREQ_CLICK);
        EXPECT_EQ(m_host.m_nHitCode, c.code);
        EXPECT_EQ(HitName(), c.hit);
    }
}

TEST_F(HitTestTest, CollapsedHiddenExpansionIsNeverHit)
{
    m_diagram.m_bShowHidden = TRUE;
    LayOut(100, 96);
    S("a")->m_flags |= SCB_HIDDEN;
    const Geometry g = Measure();
    const CPoint inC(g["c"].x0 + 1, g["c"].mid());
    const CPoint onAHandle(g["a"].x0 - 1, g["a"].top);
    struct Case {
        const char* what;
        BOOL showHidden;
        SCB* revealed;
        CPoint pt;
        int code;
        const char* hit;
    } cases[] = {
        { "hidden expansions displayed", TRUE, nullptr, inC, HIT_TEXT, "c" },
        { "collapsed", FALSE, nullptr, inC, HIT_NONE, "" },
        { "collapsed, the statement's own handle still answers", FALSE, nullptr, onAHandle, HIT_HANDLE, "a" },
        { "shown while the caret is inside", FALSE, S("d"), inC, HIT_TEXT, "c" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_diagram.m_bShowHidden = c.showHidden;
        m_diagram.m_pRevealed = c.revealed;
        Hit(c.pt, HITREQ_CLICK);
        EXPECT_EQ(m_host.m_nHitCode, c.code);
        EXPECT_EQ(HitName(), c.hit);
    }
}

TEST_F(HitTestTest, LeavingTheTypedStatementEndsTheReserve)
{
    LayOut(100, 96);
    const Geometry g = Measure();
    const Edges& c = g["c"];
    struct Case {
        const char* what;
        CPoint pt;
        int code;
        const char* hit;
        int reserveAfter;
    } cases[] = {
        // b comes after c in the walk, so c answers for it.
        { "b's text", CPoint(g["b"].x0 + 1, g["b"].mid()), HIT_LEFT_TYPING, "", 0 },
        { "nowhere", CPoint(c.x0 + 5000, c.mid()), HIT_LEFT_TYPING, "", 0 },
        { "c's text slack right of its box", CPoint(c.x0 + c.w + 1, c.mid()), HIT_LEFT_TYPING, "", 0 },
        // The box is closed on every side.
        { "c's box, upper right corner", CPoint(c.x0 + c.w, c.top), HIT_TEXT, "c", 10 },
        { "c's box, lower left corner", CPoint(c.x0, c.bottom), HIT_BELOW, "", 10 },
        // a and root come before c and are tested first.
        { "a's text", CPoint(g["a"].x0 + 1, g["a"].mid()), HIT_TEXT, "a", 10 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        m_host.m_caretInsert = CaretAt(*S("c"), 0, 0, 0);
        m_host.m_nTypingReserve = 10;
        const BOOL any = Hit(k.pt, HITREQ_MOVE);
        EXPECT_TRUE(any);
        EXPECT_EQ(m_host.m_nHitCode, k.code);
        EXPECT_EQ(HitName(), k.hit);
        EXPECT_EQ(m_host.m_nTypingReserve, k.reserveAfter);
    }
    // Without a reserve the typed statement is tested as any other.
    m_host.m_nTypingReserve = 0;
    Hit(CPoint(g["b"].x0 + 1, g["b"].mid()), HITREQ_CLICK);
    EXPECT_EQ(m_host.m_nHitCode, HIT_TEXT);
    EXPECT_EQ(HitName(), "b");
}

TEST_F(HitTestTest, WalkOfADeepAndLongTreeNeedsNoRecursion)
{
    // Deeper and longer than any call stack would hold by recursion in the sanitizer build.
    SCB* root = new SCB(FALSE);
    m_diagram.m_pRoot = root;
    SCB* s = root;
    for (int i = 0; i < 20000; ++i) {
        SCB* c = new SCB(FALSE);
        c->m_pParent = s;
        s->m_pChild = c;
        s = c;
    }
    SCB* deepest = s;
    for (int i = 0; i < 20000; ++i) {
        SCB* n = new SCB(FALSE);
        n->m_pParent = s->m_pParent;
        n->m_pPrev = s;
        s->m_pNext = n;
        s = n;
    }
    // Nothing is laid out: every statement sits at (0, 0), so only a point far away misses them all.
    CDC dc(m_measurer);
    PrepareViewMapping(dc);
    m_host.m_nHitRequest = HITREQ_CLICK;
    EXPECT_FALSE(m_diagram.HitTest(&dc, CPoint(100000, 100000), &m_host));
    EXPECT_EQ(m_host.m_nHitCode, HIT_NONE);
    // Moved away from the others, the deepest statement is the one its zones find.
    deepest->m_x = 50000;
    deepest->m_sizeText = { 100, 35 };
    EXPECT_TRUE(m_diagram.HitTest(&dc, CPoint(50001, 10), &m_host));
    EXPECT_EQ(m_host.m_caretHit.m_pStatement, deepest);
}
