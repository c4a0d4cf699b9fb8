/*
 * Checks the page header and footer block: its stored bytes, its exchange with the page setup
 * dialog, and its measuring and drawing. The HeaderBlock tests need no device context: they pass a
 * CHeader through Store, CArchive or CPageSetupData and compare bytes or members. The HeaderTest
 * tests measure and draw into a recording context, then compare the recorded texts and lines with
 * positions worked out by hand from the fake font metrics. Items 0 to 2 are date, time and page
 * number, shown by their enabled flag; items 3 to 9 are texts, shown when not empty. Date and time
 * come from a fixed clock, which a test with its own CHeader has to set before drawing.
 */
#include "model/field.h"
#include "model/header.h"
#include "model/page_setup_data.h"
#include "platform/io/archive.h"
#include "platform/testing/recording_dc.h"
#include "support/font_ref_check.h"
#include "support/model_fixture.h"
#include "support/stored_bytes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns the block as Serialize writes it. The header is taken non-const because the same
// Serialize call also reads, depending on how the archive was made: an archive without bytes
// stores, one built from bytes loads.
Bytes Store(CHeader& h)
{
    CArchive ar;
    h.Serialize(ar);
    return ar.TakeBuffer();
}

// Stands in for the clock so that the date item reads "03/04/07  " and the time item "09:05:07  ".
// Month, day and the time parts all differ and have one digit, so a swapped field or a missing
// leading zero would show up in the text.
std::tm FixedTime()
{
    std::tm t {};
    t.tm_year = 2007 - 1900;
    t.tm_mon = 2; // March
    t.tm_mday = 4;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    return t;
}

class HeaderTest : public ModelTest {
protected:
    // Without this the date and time texts would not be the fixed strings the tests compare. It
    // covers m_header alone; tests that build another CHeader and draw it set m_clock again.
    HeaderTest() { m_header.m_clock = FixedTime; }
    CHeader m_header;
    CRecordingDC m_rec { m_measurer };
    std::vector<CRecordedText> Texts() const { return m_rec.Get<CRecordedText>(); }
};

} // namespace

TEST(HeaderBlock, DefaultBlockIsTheTablesBytes)
{
    CHeader h;
    const Bytes bytes = Store(h);
    // 127 is 7 bytes of block settings plus ten items of 12 bytes with empty texts. Within an item
    // the enabled flag is at offset 0, the position at 1, the alignment at 2 and 3, the underline
    // at 5 and 6, the line from 7, the text length at 11, and the text follows. So item 3 starts
    // at 43 and has its length at 54.
    EXPECT_EQ(bytes.size(), 127u);
    EXPECT_EQ(bytes, DefaultHeaderBlock().Get());
}

TEST(HeaderBlock, EditedBlockWritesEveryField)
{
    CHeader h;
    // The values differ from the defaults in all the block settings and in a mix of items, so a
    // field that is skipped or written out of order changes the bytes compared below.
    h.m_nLayout = PRINT_LAYOUT_TILE;
    h.m_bMultiplePerPage = FALSE;
    h.m_bPrintHidden = TRUE;
    h.m_bFooterDivider = TRUE;
    h.m_bHeaderDivider = TRUE;
    h.m_items[0].m_bEnabled = TRUE;
    h.m_items[0].m_strText = "03/04/07  ";
    h.m_items[2].m_nPosition = 0;
    h.m_items[2].m_nAlign = 1;
    h.m_items[2].m_nLine = 4;
    h.m_items[3].m_strText = "Title";
    h.m_items[3].m_bUnderline = TRUE;
    h.m_items[9].m_nPointSize = 300;
    h.m_items[9].m_bBold = TRUE;

    CBytes b;
    // version 1, Tile, several subdiagrams per page off, print hidden on, both dividers on
    b.Byte(1).Word(1).Byte(0).Byte(1).Byte(1).Byte(1);
    // The arguments run in stored order: enabled, position, alignment, bold, underline, line,
    // point size, text. Position 0 is the header and 1 the footer; alignment 0, 1 and 2 are left,
    // centre and right.
    b.Add(HeaderItemRecord(1, 1, 0, 0, 0, 1, 8, "03/04/07  "));
    b.Add(HeaderItemRecord(0, 1, 0, 0, 0, 1, 8));
    // Item 2 stays disabled, yet its changed position, alignment and line are stored: being hidden
    // does not drop an item's settings.
    b.Add(HeaderItemRecord(0, 0, 1, 0, 0, 4, 8));
    b.Add(HeaderItemRecord(1, 0, 1, 1, 1, 1, 16, "Title"));
    b.Add(HeaderItemRecord(1, 0, 1, 0, 0, 2, 12));
    b.Add(HeaderItemRecord(1, 0, 0, 0, 0, 1, 12));
    b.Add(HeaderItemRecord(1, 0, 2, 0, 0, 1, 12));
    b.Add(HeaderItemRecord(1, 1, 0, 0, 0, 1, 12));
    b.Add(HeaderItemRecord(1, 1, 2, 0, 0, 1, 12));
    // 300 does not fit in one byte, so this record also checks that the point size is written
    // wider than that.
    b.Add(HeaderItemRecord(1, 1, 1, 1, 0, 1, 300));
    EXPECT_EQ(Store(h), b.Get());

    CHeader back;
    CArchive in(b);
    back.Serialize(in);
    // Reading has to consume the block exactly. A leftover byte would be taken as the start of
    // whatever is stored after the header.
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(Store(back), b.Get());
    EXPECT_EQ(back.m_nLayout, PRINT_LAYOUT_TILE);
    EXPECT_EQ(back.m_items[3].m_strText, "Title");
    EXPECT_EQ(back.m_items[9].m_nPointSize, 300);
}

