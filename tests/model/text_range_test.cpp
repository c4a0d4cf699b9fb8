/*
 * Exercises cutting, copying, putting back and freeing ranges of text in an SCB, written as short
 * descriptions in which | parts runs, / parts lines and a number in brackets is a run's font id.
 * The usual course is to fill a statement with SetDescribed, set a start and an end caret, call
 * CutText or CopyText, and compare what stayed with what came out. Cut lines can go back through
 * InsertLines, at the start caret as the cut left it. RefsMatch is given the statements and line
 * lists that hold runs at that moment, so a list already inserted or cleared is left out.
 */
#include "model/scb.h"
#include "support/font_ref_check.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Fonts: 0 and 16 (Arial 10 pt, colours 0 and 1) with 16's bold variant 17, and 32 (Arial 40 pt).
class TextRange : public ModelTest {
protected:
    // The described texts name fonts by number, as in cd(16), so the ids have to come out as
    // exactly these. A fatal failure in SetUp keeps the test body from running with other ids.
    void SetUp() override
    {
        ASSERT_EQ(AddBase(100, 1), 16);
        ASSERT_EQ(AddBase(400), 32);
        HoldFont(17);
    }

    // Runs with their extents and ascents, for comparing texts exactly.
    static std::string Detailed(const CLineList& lines)
    {
        // Describe gives text and formats. The part after the colon adds width, height and ascent
        // for each run, so texts that read alike but were measured differently compare unequal; an
        // empty run in font 32 adds 0x140^112.
        std::string out = ModelTest::Describe(lines) + " :";
        for (const CRunLine& line : lines) {
            for (const CStringBlock& run : line)
                out += " " + std::to_string(run.m_size.cx) + "x" + std::to_string(run.m_size.cy) + "^"
                    + std::to_string(run.m_nAscent);
        }
        return out;
    }

    // The text without its empty runs: what a list says, whichever stand-in it has for a line break.
    static std::string Characters(const CLineList& lines)
    {
        // Empty runs add nothing, but the slash between lines stays, so (16)/c(16) and /c(16) both
        // come out as /c(16).
        std::string out;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            out += l ? "/" : "";
            for (const CStringBlock& run : lines[l]) {
                if (run.IsObject())
                    out += "<obj>";
                else if (!run.m_text.empty())
                    out += run.m_text + "(" + std::to_string(run.GetFormat()) + ")";
            }
        }
        return out;
    }

    // The position in the vector is the font id, so comparing the counts from before and after an
    // operation shows a reference leaked or given back twice, and for which font.
    std::vector<int> UseCounts() const
    {
        std::vector<int> counts;
        for (int id = 0; id < m_table.GetSlotCount(); ++id)
            counts.push_back(m_table.GetUseCount(id));
        return counts;
    }

    // As a member of the derived fixture it is destroyed before ModelTest's own members, so its
    // runs are gone before those are.
    SCB m_s;
};

