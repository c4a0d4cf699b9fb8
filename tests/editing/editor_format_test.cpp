/*
 * Checks how the editor reads a format from the text, shows it in the combo boxes and applies it
 * to a selection. The tests give runs known format numbers, place a caret or selection, call the
 * editor, and compare its common format, the runs or the logs of the boxes. Style bits are or-ed
 * onto a base font's id, so the number in a Describe string is the run's whole format. A test that
 * needs other text or another tree clears the views, changes the diagram and only then calls
 * NewFramedView.
 */
#include "format_fixture.h"
#include "model/scb.h"

#include <gtest/gtest.h>

namespace {

class EditorFormatTest : public FormatTest {
protected:
    // The whole text of first to last (siblings) selected, as a drag from one into the other leaves it.
    void SelectStatements(SCB* first, SCB* last)
    {
        CARET start = StartOf(first);
        CARET end = EndOf(last);
        Editor().SetSelection(&m_views.front()->PrepareClientDC(), &start, &end);
        // SetSelection gets only the two end carets, so the marks are set by hand, last included.
        // The last statement must be first itself or a later sibling; otherwise the loop would
        // mark everything to the end of the chain.
        for (SCB* s = first; s; s = s->m_pNext) {
            s->m_bSelected = TRUE;
            if (s == last)
                break;
        }
    }
    // Line, run and offset count from 0, and the offset is within its run: 0,0,1 to 0,1,2 in
    // al|pha covers l and ph.
    void SelectText(SCB* s, int fromLine, int fromRun, int fromOffset, int toLine, int toRun, int toOffset)
    {
        CARET start = CaretAt(*s, fromLine, fromRun, fromOffset);
        CARET end = CaretAt(*s, toLine, toRun, toOffset);
        Editor().SetSelection(&m_views.front()->PrepareClientDC(), &start, &end);
    }
};

} // namespace

TEST_F(EditorFormatTest, ReadingTheFormatStepsBackOverObjectsToTheNearestTextRun)
{
    m_views.clear();
    Build("root(a(b c) d)");
    const int big = AddBase(140, 3);
    // Base sizes are in tenths of a point, so 140 reads back as 14, and 105 as 10 with the half
    // point dropped.
    const int small = AddBase(105, 5, "Times New Roman");
    SetLines(*m_tree["root"], MakeLine({ Obj() }));
    SetLines(*m_tree["a"], MakeLine({ { "a", small | FS_UNDERLINE } }));
    SetLines(*m_tree["b"], MakeLine({ Obj() }));
    SetLines(*m_tree["c"], MakeLine({ { "c", big | FS_BOLD }, Obj(), Obj() }), MakeLine({ Obj() }));
    // The sibling before d is a, whose child c holds bold 14 pt text. Reading 14 here would mean
    // that the search had gone down into the expansion.
    SetLines(*m_tree["d"], MakeLine({ Obj() }));
    NewFramedView();
    struct Case {
        const char* what;
        const char* statement;
        int line, run;
        const char* face;
        int size, colour;
        BOOL bold, underline;
    } cases[] = {
        { "an object after an object: the text run before both", "c", 0, 2, "Arial", 14, 3, TRUE, FALSE },
        { "the first run of a line: the previous line's last run", "c", 1, 0, "Arial", 14, 3, TRUE, FALSE },
        { "the first child's only object: the parent; 10.5 points show as 10", "b", 0, 0, "Times New Roman", 10, 5,
            FALSE, TRUE },
        { "after a sibling: that sibling's own text, not its expansion's", "d", 0, 0, "Times New Roman", 10, 5, FALSE,
            TRUE },
        { "nothing before it at all: font 0", "root", 0, 0, "Arial", 10, 0, FALSE, FALSE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CARET at = CaretAt(*m_tree[c.statement], c.line, c.run, 0);
        Editor().ReadFormatAt(&at);
        EXPECT_EQ(Editor().m_szFace, c.face);
        EXPECT_EQ(Editor().m_nPointSize, c.size);
        EXPECT_EQ(Editor().m_nColor, c.colour);
        EXPECT_EQ(Editor().m_bBold, c.bold);
        EXPECT_EQ(Editor().m_bUnderline, c.underline);
    }
}

TEST_F(EditorFormatTest, ComboBoxesAreWrittenOnlyWhenTheShownValueChanges)
{
    // Opening the view has already shown Arial, 10 and Black, which is why the first step expects
    // empty logs.
    NewFramedView();
    CEditor& e = Editor();
    struct Step {
        const char* what;
        std::string face;
        int size;
        int colour;
        std::vector<std::string> faceLog, sizeLog, colourLog;
        std::string faceShown, sizeShown, colourShown;
    } steps[] = {
        { "the same format again writes nothing", "Arial", 10, 0, {}, {}, {}, "Arial", "10", "Black" },
        { "a new size and colour: each box once, then disabled", "Arial", 12, 3, {}, { "select 12", "disable" },
            { "select Red", "disable" }, "Arial", "12", "Red" },
        { "runs that differ clear the boxes", "", -1, -1, { "clear" }, { "clear" }, { "clear" }, "", "", "" },
        { "after a clear the same values are written again", "Arial", 12, 3, { "select Arial", "disable" },
            { "select 12", "disable" }, { "select Red", "disable" }, "Arial", "12", "Red" },
        { "sizes outside the list select nothing", "Arial", 3, 3, {}, { "clear", "disable" }, {}, "Arial", "", "Red" },
        { "and the largest the list lacks", "Arial", 128, 3, {}, { "clear", "disable" }, {}, "Arial", "", "Red" },
        { "a face is found by its own entry, never by a longer name it begins", "Liberation Sans Narrow", 128, 3,
            { "select Liberation Sans Narrow", "disable" }, {}, {}, "Liberation Sans Narrow", "", "Red" },
        { "a face the list lacks shows as it is", "Liberation Sans", 128, 3, { "show Liberation Sans", "disable" }, {},
            {}, "Liberation Sans", "", "Red" },
        { "a face of 31 characters from a file, whole", std::string(31, 'W'), 128, 3,
            { "show " + std::string(31, 'W'), "disable" }, {}, {}, std::string(31, 'W'), "", "Red" },
    };
    // The steps depend on their order: the logs are emptied each time, but the values last shown
    // carry over from the step before.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        m_frame.ClearLogs();
        e.m_szFace = s.face;
        e.m_nPointSize = s.size;
        e.m_nColor = s.colour;
        e.UpdateFormatCombos();
        // What decides a write is the value, not the text in the box: going from size 3 to 128
        // clears the box again although it was already empty, and 128 after 128 writes nothing.
        // Mixed runs, given as an empty face and -1, clear a box without disabling it.
        EXPECT_EQ(m_frame.m_face.m_log, s.faceLog);
        EXPECT_EQ(m_frame.m_size.m_log, s.sizeLog);
        EXPECT_EQ(m_frame.m_color.m_log, s.colourLog);
        EXPECT_EQ(m_frame.m_face.GetWindowText(), s.faceShown);
        EXPECT_EQ(m_frame.m_size.GetWindowText(), s.sizeShown);
        EXPECT_EQ(m_frame.m_color.GetWindowText(), s.colourShown);
        // The next update compares with this value. After the mixed step it is empty, so Arial
        // counts as new and is selected again.
        EXPECT_EQ(e.m_szShownFace, s.face);
    }
    // The face the list lacks is kept for the text typed next, not replaced by an entry of the list.
    EXPECT_EQ(e.m_szFace, std::string(31, 'W'));
}