TEST(HeaderBlock, ReadingTakesStoredValuesAsTheyCome)
{
    Bytes b = DefaultHeaderBlock();
    b[0] = 7; // the version byte is not looked at
    // Item 4 starts at 7 + 4 * 12: position 200, align 0xFFFF, underline 0x0100 (its low byte is the flag),
    // line 9, a damaged value that is kept.
    const std::size_t item4 = 7 + 4 * 12;
    b[item4 + 1] = 200;
    b[item4 + 2] = 0xFF;
    b[item4 + 3] = 0xFF;
    b[item4 + 5] = 0x00;
    b[item4 + 6] = 0x01;
    b[item4 + 7] = 9;
    CHeader h;
    // Set beforehand so that the zero checked below must come from the archive and not from a
    // fresh item's default.
    h.m_items[4].m_bUnderline = TRUE;
    CArchive in(b);
    h.Serialize(in);
    EXPECT_EQ(h.m_items[4].m_nPosition, 200);
    // The alignment is read unsigned: 0xFFFF arrives as 65535 and not as -1, the value that means
    // an unchecked button in the dialog.
    EXPECT_EQ(h.m_items[4].m_nAlign, 0xFFFF);
    EXPECT_EQ(h.m_items[4].m_bUnderline, 0);
    EXPECT_EQ(h.m_items[4].m_nLine, 9);
    // The stored form round-trips, apart from the version and the underline's high byte.
    Bytes again = Store(h);
    // Storing writes version 1 whatever was read, and the underline as a plain 0 or 1. These two
    // bytes are therefore put to what Store gives before comparing; the odd position, alignment
    // and line must come back unchanged.
    b[0] = 1;
    b[item4 + 6] = 0;
    EXPECT_EQ(again, b);
}

TEST(HeaderBlock, TruncationAtEveryByteThrows)
{
    Bytes whole = DefaultHeaderBlock();
    // A text in the middle puts some cuts inside the characters, not just between fixed fields.
    // The length byte of item 3 is at 54, so the three characters go in at 55 and the block grows
    // to 130 bytes.
    whole[7 + 3 * 12 + 11] = 3; // item 3 gets a three-character text
    const std::string abc = "abc";
    whole.insert(whole.begin() + 7 + 3 * 12 + 12, abc.begin(), abc.end());
    // Cuts run from 0 to 129 bytes, so the complete block is left out here and read successfully
    // after the loop.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        CHeader h;
        CArchive in(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
        EXPECT_THROW(h.Serialize(in), CArchiveException) << cut;
    }
    CHeader h;
    CArchive in(whole);
    h.Serialize(in);
    EXPECT_EQ(h.m_items[3].m_strText, "abc");
}

