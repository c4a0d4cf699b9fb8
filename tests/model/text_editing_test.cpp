/*
 * Tests typing, line breaks, backspace, insertion of whole lines and font changes on a statement's
 * text. In most tables a row sets the text in a short notation, puts the caret at a line, run and
 * offset, makes one edit and compares the new text and caret with what is expected. RefsMatch then
 * checks that the font references still agree with the runs, since an edit that splits, joins or
 * drops runs must take or give back references as it goes. The statement and the font table are
 * shared by the rows of a test, so a row starts with a new text but not with a new table.
 */
#include "model/scb.h"
#include "support/font_ref_check.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Fonts: 0 Arial 10 pt colour 0; 16 Arial 10 pt colour 1 (17 its bold variant: one unit wider a character);
// 32 Arial 40 pt colour 0, 140 units high.
class TextEditing : public ModelTest {
protected:
    // The ids are asserted because the tables name fonts by number. An id is its base plus style
    // bits, so 17 is 16 with bold and 82 is 80 with italic.
    void SetUp() override
    {
        ASSERT_EQ(AddBase(100, 1), 16);
        ASSERT_EQ(AddBase(400), 32);
    }

    // One statement serves all rows of a table. Setting a new text also lets go of the embedded
    // items of the row before, which the item counts in the backspace table rely on.
    SCB m_s;
};

TEST_F(TextEditing, GetFormatForReusesFindsOrMakesTheFont)
{
    struct Case {
        const char* what;
        TEXTFORMAT format;
        int current;
        int zoom;
        int result;
        int slots; // table size afterwards
    };
    // The rows run in order on one table: later rows see the fonts earlier rows made.
    const Case cases[] = {
        { "the current run's font", Format(0, 10), 0, 100, 0, 64 },
        { "the zoom is not compared with the current font", Format(0, 10), 0, 150, 0, 64 },
        { "an existing base", Format(1, 10), 0, 100, 16, 64 },
        { "a new style on an existing base makes only the variant", Format(1, 10, FS_BOLD), 0, 100, 17, 64 },
        { "the current variant", Format(1, 10, FS_BOLD), 17, 100, 17, 64 },
        { "an object run counts as font 0", Format(0, 10), OBJECT_FORMAT, 100, 0, 64 },
        { "a new face makes a base", Format(0, 12, 0, "Times New Roman"), 0, 100, 48, 64 },
        { "another zoom makes a base", Format(1, 10), 0, 150, 64, 80 },
        { "a style with no base yet makes base and variant", Format(2, 10, FS_ITALIC), 0, 100, 82, 96 },
    };
    // A base takes 16 ids. The table has 64 slots with the block at 48 free, so Times New Roman
    // fits without growth. The next new base starts at 64 and makes 80 slots; the italic row gets
    // base 80 plus 2 and makes 96.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m_s.GetFormatFor(&c.format, c.current, c.zoom), c.result);
        EXPECT_EQ(m_table.GetSlotCount(), c.slots);
    }
    // Typed text's heights: points scaled first, then turned into units.
    EXPECT_EQ(m_table.GetLogFont(48)->lfHeight, -42);
    EXPECT_EQ(m_table.GetLogFont(48)->Face(), "Times New Roman");
    // Sizes are in tenths of a point: 12 pt is 120, and 120 x 35 / 100 gives the height of 42.
    EXPECT_EQ(m_table.GetSize(48), 120);
    // 10 pt at 150 % is 150 tenths, and 150 x 35 / 100 = 52.5 is cut to 52.
    EXPECT_EQ(m_table.GetLogFont(64)->lfHeight, -52);
    EXPECT_EQ(m_table.GetEntry(64)->m_nZoom, 150);
    EXPECT_EQ(m_table.GetLogFont(82)->lfWeight, FW_NORMAL);
    EXPECT_EQ(m_table.GetColorIndex(82), 2);
    // No reference was taken.
    EXPECT_TRUE(RefsMatch());
}

