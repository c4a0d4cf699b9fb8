#include "model/color_table.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "platform/testing/recording_dc.h"
#include "support/fake_host.h"
#include "support/model_fixture.h"
#include "support/tree_builder.h"
#include "support/view_mapping.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Label sizes below come from the fake metrics and the host's 96 dpi context (one pixel = 3 units): "OR" in
// font 0 (height 35, advance 17) is 34 x 35, so 40 x 41 as a word and 40 x 35 as a symbol; "AND" is 57 wide.

namespace {

constexpr int I = 44;
constexpr int G = 30;
constexpr int M = 59;
constexpr int OR_WORD_HEIGHT = 41;
constexpr int OR_SYMBOL_HEIGHT = 35;
constexpr int LABEL_WIDTH_OR = 40;

struct Extent {
    const char* name;
    int cx;
    int cy;
};

class LayoutTest : public ModelTest {
protected:
    // Every statement 10 x 56 unless the extents say otherwise.
    static void BuildInto(CDiagram& d, CTreeBuilder& tree, const std::string& shape, const std::vector<Extent>& extents)
    {
        d.m_pRoot = tree.Build(shape);
        for (auto& [name, s] : tree.m_names)
            CTreeBuilder::SetExtent(s, 10, 56);
        for (const Extent& e : extents)
            CTreeBuilder::SetExtent(tree[e.name], e.cx, e.cy);
    }
    void Build(const std::string& shape, std::initializer_list<Extent> extents = {})
    {
        BuildInto(m_diagram, m_tree, shape, extents);
    }
    SCB* S(const std::string& name) const { return m_tree[name]; }
    void Layout(CDC* dc = nullptr) { m_diagram.Layout(dc, &m_host); }

    CDiagram m_diagram;
    CTreeBuilder m_tree;
    CFakeHost m_host { &m_diagram, m_measurer };
};

} // namespace

TEST_F(LayoutTest, LoneRootSitsAtTheMargin)
{
    Build("r", { { "r", 100, 56 } });
    Layout();
    const SCB* r = S("r");
    EXPECT_EQ(r->m_nAbove, 28);
    EXPECT_EQ(r->m_nBelow, 28);
    EXPECT_EQ(r->m_y, -87);
    EXPECT_EQ(r->m_x, 59);
    EXPECT_EQ(r->m_nWidth, 100);
    EXPECT_EQ(m_diagram.m_nPass, 1);
}