// The length prefix has three forms: one byte up to 254, 0xFF and a word up to 0xFFFD, and 0xFF,
// 0xFFFF and a double word from 0xFFFE on. The word 0xFFFE marks a wide string, so a text of
// exactly that length must already take the longest form. The cases sit on both sides of each
// switch.
TEST(HeaderBlock, TextLengthPrefixes)
{
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    const Case cases[] = {
        { 0, { 0x00 } },
        { 254, { 0xFE } },
        { 255, { 0xFF, 0xFF, 0x00 } },
        { 0xFFFD, { 0xFF, 0xFD, 0xFF } },
        { 0xFFFE, { 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00 } },
        { 0x12345, { 0xFF, 0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00 } },
    };
    const std::size_t at = 7 + 5 * 12 + 11; // item 5's length
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        CHeader h;
        h.m_items[5].m_strText = std::string(c.length, 'x');
        const Bytes bytes = Store(h);
        // The default block already holds a one-byte prefix for item 5, hence the -1. For length
        // 255 that gives 127 - 1 + 3 + 255 = 384 bytes.
        ASSERT_EQ(bytes.size(), 127 - 1 + c.prefix.size() + c.length);
        EXPECT_EQ(Bytes(bytes.begin() + at, bytes.begin() + static_cast<long>(at + c.prefix.size())), c.prefix);
        CHeader back;
        CArchive in(bytes);
        back.Serialize(in);
        EXPECT_EQ(back.m_items[5].m_strText.size(), c.length);
    }
}

TEST(HeaderBlock, ALengthBeyondTheBytesLeftOrAWideStringIsRefused)
{
    const std::size_t at = 7 + 5 * 12 + 11;
    const Bytes prefixes[] = {
        { 0x05 }, // five bytes claimed, too few follow
        { 0xFF, 0x00, 0x10 }, { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F }, // two gigabytes
        { 0xFF, 0xFE, 0xFF, 0x01, 'x' }, // the class library's wide-string marker
    };
    for (const Bytes& p : prefixes) {
        Bytes b = DefaultHeaderBlock();
        // The one-byte length of the empty text is taken out before the prefix under test goes in,
        // so the rest of the block follows the prefix directly.
        b.erase(b.begin() + at);
        b.insert(b.begin() + at, p.begin(), p.end());
        // Forty bytes stay behind the prefix, while the four items after item 5 need at least 48.
        // With the prefix 0x05 the text itself can be read, but that leaves 35 bytes and the read
        // fails in the later items. The larger claims already exceed the 40 bytes.
        b.resize(std::min<std::size_t>(b.size(), at + p.size() + 40)); // what follows cannot satisfy the claim
        CHeader h;
        CArchive in(b);
        EXPECT_THROW(h.Serialize(in), CArchiveException);
    }
}

TEST(HeaderBlock, DialogValuesOfANewDiagramAreTheDefaults)
{
    CHeader h;
    CPageSetupData d;
    // Values no new diagram has, so the checks below prove that GetToDialog overwrites what the
    // dialog data held before.
    d.m_nLayout = 5;
    d.m_bMultiplePerPage = FALSE;
    h.GetToDialog(&d);
    EXPECT_EQ(d.m_nLayout, 0);
    EXPECT_TRUE(d.m_bMultiplePerPage);
    EXPECT_FALSE(d.m_bPrintHidden);
    EXPECT_FALSE(d.m_bHeaderDivider);
    EXPECT_FALSE(d.m_bFooterDivider);
    struct Row {
        int position, align, line, points;
        BOOL bold;
    } rows[] = { { 1, 0, 1, 8, FALSE }, { 1, 0, 1, 8, FALSE }, { 1, 2, 1, 8, FALSE }, { 0, 1, 1, 16, TRUE },
        { 0, 1, 2, 12, FALSE }, { 0, 0, 1, 12, FALSE }, { 0, 2, 1, 12, FALSE }, { 1, 0, 1, 12, FALSE },
        { 1, 2, 1, 12, FALSE }, { 1, 1, 1, 12, FALSE } };
    for (int i = 0; i < CPageSetupData::kRows; ++i) {
        SCOPED_TRACE(i);
        const CPageSetupData::Row& r = d.m_rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.m_nPosition, rows[i].position);
        EXPECT_EQ(r.m_nAlign, rows[i].align);
        EXPECT_EQ(r.m_nLine, rows[i].line);
        EXPECT_EQ(r.m_nPointSize, rows[i].points);
        EXPECT_EQ(r.m_bBold, rows[i].bold);
        EXPECT_FALSE(r.m_bUnderline);
        EXPECT_FALSE(r.m_bShown);
        EXPECT_EQ(r.m_strText, "");
    }
}