TEST_F(TextEditing, GetFormatForKeepsTheCurrentValueForTheEditorsMixedMarkers)
{
    // 17 is a variant and not one of the bases that SetUp adds, so it is fetched before it serves
    // as the current font.
    m_table.GetFont(17);
    TEXTFORMAT mixed;
    // An empty face and -1 for colour or size mean that the value comes from the current font. The
    // style is given outright: with 17 current, bold gives 17 again and no style gives its base,
    // 16.
    mixed.m_face.clear();
    mixed.m_nColor = -1;
    mixed.m_nSize = -1;
    mixed.m_nStyle = FS_BOLD;
    EXPECT_EQ(m_s.GetFormatFor(&mixed, 17, 100), 17);
    mixed.m_nStyle = 0;
    EXPECT_EQ(m_s.GetFormatFor(&mixed, 17, 100), 16);
    // Colour 0 is now asked for and agrees with font 32. Face and size are filled in from 32, so
    // 32 itself comes back.
    mixed.m_nColor = 0;
    EXPECT_EQ(m_s.GetFormatFor(&mixed, 32, 100), 32);
    // Nothing with an empty face or no size was made.
    EXPECT_EQ(m_table.GetSlotCount(), 64);
    EXPECT_EQ(m_table.GetEntry(48), nullptr);
}