TEST_F(LayoutTest, SubtreeHeightsAndChildPositions)
{
    struct Expect {
        const char* name;
        int above;
        int y; // relative to r's centre
    };
    struct Case {
        const char* what;
        const char* shape;
        std::vector<Extent> extents;
        int rootHeight; // what CalcExtents returns for r
        std::vector<Expect> expect;
    };
    const Case cases[] = {
        { "odd height loses one unit", "r", { { "r", 10, 57 } }, 57, { { "r", 28, 0 } } },
        // The expansion hangs from the top of a taller text.
        { "tall text, short expansion", "r(a)", { { "r", 10, 200 } }, 200, { { "r", 100, 0 }, { "a", 28, 72 } } },
        { "two children", "r(a b)", {}, 142, { { "r", 71, 0 }, { "a", 28, 43 }, { "b", 28, 43 - 86 } } },
        // The gap of a child's own expansion counts within it, not between siblings.
        { "nested", "r(a(x y) b)", {}, 142 + G + 56,
            { { "r", 114, 0 }, { "a", 71, 114 - 71 }, { "x", 28, 114 - 28 }, { "b", 28, 114 - 142 - G - 28 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDiagram d;
        CFakeHost host(&d, m_measurer);
        CTreeBuilder tree;
        BuildInto(d, tree, c.shape, c.extents);
        EXPECT_EQ(d.CalcExtents(nullptr, d.m_pRoot, &host), c.rootHeight);
        d.Layout(nullptr, &host);
        const int ry = tree["r"]->m_y;
        EXPECT_EQ(ry, -tree["r"]->m_nAbove - M);
        for (const Expect& e : c.expect) {
            SCOPED_TRACE(e.name);
            EXPECT_EQ(tree[e.name]->m_nAbove, e.above);
            EXPECT_EQ(tree[e.name]->m_nBelow, e.above);
            EXPECT_EQ(tree[e.name]->m_y - ry, e.y);
        }
    }
}

TEST_F(LayoutTest, OperatorLabelsMakeRoomBetweenSiblings)
{
    struct Case {
        const char* what;
        const char* shape;
        std::vector<Extent> extents;
        std::uint32_t flags; // of a
        BOOL orWord;
        int expectedRoom; // added to b's height
        std::uint32_t mark;
    };
    const Case cases[] = {
        { "OR as a word, no free room", "r(a b)", {}, SCB_OR, TRUE, OR_WORD_HEIGHT, SCB_ORLABEL },
        { "OR as a symbol", "r(a b)", {}, SCB_OR, FALSE, OR_SYMBOL_HEIGHT, SCB_ORLABEL },
        { "AND as a word", "r(a b)", {}, SCB_AND, TRUE, OR_WORD_HEIGHT, SCB_ANDLABEL },
        // OR wins over AND: its symbol (35 high) is measured, not the AND word (41 high).
        { "both flags", "r(a b)", {}, SCB_OR | SCB_AND, FALSE, OR_SYMBOL_HEIGHT, SCB_ORLABEL },
        // b's expansion (142 high) leaves 43 units above b's text: enough for the label, but a is still marked.
        { "room already free", "r(a b(x y))", {}, SCB_OR, TRUE, 0, SCB_ORLABEL },
        // b's expansion is 86 high: 15 free above b's text, so 41 - 15 are added.
        { "some room free", "r(a b(x))", { { "x", 10, 86 } }, SCB_OR, TRUE, OR_WORD_HEIGHT - 15, SCB_ORLABEL },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDiagram d;
        CFakeHost host(&d, m_measurer);
        CTreeBuilder tree;
        BuildInto(d, tree, c.shape, c.extents);
        SCB* a = tree["a"];
        SCB* b = tree["b"];
        a->m_flags |= c.flags;
        a->m_bOrWord = c.orWord;
        d.Layout(nullptr, &host);
        const int bHeight = b->m_nAbove + b->m_nBelow;
        EXPECT_EQ(d.CalcExtents(nullptr, b, &host) - bHeight, c.expectedRoom);
        EXPECT_EQ(a->m_flags & (SCB_ORLABEL | SCB_ANDLABEL), c.mark);
        // Positioning puts the added room between the two subtrees.
        EXPECT_EQ(a->m_y - a->m_nBelow - c.expectedRoom - G - b->m_nAbove, b->m_y);
    }
}

TEST_F(LayoutTest, AdjacentExpansionsAreSeparatedByAnExtraIndent)
{
    struct Case {
        std::uint32_t hidden; // on a
        int distance; // a's centre to b's centre
    };
    const Case cases[] = { { 0, 28 + G + I + 28 }, { SCB_HIDDEN, 28 + G + 28 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hidden);
        CDiagram d;
        CFakeHost host(&d, m_measurer);
        CTreeBuilder tree;
        d.m_pRoot = tree.Build("r(a(x) b(y))");
        tree["a"]->m_flags |= c.hidden;
        d.Layout(nullptr, &host);
        EXPECT_EQ(tree["a"]->m_y - tree["b"]->m_y, c.distance);
        EXPECT_EQ(d.CalcExtents(nullptr, tree["r"], &host), c.distance + 56);
    }
}

TEST_F(LayoutTest, PageBreakIsAMarkerOnlyInAPagedPassWithAContext)
{
    struct Case {
        bool withDC;
        BOOL printPaged;
        BOOL pageMode;
        int height; // of the page-break statement a
    };
    // a's full expansion is 56 + G + 56; as a marker it is 3I high.
    const Case cases[] = { { true, TRUE, FALSE, 3 * I }, { true, FALSE, TRUE, 3 * I }, { false, TRUE, TRUE, 142 },
        { true, FALSE, FALSE, 142 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.withDC << c.printPaged << c.pageMode);
        CDiagram d;
        CFakeHost host(&d, m_measurer);
        CTreeBuilder tree;
        d.m_pRoot = tree.Build("r(a(x y))");
        SCB* a = tree["a"];
        a->m_flags |= SCB_PAGEBREAK;
        d.m_bPrintPaged = c.printPaged;
        d.m_bPageMode = c.pageMode;
        d.m_nPrintTop = 300;
        tree["x"]->m_x = -1;
        d.Layout(c.withDC ? &m_dc : nullptr, &host);
        EXPECT_EQ(a->m_nAbove + a->m_nBelow, c.height);
        const bool marker = c.height == 3 * I;
        EXPECT_EQ(d.m_bPaged, marker ? TRUE : FALSE);
        // A marker's expansion is not positioned, and positioning stores no marker bracket.
        EXPECT_EQ(tree["x"]->m_x == -1, marker);
        if (marker) {
            EXPECT_EQ(a->m_nBracketTop, 0);
        }
        // Printing places the root at the print top instead of at the margin.
        EXPECT_EQ(tree["r"]->m_y, c.withDC && c.printPaged ? -300 : -tree["r"]->m_nAbove - M);
    }
}

TEST_F(LayoutTest, BracketInsetsFollowTheTallerOfTextAndExpansion)
{
    struct Case {
        const char* what;
        const char* shape;
        std::vector<Extent> extents;
        int top; // relative to r's centre
        int bottom;
    };
    const Case cases[] = {
        // r's text (200 high) is higher and lower than its expansion: the bracket spans r's own text top, and
        // ends I/2 below r's text bottom.
        { "text taller", "r(a(x y))", { { "r", 10, 200 } }, 100, -100 - I / 2 },
        // The expansion is taller: I/2 above the first child's text top and below the last child's bottom.
        { "expansion taller", "r(a b)", {}, 71 + I / 2, -71 - I / 2 },
        // r's text top (80) is above a's (71), its bottom (-80) above b's (-114).
        { "mixed", "r(a(x y) b)", { { "r", 10, 160 } }, 80, -114 - I / 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDiagram d;
        CFakeHost host(&d, m_measurer);
        CTreeBuilder tree;
        BuildInto(d, tree, c.shape, c.extents);
        d.Layout(nullptr, &host);
        const SCB* r = tree["r"];
        EXPECT_EQ(r->m_nBracketTop - r->m_y, c.top);
        EXPECT_EQ(r->m_nBracketBottom - r->m_y, c.bottom);
        EXPECT_EQ(r->m_ptBracket, CPoint(r->m_x + 10, r->m_y));
        EXPECT_EQ(r->m_pChild->m_x, r->m_x + 10 + 2 * I);
    }
}

TEST_F(LayoutTest, TypingReserveShiftsOrFreezesTheExpansion)
{
    struct Case {
        const char* what;
        int reserve;
        int lastCharWidth;
        bool positioned; // the expansion is placed in this walk
    };
    const Case cases[] = {
        { "no typing", 0, 12, true },
        { "reserve of three characters", 36, 12, true },
        { "reserve partly used", 24, 12, false },
        { "reserve used up", -1, 12, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDiagram d;
        CFakeHost host(&d, m_measurer);
        CTreeBuilder tree;
        BuildInto(d, tree, "r(a(x))", {});
        d.Layout(nullptr, &host);
        SCB* a = tree["a"];
        SCB* x = tree["x"];
        const CPoint oldX(x->m_x, x->m_y);
        const int oldTop = a->m_nBracketTop;
        // a's text grows; the insertion point is in it.
        CTreeBuilder::SetExtent(a, 10, 80);
        host.m_caretInsert.m_pStatement = a;
        host.m_nTypingReserve = c.reserve;
        host.m_nLastCharWidth = c.lastCharWidth;
        d.Layout(nullptr, &host);
        if (c.positioned) {
            EXPECT_EQ(a->m_ptBracket.x, a->m_x + 10 + c.reserve);
            EXPECT_EQ(x->m_x, a->m_x + 10 + c.reserve + 2 * I);
            EXPECT_EQ(x->m_y, a->m_y + 40 - 28);
        } else {
            // The stale expansion keeps its old place, and no bracket is stored.
            EXPECT_EQ(CPoint(x->m_x, x->m_y), oldX);
            EXPECT_EQ(a->m_nBracketTop, oldTop);
            EXPECT_EQ(a->m_ptBracket.x, a->m_x + 10);
        }
        EXPECT_EQ(CDiagram::IsExpansionSuppressed(a, &host), c.positioned ? FALSE : TRUE);
    }
}

TEST_F(LayoutTest, TypingReserveMovesTheExpansionOfALinkedSibling)
{
    struct Case {
        const char* typed;
        const char* linked;
        const char* shifted; // the statement whose expansion moves by the reserve
    };
    const Case cases[] = {
        { "p", "q", "q" }, // q is tied to the typed statement p above it
        { "q", "q", "p" }, // p's next sibling q is typed into and tied to p
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CDiagram d;
        CFakeHost host(&d, m_measurer);
        CTreeBuilder tree;
        BuildInto(d, tree, "r(p(x) q(y))", {});
        tree[c.linked]->m_flags |= SCB_LINKED;
        host.m_caretInsert.m_pStatement = tree[c.typed];
        host.m_nTypingReserve = 36;
        host.m_nLastCharWidth = 12;
        d.Layout(nullptr, &host);
        SCB* s = tree[c.shifted];
        EXPECT_EQ(s->m_ptBracket.x, s->m_x + 10 + 36);
        EXPECT_EQ(s->m_pChild->m_x, s->m_x + 10 + 36 + 2 * I);
    }
}

TEST_F(LayoutTest, WideLabelPushesTheExpansionRight)
{
    Build("r(a(x) b(y))");
    S("a")->m_flags |= SCB_OR;
    Layout();
    // a carries the label: its drawn width is the label's, and so is b's below it.
    EXPECT_EQ(S("x")->m_x, S("a")->m_x + LABEL_WIDTH_OR + 2 * I);
    EXPECT_EQ(S("y")->m_x, S("b")->m_x + LABEL_WIDTH_OR + 2 * I);
    EXPECT_EQ(S("a")->m_ptBracket.x, S("a")->m_x + LABEL_WIDTH_OR);
    // The root's own width never counts labels.
    EXPECT_EQ(S("a")->m_x, M + 10 + 2 * I);
}

TEST_F(LayoutTest, SubdiagramRootIgnoresItsPreviousSibling)
{
    Build("r(p a(x))");
    SCB* p = S("p");
    SCB* a = S("a");
    p->m_flags |= SCB_OR;
    // Printing makes a the root of its own page; p and the label between them belong to another page.
    m_diagram.m_pRoot = a;
    Layout();
    EXPECT_EQ(a->m_nAbove + a->m_nBelow, 56);
    EXPECT_EQ(p->m_flags & SCB_ORLABEL, 0u);
    EXPECT_EQ(a->m_x, M);
    EXPECT_EQ(a->m_y, -28 - M);
    EXPECT_EQ(S("x")->m_x, M + 10 + 2 * I);
    m_diagram.m_pRoot = S("r");
}

TEST_F(LayoutTest, CollapsedExpansionKeepsItsOldPositions)
{
    Build("r(a(x))");
    Layout();
    const int oldX = S("x")->m_x;
    S("x")->m_x = -5;
    S("a")->m_flags |= SCB_HIDDEN;
    Layout();
    EXPECT_EQ(S("x")->m_x, -5);
    m_diagram.m_pRevealed = S("x");
    Layout();
    EXPECT_EQ(S("x")->m_x, oldX);
}

TEST_F(LayoutTest, LabelsAreMeasuredOnTheGivenContextElseTheHosts)
{
    Build("r(a b)");
    S("a")->m_flags |= SCB_AND;
    const int before = m_host.m_nMeasuringRequests;
    // The fixture's own context maps one pixel to one unit: "AND" is 51 + 2 wide there, 57 on the host's.
    EXPECT_EQ(S("a")->GetOperatorWidth(&m_dc, &m_host), 53);
    EXPECT_EQ(m_host.m_nMeasuringRequests, before);
    EXPECT_EQ(S("a")->GetOperatorWidth(nullptr, &m_host), 57);
    EXPECT_EQ(m_host.m_nMeasuringRequests, before + 1);
    // A metafile paint measures on the screen, whatever context draws.
    m_diagram.m_bMetafile = TRUE;
    EXPECT_EQ(S("a")->GetOperatorWidth(&m_dc, &m_host), 57);
    S("a")->m_flags = 0;
    EXPECT_EQ(S("a")->GetOperatorWidth(&m_dc, &m_host), 0);
    EXPECT_EQ(S("a")->GetOperatorHeight(&m_dc, &m_host), 0);
}

TEST_F(LayoutTest, LabelOfAStatementEndingInAnObjectTakesTheNearestTextFont)
{
    const int big = AddBase(240, 3); // height 84: "OR" 84 x 84
    Build("r(a b)");
    std::vector<CRunLine> lines;
    lines.push_back(MakeLine({ { "x", big }, Obj() }));
    lines.push_back(MakeLine({ Obj() }));
    SetText(*S("a"), std::move(lines));
    S("a")->m_flags |= SCB_OR;
    EXPECT_EQ(S("a")->GetLastRunFormat(), big);
    EXPECT_EQ(S("a")->GetOperatorHeight(&m_dc, &m_host), 84 + 2);
    EXPECT_EQ(S("a")->GetLastRunColor(), g_colorTable[3]);

    std::vector<CRunLine> objects;
    objects.push_back(MakeLine({ Obj() }));
    SetText(*S("b"), std::move(objects));
    EXPECT_EQ(S("b")->GetLastRunFormat(), 0);
    EXPECT_EQ(S("b")->GetFirstRunColor(), g_colorTable[0]);
}

TEST_F(LayoutTest, LabelSizesFollowTheirFontAndContextWithinAndAcrossPasses)
{
    Build("r(a b)");
    SCB* a = S("a");
    SCB* b = S("b");
    a->m_flags |= SCB_OR;
    // With the fixture's context the extents see a label 35 + 2 high; positioning measures on the host's
    // context, where it is 35 + 6.
    Layout(&m_dc);
    EXPECT_EQ(m_diagram.CalcExtents(&m_dc, b, &m_host), 56 + 37);
    EXPECT_EQ(a->m_y - b->m_y, 28 + OR_WORD_HEIGHT + G + 28);

    // A bigger font for a's text between two passes gives a bigger label: "OR" 84 + 6 high.
    SetLines(*a, MakeLine({ { "a", AddBase(240) } }));
    Layout();
    EXPECT_EQ(a->m_y - b->m_y, 42 + 84 + 6 + G + 28);
}

TEST_F(LayoutTest, TenThousandLevelsAndAHundredThousandSiblingsLayOutAndDraw)
{
    struct Case {
        const char* what;
        bool deep;
        int count;
    };
    const Case cases[] = { { "deep", true, 10000 }, { "wide", false, 100000 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDiagram d;
        CFakeHost host(&d, m_measurer);
        d.CreateRoot();
        SCB* last = d.m_pRoot;
        for (int i = 0; i < c.count; ++i) {
            SCB* s = new SCB(FALSE);
            if (c.deep || last == d.m_pRoot) {
                last->m_pChild = s;
            } else {
                last->m_pNext = s;
            }
            last = s;
            if (!c.deep && i % 3 == 0)
                s->m_flags |= SCB_OR;
        }
        CDiagram::Relink(d.m_pRoot, nullptr, nullptr);
        d.Layout(nullptr, &host);
        CSize size;
        d.GetDiagramSize(size);
        // Each level adds the text width (0) and 2I; each sibling 56, G and room for its label.
        if (c.deep) {
            EXPECT_EQ(last->m_x, M + c.count * 2 * I);
            EXPECT_EQ(size.cx, c.count * 2 * I + 2 + 2 * M);
        } else {
            EXPECT_LT(last->m_y, -(c.count - 1) * (56 + G));
        }
        std::vector<SCB*> notes;
        last->m_footnote = "end";
        d.CollectFootnotes(d.m_pRoot, notes, TRUE);
        EXPECT_EQ(notes.size(), 1u);
        CRecordingDC rec(m_measurer);
        PrepareViewMapping(rec);
        d.Draw(&rec, CRect(0, 0, 400, -400), &host);
        EXPECT_FALSE(rec.Get<CRecordedFill>().empty());
    }
}

// Text is measured again whatever extent it was stored with: three runs of 65,534 characters in a 6553.5-point
// font measure some 750 million units each, together more than an int holds.
TEST_F(LayoutTest, TextMeasuredWiderThanAnIntHoldsLaysOutToTheRightOfItsStart)
{
    const int huge = AddBase(65535);
    Build("r(a)");
    const std::string text(65534, 'x');
    SetLines(*S("r"), MakeLine({ { text, huge }, { text, huge + FS_BOLD }, { text, huge } }));
    m_diagram.m_pRoot->MeasureText(&m_dc);
    Layout();
    CSize size;
    m_diagram.GetDiagramSize(size);
    const SCB* r = S("r");
    const SCB* a = S("a");
    EXPECT_GT(r->m_sizeText.cx, 0);
    EXPECT_GT(a->m_x, r->m_x);
    EXPECT_GE(size.cx, a->m_x);
    CARET end;
    end.m_pStatement = S("r");
    S("r")->CaretToPoint(&m_dc, &end, CARET_TEXT_END);
    EXPECT_GT(end.m_point.x, r->m_x);
}