// Every value goes to the dialog and back member for member; the texts of items 0-2 and whether items 3-9 are
// enabled stay out of it, and a text item comes back enabled.
TEST(HeaderBlock, DialogValuesGoBackAndForthMemberForMember)
{
    CHeader h;
    h.m_nLayout = PRINT_LAYOUT_TILE;
    h.m_bMultiplePerPage = FALSE;
    h.m_bPrintHidden = TRUE;
    h.m_bHeaderDivider = TRUE;
    for (int i = 0; i < CHeader::kItems; ++i) {
        CHeaderItem& item = h.m_items[static_cast<std::size_t>(i)];
        item.m_bEnabled = i % 2;
        item.m_nPosition = (i + 1) % 2;
        item.m_nAlign = i % 3;
        item.m_nLine = 1 + i % 4;
        item.m_nPointSize = 6 + i;
        item.m_bBold = i % 3 == 0;
        item.m_bUnderline = i % 4 == 0;
        item.m_strText = "text " + std::to_string(i);
    }
    CPageSetupData d;
    h.GetToDialog(&d);
    for (int i = 0; i < CHeader::kItems; ++i) {
        SCOPED_TRACE(i);
        const CPageSetupData::Row& r = d.m_rows[static_cast<std::size_t>(i)];
        // The dialog rows carry the enabled flag of items 0 to 2 and the text of items 3 to 9. The
        // other half stays behind in the header: item 3 is enabled here, but its row reads FALSE.
        EXPECT_EQ(r.m_bShown, i < 3 ? i % 2 : FALSE);
        EXPECT_EQ(r.m_strText, i < 3 ? "" : "text " + std::to_string(i));
        EXPECT_EQ(r.m_nPosition, (i + 1) % 2);
        EXPECT_EQ(r.m_nAlign, i % 3);
        EXPECT_EQ(r.m_nLine, 1 + i % 4);
        EXPECT_EQ(r.m_nPointSize, 6 + i);
        EXPECT_EQ(r.m_bBold, i % 3 == 0);
        EXPECT_EQ(r.m_bUnderline, i % 4 == 0);
    }
    EXPECT_EQ(d.m_nLayout, PRINT_LAYOUT_TILE);
    EXPECT_FALSE(d.m_bMultiplePerPage);
    EXPECT_TRUE(d.m_bPrintHidden);
    EXPECT_TRUE(d.m_bHeaderDivider);
    EXPECT_FALSE(d.m_bFooterDivider);

    // Back unchanged: the same block, except that every text item is enabled now.
    const Bytes before = Store(h);
    h.SetFromDialog(&d);
    CHeader enabled;
    CArchive in(before);
    enabled.Serialize(in);
    for (int i = 3; i < CHeader::kItems; ++i)
        enabled.m_items[static_cast<std::size_t>(i)].m_bEnabled = TRUE;
    EXPECT_EQ(Store(h), Store(enabled));
    // The row held an empty text for item 0, so this shows that SetFromDialog leaves the stored
    // text of items 0 to 2 alone.
    EXPECT_EQ(h.m_items[0].m_strText, "text 0");

    // Edited values are stored.
    d.m_nLayout = PRINT_LAYOUT_TREE;
    d.m_bFooterDivider = TRUE;
    d.m_rows[0].m_bShown = TRUE;
    d.m_rows[9].m_strText = "Confidential";
    d.m_rows[9].m_nLine = 4;
    d.m_rows[9].m_nPointSize = 30;
    d.m_rows[4].m_bUnderline = TRUE;
    h.SetFromDialog(&d);
    EXPECT_EQ(h.m_nLayout, PRINT_LAYOUT_TREE);
    EXPECT_TRUE(h.m_bFooterDivider);
    EXPECT_TRUE(h.m_items[0].m_bEnabled);
    EXPECT_EQ(h.m_items[9].m_strText, "Confidential");
    EXPECT_EQ(h.m_items[9].m_nLine, 4);
    EXPECT_EQ(h.m_items[9].m_nPointSize, 30);
    EXPECT_TRUE(h.m_items[4].m_bUnderline);
}