TEST_F(TextEditing, InsertCharTable)
{
    struct Case {
        const char* text;
        int line, run, offset;
        TEXTFORMAT format;
        const char* after;
        const char* caret;
        int caretX;
        BOOL sameHeight;
    };
    // caretX is the width of everything left of the caret: 17 for a 10 pt character, 18 for a bold
    // one, 70 at 40 pt and 200 for the object. So ab and a bold x give 34 + 18 = 52, and x after
    // the object gives 34 + 200 + 17 = 251. The result is FALSE when the line's height changes, as
    // when a 40 pt x raises it from 35 to 140.
    const Case cases[] = {
        { "abcd(16)", 0, 0, 2, Format(1, 10), "abxcd(16)", "0,0,3", 51, TRUE },
        { "abcd(16)", 0, 0, 2, Format(1, 10, FS_BOLD), "ab(16)|x(17)|cd(16)", "0,1,1", 52, TRUE },
        { "abcd(16)", 0, 0, 0, Format(0, 10), "x|abcd(16)", "0,0,1", 17, TRUE },
        { "abcd(16)", 0, 0, 4, Format(0, 10), "abcd(16)|x", "0,1,1", 85, TRUE },
        { "ab(16)|<obj>", 0, 1, 1, Format(1, 10), "ab(16)|<obj>|x(16)", "0,2,1", 251, TRUE },
        // Before the object the new run joins the run of its format on the left.
        { "ab(16)|<obj>", 0, 1, 0, Format(1, 10), "abx(16)|<obj>", "0,0,3", 51, TRUE },
        { "ab", 0, 0, 2, Format(0, 40), "ab|x(32)", "0,1,1", 104, FALSE },
        // An empty line's run gives its format to the first character, or goes.
        { "", 0, 0, 0, Format(0, 10), "x", "0,0,1", 17, TRUE },
        { "/(16)", 1, 0, 0, Format(0, 10), "/x", "1,0,1", 17, TRUE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetDescribed(m_s, c.text);
        CARET caret = CaretAt(m_s, c.line, c.run, c.offset);
        // A character in the format of the caret's run goes into that run. In another format it
        // splits the run in the middle, or gets a run of its own at either end.
        EXPECT_EQ(m_s.InsertChar(&m_dc, &c.format, &caret, 'x', 100, nullptr), c.sameHeight);
        EXPECT_EQ(Describe(m_s), c.after);
        EXPECT_EQ(Where(caret), c.caret);
        EXPECT_EQ(caret.m_point.x, c.caretX);
        EXPECT_TRUE(RefsMatch({ &m_s }));
    }
}

TEST_F(TextEditing, InsertCharMeasuresAndKeepsTheInsertionPointOnItsCharacter)
{
    // The editor types at its insertion point and passes it as both.
    SetDescribed(m_s, "ab(16)|cd");
    CARET caret = CaretAt(m_s, 0, 1, 0);
    const TEXTFORMAT plain = Format(1, 10);
    // The x joins ab on the left, so the caret's run index drops from 1 to 0 and its offset
    // becomes 3. Both parameters are the same object here, so the position must not be adjusted
    // twice.
    m_s.InsertChar(&m_dc, &plain, &caret, 'x', 100, &caret);
    EXPECT_EQ(Describe(m_s), "abx(16)|cd");
    EXPECT_EQ(Where(caret), "0,0,3");
    EXPECT_EQ(m_s.m_lines[0][0].m_size, CSize(51, 35));
    EXPECT_EQ(m_s.m_sizeText, CSize(85, 35));
    EXPECT_EQ(m_s.m_nLines, 1);
    EXPECT_TRUE(RefsMatch({ &m_s }));
}

TEST_F(TextEditing, LineBreakTable)
{
    struct Case {
        const char* text;
        int line, run, offset;
        const char* after;
    };
    // What follows the caret goes down to a new line. A side left without runs gets an empty run,
    // so that it still has a height and a place for the caret. After the object, the lower line
    // starts with an empty run in front of ab, and the caret goes there.
    const Case cases[] = {
        { "ab(16)|cd", 0, 1, 2, "ab(16)|cd/" },
        { "abcd(16)", 0, 0, 2, "ab(16)/cd(16)" },
        // At the line's start the whole line goes down, and the old line keeps the format.
        { "ab(16)|cd", 0, 0, 0, "(16)/ab(16)|cd" },
        { "ab(16)|cd", 0, 1, 0, "ab(16)/cd" },
        { "<obj>|ab", 0, 0, 1, "<obj>/|ab" },
        { "<obj>|ab", 0, 0, 0, "/<obj>|ab" },
        { "ab(16)/cd", 0, 0, 2, "ab(16)/(16)/cd" },
    };
    // No font in the table has this format, so looking it up for a line break would make a base at
    // 48 and fail the checks at the end.
    const TEXTFORMAT unused = Format(3, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetDescribed(m_s, c.text);
        CARET caret = CaretAt(m_s, c.line, c.run, c.offset);
        // Each row expects FALSE, since a break adds a line and the text's height changes.
        EXPECT_EQ(m_s.InsertChar(&m_dc, &unused, &caret, '\r', 100, nullptr), FALSE);
        EXPECT_EQ(Describe(m_s), c.after);
        EXPECT_EQ(Where(caret), std::to_string(c.line + 1) + ",0,0");
        EXPECT_EQ(m_s.m_nLines, static_cast<int>(m_s.m_lines.size()));
        for (const CRunLine& line : m_s.m_lines) {
            ASSERT_FALSE(line.empty());
            EXPECT_GT(line.front().m_size.cy, 0); // new empty runs are measured: the line has a height
        }
        EXPECT_TRUE(RefsMatch({ &m_s }));
    }
    // The format asked for does not matter for a line break.
    EXPECT_EQ(m_table.GetSlotCount(), 64);
    EXPECT_EQ(m_table.GetEntry(48), nullptr);
}

TEST_F(TextEditing, ZeroByteIsRefusedWithABeep)
{
    SetDescribed(m_s, "ab");
    CARET caret = CaretAt(m_s, 0, 0, 1);
    const TEXTFORMAT plain = Format(0, 10);
    EXPECT_EQ(m_s.InsertChar(&m_dc, &plain, &caret, '\0', 100, nullptr), TRUE);
    EXPECT_EQ(m_services.m_nBeeps, 1);
    EXPECT_EQ(Describe(m_s), "ab");
    // A stored zero byte might not show in a printed text, but it would count in the size.
    EXPECT_EQ(m_s.m_lines[0][0].m_text.size(), 2u);
    EXPECT_EQ(Where(caret), "0,0,1");
    // Other control codes are text.
    EXPECT_EQ(m_s.InsertChar(&m_dc, &plain, &caret, '\t', 100, nullptr), TRUE);
    EXPECT_EQ(m_s.m_lines[0][0].m_text, "a\tb");
    EXPECT_TRUE(RefsMatch({ &m_s }));
}

TEST_F(TextEditing, BackspaceTable)
{
    struct Case {
        const char* text;
        int line, run, offset;
        const char* after;
        const char* caret;
        BOOL result;
        int beeps;
        std::size_t items; // embedded items alive afterwards
    };
    // The place after an object can be given as run 2, offset 0 or as run 1, offset 1, and both
    // delete the object. A run that loses its last character goes if the line has another; a lone
    // object leaves one empty run behind. The result is FALSE when lines are joined or an object
    // goes, and TRUE when only a character goes or nothing can be deleted, which beeps.
    const Case cases[] = {
        { "abc(16)", 0, 0, 2, "ac(16)", "0,0,1", TRUE, 0, 0 },
        // Joining lines joins equal formats, and the caret stays between the same characters.
        { "ab(16)/cd(16)", 1, 0, 0, "abcd(16)", "0,0,2", FALSE, 0, 0 },
        { "ab(16)/cd", 1, 0, 0, "ab(16)|cd", "0,1,0", FALSE, 0, 0 },
        { "ab/<obj>", 1, 0, 0, "ab|<obj>", "0,1,0", FALSE, 0, 1 },
        // Right after an object: the object goes, and the runs around it join.
        { "ab|<obj>|cd", 0, 2, 0, "abcd", "0,0,2", FALSE, 0, 0 },
        { "ab|<obj>|cd", 0, 1, 1, "abcd", "0,0,2", FALSE, 0, 0 },
        { "<obj>", 0, 0, 1, "", "0,0,0", FALSE, 0, 0 },
        // Before an object: the character before goes, not the object after the caret.
        { "ab(16)|<obj>", 0, 1, 0, "a(16)|<obj>", "0,0,1", TRUE, 0, 1 },
        { "a(16)|b", 0, 1, 1, "a(16)", "0,0,1", TRUE, 0, 0 },
        { "<obj>|ab", 0, 0, 0, "<obj>|ab", "0,0,0", TRUE, 1, 1 },
        { "ab", 0, 0, 0, "ab", "0,0,0", TRUE, 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetDescribed(m_s, c.text);
        // The counter lives as long as the fixture, so the beeps of the row before must be
        // cleared.
        m_services.m_nBeeps = 0;
        CARET caret = CaretAt(m_s, c.line, c.run, c.offset);
        EXPECT_EQ(m_s.Backspace(&m_dc, &caret, nullptr), c.result);
        EXPECT_EQ(Describe(m_s), c.after);
        EXPECT_EQ(Where(caret), c.caret);
        EXPECT_EQ(m_services.m_nBeeps, c.beeps);
        // A deleted object must take its item with it, while one that only moves up to another
        // line keeps its item alive.
        EXPECT_EQ(m_doc.m_items.size(), c.items);
        EXPECT_TRUE(RefsMatch({ &m_s }));
    }
}

TEST_F(TextEditing, BackspaceThatEmptiesARunKeepsTheLineHeight)
{
    SetDescribed(m_s, "x(32)");
    CARET caret = CaretAt(m_s, 0, 0, 1);
    EXPECT_EQ(m_s.Backspace(&m_dc, &caret, nullptr), TRUE);
    // The emptied run stays, as it is the only one in the line. If it lost its height too, the
    // line and the caret would collapse.
    EXPECT_EQ(m_s.m_lines[0][0].m_size, CSize(0, 140));
    EXPECT_EQ(m_s.m_sizeText, CSize(0, 140));
    EXPECT_EQ(caret.m_nHeight, 140);
    EXPECT_TRUE(RefsMatch({ &m_s }));
}

TEST_F(TextEditing, InsertLinesTable)
{
    struct Case {
        const char* text;
        int line, run, offset;
        const char* list;
        int mode;
        const char* after;
        const char* caret;
    };
    // INSERT_LINES_AT_CARET splits the line and joins the list's first and last lines to the two
    // halves. INSERT_LINES_THEN_BREAK puts what followed the caret on a line of its own, even if
    // that is empty, and INSERT_LINES_ON_NEW_LINE breaks first and inserts below. The caret ends
    // at the start of the inserted text, not behind it. Runs of equal format join at the seam:
    // X(16) before ab(16) gives Xab(16), with the caret at offset 0.
    const Case cases[] = {
        { "abcd", 0, 0, 2, "XY(16)/Z(16)", INSERT_LINES_AT_CARET, "ab|XY(16)/Z(16)|cd", "0,0,2" },
        { "abcd", 0, 0, 2, "X(16)", INSERT_LINES_AT_CARET, "ab|X(16)|cd", "0,0,2" },
        { "ab(16)", 0, 0, 2, "X", INSERT_LINES_THEN_BREAK, "ab(16)|X/(16)", "0,0,2" },
        { "ab(16)/cd", 0, 0, 2, "X(17)", INSERT_LINES_THEN_BREAK, "ab(16)|X(17)/(16)/cd", "0,0,2" },
        { "abcd", 0, 0, 2, "X(16)", INSERT_LINES_ON_NEW_LINE, "ab/X(16)|cd", "1,0,0" },
        // At a line's start the break leaves an empty line in the text's format.
        { "ab(16)", 0, 0, 0, "X", INSERT_LINES_ON_NEW_LINE, "(16)/X|ab(16)", "1,0,0" },
        { "ab(16)", 0, 0, 0, "X", INSERT_LINES_AT_CARET, "X|ab(16)", "0,0,0" },
        { "ab(16)", 0, 0, 0, "X(16)", INSERT_LINES_AT_CARET, "Xab(16)", "0,0,0" },
        { "ab|<obj>|cd", 0, 1, 1, "X(16)/Y(16)", INSERT_LINES_AT_CARET, "ab|<obj>|X(16)/Y(16)|cd", "0,1,1" },
        { "ab|<obj>|cd", 0, 1, 0, "X(16)", INSERT_LINES_AT_CARET, "ab|X(16)|<obj>|cd", "0,1,0" },
        { "ab", 0, 1, 0, "X(16)", INSERT_LINES_AT_CARET, "ab|X(16)", "0,1,0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " + " << c.list);
        SetDescribed(m_s, c.text);
        CLineList list = Lines(c.list);
        CARET caret = CaretAt(m_s, c.line, c.run, c.offset);
        EXPECT_EQ(m_s.InsertLines(&m_dc, &caret, list, c.mode, nullptr), TRUE);
        EXPECT_EQ(Describe(m_s), c.after);
        EXPECT_EQ(Where(caret), c.caret);
        // The runs are moved out of the list, so their font references and items do not end up
        // with two holders.
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(m_s.m_nLines, static_cast<int>(m_s.m_lines.size()));
        EXPECT_TRUE(RefsMatch({ &m_s }));
    }
}

TEST_F(TextEditing, InsertLinesIntoATextWithoutLinesAndWithAnEmptyList)
{
    SCB bare(TRUE);
    CARET caret = CaretAt(bare, 0, 0, 0);
    CLineList list = Lines("ab/cd(16)");
    // There is no line to split, so the list's lines become the text: 2 x 17 = 34 wide and 2 x 35
    // = 70 high.
    bare.InsertLines(&m_dc, &caret, list, INSERT_LINES_AT_CARET, nullptr);
    EXPECT_EQ(Describe(bare), "ab/cd(16)");
    EXPECT_EQ(bare.m_sizeText, CSize(34, 70));
    EXPECT_EQ(caret.m_nHeight, 35);
    EXPECT_TRUE(RefsMatch({ &bare }));

    // One line without runs counts as nothing to insert, and the break that the mode asks for is
    // not made either.
    CLineList empty(1);
    EXPECT_EQ(bare.InsertLines(&m_dc, &caret, empty, INSERT_LINES_THEN_BREAK, nullptr), TRUE);
    EXPECT_EQ(Describe(bare), "ab/cd(16)");
    EXPECT_TRUE(RefsMatch({ &bare }));
}

TEST_F(TextEditing, InsertLinesHandsTheItemOverAndShowsIt)
{
    SetDescribed(m_s, "ab");
    CLineList list = Lines("<obj>");
    auto* item = static_cast<CFakeItem*>(list[0][0].m_pHolder->m_pItem.get());
    // A mark on the holder, not on the item: finding it again shows that the holder's data came
    // across too.
    list[0][0].m_pHolder->m_nColor = 3;
    // Saving leaves the item's rectangle empty, so the 200 by 130 found after the call shows that
    // InsertLines made the item visible again.
    SCB::SaveItemRects(list);
    ASSERT_EQ(item->m_rect, CRect());
    CARET caret = CaretAt(m_s, 0, 0, 2);
    m_s.InsertLines(&m_dc, &caret, list, INSERT_LINES_AT_CARET, nullptr);
    ASSERT_EQ(Describe(m_s), "ab|<obj>");
    const CStringBlock& run = m_s.m_lines[0][1];
    EXPECT_EQ(run.m_pHolder->m_pItem.get(), item);
    EXPECT_EQ(run.m_pHolder->m_nColor, 3);
    EXPECT_EQ(run.m_size, CSize(200, 130));
    EXPECT_EQ(item->m_rect, CRect(0, 0, 200, 130));
    EXPECT_TRUE(RefsMatch({ &m_s }, { &list }));
    // The list gave the item up: letting it go deletes nothing.
    list.clear();
    EXPECT_EQ(m_doc.m_items.size(), 1u);
    EXPECT_TRUE(m_doc.m_items.contains(item));
}

TEST_F(TextEditing, SetBlockFormatCodes)
{
    struct Case {
        int from; // -1: a run never given a font
        int code;
        int result;
    };
    // A style code changes one bit of the id: strikeout on 32 gives 32 + 8 = 40, and clearing
    // italic on 46 gives 46 - 2 = 44. Setting a bit that is already set, or clearing one that is
    // not, keeps the id. 32 and 0 are taken as font ids themselves, and -5 changes nothing. A run
    // without a font counts as font 0, so italic gives 2.
    const Case cases[] = {
        { 32, STYLE_SET_BOLD, 33 },
        { 33, STYLE_CLEAR_BOLD, 32 },
        { 33, STYLE_SET_BOLD, 33 },
        { 32, STYLE_SET_STRIKEOUT, 40 },
        { 46, STYLE_CLEAR_ITALIC, 44 },
        { 32, STYLE_CLEAR_UNDERLINE, 32 },
        { 16, -5, 16 },
        { 16, 32, 32 },
        { 17, 0, 0 },
        { -1, STYLE_SET_ITALIC, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.code);
        CStringBlock run;
        run.m_text = "x";
        if (c.from >= 0) {
            m_table.GetFont(c.from);
            run.SetFormat(c.from, &m_table);
        }
        const int countBefore = m_table.GetUseCount(c.from);
        CFont* font = m_s.SetBlockFormat(&run, c.code);
        EXPECT_EQ(run.GetFormat(), c.result);
        EXPECT_EQ(font, m_table.GetFont(c.result));
        // An unchanged id keeps its entry and its count.
        if (c.result == c.from) {
            EXPECT_EQ(m_table.GetUseCount(c.from), countBefore);
        }
        // RefsMatch takes statements and line lists, so the run is moved into a list, along with
        // its reference, to be counted.
        CLineList held(1);
        held[0].push_back(std::move(run));
        EXPECT_TRUE(RefsMatch({}, { &held }));
    }
}

TEST_F(TextEditing, SaveAndRestoreItemRects)
{
    CLineList lines = Lines("<obj>|a/<obj>");
    auto item = [&](int line) { return static_cast<CFakeItem*>(lines[line][0].m_pHolder->m_pItem.get()); };
    item(0)->m_rect = { 1, 2, 3, 4 };
    item(1)->m_rect = { 5, 6, 7, 8 };
    // An item-less holder is passed over.
    lines[0].push_back(CStringBlock::MakeObject(nullptr));
    SCB::SaveItemRects(lines);
    EXPECT_EQ(item(0)->m_rect, CRect());
    EXPECT_EQ(item(1)->m_rect, CRect());
    EXPECT_EQ(lines[0][0].m_pHolder->m_rectSaved, CRect(1, 2, 3, 4));
    // An item given a rectangle meanwhile keeps it.
    item(1)->m_rect = { 10, 10, 20, 20 };
    // Only an item whose rectangle is empty gets its saved one back, so the second keeps its new
    // place and does not return to 5, 6, 7, 8.
    SCB::RestoreItemRects(lines);
    EXPECT_EQ(item(0)->m_rect, CRect(1, 2, 3, 4));
    EXPECT_EQ(item(1)->m_rect, CRect(10, 10, 20, 20));
    EXPECT_TRUE(RefsMatch({}, { &lines }));
}

} // namespace
