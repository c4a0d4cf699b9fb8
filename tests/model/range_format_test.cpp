#include "model/scb.h"
#include "support/font_ref_check.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Fonts: 0 (Arial 10 pt, colour 0), 16 (Arial 10 pt, colour 1), 32 (Arial 40 pt, colour 0).
class RangeFormat : public ModelTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(AddBase(100, 1), 16);
        ASSERT_EQ(AddBase(400), 32);
    }

    // A request as the editor fills it: one property meant, the others face none, pitch 0, colour 0, size -1,
    // style 0.
    static TEXTFORMAT Style(int code) { return Format(0, -1, code, "", 0); }
    static TEXTFORMAT Face(const char* face, BYTE pitch) { return Format(0, -1, 0, face, pitch); }
    static TEXTFORMAT Size(int points) { return Format(0, points, 0, "", 0); }
    static TEXTFORMAT Colour(int colour) { return Format(colour, -1, 0, "", 0); }

    SCB m_s;
};

TEST_F(RangeFormat, ApplyFormatTable)
{
    struct Case {
        const char* what;
        const char* text;
        int sl, sr, so;
        int el, er, eo;
        TEXTFORMAT format;
        const char* after;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        { "the middle of a run", "abcdef", 0, 0, 2, 0, 0, 4, Style(STYLE_SET_BOLD), "ab|cd(1)|ef", "0,1,0", "0,1,2" },
        { "a whole run changes in place", "abcdef", 0, 0, 0, 0, 0, 6, Style(STYLE_SET_BOLD), "abcdef(1)", "0,0,0",
            "0,0,6" },
        { "the start of a run", "abcdef", 0, 0, 0, 0, 0, 2, Style(STYLE_SET_BOLD), "ab(1)|cdef", "0,0,0", "0,0,2" },
        { "the end of a run", "abcdef", 0, 0, 4, 0, 0, 6, Style(STYLE_SET_BOLD), "abcd|ef(1)", "0,1,0", "0,1,2" },
        { "bold over bold keeps it and joins the neighbours", "ab|cd(1)|ef", 0, 0, 1, 0, 2, 1, Style(STYLE_SET_BOLD),
            "a|bcde(1)|f", "0,0,1", "0,1,4" },
        { "clearing a style", "ab(17)|cd(16)", 0, 0, 1, 0, 1, 1, Style(STYLE_CLEAR_BOLD), "a(17)|bcd(16)", "0,0,1",
            "0,1,2" },
        { "the size a run has already", "abcd(16)", 0, 0, 1, 0, 0, 3, Size(10), "abcd(16)", "0,0,1", "0,0,3" },
        { "a colour another base has", "abcd", 0, 0, 1, 0, 0, 3, Colour(1), "a|bc(16)|d", "0,1,0", "0,1,2" },
        { "a colour no base has", "abcd", 0, 0, 0, 0, 0, 4, Colour(5), "abcd(48)", "0,0,0", "0,0,4" },
        { "the editor's mixed colour is no change", "abcd(16)", 0, 0, 0, 0, 0, 4, Colour(-1), "abcd(16)", "0,0,0",
            "0,0,4" },
        { "from the middle of line 1 to the middle of line 3", "abc/def(16)/ghi", 0, 0, 1, 2, 0, 2,
            Style(STYLE_SET_BOLD), "a|bc(1)/def(17)/gh(1)|i", "0,0,1", "2,0,2" },
        { "an empty line in the range takes the format for typing", "ab/(16)/cd", 0, 0, 0, 2, 0, 2,
            Style(STYLE_SET_ITALIC), "ab(2)/(18)/cd(2)", "0,0,0", "2,0,2" },
        { "an object in the range keeps its look", "ab|<obj>|cd", 0, 0, 1, 0, 2, 1, Size(40), "a|b(32)|<obj>|c(32)|d",
            "0,0,1", "0,3,1" },
        { "a range on an object alone", "ab|<obj>", 0, 1, 0, 0, 1, 1, Size(40), "ab|<obj>", "0,1,0", "0,1,1" },
        { "an empty range changes nothing", "abcd", 0, 0, 2, 0, 0, 2, Style(STYLE_SET_BOLD), "abcd", "0,0,2", "0,0,2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetDescribed(m_s, c.text);
        CARET start = CaretAt(m_s, c.sl, c.sr, c.so);
        CARET end = CaretAt(m_s, c.el, c.er, c.eo);
        m_s.ApplyFormat(&m_dc, &start, &end, c.format, 100, nullptr);
        EXPECT_EQ(Describe(m_s), c.after);
        EXPECT_EQ(Where(start), c.start);
        EXPECT_EQ(Where(end), c.end);
        EXPECT_TRUE(RefsMatch({ &m_s }));
        // Runs are measured in their new fonts and the text size follows.
        CSize size;
        for (const CRunLine& line : m_s.m_lines) {
            int width = 0;
            int height = 0;
            for (const CStringBlock& run : line) {
                if (run.IsText() && !run.m_text.empty()) {
                    SCOPED_TRACE(run.m_text);
                    const int em = static_cast<int>(-m_table.GetLogFont(run.GetFormat())->lfHeight);
                    const int advance = em / 2 + (run.GetFormat() & FS_BOLD ? 1 : 0);
                    EXPECT_EQ(run.m_size, CSize(advance * run.GetLength(), em));
                    EXPECT_EQ(run.m_nAscent, em * 4 / 5);
                }
                width += run.m_size.cx;
                height = std::max(height, run.m_size.cy);
            }
            size.cx = std::max(size.cx, width);
            size.cy += height;
        }
        EXPECT_EQ(m_s.m_sizeText, size);
    }
}

// The end caret at the start of a line ends the range before that line: an empty line there keeps the format
// that typing on it takes.
TEST_F(RangeFormat, RangeEndingAtTheStartOfAnEmptyLineLeavesThatLineAlone)
{
    struct Case {
        const char* what;
        const char* text;
        int sl, sr, so;
        const char* after;
        const char* start;
    };
    const Case cases[] = {
        { "from the start of the text", "ab/(16)", 0, 0, 0, "ab(1)/(16)", "0,0,0" },
        { "from inside a run, with a line after", "ab/(16)/cd", 0, 0, 1, "a|b(1)/(16)/cd", "0,0,1" },
        { "only the line break", "ab/(16)", 0, 0, 2, "ab/(16)", "0,0,2" },
        { "a line that is not empty", "ab/cd(16)", 0, 0, 0, "ab(1)/cd(16)", "0,0,0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetDescribed(m_s, c.text);
        CARET start = CaretAt(m_s, c.sl, c.sr, c.so);
        CARET end = CaretAt(m_s, 1, 0, 0);
        m_s.ApplyFormat(&m_dc, &start, &end, Style(STYLE_SET_BOLD), 100, nullptr);
        EXPECT_EQ(Describe(m_s), c.after);
        EXPECT_EQ(Where(start), c.start);
        EXPECT_EQ(Where(end), "1,0,0");
        EXPECT_TRUE(RefsMatch({ &m_s }));
    }
}

// Where the range goes on into the next statement, this statement's text is in it to its end, an empty last line
// too; the next statement's empty first line, where the end caret stands, is left alone.
TEST_F(RangeFormat, RangeIntoTheNextStatementTakesAnEmptyLastLineAlong)
{
    SCB next;
    SetDescribed(m_s, "ab/(16)");
    SetDescribed(next, "(16)/cd");
    m_s.m_pNext = &next;
    next.m_pPrev = &m_s;
    CARET start = CaretAt(m_s, 0, 0, 1);
    CARET end = CaretAt(next, 0, 0, 0);
    for (SCB* s : { &m_s, &next })
        s->ApplyFormat(&m_dc, &start, &end, Style(STYLE_SET_BOLD), 100, nullptr);
    EXPECT_EQ(Describe(m_s), "a|b(1)/(17)");
    EXPECT_EQ(Describe(next), "(16)/cd");
    EXPECT_EQ(end.m_pStatement, &next);
    EXPECT_EQ(Where(end), "0,0,0");
    EXPECT_TRUE(RefsMatch({ &m_s }));
}

TEST_F(RangeFormat, FontsAreFoundBeforeTheyAreMade)
{
    struct Case {
        const char* text;
        TEXTFORMAT format;
        const char* after;
        int slots;
    };
    // The rows run in order on one table.
    const Case cases[] = {
        // The bold variant of the colour-1 base is made on that base, not on a new one.
        { "ab(1)", Colour(1), "ab(17)", 64 },
        { "ab(17)", Colour(1), "ab(17)", 64 },
        { "ab(17)", Face("Courier New", FIXED_PITCH), "ab(49)", 64 },
        { "ab(16)", Size(40), "ab(64)", 80 },
        { "ab(33)", Size(10), "ab(1)", 80 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetDescribed(m_s, c.text);
        CARET start = CaretAt(m_s, 0, 0, 0);
        CARET end = CaretAt(m_s, 0, 0, 2);
        m_s.ApplyFormat(&m_dc, &start, &end, c.format, 100, nullptr);
        EXPECT_EQ(Describe(m_s), c.after);
        EXPECT_EQ(m_table.GetSlotCount(), c.slots);
        EXPECT_TRUE(RefsMatch({ &m_s }));
        HoldFont(m_s.m_lines[0][0].GetFormat());
    }
    // Every change but a style keeps the run's style bits; the new bases are made as range changes make them.
    EXPECT_EQ(m_table.GetLogFont(48)->Face(), "Courier New");
    EXPECT_EQ(m_table.GetLogFont(48)->lfPitchAndFamily, FIXED_PITCH);
    EXPECT_EQ(m_table.GetColorIndex(48), 1);
    EXPECT_EQ(m_table.GetLogFont(64)->lfHeight, -140);
    EXPECT_EQ(m_table.GetSize(64), 400);
    EXPECT_EQ(m_table.GetColorIndex(64), 1);
}

TEST_F(RangeFormat, FontsAtAnotherZoomTakeTheScaledHeight)
{
    SetDescribed(m_s, "ab");
    CARET start = CaretAt(m_s, 0, 0, 0);
    CARET end = CaretAt(m_s, 0, 0, 2);
    m_s.ApplyFormat(&m_dc, &start, &end, Size(12), 150, nullptr);
    ASSERT_EQ(Describe(m_s), "ab(48)");
    EXPECT_EQ(m_table.GetLogFont(48)->lfHeight, -63); // -((120 x 35 / 100) x 150 / 100)
    EXPECT_EQ(m_table.GetEntry(48)->m_nZoom, 150);
    EXPECT_TRUE(RefsMatch({ &m_s }));
}

TEST_F(RangeFormat, ObjectHoldersRecordTheLastChange)
{
    struct Case {
        TEXTFORMAT format;
        int colour, size;
    };
    const Case cases[] = {
        { Colour(3), 3, 0 },
        { Size(14), 3, 14 },
        { Face("Courier New", FIXED_PITCH), 3, 14 },
        // A style change records the request's colour, which the editor leaves at 0.
        { Style(STYLE_SET_ITALIC), 0, 14 },
    };
    SetDescribed(m_s, "<obj>");
    for (const Case& c : cases) {
        CARET start = CaretAt(m_s, 0, 0, 0);
        CARET end = CaretAt(m_s, 0, 0, 1);
        m_s.ApplyFormat(&m_dc, &start, &end, c.format, 100, nullptr);
        const CStringBlock& run = m_s.m_lines[0][0];
        EXPECT_EQ(run.GetFormat(), OBJECT_FORMAT);
        EXPECT_EQ(run.m_size, CSize(200, 130));
        EXPECT_EQ(run.m_pHolder->m_nColor, c.colour);
        EXPECT_EQ(run.m_pHolder->m_nSize, c.size);
        EXPECT_TRUE(RefsMatch({ &m_s }));
    }
    EXPECT_EQ(m_table.GetSlotCount(), 64);
}

// A selection over three stacked statements, with carets whose points all lie at one height: which part of a
// statement is changed follows from the statement a caret lies in, not from its height.
TEST_F(RangeFormat, SelectionOverThreeStatements)
{
    SCB first;
    SCB middle;
    SCB last;
    SetDescribed(first, "abcd");
    SetDescribed(middle, "efgh/ij(16)");
    SetDescribed(last, "klmn");
    After(first, middle);
    After(middle, last);
    CARET start = CaretAt(first, 0, 0, 2);
    CARET end = CaretAt(last, 0, 0, 2);
    for (SCB* s : { &first, &middle, &last })
        s->ApplyFormat(&m_dc, &start, &end, Style(STYLE_SET_BOLD), 100, nullptr);
    EXPECT_EQ(Describe(first), "ab|cd(1)");
    EXPECT_EQ(Describe(middle), "efgh(1)/ij(17)");
    EXPECT_EQ(Describe(last), "kl(1)|mn");
    // The start caret lies in the first statement: it now names the changed part there.
    EXPECT_EQ(start.m_pStatement, &first);
    EXPECT_EQ(Where(start), "0,1,0");
    EXPECT_EQ(end.m_pStatement, &last);
    EXPECT_EQ(Where(end), "0,0,2");
    EXPECT_TRUE(RefsMatch({ &first }));
}

// An empty statement inside a selection takes the change too, so that what is typed there later has it.
TEST_F(RangeFormat, AnEmptyStatementInsideASelectionTakesTheChange)
{
    SCB first;
    SCB empty;
    SCB last;
    SetDescribed(first, "abcd");
    SetDescribed(empty, "");
    SetDescribed(last, "klmn");
    After(first, empty);
    After(empty, last);
    CARET start = CaretAt(first, 0, 0, 2);
    CARET end = CaretAt(last, 0, 0, 2);
    for (SCB* s : { &first, &empty, &last })
        s->ApplyFormat(&m_dc, &start, &end, Style(STYLE_SET_BOLD), 100, nullptr);
    EXPECT_EQ(Describe(empty), "(1)");
    EXPECT_EQ(Describe(first), "ab|cd(1)");
    EXPECT_EQ(Describe(last), "kl(1)|mn");
    EXPECT_TRUE(RefsMatch({ &first }));
    // A range that only touches a statement's text at its end changes nothing there.
    SCB touched;
    SetDescribed(touched, "xy");
    CARET atEnd = CaretAt(touched, 0, 0, 2);
    CARET beyond = CaretAt(last, 0, 0, 1);
    touched.ApplyFormat(&m_dc, &atEnd, &beyond, Style(STYLE_SET_BOLD), 100, nullptr);
    EXPECT_EQ(Describe(touched), "xy");
}

TEST_F(RangeFormat, MergeCommonFormatNarrowsTheRecord)
{
    ASSERT_EQ(AddBase(100, 1, "Courier New"), 48);
    SetDescribed(m_s, "ab(17)|(32)|<obj>|c(32)|d(16)|e(48)");
    m_s.m_nTextAlign = 2;
    CCommonFormat record;
    record.m_bBold = record.m_bItalic = TRUE;
    record.m_nColor = 1;
    record.m_nPointSize = 10;
    record.m_szFace = "Arial";
    struct Step {
        BOOL bold, italic;
        int colour, points;
        const char* face;
    };
    const Step steps[] = {
        { TRUE, FALSE, 1, 10, "Arial" }, // bold colour-1 Arial 10: only italic goes
        { TRUE, FALSE, 1, 10, "Arial" }, // an empty run is no part of the look
        { TRUE, FALSE, 1, 10, "Arial" }, // nor is an object
        { FALSE, FALSE, -1, -1, "Arial" }, // 40 pt, colour 0
        { FALSE, FALSE, -1, -1, "Arial" }, // a later run of the first size and colour restores nothing
        { FALSE, FALSE, -1, -1, "" },
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        m_s.MergeCommonFormat(&record, m_s.m_lines[0][i]);
        EXPECT_EQ(record.m_bBold, steps[i].bold);
        EXPECT_EQ(record.m_bItalic, steps[i].italic);
        EXPECT_EQ(record.m_nColor, steps[i].colour);
        EXPECT_EQ(record.m_nPointSize, steps[i].points);
        EXPECT_EQ(record.m_szFace, steps[i].face);
        // Only the statement's text alignment differs from the record's.
        EXPECT_FALSE(record.m_bSameTextAlign);
        EXPECT_TRUE(record.m_bSameOrWord && record.m_bSameAndWord && record.m_bSameOpAlign && record.m_bSameBracket);
        EXPECT_FALSE(record.m_bUnderline || record.m_bStrikeOut);
    }
}

TEST_F(RangeFormat, MergeCommonFormatComparesEveryDisplayAttribute)
{
    SetDescribed(m_s, "ab");
    struct Case {
        void (*change)(SCB&);
        BOOL CCommonFormat::*flag;
    };
    const Case cases[] = {
        { [](SCB& s) { s.m_bOrWord = FALSE; }, &CCommonFormat::m_bSameOrWord },
        { [](SCB& s) { s.m_bAndWord = FALSE; }, &CCommonFormat::m_bSameAndWord },
        { [](SCB& s) { s.m_nTextAlign = 1; }, &CCommonFormat::m_bSameTextAlign },
        { [](SCB& s) { s.m_nOpAlign = 0; }, &CCommonFormat::m_bSameOpAlign },
        { [](SCB& s) { s.m_nBracket = 3; }, &CCommonFormat::m_bSameBracket },
    };
    for (const Case& c : cases) {
        SCB s;
        SetDescribed(s, "ab");
        c.change(s);
        CCommonFormat record;
        s.MergeCommonFormat(&record, s.m_lines[0][0]);
        int cleared = 0;
        for (BOOL CCommonFormat::*flag : { &CCommonFormat::m_bSameOrWord, &CCommonFormat::m_bSameAndWord,
                 &CCommonFormat::m_bSameTextAlign, &CCommonFormat::m_bSameOpAlign, &CCommonFormat::m_bSameBracket })
            cleared += record.*flag ? 0 : 1;
        EXPECT_EQ(cleared, 1);
        EXPECT_FALSE(record.*(c.flag));
    }
}

} // namespace