// The flag on the end caret asks for the line break after the range as well. It is TRUE afterwards
// in just those rows where another line followed and its break was taken, so a caller can tell
// from it what the cut did.
TEST_F(TextRange, CutTable)
{
    struct Case {
        const char* what;
        const char* text;
        int sl, sr, so;
        int el, er, eo;
        BOOL flag;
        const char* after;
        const char* cut;
        const char* start;
        BOOL flagAfter;
    };
    // A cut inside a run closes it up to one run, ad, whereas text joined over a removed break
    // keeps two runs, a|cd, even in one format. A line emptied without its break keeps an empty
    // run in its old format, the (16) in ab/(16)/ef.
    const Case cases[] = {
        { "inside one run", "abcd", 0, 0, 1, 0, 0, 3, FALSE, "ad", "bc", "0,0,1", FALSE },
        { "a whole line with its break", "ab/cd(16)/ef", 1, 0, 0, 1, 0, 2, TRUE, "ab/ef", "cd(16)", "1,0,0", TRUE },
        { "a whole line without its break", "ab/cd(16)/ef", 1, 0, 0, 1, 0, 2, FALSE, "ab/(16)/ef", "cd(16)", "1,0,0",
            FALSE },
        { "a whole line of two runs with its break", "ab/cd(16)|<obj>/ef", 1, 0, 0, 1, 1, 1, TRUE, "ab/ef",
            "cd(16)|<obj>", "1,0,0", TRUE },
        { "from a line's end into the next line", "ab/cdef", 0, 0, 2, 1, 0, 2, FALSE, "ab|ef", "/cd", "0,0,2", FALSE },
        { "to a line's end with its break", "abcd/ef", 0, 0, 2, 0, 0, 4, TRUE, "ab|ef", "cd", "0,0,2", TRUE },
        { "the last line's end has no break to take", "ab/cdef", 1, 0, 2, 1, 0, 4, TRUE, "ab/cd", "ef", "1,0,2",
            FALSE },
        { "from the start of the text", "abcd", 0, 0, 0, 0, 0, 2, FALSE, "cd", "ab", "0,0,0", FALSE },
        { "across lines to a line's end with its break joins the next line", "ab/cd/ef(16)", 0, 0, 1, 1, 0, 2, TRUE,
            "a|ef(16)", "b/cd", "0,0,1", TRUE },
        { "across lines through the last line", "ab/cd", 0, 0, 1, 1, 0, 2, TRUE, "a", "b/cd", "0,0,1", FALSE },
        { "to the start of a line", "ab/cd", 0, 0, 1, 1, 0, 0, FALSE, "a|cd", "b/", "0,0,1", FALSE },
        { "whole lines from a line's start", "ab/cd/ef", 0, 0, 0, 1, 0, 2, TRUE, "ef", "ab/cd", "0,0,0", TRUE },
        { "a flag away from the line's end takes nothing more", "abcd/ef", 0, 0, 1, 0, 0, 2, TRUE, "acd/ef", "b",
            "0,0,1", FALSE },
        { "an empty range", "abcd", 0, 0, 2, 0, 0, 2, TRUE, "abcd", "", "0,0,2", FALSE },
        { "an object and the runs around it", "ab|<obj>|cd(16)", 0, 0, 1, 0, 2, 1, FALSE, "a|d(16)", "b|<obj>|c(16)",
            "0,0,1", FALSE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetDescribed(m_s, c.text);
        CARET start = CaretAt(m_s, c.sl, c.sr, c.so);
        CARET end = CaretAt(m_s, c.el, c.er, c.eo);
        end.m_bEndOfLine = c.flag;
        const CLineList cut = m_s.CutText(&m_dc, &start, &end);
        EXPECT_EQ(Describe(m_s), c.after);
        EXPECT_EQ(Describe(cut), c.cut);
        EXPECT_EQ(Where(start), c.start);
        EXPECT_EQ(end.m_bEndOfLine, c.flagAfter);
        // m_nLines is a count kept beside m_lines, so an operation that adds or removes lines has
        // to update both.
        EXPECT_EQ(m_s.m_nLines, static_cast<int>(m_s.m_lines.size()));
        EXPECT_TRUE(RefsMatch({ &m_s }, { &cut }));
    }
}

// Runs ab|cd|ef in three formats, the cut starting where cd starts: stepping the start caret back and forward
// again around the cut used to pass one character too many and leave it after the e.
TEST_F(TextRange, CutAtARunStartLeavesTheStartCaretWhereTheCutWas)
{
    // Once cd is gone, the place of the cut is both the end of ab and the start of ef. The caret
    // is expected at the first of these, 0,0,2, and cd goes back from there as a run between the
    // two.
    SetDescribed(m_s, "ab|cd(16)|ef(32)");
    CARET start = CaretAt(m_s, 0, 1, 0);
    CARET end = CaretAt(m_s, 0, 1, 2);
    CLineList cut = m_s.CutText(&m_dc, &start, &end);
    ASSERT_EQ(Describe(m_s), "ab|ef(32)");
    EXPECT_EQ(Where(start), "0,0,2");
    EXPECT_TRUE(RefsMatch({ &m_s }, { &cut }));
    // Putting it back there restores the text.
    m_s.InsertLines(&m_dc, &start, cut, INSERT_LINES_AT_CARET, nullptr);
    EXPECT_EQ(Describe(m_s), "ab|cd(16)|ef(32)");
    EXPECT_TRUE(RefsMatch({ &m_s }));
}

TEST_F(TextRange, CuttingTheWholeTextWithItsBreakLeavesNoLinesAndNothingReadsOne)
{
    SetDescribed(m_s, "ab/cd(16)");
    CARET start = CaretAt(m_s, 0, 0, 0);
    CARET end = CaretAt(m_s, 1, 0, 2);
    // The range starts at a line's start and has the flag set, so the last line goes too, although
    // no line follows it whose break could be taken. That is why m_lines ends up empty while the
    // flag comes back FALSE. The caret's 0,0,0 then names no run that exists.
    end.m_bEndOfLine = TRUE;
    CLineList cut = m_s.CutText(&m_dc, &start, &end);
    EXPECT_TRUE(m_s.m_lines.empty());
    EXPECT_EQ(m_s.m_nLines, 0);
    EXPECT_EQ(m_s.m_sizeText, CSize(0, 0));
    EXPECT_EQ(Where(start), "0,0,0");
    EXPECT_EQ(start.m_nHeight, 0);
    EXPECT_FALSE(end.m_bEndOfLine);
    EXPECT_EQ(Describe(cut), "ab/cd(16)");
    EXPECT_TRUE(m_s.IsEmpty());
    // Placing a caret has to work without lines as well: with nothing to measure, the end of the
    // text and the current position are the same point.
    CARET atEnd = start;
    m_s.CaretToPoint(&m_dc, &atEnd, CARET_TEXT_END);
    m_s.CaretToPoint(&m_dc, &start, CARET_CURRENT);
    EXPECT_EQ(atEnd.m_point, start.m_point);
    EXPECT_TRUE(RefsMatch({ &m_s }, { &cut }));
    // The lines go back into the empty statement.
    m_s.InsertLines(&m_dc, &start, cut, INSERT_LINES_AT_CARET, nullptr);
    EXPECT_EQ(Describe(m_s), "ab/cd(16)");
    EXPECT_TRUE(RefsMatch({ &m_s }));
}

// For every range of a text with mixed formats side by side, an object and three lines, with and without the
// end-of-line flag: copy and cut give the same characters, the copy changes nothing, and putting the cut back
// where the start caret was left (with the mode the editor records) gives the same runs, carets and counts.
TEST_F(TextRange, CutThenPutBackRestoresEveryRange)
{
    const char* const text = "ab|cd(16)|<obj>/ef(17)/g|hi(32)";
    SetDescribed(m_s, text);
    std::vector<CARET> positions;
    // Both ends of a run are included, so a boundary between runs gives two carets for one place:
    // 0,0,2 after b and 0,1,0 before c. A range between such a pair holds no characters and has to
    // come through unchanged too.
    for (int l = 0; l < m_s.GetLineCount(); ++l) {
        for (int r = 0; r < static_cast<int>(m_s.m_lines[static_cast<std::size_t>(l)].size()); ++r) {
            for (int o = 0; o <= m_s.GetRun(l, r)->GetLength(); ++o)
                positions.push_back(CaretAt(m_s, l, r, o));
        }
    }
    // The six runs have 3, 3, 2, 3, 2 and 3 positions, the object counting as one character long.
    ASSERT_EQ(positions.size(), 16u);
    int rounds = 0;
    for (std::size_t a = 0; a < positions.size(); ++a) {
        // Starting at a + 1 keeps the start caret ahead of the end caret.
        for (std::size_t b = a + 1; b < positions.size(); ++b) {
            for (BOOL flag : { FALSE, TRUE }) {
                SCOPED_TRACE(Where(positions[a]) + " to " + Where(positions[b]) + (flag ? " +flag" : ""));
                SetDescribed(m_s, text);
                const std::string original = Detailed(m_s.m_lines);
                const CSize originalSize = m_s.m_sizeText;
                const std::vector<int> counts = UseCounts();
                // The text has a single object, so the first item is the one it owns. The pointer
                // is kept to show later that cut and insertion carried this very item along
                // instead of a clone.
                const CFakeItem* item = *m_doc.m_items.begin();

                CARET start = positions[a];
                CARET end = positions[b];
                end.m_bEndOfLine = flag;
                CLineList copy = m_s.CopyText(&m_dc, &start, &end);
                ASSERT_EQ(Detailed(m_s.m_lines), original);
                ASSERT_TRUE(RefsMatch({ &m_s }, { &copy }));

                const std::string copied = Characters(copy);
                // The copy holds font references and, if the object was in range, a clone of the
                // item. Both must be gone before the cut is checked, since RefsMatch below is told
                // of the cut alone and a single item is expected at the end.
                copy.clear();

                CLineList cut = m_s.CutText(&m_dc, &start, &end);
                ASSERT_TRUE(RefsMatch({ &m_s }, { &cut }));
                EXPECT_EQ(Characters(cut), copied);
                // A caret names a run within a line, so a line that lost its text but not its
                // break must still have an empty run.
                for (const CRunLine& line : m_s.m_lines)
                    ASSERT_FALSE(line.empty());

                // What the editor does with a deleted range: hide its items, note how to put it back, and give an
                // emptied statement its empty line again.
                SCB::SaveItemRects(cut);
                int mode = start.m_nLine < positions[a].m_nLine ? INSERT_LINES_ON_NEW_LINE
                    : end.m_bEndOfLine                          ? INSERT_LINES_THEN_BREAK
                                                                : INSERT_LINES_AT_CARET;
                // SetDescribed supplies one empty line for the caret to stand in. The cut lines
                // fill that line, so they go in at the caret whichever mode was chosen above; a
                // new line or a further break would leave an empty line over.
                if (m_s.m_lines.empty()) {
                    SetDescribed(m_s, "");
                    mode = INSERT_LINES_AT_CARET;
                }
                // The lines may just have been replaced beneath the caret, so its position is
                // brought into line with the text before it is used.
                start.Clamp();
                m_s.InsertLines(&m_dc, &start, cut, mode, nullptr);

                EXPECT_EQ(Detailed(m_s.m_lines), original);
                EXPECT_EQ(m_s.m_sizeText, originalSize);
                EXPECT_EQ(UseCounts(), counts);
                EXPECT_TRUE(RefsMatch({ &m_s }));
                // The one item is back in the text, shown again.
                ASSERT_EQ(m_doc.m_items.size(), 1u);
                EXPECT_EQ(*m_doc.m_items.begin(), item);
                EXPECT_EQ(item->m_rect, CRect(0, 0, 200, 130));
                // The start caret is where the range began, or at the same place at a run's end before it.
                const CARET& from = positions[a];
                // For example, a range starting at 0,1,0, before c, may leave the caret at 0,0,2,
                // after b. The run index differs, but the point in the text is the same.
                const bool samePlace = start == from
                    || (from.m_nOffset == 0 && from.m_nRun > 0 && start.m_nLine == from.m_nLine
                        && start.m_nRun == from.m_nRun - 1
                        && start.m_nOffset == m_s.GetRun(start.m_nLine, start.m_nRun)->GetLength());
                // In the remaining mode the cut had moved the caret to an earlier line, so it is
                // not held against the range's start.
                if (mode != INSERT_LINES_ON_NEW_LINE) {
                    EXPECT_TRUE(samePlace) << "left the start caret at " << Where(start);
                }
                ++rounds;
            }
        }
    }
    // 16 positions give 16 * 15 / 2 = 120 pairs, run with the flag off and on. The fixed total
    // shows that no range was left out.
    EXPECT_EQ(rounds, 240);
}

TEST_F(TextRange, CopyTable)
{
    struct Case {
        const char* text;
        int sl, sr, so;
        int el, er, eo;
        const char* copy;
    };
    const Case cases[] = {
        { "abcd(16)", 0, 0, 1, 0, 0, 3, "bc(16)" },
        { "abcd(16)", 0, 0, 0, 0, 0, 4, "abcd(16)" },
        { "ab|<obj>|cd(16)", 0, 0, 1, 0, 2, 1, "b|<obj>|c(16)" },
        { "ab/cd(16)/ef", 0, 0, 1, 2, 0, 1, "b/cd(16)/e" },
        // With no statement before this one, the line break at the range's start takes the format of the first
        // run of this statement's last line.
        { "ab/cd(16)", 0, 0, 2, 1, 0, 1, "(16)/c(16)" },
        { "ab/cd", 0, 0, 1, 1, 0, 0, "b/" },
        { "abcd", 0, 0, 2, 0, 0, 2, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetDescribed(m_s, c.text);
        const std::string before = Detailed(m_s.m_lines);
        const CARET start = CaretAt(m_s, c.sl, c.sr, c.so);
        CARET end = CaretAt(m_s, c.el, c.er, c.eo);
        // CopyText does not act on the flag: abcd(16) copied up to its end gets no break, and the
        // flag is still TRUE after the call, where CutText would have cleared it.
        end.m_bEndOfLine = TRUE;
        const CLineList copy = m_s.CopyText(&m_dc, &start, &end);
        EXPECT_EQ(Describe(copy), c.copy);
        EXPECT_EQ(Detailed(m_s.m_lines), before);
        EXPECT_TRUE(end.m_bEndOfLine);
        EXPECT_TRUE(RefsMatch({ &m_s }, { &copy }));
    }
}

TEST_F(TextRange, CopiedLineBreakTakesTheFormatOfTheTextBefore)
{
    SCB before;
    SetDescribed(before, "x(32)");
    // This link is what decides the format: the break at the start of the copied range now takes
    // font 32 from x instead of looking to its own statement's last line.
    m_s.m_pPrev = &before;
    SetDescribed(m_s, "ab/cd");
    const CARET start = CaretAt(m_s, 0, 0, 2);
    const CARET end = CaretAt(m_s, 1, 0, 1);
    const CLineList copy = m_s.CopyText(&m_dc, &start, &end);
    ASSERT_EQ(Describe(copy), "(32)/c");
    // The empty run has no width but is measured in the font it took, so the line it stands for
    // keeps that font's height and ascent.
    EXPECT_EQ(copy[0][0].m_size, CSize(0, 140));
    EXPECT_EQ(copy[0][0].m_nAscent, 112);
    EXPECT_TRUE(RefsMatch({ &m_s, &before }, { &copy }));
    // before is a local and is destroyed ahead of the fixture's m_s, so the link must not outlast
    // it.
    m_s.m_pPrev = nullptr;
}

TEST_F(TextRange, CopyRunMakesItsOwnTextReferenceAndItem)
{
    SetDescribed(m_s, "ab(17)|<obj>");
    // Values set by hand, so that finding them on the copy shows the holder's fields were carried
    // over and not left at a default.
    m_s.m_lines[0][1].m_pHolder->m_nColor = 4;
    m_s.m_lines[0][1].m_pHolder->m_nSize = 12;
    auto* source = static_cast<CFakeItem*>(m_s.m_lines[0][1].m_pHolder->m_pItem.get());
    source->m_nData = 7;

    const CStringBlock text = m_s.CopyRun(m_s.m_lines[0][0]);
    EXPECT_EQ(text.m_text, "ab");
    EXPECT_EQ(text.GetFormat(), 17);
    EXPECT_EQ(text.m_size, m_s.m_lines[0][0].m_size);
    EXPECT_EQ(text.m_nAscent, m_s.m_lines[0][0].m_nAscent);

    const CStringBlock object = m_s.CopyRun(m_s.m_lines[0][1]);
    ASSERT_TRUE(object.IsObject());
    auto* clone = static_cast<CFakeItem*>(object.m_pHolder->m_pItem.get());
    ASSERT_NE(clone, nullptr);
    // The copy has an item of its own with the same m_nData, so one run can be changed or
    // destroyed without touching the other. m_bIcon ends up set on the clone alone.
    EXPECT_NE(clone, source);
    EXPECT_EQ(clone->m_nData, 7);
    EXPECT_TRUE(clone->m_bIcon);
    EXPECT_FALSE(source->m_bIcon);
    EXPECT_EQ(object.m_pHolder->m_nColor, 4);
    EXPECT_EQ(object.m_pHolder->m_nSize, 12);
    EXPECT_EQ(object.m_size, CSize(200, 130));
    EXPECT_EQ(m_doc.m_items.size(), 2u);

    CLineList held(1);
    held[0].push_back(CStringBlock(std::move(const_cast<CStringBlock&>(text))));
    EXPECT_TRUE(RefsMatch({ &m_s }, { &held }));
}

TEST_F(TextRange, FailedCloneLeavesAnItemlessHolderThatEveryOperationCopesWith)
{
    SetDescribed(m_s, "ab|<obj>");
    // Makes the next clone fail. The copy still gets its object run, with a holder whose m_pItem
    // is null, so the copied text keeps its length and run positions.
    m_doc.m_nCloneFailures = 1;
    const CARET start = CaretAt(m_s, 0, 0, 1);
    const CARET end = CaretAt(m_s, 0, 1, 1);
    CLineList copy = m_s.CopyText(&m_dc, &start, &end);
    ASSERT_EQ(Describe(copy), "b|<obj>");
    EXPECT_EQ(copy[0][1].m_pHolder->m_pItem, nullptr);
    EXPECT_EQ(m_doc.m_items.size(), 1u);
    EXPECT_TRUE(RefsMatch({ &m_s }, { &copy }));

    SCB target;
    // From here on the calls meet a null m_pItem and have to pass over it. Copying such a run
    // gives another itemless holder, and Backspace removes it as it would an ordinary object.
    SCB::SaveItemRects(copy);
    CARET at = CaretAt(target, 0, 0, 0);
    target.InsertLines(&m_dc, &at, copy, INSERT_LINES_AT_CARET, nullptr);
    ASSERT_EQ(Describe(target), "b|<obj>");
    SCB::RestoreItemRects(target.m_lines);
    target.ShowObjects(FALSE);
    target.ShowObjects(TRUE);
    const CStringBlock again = target.CopyRun(target.m_lines[0][1]);
    EXPECT_EQ(again.m_pHolder->m_pItem, nullptr);
    CARET after = CaretAt(target, 0, 1, 1);
    EXPECT_EQ(target.Backspace(&m_dc, &after, nullptr), FALSE);
    EXPECT_EQ(Describe(target), "b");
    // The one item left belongs to m_s; the itemless holder had none to give back.
    EXPECT_EQ(m_doc.m_items.size(), 1u);
    EXPECT_TRUE(RefsMatch({ &m_s, &target }));
}

TEST_F(TextRange, FreeTextGivesBackEveryReferenceAndItem)
{
    // Counted before the text is set, so references held since SetUp stand on both sides of the
    // comparison, and what has to vanish is just what the text itself took.
    const std::vector<int> counts = UseCounts();
    SetDescribed(m_s, "ab(17)|<obj>/cd(32)");
    // The footnote is held apart from the lines, so FreeText has to reset it separately.
    m_s.m_footnote = "note";
    ASSERT_EQ(m_doc.m_items.size(), 1u);
    m_s.FreeText();
    EXPECT_TRUE(m_s.m_lines.empty());
    EXPECT_FALSE(m_s.m_footnote.has_value());
    EXPECT_EQ(m_s.m_nLines, 0);
    EXPECT_TRUE(m_doc.m_items.empty());
    EXPECT_EQ(UseCounts(), counts);
    EXPECT_TRUE(RefsMatch({ &m_s }));
}

} // namespace