// A stored value outside its group shows no checked button; left alone, it is kept rather than stored as -1.
TEST(HeaderBlock, ARadioGroupLeftUncheckedKeepsTheStoredValue)
{
    CHeader h;
    h.m_nLayout = 7;
    h.m_items[3].m_nPosition = 3;
    h.m_items[5].m_nAlign = 9;
    CPageSetupData d;
    h.GetToDialog(&d);
    // -1 is what a radio group without a checked button gives. The first three cases had stored
    // values outside their group; item 6 had the valid alignment 2, which is kept in the same way.
    d.m_nLayout = -1;
    d.m_rows[3].m_nPosition = -1;
    d.m_rows[5].m_nAlign = -1;
    d.m_rows[6].m_nAlign = -1;
    h.SetFromDialog(&d);
    EXPECT_EQ(h.m_nLayout, 7);
    EXPECT_EQ(h.m_items[3].m_nPosition, 3);
    EXPECT_EQ(h.m_items[5].m_nAlign, 9);
    EXPECT_EQ(h.m_items[6].m_nAlign, 2);
    // A choice made is taken.
    d.m_rows[3].m_nPosition = 1;
    h.SetFromDialog(&d);
    EXPECT_EQ(h.m_items[3].m_nPosition, 1);
}

TEST_F(HeaderTest, NewBlockHasNoExtentAndDrawsNothing)
{
    EXPECT_EQ(m_header.GetExtent(&m_rec, 100), CSize(0, 0));
    const CRect page(0, 0, 2400, 3000);
    m_header.DrawHeader(&m_rec, 2400, 3000, 100, &page, 1);
    m_header.DrawFooter(&m_rec, 2400, 3000, 100, &page, 1);
    EXPECT_TRUE(Texts().empty());
    // A font id of -1 means the item holds no font. Items that are not shown take none, even after
    // a measuring and two drawing calls.
    for (const CHeaderItem& item : m_header.m_items)
        EXPECT_EQ(item.m_nFontId, -1);
}

