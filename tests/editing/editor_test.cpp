/*
 * Checks what the editor selects by mouse, by level and with expansions, which common format it
 * derives from a selection or a caret, and how the table of font faces is filled. The EditorTest
 * cases start with one view over the fixture's five statements; those that need other text, fonts
 * or outlines clear the views, change the diagram and open a new view. The FaceTable tests need no
 * view and look at the global g_faceTable right after filling it themselves.
 */
#include "editing/face_table.h"
#include "editing_fixture.h"
#include "model/scb.h"

#include <gtest/gtest.h>

namespace {

class EditorTest : public EditingTest {
protected:
    EditorTest() { NewView(); }

    // The region's box and the selection's invariant: a region exactly while a selection exists.
    void ExpectInvariant()
    {
        const CEditor& e = Editor();
        // Fails both ways: for a region left behind without a selection and for a selection that
        // has no region.
        EXPECT_EQ(e.m_pSelRgn != nullptr, e.GetSelectionKind() != SELKIND_NONE);
    }
};

} // namespace

TEST_F(EditorTest, MouseSelectionsByWhereTheyStartAndEnd)
{
    SCB* alpha = m_tree["alpha"];
    SCB* empty = m_tree["empty"];
    SCB* gamma = m_tree["gamma"];
    SCB* omega = m_tree["omega"];
    // The gap points lie halfway between the upper statement's bottom edge, m_y - cy / 2, and the
    // lower one's top edge, m_y + cy / 2, as y grows upwards. A drag that ends there stays a text
    // selection in the anchor: from alpha at 2 it runs to 0,0,5 and does not take in the statement
    // below.
    struct Case {
        const char* what;
        SCB* anchor;
        CPoint from;
        CPoint to;
        BOOL committed;
        int kind;
        const SCB* start;
        std::string startAt; // line,run,offset
        const SCB* end;
        std::string endAt;
    } cases[] = {
        { "a drag back to its own place selects nothing", alpha, InText(alpha, 2), InText(alpha, 2), FALSE,
            SELKIND_TEXT, alpha, "0,0,2", alpha, "0,0,2" },
        { "an empty statement gives an empty text selection", empty, InText(empty, 0), InText(empty, 0), TRUE,
            SELKIND_TEXT, empty, "0,0,0", empty, "0,0,0" },
        { "within a statement: text, carets in order", alpha, InText(alpha, 1), InText(alpha, 4), TRUE, SELKIND_TEXT,
            alpha, "0,0,1", alpha, "0,0,4" },
        { "backwards within a statement: the ends swap", alpha, InText(alpha, 4), InText(alpha, 1), TRUE, SELKIND_TEXT,
            alpha, "0,0,1", alpha, "0,0,4" },
        { "into the second line", gamma, InText(gamma, 2), InText(gamma, 3, 1), TRUE, SELKIND_TEXT, gamma, "0,0,2",
            gamma, "1,0,3" },
        { "into a sibling: whole statements", alpha, InText(alpha, 2), InText(gamma, 1, 1), TRUE, SELKIND_STATEMENTS,
            alpha, "0,0,0", gamma, "1,0,5" },
        { "backwards into a sibling", omega, InText(omega, 2), InText(alpha, 1), TRUE, SELKIND_STATEMENTS, alpha,
            "0,0,0", omega, "0,0,5" },
        { "above the level: to the start of the first", gamma, InText(gamma, 2), CPoint(alpha->m_x, alpha->m_y + 400),
            TRUE, SELKIND_STATEMENTS, alpha, "0,0,0", gamma, "1,0,5" },
        { "below the level: to the end of the last", alpha, InText(alpha, 2), CPoint(omega->m_x, omega->m_y - 400),
            TRUE, SELKIND_STATEMENTS, alpha, "0,0,0", omega, "0,0,5" },
        { "in the gap below the anchor: the upper statement's end", alpha, InText(alpha, 2),
            CPoint(alpha->m_x, (alpha->m_y - alpha->m_sizeText.cy / 2 + empty->m_y + empty->m_sizeText.cy / 2) / 2),
            TRUE, SELKIND_TEXT, alpha, "0,0,2", alpha, "0,0,5" },
        { "in the gap above the anchor: the lower statement's start", omega, InText(omega, 2),
            CPoint(omega->m_x, (gamma->m_y - gamma->m_sizeText.cy / 2 + omega->m_y + omega->m_sizeText.cy / 2) / 2),
            TRUE, SELKIND_TEXT, omega, "0,0,0", omega, "0,0,2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drag resets only m_caretHit, so the marks and the region of the case before are removed
        // by hand.
        for (SCB* s = alpha; s; s = s->m_pNext)
            s->m_bSelected = FALSE;
        Editor().m_pSelRgn.reset();
        // The result, not the kind, tells whether anything was selected: a drag back to its own
        // place returns FALSE but still leaves SELKIND_TEXT with both carets at 0,0,2. In the
        // empty statement equal carets do count as a selection.
        EXPECT_EQ(Drag(c.anchor, c.from, c.to), c.committed);
        const CEditor& e = Editor();
        EXPECT_EQ(e.GetSelectionKind(), c.kind);
        EXPECT_EQ(e.m_caretSelStart.m_pStatement, c.start);
        // Once a drag reaches a sibling, the characters hit no longer matter: from alpha at 2 to
        // delta at 1 gives 0,0,0 and 1,0,5, the end of gamma's second line. Dragged backwards, the
        // start is still the earlier statement.
        EXPECT_EQ(Where(e.m_caretSelStart), c.startAt);
        EXPECT_EQ(e.m_caretSelEnd.m_pStatement, c.end);
        EXPECT_EQ(Where(e.m_caretSelEnd), c.endAt);
        if (c.kind == SELKIND_STATEMENTS) {
            // Every statement from the start to the end is marked, and only those.
            bool inside = false;
            // The flag goes up before the check and down after it, so both ends count as inside:
            // for alpha to gamma the marks are expected on alpha, empty and gamma, not on omega.
            for (SCB* s = alpha; s; s = s->m_pNext) {
                inside = inside || s == c.start;
                EXPECT_EQ(s->m_bSelected != FALSE, inside) << s->m_lines[0][0].m_text;
                inside = inside && s != c.end;
            }
        }
        ExpectInvariant();
    }
}

TEST_F(EditorTest, SelectLevelOfAnOnlyStatementSelectsItsText)
{
    struct Case {
        const char* outline;
        const char* target;
        int kind;
    } cases[] = {
        { "root(a b c)", "b", SELKIND_STATEMENTS },
        { "root(a(x) b)", "x", SELKIND_TEXT }, // an only child
        { "root(a b)", "root", SELKIND_TEXT },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outline);
        // Build deletes the old statements, so the view whose carets refer to them has to go
        // first.
        m_views.clear();
        Build(c.outline);
        for (auto& [name, s] : m_tree.m_names)
            SetLines(*s, MakeLine({ { name + "text" } }));
        NewView();
        SCB* target = m_tree[c.target];
        Editor().SelectLevel(target);
        EXPECT_EQ(Editor().GetSelectionKind(), c.kind);
        ExpectInvariant();
        // The expected ends are the first and last child of the target's parent: for b in root(a b
        // c) they are a and c, with the end offset 5 after ctext. The root has no parent and is a
        // level of its own, so the loop below does not move on from it.
        SCB* first = target->m_pParent ? target->m_pParent->m_pChild : target;
        EXPECT_EQ(Editor().m_caretSelStart.m_pStatement, first);
        EXPECT_EQ(Where(Editor().m_caretSelStart), "0,0,0");
        SCB* last = first;
        while (target->m_pParent && last->m_pNext)
            last = last->m_pNext;
        EXPECT_EQ(Editor().m_caretSelEnd.m_pStatement, last);
        EXPECT_EQ(Editor().m_caretSelEnd.m_nOffset, static_cast<int>(last->m_lines[0][0].m_text.size()));
    }
}