TEST_F(EditorFormatTest, TextSettersReachTheSelectedRunsAndStatementsOnly)
{
    m_views.clear();
    const int big = AddBase(140);
    SetLines(*m_tree["alpha"], MakeLine({ { "al", 0 }, { "pha", big } }));
    NewFramedView();
    SCB* alpha = m_tree["alpha"];
    SCB* gamma = m_tree["gamma"];
    CDC& dc = m_views.front()->PrepareClientDC();
    // The styles' codes set and clear one bit of each run's own format.
    SelectText(alpha, 0, 0, 1, 0, 1, 2);
    Editor().ApplyStyle(&dc, STYLE_SET_BOLD);
    // Both runs split at the ends of the selection. The l goes from format 0 to 1 and ph from big
    // to big | FS_BOLD, so each part keeps its own size.
    EXPECT_EQ(Describe(*alpha), "a|l(1)|ph(" + std::to_string(big | FS_BOLD) + ")|a(" + std::to_string(big) + ")");
    EXPECT_TRUE(Editor().m_bBold);
    EXPECT_TRUE(RefsMatch({ m_diagramDoc.m_diagram.m_pRoot }));
    // Nothing is selected anew here, so the selection must have survived the splitting of the runs
    // it began and ended in.
    Editor().ApplyStyle(&dc, STYLE_CLEAR_BOLD);
    // With the bit gone the neighbours have equal formats and join again: a and l to al, ph and a
    // to pha.
    EXPECT_EQ(Describe(*alpha), "al|pha(" + std::to_string(big) + ")");
    EXPECT_FALSE(Editor().m_bBold);
    EXPECT_TRUE(RefsMatch({ m_diagramDoc.m_diagram.m_pRoot }));

    // Three statements: all of their text, the statements around them untouched.
    SelectStatements(alpha, gamma);
    Editor().ApplyColor(&dc, 3);
    // The runs of alpha differ in size and so in format number, which is why the colour index is
    // looked up in the table instead of comparing formats.
    for (const CStringBlock& run : alpha->m_lines[0])
        EXPECT_EQ(m_table.GetColorIndex(run.GetFormat()), 3);
    for (const CRunLine& line : gamma->m_lines)
        EXPECT_EQ(m_table.GetColorIndex(line[0].GetFormat()), 3);
    EXPECT_EQ(Describe(*m_tree["root"]), "root");
    EXPECT_EQ(Describe(*m_tree["omega"]), "omega");
    EXPECT_EQ(Editor().m_nColor, 3);
    EXPECT_TRUE(RefsMatch({ m_diagramDoc.m_diagram.m_pRoot }));

    // Nothing selected: the text stays, only the format to type with changes.
    const std::string before = Describe(*alpha);
    CARET at = StartOf(alpha);
    Editor().SetSelection(&dc, &at, &at);
    Editor().ApplySize(&dc, 20);
    Editor().ApplyFace(&dc, "Times New Roman", FF_ROMAN);
    EXPECT_EQ(Describe(*alpha), before);
    EXPECT_EQ(Editor().m_nPointSize, 20);
    EXPECT_EQ(Editor().m_szFace, "Times New Roman");
    EXPECT_EQ(Editor().m_nPitchAndFamily, FF_ROMAN);
    EXPECT_TRUE(RefsMatch({ m_diagramDoc.m_diagram.m_pRoot }));
}