TEST_F(HeaderTest, ExtentSumsTheTallestItemOfEachLine)
{
    // Heights with the fake metrics: 8 pt 28, 12 pt 42, 16 pt 56.
    struct Case {
        const char* what;
        void (*setup)(CHeader&);
        // Not a width and a height: cx is the height of the header and cy the height of the
        // footer, each the sum over its lines.
        CSize extent;
    };
    const Case cases[] = {
        { "page number enabled", [](CHeader& h) { h.m_items[2].m_bEnabled = TRUE; }, { 0, 28 } },
        { "items 0-2 ignore their text", [](CHeader& h) { h.m_items[1].m_strText = "x"; }, { 0, 0 } },
        { "items 3-9 ignore enabled",
            [](CHeader& h) {
                h.m_items[3].m_bEnabled = FALSE;
                h.m_items[3].m_strText = "T";
            },
            { 56, 0 } },
        { "two lines of the header",
            [](CHeader& h) {
                h.m_items[3].m_strText = "T";
                h.m_items[4].m_strText = "S";
            },
            { 56 + 42, 0 } },
        { "largest height of one line",
            [](CHeader& h) {
                h.m_items[0].m_bEnabled = TRUE;
                h.m_items[7].m_strText = "F";
            },
            { 0, 42 } },
        { "an item on header line 3 only",
            [](CHeader& h) {
                h.m_items[5].m_strText = "L";
                h.m_items[5].m_nLine = 3;
            },
            { 42, 0 } },
        { "position 5 counts in the footer",
            [](CHeader& h) {
                h.m_items[6].m_strText = "P";
                h.m_items[6].m_nPosition = 5;
            },
            { 0, 42 } },
        { "line 0 and line 9 take no room",
            [](CHeader& h) {
                h.m_items[5].m_strText = "L";
                h.m_items[5].m_nLine = 0;
                h.m_items[8].m_strText = "M";
                h.m_items[8].m_nLine = 9;
            },
            { 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHeader h;
        h.m_clock = FixedTime;
        c.setup(h);
        EXPECT_EQ(h.GetExtent(&m_rec, 100), c.extent);
    }
}

TEST_F(HeaderTest, DamagedLineIsMeasuredButPlacedNowhere)
{
    // Valid lines are 1 to 4. 0 and 5 lie just outside that range on either side, and 65535 would
    // reach far beyond the tables if it were used as an index.
    for (int line : { 0, 5, 9, 65535 }) {
        SCOPED_TRACE(line);
        CHeader h;
        h.m_clock = FixedTime;
        h.m_items[4].m_strText = "lost";
        h.m_items[4].m_nLine = line;
        // Together with item 4 this covers both kinds, one shown by its flag and one by its text,
        // each moved to a line that does not exist.
        h.m_items[2].m_bEnabled = TRUE;
        h.m_items[2].m_nPosition = 0;
        h.m_items[2].m_nLine = line;
        EXPECT_EQ(h.GetExtent(&m_rec, 100), CSize(0, 0));
        for (int l = 0; l < CHeader::kLines; ++l) {
            for (int i : { 2, 4 }) {
                EXPECT_EQ(h.m_headerLines[l][i], 0);
                EXPECT_EQ(h.m_footerLines[l][i], 0);
            }
        }
        EXPECT_GT(h.m_items[4].m_nTextWidth, 0);
        const CRect page(0, 0, 2400, 3000);
        // Drops what was recorded for earlier line values, so the check below speaks for this
        // header alone.
        m_rec.Clear();
        h.DrawHeader(&m_rec, 2400, 3000, 100, &page, 1);
        h.DrawFooter(&m_rec, 2400, 3000, 100, &page, 1);
        EXPECT_TRUE(Texts().empty());
    }
}

TEST_F(HeaderTest, LineTablesNameEveryItemShownOrNot)
{
    m_header.m_items[5].m_nLine = 4;
    m_header.BuildLineTables();
    int expectedHeader[4][10] = {};
    int expectedFooter[4][10] = {};
    for (int i : { 0, 1, 2, 7, 8, 9 })
        expectedFooter[0][i] = i + 1;
    for (int i : { 3, 6 })
        expectedHeader[0][i] = i + 1;
    expectedHeader[1][4] = 5;
    expectedHeader[3][5] = 6;
    for (int l = 0; l < 4; ++l) {
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(testing::Message() << l << "," << i);
            EXPECT_EQ(m_header.m_headerLines[l][i], expectedHeader[l][i]);
            EXPECT_EQ(m_header.m_footerLines[l][i], expectedFooter[l][i]);
        }
    }
}

TEST_F(HeaderTest, DateAndTimeShareOneSlotSideBySide)
{
    m_header.m_items[0].m_bEnabled = TRUE;
    m_header.m_items[1].m_bEnabled = TRUE;
    const CRect page(100, 0, 2500, 3000);
    // The test does not call GetExtent first, so drawing has to measure the items on its own.
    m_header.DrawFooter(&m_rec, 2400, 3000, 100, &page, 3);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "03/04/07  ");
    EXPECT_EQ(texts[1].text, "09:05:07  ");
    // 8 pt: 14 units a character; the footer is 28 high and its top is 28 above the page bottom (y -3000).
    EXPECT_EQ(texts[0].topLeft, CPoint(100, -3000 + 28));
    EXPECT_EQ(texts[1].topLeft, CPoint(100 + 10 * 14, -3000 + 28));
    EXPECT_EQ(texts[0].font.lfHeight, -28);
    for (const auto& t : texts) {
        EXPECT_EQ(t.color, RGB(0, 0, 0));
        EXPECT_EQ(t.bkMode, TRANSPARENT);
        EXPECT_EQ(t.font.lfUnderline, 0);
    }
}