TEST_F(EditorTest, SelectedExpansionsSkipCollapsedHiddenOnesAndUnselectClearsEveryMark)
{
    m_views.clear();
    Build("root(a(x(y) z) b(w(v)))");
    for (auto& [name, s] : m_tree.m_names)
        SetLines(*s, MakeLine({ { name == "z" ? std::string() : name + "text" } }));
    // The flag sits on b but concerns what is below it: b itself is still shown, while w and v are
    // closed in.
    m_tree["b"]->m_flags |= SCB_HIDDEN;
    struct Case {
        const char* what;
        BOOL showHidden;
        bool revealB;
        bool wSelected;
    } cases[] = {
        { "a collapsed hidden expansion is not entered", FALSE, false, false },
        { "displayed hidden expansions are", TRUE, false, true },
        { "a revealed one is", FALSE, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_views.clear();
        m_diagramDoc.m_diagram.m_bShowHidden = c.showHidden;
        NewView();
        // Revealed after the view's start: its caret at the root would close a revealed expansion again.
        m_diagramDoc.m_diagram.m_pRevealed = c.revealB ? m_tree["b"] : nullptr;
        CEditor& e = Editor();
        // The level is a and b, so b is selected in all three cases; what varies is whether its
        // expansion is entered.
        e.SelectLevel(m_tree["a"]);
        ASSERT_EQ(e.GetSelectionKind(), SELKIND_STATEMENTS);
        CDC& dc = m_views.front()->PrepareClientDC();
        CRect before;
        e.m_pSelRgn->GetRgnBox(&before);
        e.SelectExpansions(&dc);
        EXPECT_TRUE(e.m_bExpansionsSelected);
        for (const char* n : { "x", "y", "z" })
            EXPECT_TRUE(m_tree[n]->m_bSelected) << n;
        // Below a collapsed expansion nothing is entered, however deep.
        for (const char* n : { "w", "v" })
            EXPECT_EQ(m_tree[n]->m_bSelected != FALSE, c.wSelected) << n;
        // The empty statement z still shows: its highlight reaches half an indent right of its start.
        SCB* z = m_tree["z"];
        // The - 1 puts the point just inside the right edge of the highlight.
        EXPECT_TRUE(e.m_pSelRgn->PtInRegion(z->m_x + m_diagramDoc.m_diagram.m_nIndent / 2 - 1, z->m_y));
        e.UnselectExpansions(&dc);
        EXPECT_FALSE(e.m_bExpansionsSelected);
        for (const char* n : { "x", "y", "z", "w", "v" })
            EXPECT_FALSE(m_tree[n]->m_bSelected) << n;
        EXPECT_TRUE(m_tree["a"]->m_bSelected); // the selected statements themselves stay selected
    }
}

TEST_F(EditorTest, MixedRunsNarrowTheCommonFormat)
{
    m_views.clear();
    const int big = AddBase(140);
    // 100 is 10 pt, the size of format 0, so gamma to omega differs in face but keeps size 10. In
    // alpha it is the other way round: 10 and 14 pt, both Arial.
    const int times = AddBase(100, 0, "Times New Roman");
    SetLines(*m_tree["alpha"], MakeLine({ { "al", 0 }, { "pha", big } }));
    SetLines(*m_tree["omega"], MakeLine({ { "om", 0 }, { "ega", times } }));
    m_tree["omega"]->m_nTextAlign = 2;
    NewView();
    struct Case {
        const char* what;
        SCB* anchor;
        CPoint from, to;
        int size;
        std::string face;
        BOOL sameAlign;
    } cases[] = {
        { "one run", m_tree["alpha"], InText(m_tree["alpha"], 0), InText(m_tree["alpha"], 1), 10, "Arial", TRUE },
        { "two sizes", m_tree["alpha"], InText(m_tree["alpha"], 0), InText(m_tree["alpha"], 4), -1, "Arial", TRUE },
        { "two faces and two alignments", m_tree["gamma"], InText(m_tree["gamma"], 1), InText(m_tree["omega"], 4), 10,
            "", FALSE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Drag(c.anchor, c.from, c.to));
        // A size the runs do not share becomes -1, and such a face becomes empty. From 0 to 1 the
        // selection stays within al; from 0 to 4 it takes in ph of the second run and so meets
        // both sizes.
        EXPECT_EQ(Editor().m_nPointSize, c.size);
        EXPECT_EQ(Editor().m_szFace, c.face);
        EXPECT_EQ(Editor().m_bSameTextAlign, c.sameAlign);
    }
}

TEST_F(EditorTest, EveryMemberStartsWithAValue)
{
    // A second editor beside the view's own one; no caret or selection has been set in it, so the
    // members still hold their starting values.
    CEditor fresh(m_views.front().get());
    EXPECT_EQ(fresh.m_pDelParent, nullptr);
    EXPECT_EQ(fresh.m_pDelPrev, nullptr);
    EXPECT_EQ(fresh.m_pDelNext, nullptr);
    EXPECT_EQ(fresh.m_pPasteTarget, nullptr);
    EXPECT_EQ(fresh.m_nHitCode, HIT_NONE);
    EXPECT_EQ(fresh.m_nTextUndeleteKind, 0);
    EXPECT_EQ(fresh.m_nRestoreMode, 0);
    EXPECT_FALSE(fresh.m_bAppendDeleted);
    EXPECT_EQ(fresh.m_nShownSize, -1);
    // Colour 0 is a real entry, Black. Starting from 0 would make black look already shown, and
    // the first update would leave the box unwritten.
    EXPECT_EQ(fresh.m_nShownColor, -1);
    EXPECT_TRUE(fresh.m_szFace.empty());
    EXPECT_EQ(fresh.GetSelectionKind(), SELKIND_NONE);
}

TEST_F(EditorTest, FaceNamesLongerThanTheFontTableKeepsAreCut)
{
    // A file can bring a face of 31 characters; the editor holds it whole and no more.
    m_views.clear();
    LOGFONT lf;
    lf.lfHeight = -35;
    // 40 characters go in and 31 come out, the most a LOGFONT face name holds beside its closing
    // zero.
    lf.SetFace(std::string(40, 'F'));
    const int id = m_table.AddFont(&lf, 0, 100, 100);
    // The test's own reference, given back by Release at the end, keeps the id valid whatever
    // happens to the run that uses it.
    m_table.AddRef(id);
    SetLines(*m_tree["alpha"], MakeLine({ { "alpha", id } }));
    NewView();
    CARET c = CaretAt(*m_tree["alpha"], 0, 0, 1);
    Editor().ReadFormatAt(&c);
    EXPECT_EQ(Editor().m_szFace, std::string(31, 'F'));
    m_table.Release(id);
}

TEST_F(EditorTest, FormatOfAnObjectIsThatOfTheNearestTextRunBefore)
{
    m_views.clear();
    const int big = AddBase(140, 3);
    SetLines(*m_tree["alpha"], MakeLine({ { "al", big | FS_ITALIC } }));
    // From gamma's second line the search passes the object there, the one on the first line and
    // this one, and ends at al in alpha: 14 pt, colour 3, italic.
    SetLines(*m_tree["empty"], MakeLine({ Obj() }));
    SetLines(*m_tree["gamma"], MakeLine({ Obj() }), MakeLine({ Obj(), { "x", FS_BOLD } }));
    NewView();
    struct Case {
        const char* what;
        const char* statement;
        int line, run, offset;
        int size, colour;
        BOOL bold, italic;
    } cases[] = {
        { "an object alone: back to the previous sibling", "empty", 0, 0, 0, 14, 3, FALSE, TRUE },
        { "objects over two lines and a sibling", "gamma", 1, 0, 1, 14, 3, FALSE, TRUE },
        { "a text run after an object", "gamma", 1, 1, 1, 10, 0, TRUE, FALSE },
        { "the first statement's own text", "root", 0, 0, 2, 10, 0, FALSE, FALSE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CARET at = CaretAt(*m_tree[c.statement], c.line, c.run, c.offset);
        Editor().ReadFormatAt(&at);
        EXPECT_EQ(Editor().m_nPointSize, c.size);
        EXPECT_EQ(Editor().m_nColor, c.colour);
        EXPECT_EQ(Editor().m_bBold, c.bold);
        EXPECT_EQ(Editor().m_bItalic, c.italic);
    }
}

TEST(FaceTable, EnumerationSkipsLongNamesStoresEachOnceAndStopsAtFifty)
{
    std::vector<std::pair<std::string, BYTE>> families {
        { "A Family Name Of Thirty-Two Char", FF_ROMAN }, // longer than a face holds: passed over, the listing
                                                          // goes on
        { "DejaVu Sans", FF_SWISS }, { "DejaVu Sans", FF_SWISS },
        { "Arial", FF_SWISS }, // already entered as the default face
    };
    for (int i = 0; i < 60; ++i)
        families.push_back({ "Face " + std::to_string(100 + i), FF_DONTCARE });
    // Arial takes index 0 and DejaVu Sans 1, so Face n lands at n - 98: Face 100 at 2 and Face 147
    // at 49, the last place.
    EXPECT_EQ(FillFaceTable(families), kMaxFaces);
    // Arial is the last of the named families in the list yet comes first here, because the
    // default face is entered before the list is read.
    EXPECT_STREQ(g_faceTable[0].m_szName, "Arial");
    EXPECT_STREQ(g_faceTable[1].m_szName, "DejaVu Sans");
    EXPECT_EQ(g_faceTable[1].m_nPitchAndFamily, FF_SWISS);
    EXPECT_STREQ(g_faceTable[2].m_szName, "Face 100");
    // 50 faces: Arial, DejaVu Sans and the first 48 others; the 51st family is refused and the end entry
    // stays empty.
    EXPECT_STREQ(g_faceTable[49].m_szName, "Face 147");
    // The array is one entry longer than kMaxFaces, so this index is still within it.
    EXPECT_EQ(g_faceTable[kMaxFaces].m_szName[0], '\0');
    for (int i = 0; i < kMaxFaces; ++i)
        EXPECT_EQ(g_faceTable[i].m_nIndex, i);
    EXPECT_EQ(FindFace("A Family Name Of Thirty-Two Char"), -1);
    EXPECT_EQ(FindFace("A Family Name Of Thirty-Two Cha"), -1) << "no entry under a cut name";
    EXPECT_EQ(FindFace("Face 147"), 49);
    EXPECT_EQ(FindFace("Face 148"), -1);
}

TEST(FaceTable, NamesAsLongAsTheFontTableKeepsAreKept)
{
    // The font table's 31 characters are the limit everywhere, so Linux families of 20 and more take part.
    EXPECT_EQ(FillFaceTable({ { std::string(19, 'n'), 0 }, { std::string(20, 'm'), 0 }, { std::string(31, 'o'), 0 },
                  { std::string(32, 'p'), 0 } }),
        4);
    // The names start at 1 behind the default face, which also makes the count 4: Arial and the
    // names of 19, 20 and 31 characters.
    EXPECT_EQ(FindFace(std::string(19, 'n')), 1);
    EXPECT_EQ(FindFace(std::string(20, 'm')), 2);
    EXPECT_EQ(FindFace(std::string(31, 'o')), 3);
    // This is the 32-character name cut by one; finding it would mean that the long name had been
    // stored shortened instead of passed over.
    EXPECT_EQ(FindFace(std::string(31, 'p')), -1);
}