TEST_F(EditorFormatTest, SelectedExpansionsTakeTheFormatHiddenOnesToo)
{
    m_views.clear();
    Build("root(a(x(y)) b(z))");
    for (auto& [name, s] : m_tree.m_names)
        SetLines(*s, MakeLine({ { name } }));
    m_tree["x"]->m_flags |= SCB_HIDDEN; // y is not shown, and not highlighted
    NewFramedView();
    CDC& dc = m_views.front()->PrepareClientDC();
    struct Case {
        const char* what;
        bool expansions;
        std::vector<const char*> bold;
        std::vector<const char*> plain;
    } cases[] = {
        { "the statements alone", false, { "a", "b" }, { "root", "x", "y", "z" } },
        { "with their expansions", true, { "a", "b", "x", "y", "z" }, { "root" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left bold runs behind; fresh text in format 0 makes the (1) below the
        // work of this case.
        for (auto& [name, s] : m_tree.m_names)
            SetLines(*s, MakeLine({ { name } }));
        Editor().SelectLevel(m_tree["a"]);
        ASSERT_EQ(Editor().GetSelectionKind(), SELKIND_STATEMENTS);
        if (c.expansions)
            Editor().SelectExpansions(&dc);
        // In the second case y turns bold without ever being marked, so the setters cannot go by
        // m_bSelected alone when expansions are selected.
        EXPECT_FALSE(m_tree["y"]->m_bSelected);
        Editor().ApplyStyle(&dc, STYLE_SET_BOLD);
        for (const char* n : c.bold)
            EXPECT_EQ(Describe(*m_tree[n]), std::string(n) + "(1)") << n;
        for (const char* n : c.plain)
            EXPECT_EQ(Describe(*m_tree[n]), n) << n;
        EXPECT_TRUE(RefsMatch({ m_diagramDoc.m_diagram.m_pRoot }));

        // The attributes follow the same reach.
        Editor().SetBracketFormat(3);
        Editor().SetOrDisplay(0);
        for (const char* n : c.bold) {
            EXPECT_EQ(m_tree[n]->m_nBracket, 3) << n;
            EXPECT_EQ(m_tree[n]->m_bOrWord, FALSE) << n;
        }
        for (const char* n : c.plain) {
            EXPECT_EQ(m_tree[n]->m_nBracket, 0) << n;
            EXPECT_EQ(m_tree[n]->m_bOrWord, TRUE) << n;
        }
        EXPECT_EQ(Editor().m_nBracket, 3);
        EXPECT_EQ(Editor().m_bOrWord, FALSE);
        // Back to the starting values, or the second case would find a and b already changed and
        // prove nothing about them.
        for (auto& [name, s] : m_tree.m_names) {
            s->m_nBracket = 0;
            s->m_bOrWord = TRUE;
        }
        m_views.front()->ClearSelection();
    }
}

TEST_F(EditorFormatTest, AttributeSettersWithoutASelectionChangeOnlyTheCommonValue)
{
    NewFramedView();
    CARET at = StartOf(m_tree["alpha"]);
    Editor().SetSelection(&m_views.front()->PrepareClientDC(), &at, &at);
    // A row ties a setter to the statement's field, which must keep its value, and to the field of
    // the same name that the editor has from CCommonFormat, which must take the new one. BOOL is
    // an int, so the flags fit the same member pointers.
    struct Case {
        void (CEditor::*set)(int);
        int SCB::*member;
        int CCommonFormat::*common;
        int value;
    } cases[] = {
        { &CEditor::SetTextAlignment, &SCB::m_nTextAlign, &CCommonFormat::m_nTextAlign, 2 },
        { &CEditor::SetOperatorAlignment, &SCB::m_nOpAlign, &CCommonFormat::m_nOpAlign, 0 },
        { &CEditor::SetOrDisplay, &SCB::m_bOrWord, &CCommonFormat::m_bOrWord, 0 },
        { &CEditor::SetAndDisplay, &SCB::m_bAndWord, &CCommonFormat::m_bAndWord, 0 },
        { &CEditor::SetBracketFormat, &SCB::m_nBracket, &CCommonFormat::m_nBracket, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const int before = m_tree["alpha"]->*c.member;
        (Editor().*c.set)(c.value);
        EXPECT_EQ(m_tree["alpha"]->*c.member, before);
        EXPECT_EQ(Editor().*c.common, c.value);
    }
}