TEST_F(HeaderTest, SlotsArePlacedLeftCentredAndRight)
{
    // The page is 1001 wide and "Title" is 5 x 29 = 145 wide, both odd, so the centring shows how
    // halves are rounded: 50 + 500 - 72 = 478. The page size arguments are 0 in the draw calls,
    // which shows that the placement comes from the page rectangle.
    m_header.m_items[3].m_strText = "Title"; // header line 1, centre, 16 pt bold: 29 a character
    m_header.m_items[5].m_strText = "ab"; // header line 1, left, 12 pt: 21 a character
    m_header.m_items[6].m_strText = "xyz"; // header line 1, right
    m_header.m_items[2].m_bEnabled = TRUE; // footer line 1, right: placed by "Page  1  ", 9 x 14
    const CRect page(50, 0, 1051, 3000);
    m_header.DrawHeader(&m_rec, 0, 0, 100, &page, 7);
    m_header.DrawFooter(&m_rec, 0, 0, 100, &page, 7);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    // Item order within a line's slots is left, centre, right; a = 44, the 16-point ascent.
    EXPECT_EQ(texts[0].text, "ab");
    // y grows upwards, with the page top at 0. A text's top is the line top plus its own ascent
    // minus the tallest ascent of the line, so "ab" starts at 33 - 44 = -11, lower than "Title",
    // and both stand on one baseline.
    EXPECT_EQ(texts[0].topLeft, CPoint(50, 0 + 33 - 44));
    EXPECT_EQ(texts[1].text, "Title");
    EXPECT_EQ(texts[1].topLeft, CPoint(50 + 500 - 72, 0)); // both halves truncate: 1001 / 2, 145 / 2
    EXPECT_EQ(texts[1].font.lfWeight, FW_SEMIBOLD);
    EXPECT_EQ(texts[2].text, "xyz");
    EXPECT_EQ(texts[2].topLeft, CPoint(1051 - 63, 33 - 44));
    EXPECT_EQ(texts[3].text, "Page 7");
    // The slot is reserved for the fixed text, not for the one drawn: 1051 - 126 = 925. "Page 7"
    // is shorter, so it starts at the slot's left edge and does not reach the right margin.
    EXPECT_EQ(texts[3].topLeft, CPoint(1051 - 9 * 14, -3000 + 28)); // placed by "Page  1  "
}

TEST_F(HeaderTest, MixedSizesShareOneBaseline)
{
    m_header.m_items[0].m_bEnabled = TRUE; // footer line 1 left, 8 pt: ascent 22
    m_header.m_items[7].m_strText = "Note"; // footer line 1 left too, 12 pt: ascent 33, height 42
    m_header.m_items[0].m_nLine = 2;
    m_header.m_items[8].m_strText = "R"; // footer line 1 right
    m_header.m_items[1].m_bEnabled = TRUE; // footer line 1 left, before the note in item order
    const CRect page(0, 0, 1000, 2000);
    m_header.DrawFooter(&m_rec, 0, 0, 100, &page, 1);
    // Footer: line 1 holds items 1, 7 (left) and 8 (right), 42 high; line 2 holds item 0, 28 high.
    const int top = -2000 + 42 + 28;
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "09:05:07  ");
    EXPECT_EQ(texts[0].topLeft, CPoint(0, top + 22 - 33));
    EXPECT_EQ(texts[1].text, "Note");
    EXPECT_EQ(texts[1].topLeft, CPoint(10 * 14, top));
    EXPECT_EQ(texts[2].text, "R");
    EXPECT_EQ(texts[2].topLeft, CPoint(1000 - 21, top));
    EXPECT_EQ(texts[3].text, "03/04/07  ");
    EXPECT_EQ(texts[3].topLeft, CPoint(0, top - 42));
}

TEST_F(HeaderTest, ItemFontsAreGivenBackAndNeverSharedWithZoomedText)
{
    {
        // The header lives in this inner block so that its destructor has run, and its fonts are
        // given back, before the use counts are checked after it.
        CHeader h;
        h.m_clock = FixedTime;
        h.m_items[4].m_strText = "Sub"; // 12 pt
        h.m_items[3].m_strText = "Title"; // 16 pt bold
        h.m_items[9].m_strText = "u";
        h.m_items[9].m_bUnderline = TRUE;
        const CRect page(0, 0, 1000, 1000);
        // Measuring and both draw calls ask for fonts in turn. The check below expects one
        // reference per shown item, so repeated measuring must not add up.
        h.GetExtent(&m_rec, 75);
        h.DrawHeader(&m_rec, 0, 0, 75, &page, 2);
        h.DrawFooter(&m_rec, 0, 0, 75, &page, 2);
        CFontRefCheck check;
        for (const CHeaderItem& item : h.m_items) {
            // Items that were not shown hold -1, and an expected reference for them would make the
            // comparison fail.
            if (item.m_nFontId >= 0)
                check.Extra(item.m_nFontId);
        }
        EXPECT_TRUE(check.Matches(m_table));

        // The 12-point item font is a zoom-100 font of the 100 % height, and typed 12-point text at 75 %
        // finds nothing to share.
        const CFontEntry* font = m_table.GetEntry(h.m_items[4].m_nFontId);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->m_nZoom, 100);
        EXPECT_EQ(m_table.GetLogFont(h.m_items[4].m_nFontId)->lfHeight, -42);
        EXPECT_EQ(m_table.FindFont("Arial", 0, 0, 120, 75), -1);
        EXPECT_EQ(FontStyleOf(h.m_items[3].m_nFontId), FS_BOLD);
        EXPECT_EQ(FontStyleOf(h.m_items[9].m_nFontId), FS_UNDERLINE);
        // Measuring again gives back the first references before taking new ones.
        h.GetExtent(&m_rec, 75);
        EXPECT_TRUE(check.Matches(m_table));
    }
    EXPECT_TRUE(CFontRefCheck().Matches(m_table));
    for (int id = 1; id < m_table.GetSlotCount(); ++id)
        EXPECT_EQ(m_table.GetUseCount(id), 0) << id;
}

TEST_F(HeaderTest, DividersAreDrawnUnderTheHeaderAndOverTheFooterEvenWithNothingShown)
{
    struct Case {
        const char* what;
        void (*setup)(CHeader&);
        CPoint headerFrom, footerFrom; // each line runs to x = page right at the same y
    };
    const Case cases[] = {
        { "nothing shown: at the page top and the page bottom", [](CHeader&) {}, { 10, 0 }, { 10, -2000 } },
        { "below a 56-high header, above a 28-high footer",
            [](CHeader& h) {
                h.m_items[3].m_strText = "T";
                h.m_items[2].m_bEnabled = TRUE;
            },
            { 10, -56 }, { 10, -2000 + 28 } },
    };
    const CRect page(10, 0, 1010, 2000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHeader h;
        h.m_clock = FixedTime;
        h.m_bHeaderDivider = TRUE;
        h.m_bFooterDivider = TRUE;
        c.setup(h);
        // The recorder is shared by the cases. Without clearing it, the second case would find the
        // first one's lines as well.
        m_rec.Clear();
        h.DrawHeader(&m_rec, 0, 0, 100, &page, 1);
        h.DrawFooter(&m_rec, 0, 0, 100, &page, 1);
        const auto lines = m_rec.Get<CRecordedLine>();
        ASSERT_EQ(lines.size(), 2u);
        // The header is drawn first, so its divider is the first line recorded. With y growing
        // upwards, the end of a 56-high header is at -56 and the top of a 28-high footer at -1972.
        EXPECT_EQ(lines[0].from, c.headerFrom);
        EXPECT_EQ(lines[0].to, CPoint(1010, c.headerFrom.y));
        EXPECT_EQ(lines[1].from, c.footerFrom);
        EXPECT_EQ(lines[1].to, CPoint(1010, c.footerFrom.y));
        for (const CRecordedLine& l : lines)
            EXPECT_EQ(l.pen, (LOGPEN { PS_SOLID, 1, RGB(0, 0, 0) }));
    }
    // Without the switches no line is drawn.
    m_rec.Clear();
    m_header.m_items[3].m_strText = "T";
    m_header.DrawHeader(&m_rec, 0, 0, 100, &page, 1);
    m_header.DrawFooter(&m_rec, 0, 0, 100, &page, 1);
    EXPECT_TRUE(m_rec.Get<CRecordedLine>().empty());
}

// Regression: a printer context keeps the colour of the last diagram text drawn, and the header took it.
TEST_F(HeaderTest, HeaderTextIsBlackWhateverColourTheContextHad)
{
    m_header.m_items[3].m_strText = "T";
    m_rec.SetTextColor(RGB(255, 0, 0));
    const CRect page(0, 0, 1000, 1000);
    m_header.DrawHeader(&m_rec, 0, 0, 100, &page, 1);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].color, RGB(0, 0, 0));
    // Drawing must also put the caller's colour back, so whatever is drawn next with this context
    // still has the colour set before.
    EXPECT_EQ(m_rec.GetTextColor(), RGB(255, 0, 0));
}
