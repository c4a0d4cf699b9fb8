/*
 * Checks the bytes that selected statements and selected text become as transfer data, and what a
 * diagram becomes when such bytes are read into it. In most tests a diagram is opened in one
 * window, a range is selected, and Written turns it into bytes for one ITEM_ kind; these are
 * compared with bytes built by hand or passed to Read in another window. A selection must be made
 * before Written, and the editor needs its paste target and place, or its insertion caret for
 * text, before Read. Writing may relink the source tree for a while, so several tests compare the
 * tree before and after.
 */
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "platform/docview/ole_data_source.h"
#include "platform/draw/dc.h"
#include "platform/io/archive.h"
#include "platform/qt/qt_clipboard_text.h"
#include "shell/tezoma_cntr_item.h"
#include "shell/tezoma_srvr_item.h"
#include "support/independent_reader.h"
#include "support/stored_bytes.h"
#include "support/tree_check.h"
#include "transfer_fixture.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Goes by the length of the string, not by a closing zero, so that zeros inside or at the end of
// the expected text are compared too.
Bytes BytesOf(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// Every link, mark and place of a tree, and the diagram's root: what temporary changes must leave as they found.
std::string Snapshot(const CDiagram& d)
{
    std::string out = Outline(d.m_pRoot) + " |";
    WalkStatements(d.m_pRoot, true, [&out](const SCB& s, int) {
        // One entry for each statement: its text, a star if it is selected, then its place and its
        // heights, its parent after "^" and its previous sibling after "<". A selected b that
        // follows a under the root reads " B*@x,y,above,below^root<A". The outline at the front
        // covers the child and next links, so a link restored in one direction only still shows.
        out += " " + DescribeLines(s.m_lines) + (s.m_bSelected ? "*" : "") + "@" + std::to_string(s.m_x) + ","
            + std::to_string(s.m_y) + "," + std::to_string(s.m_nAbove) + "," + std::to_string(s.m_nBelow)
            + (s.m_pParent ? "^" + DescribeLines(s.m_pParent->m_lines) : "")
            + (s.m_pPrev ? "<" + DescribeLines(s.m_pPrev->m_lines) : "");
    });
    return out;
}

class SrvrItemTest : public TransferTest {
protected:
    // The diagram of the copies: three siblings, the second with an expansion, and one more after them.
    void OpenThree(CTestWindow& w)
    {
        // A name without an entry in the list, such as root, is its own text. The sibling d stands
        // just behind the usual selection of a to c, so a writer that follows the next link of c
        // too far brings D into the data.
        Open(w, "root(a b(x) c d)", { { "a", "A" }, { "b", "B" }, { "x", "X" }, { "c", "C" }, { "d", "D" } });
    }
};

} // namespace

TEST_F(SrvrItemTest, OneEmptyStatementIsTheMarkerTheCountAndItsStream)
{
    Open(m_a, "root(a b)", { { "a", "" } });
    SelectStatements(m_a, m_a["a"], m_a["a"]);
    CBytes expected;
    // The count is stored low byte first, so the data begin FF 01 00. The fonts and the record of
    // the empty statement take the other 258 of the 261 bytes.
    expected.Byte(0xFF).Word(1).Add(UsedFontZeroAndItsRecord()).Add(RecordOf(*m_a["a"], 0, 0, true));
    const Bytes written = Written(m_a, ITEM_STATEMENTS);
    EXPECT_EQ(written, expected.Get());
    EXPECT_EQ(written.size(), 261u);
}

// Each selected statement is a stream of its own, with its own font block and with no next sibling
// announced, even though a, b and c are linked to one another and c to d. A reader can then link
// each one as soon as it has been read.
TEST_F(SrvrItemTest, SelectedSiblingsAreWrittenEachWithoutItsLaterSiblings)
{
    OpenThree(m_a);
    SelectStatements(m_a, m_a["a"], m_a["c"]);
    const std::string before = Snapshot(*m_a.doc.GetDiagram());
    CBytes expected;
    expected.Byte(0xFF).Word(3);
    expected.Add(UsedFontZeroAndItsRecord()).Add(RecordOf(*m_a["a"], 0, 0, true));
    // The 0 and 1 say that no sibling follows but an expansion does. The last argument is false
    // because b's footnote comes only after the record of x, and so is added by itself below.
    expected.Add(UsedFontZeroAndItsRecord()).Add(RecordOf(*m_a["b"], 0, 1, false)).Add(RecordOf(*m_a["x"], 0, 0, true));
    expected.Add(Footnote(""));
    expected.Add(UsedFontZeroAndItsRecord()).Add(RecordOf(*m_a["c"], 0, 0, true));
    EXPECT_EQ(Written(m_a, ITEM_STATEMENTS), expected.Get());
    EXPECT_EQ(Snapshot(*m_a.doc.GetDiagram()), before);
}

// The block is pasted on either side of t. Before t, each statement goes in directly above it;
// after t, each one must follow the statement pasted just before it, or the order would come out
// as C, B, A.
TEST_F(SrvrItemTest, PastedStatementsStandInTheirCopiedOrderAboveOrBelowTheTarget)
{
    OpenThree(m_a);
    SelectStatements(m_a, m_a["a"], m_a["c"]);
    const Bytes block = Written(m_a, ITEM_STATEMENTS);
    struct Case {
        int place;
        const char* outline;
    } cases[] = {
        { LINK_BEFORE, "[root]([s] [A] [B]([X]) [C] [t])" },
        { LINK_AFTER, "[root]([s] [t] [A] [B]([X]) [C])" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outline);
        CTestWindow b;
        Open(b, "root(s t)");
        b.Editor().m_pPasteTarget = b["t"];
        b.Editor().m_nPastePlace = c.place;
        ASSERT_TRUE(Read(b, ITEM_STATEMENTS, block));
        const SCB* root = b.doc.GetDiagram()->m_pRoot;
        EXPECT_EQ(Outline(root), c.outline);
        EXPECT_TRUE(LinksConsistent(root));
        // After the paste the target is the first pasted statement, not t and not the last one.
        ASSERT_NE(b.Editor().m_pPasteTarget, nullptr);
        EXPECT_EQ(DescribeLines(b.Editor().m_pPasteTarget->m_lines), "A");
        EXPECT_TRUE(RefsMatch({ root }));
        b.view.reset();
    }
}

// Data that are refused before a statement has been linked must leave the target diagram
// unchanged. Read reports the failure only through its result: no message and no beep.
TEST_F(SrvrItemTest, DamagedStatementDataPasteNothingAndSayNothing)
{
    OpenThree(m_a);
    SelectStatements(m_a, m_a["a"], m_a["a"]);
    const Bytes one = Written(m_a, ITEM_STATEMENTS);
    // Overwrites only the two count bytes behind the marker, low byte first, and leaves the single
    // statement whole. For 0xFFFF both bytes become FF.
    const auto withCount = [&one](unsigned n) {
        Bytes b = one;
        b[1] = static_cast<BYTE>(n & 0xFF);
        b[2] = static_cast<BYTE>(n >> 8);
        return b;
    };
    CBytes faceTooLong;
    // The font record announces a face name of 200 bytes but only the five of "Arial" follow, so
    // the length must be held against what is left of the data.
    faceTooLong.Byte(0xFF).Word(1).Add(UsedTable(1)).Word(0).Word(0).Word(100).Word(200).Text("Arial");
    CBytes withSiblings;
    // The second argument announces a next sibling, and its record follows. Such a statement would
    // bring in siblings the count knows nothing of.
    withSiblings.Byte(0xFF).Word(1).Add(UsedFontZeroAndItsRecord()).Add(NewStatementRecord(true, 1));
    withSiblings.Add(NewStatementRecord());
    struct Case {
        const char* what;
        Bytes data;
    } cases[] = {
        { "cut short inside the stream", Bytes(one.begin(), one.begin() + 120) },
        { "a count the data do not hold", withCount(0xFFFF) },
        { "a count of none", withCount(0) },
        { "a face name longer than the data", faceTooLong.Get() },
        { "a copied statement with later siblings of its own", withSiblings.Get() },
        { "nothing but the marker", Bytes { 0xFF } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(m_b, "root(s)");
        const std::string before = Outline(m_b.doc.GetDiagram()->m_pRoot);
        m_b.Editor().m_pPasteTarget = m_b["s"];
        m_b.Editor().m_nPastePlace = LINK_AFTER;
        // With the count 0xFFFF the one statement is complete and could be linked before the data
        // run out. That the outline must still be unchanged means such a count has to be refused
        // before the first statement goes in.
        EXPECT_FALSE(Read(m_b, ITEM_STATEMENTS, c.data));
        EXPECT_EQ(Outline(m_b.doc.GetDiagram()->m_pRoot), before);
        EXPECT_TRUE(RefsMatch({ m_b.doc.GetDiagram()->m_pRoot }));
        m_b.view.reset();
    }
    EXPECT_TRUE(m_services.m_messages.empty());
    EXPECT_EQ(m_services.m_nBeeps, 0);
}

// Statements are linked one by one as they are read, and an error in a later one does not take the
// earlier ones out again. The result is still a failure, but the tree has grown by a and its links
// must be sound.
TEST_F(SrvrItemTest, DataThatFailAfterTheFirstStatementKeepWhatWasLinked)
{
    OpenThree(m_a);
    SelectStatements(m_a, m_a["a"], m_a["b"]);
    Bytes two = Written(m_a, ITEM_STATEMENTS);
    // The last ten bytes belong to the expansion and footnote of b, so a is complete and b is not.
    two.resize(two.size() - 10);
    Open(m_b, "root(s)");
    m_b.Editor().m_pPasteTarget = m_b["s"];
    m_b.Editor().m_nPastePlace = LINK_AFTER;
    EXPECT_FALSE(Read(m_b, ITEM_STATEMENTS, two));
    EXPECT_EQ(Outline(m_b.doc.GetDiagram()->m_pRoot), "[root]([s] [A])");
    EXPECT_TRUE(LinksConsistent(m_b.doc.GetDiagram()->m_pRoot));
}

TEST_F(SrvrItemTest, JunkAfterTheDataIsNotRead)
{
    OpenThree(m_a);
    SelectStatements(m_a, m_a["a"], m_a["a"]);
    Bytes data = Written(m_a, ITEM_STATEMENTS);
    // A block of global memory can be larger than what was put into it, so the reader has to stop
    // after the counted statements and must not take the bytes behind them for an error.
    data.insert(data.end(), 4096, 0xEE);
    Open(m_b, "root(s)");
    m_b.Editor().m_pPasteTarget = m_b["s"];
    m_b.Editor().m_nPastePlace = LINK_AFTER;
    ASSERT_TRUE(Read(m_b, ITEM_STATEMENTS, data));
    EXPECT_EQ(Outline(m_b.doc.GetDiagram()->m_pRoot), "[root]([s] [A])");
}

// One statement with an expansion of 100000 siblings. A reader, or a clean-up after a failed read,
// that called itself once for each sibling could exhaust the stack, so both the broken and the
// complete data are tried.
TEST_F(SrvrItemTest, AHundredThousandSiblingsThatEndTooSoonFailWithoutHarm)
{
    constexpr unsigned kSiblings = 100000;
    CStatementFields top;
    top.child = 1;
    CBytes data;
    data.Byte(0xFF).Word(1).Add(UsedFontZeroAndItsRecord()).Add(StatementHead(top)).Add(EmptyText(0));
    // Each sibling announces the next one except the last, which has 0. The footnotes are left out
    // here, since the footnote of the first sibling can come only after the record of the last.
    for (unsigned i = 0; i < kSiblings; ++i)
        data.Add(NewStatementRecord(false, i + 1 < kSiblings ? 1 : 0));
    // Each footnote follows the expansion and the later siblings of its statement.
    for (unsigned i = 0; i <= kSiblings; ++i)
        data.Add(Footnote(""));
    const Bytes whole = data.Get();
    // Three bytes are missing from the footnote of the top statement, the last thing in the
    // stream. By then the entire chain has been built and must be freed again.
    const Bytes cut(whole.begin(), whole.end() - 3);
    Open(m_b, "root(s)");
    m_b.Editor().m_pPasteTarget = m_b["s"];
    m_b.Editor().m_nPastePlace = LINK_AFTER;
    EXPECT_FALSE(Read(m_b, ITEM_STATEMENTS, cut));
    EXPECT_TRUE(Outline(m_b.doc.GetDiagram()->m_pRoot) == "[root]([s])");
    EXPECT_TRUE(m_services.m_messages.empty());
    // The whole of it reads, and is freed with the diagram, in loops.
    ASSERT_TRUE(Read(m_b, ITEM_STATEMENTS, whole));
    int count = 0;
    // The pasted statement is the one after s, and its expansion holds the long chain. The failed
    // read before it left target and place as they were, so they are not set again.
    for (const SCB* c = m_b["s"]->m_pNext->m_pChild; c; c = c->m_pNext)
        ++count;
    EXPECT_EQ(count, static_cast<int>(kSiblings));
}

// The data are sound here and only the place is wrong. Since the first of the two statements
// already finds no place, nothing is pasted, unlike data that break off after the first one.
TEST_F(SrvrItemTest, AStatementThatMayNotBeLinkedIsFreedAndThePasteFails)
{
    OpenThree(m_a);
    SelectStatements(m_a, m_a["a"], m_a["b"]);
    const Bytes two = Written(m_a, ITEM_STATEMENTS);
    Open(m_b, "root(s)");
    // Nothing stands beside the diagram's first statement.
    m_b.Editor().m_pPasteTarget = m_b["root"];
    m_b.Editor().m_nPastePlace = LINK_AFTER;
    EXPECT_FALSE(Read(m_b, ITEM_STATEMENTS, two));
    EXPECT_EQ(Outline(m_b.doc.GetDiagram()->m_pRoot), "[root]([s])");
    EXPECT_TRUE(RefsMatch({ m_b.doc.GetDiagram()->m_pRoot }));
}

// The layout is 100 words that mark the used font slots, a record for each used slot, the line
// break flag, the number of lines, and for each line its runs.
TEST_F(SrvrItemTest, TextPrivateIsTheFontsTheLineBreakFlagAndTheLines)
{
    const int big = AddBase(140, 3, "Times New Roman");
    Open(m_a, "root(s t)", { { "s", "ab|cd(" + std::to_string(big) + ")/ef/gh" }, { "t", "T" } });
    SCB* s = m_a["s"];
    // The start is at the second run of the first line, so "ab" stays out. The end is behind "ef"
    // with TRUE, which takes in the line break there and gives the flag byte 1 below; "gh" stays
    // out.
    SelectText(m_a, At(s, 0, 1, 0), At(s, 1, 0, 2, TRUE));
    CBytes used;
    // A slot covers 16 format numbers, so dividing a format by 16 gives its slot. Slot 0 is marked
    // because "ef" has format 0.
    for (int slot = 0; slot < 100; ++slot)
        used.Word(slot == 0 || slot == big / 16 ? 1 : 0);
    CBytes expected = used;
    expected.Add(FontRecord(0, 0, 100, "Arial")).Add(FontRecord(static_cast<unsigned>(big), 3, 140, "Times New Roman"));
    expected.Byte(1);
    const CStringBlock& cd = s->m_lines[0][1];
    const CStringBlock& ef = s->m_lines[1][0];
    expected.Word(2);
    // The words are the number of runs in the line, the format, and the length of the text with
    // its closing zero, so 3 for "cd". The measured width, height and ascent follow; they are
    // taken from the run itself because they depend on the font measured.
    expected.Word(1).Word(static_cast<unsigned>(big)).Word(3).Text("cd").Byte(0);
    expected.Word(static_cast<unsigned>(cd.m_size.cx))
        .Word(static_cast<unsigned>(cd.m_size.cy))
        .Word(static_cast<unsigned>(cd.m_nAscent));
    expected.Word(1).Word(0).Word(3).Text("ef").Byte(0);
    expected.Word(static_cast<unsigned>(ef.m_size.cx))
        .Word(static_cast<unsigned>(ef.m_size.cy))
        .Word(static_cast<unsigned>(ef.m_nAscent));
    EXPECT_EQ(Written(m_a, ITEM_TEXT), expected.Get());
}

TEST_F(SrvrItemTest, PastedTextTakesTheTargetsFontsAtItsZoomAndItsLineBreak)
{
    // The data as another copy of the program writes them: stored slot 5 holds Times New Roman 14 pt in
    // colour 3, whatever slot this table has for it.
    CBytes data;
    for (int slot = 0; slot < 100; ++slot)
        data.Word(slot == 5 ? 1 : 0);
    data.Add(FontRecord(80, 3, 140, "Times New Roman"));
    data.Byte(1).Word(1).Word(2);
    // Format 81 is slot 5, which starts at 5 * 16 = 80, plus 1 for bold. The slot must be
    // translated to the one this table uses, while the style is kept. The run "z" has format 0,
    // although slot 0 is not marked as used and has no record.
    data.Word(81).Word(3).Text("xy").Byte(0).Word(34).Word(49).Word(40);
    data.Word(0).Word(2).Text("z").Byte(0).Word(17).Word(35).Word(28);
    data.Zeros(300); // a block longer than its data
    Open(m_b, "root(s)", { { "s", "ab" } });
    CDiagram& d = *m_b.doc.GetDiagram();
    d.SetScale(50);
    // The scale of the diagram and the fonts of its statements are both brought to 50 %. The data
    // carry no zoom, so the pasted runs have to take it from the target.
    d.m_pRoot->SetZoom(&m_b.view->PrepareClientDC(), 50);
    m_b.Editor().m_caretInsert = At(m_b["s"], 0, 0, 1);
    ASSERT_TRUE(Read(m_b, ITEM_TEXT, data.Get()));
    const SCB& s = *m_b["s"];
    // The copied range ended with a line break: the rest of the line follows on a line of its own.
    ASSERT_EQ(s.GetLineCount(), 2);
    ASSERT_EQ(s.m_lines[0].size(), 3u);
    EXPECT_EQ(s.m_lines[0][0].m_text, "a");
    EXPECT_EQ(s.m_lines[0][1].m_text, "xy");
    EXPECT_EQ(s.m_lines[0][2].m_text, "z");
    ASSERT_EQ(s.m_lines[1].size(), 1u);
    EXPECT_EQ(s.m_lines[1][0].m_text, "b");
    const int xy = s.m_lines[0][1].GetFormat();
    EXPECT_EQ(FontStyleOf(xy), FS_BOLD);
    const CFontEntry* entry = m_table.GetEntry(FontBaseOf(xy));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_pLogFont->Face(), "Times New Roman");
    EXPECT_EQ(entry->m_nColor, 3);
    // The stored size stays at 140, that is 14 pt; the zoom is kept beside it and not multiplied
    // into it.
    EXPECT_EQ(entry->m_nSize, 140);
    EXPECT_EQ(entry->m_nZoom, 50);
    EXPECT_EQ(m_table.GetEntry(s.m_lines[0][2].GetFormat())->m_nZoom, 50);
    EXPECT_TRUE(RefsMatch({ d.m_pRoot }));
}

TEST_F(SrvrItemTest, PlainTextOfATextSelectionEndsEachLineWithACarriageReturn)
{
    Open(m_a, "root(s)", { { "s", "xab/cd|<obj>|y" } });
    SCB* s = m_a["s"];
    SelectText(m_a, At(s, 0, 0, 1), At(s, 1, 2, 0));
    // The first line starts behind "x", the object adds no characters, and "y" lies outside the
    // range. The last line gets its carriage return even though the range ends inside it. The
    // length 7 is given so that the closing zero counts: 2 + 1 + 2 + 1 + 1.
    EXPECT_EQ(Written(m_a, ITEM_TEXT_PLAIN), BytesOf(std::string("ab\rcd\r\0", 7)));
}

// A CR LF pair is one line break, as is a lone CR, and the first zero ends the text. A break at
// the very end leaves an empty last line. Lines longer than 300 characters are divided, so 700
// give 300, 300 and 100.
TEST_F(SrvrItemTest, PlainTextIsReadLineByLine)
{
    struct Case {
        const char* what;
        std::string data;
        std::vector<std::string> lines;
    } cases[] = {
        { "CR LF and a closing zero", std::string("ab\r\ncd\0", 7), { "ab", "cd" } },
        { "a line break before the zero", std::string("ab\r\n\0", 5), { "ab", "" } },
        { "no line end at all", "ab", { "ab" } },
        { "bytes after the zero", std::string("ab\0cd\r", 6), { "ab" } },
        { "CR alone", std::string("a\rb\0", 4), { "a", "b" } },
        { "700 characters", std::string(700, 'k') + std::string(1, '\0'),
            { std::string(300, 'k'), std::string(300, 'k'), std::string(100, 'k') } },
        { "301 characters", std::string(301, 'k'), { std::string(300, 'k'), "k" } },
    };
    const int big = AddBase(140);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The statement has no text but carries a format other than 0, so a run that fell back to
        // the default format would be noticed.
        Open(m_b, "root(s)", { { "s", "(" + std::to_string(big) + ")" } });
        m_b.Editor().m_caretInsert = At(m_b["s"], 0, 0, 0);
        ASSERT_TRUE(Read(m_b, ITEM_TEXT_PLAIN, BytesOf(c.data)));
        const SCB& s = *m_b["s"];
        ASSERT_EQ(s.GetLineCount(), static_cast<int>(c.lines.size()));
        for (std::size_t l = 0; l < c.lines.size(); ++l) {
            std::string text;
            for (const CStringBlock& run : s.m_lines[l]) {
                text += run.m_text;
                // Each line's run takes the format found at the insertion point.
                EXPECT_EQ(run.GetFormat(), big);
            }
            EXPECT_EQ(text, c.lines[l]) << "line " << l;
        }
        EXPECT_TRUE(RefsMatch({ m_b.doc.GetDiagram()->m_pRoot }));
        m_b.view.reset();
    }
}

TEST_F(SrvrItemTest, StatementsAsPlainTextAreTheirExportAndAZero)
{
    Open(m_a, "root(a(x) b c)");
    SelectStatements(m_a, m_a["a"], m_a["b"]);
    const std::string ten(10, ' ');
    // Each statement begins with a line break and ten spaces, and each level of expansion adds
    // four more. The line break stands before the text, so the data start with one and none stands
    // before the closing zero.
    const std::string expected
        = "\r\n" + ten + "a" + "\r\n" + ten + "    x" + "\r\n" + ten + "b" + std::string(1, '\0');
    EXPECT_EQ(Written(m_a, ITEM_STATEMENTS_PLAIN), BytesOf(expected));
}

TEST_F(SrvrItemTest, OneStatementAsAnObjectIsTheBareFormOfItself)
{
    OpenThree(m_a);
    SelectStatements(m_a, m_a["b"], m_a["b"]);
    CBytes expected;
    // The marker is followed directly by the fonts: this form has no count, because an object
    // holds exactly one tree. The later siblings c and d are not announced, as in the counted
    // form.
    expected.Byte(0xFF)
        .Add(UsedFontZeroAndItsRecord())
        .Add(RecordOf(*m_a["b"], 0, 1, false))
        .Add(RecordOf(*m_a["x"], 0, 0, true));
    expected.Add(Footnote(""));
    EXPECT_EQ(Written(m_a, ITEM_STATEMENT_OBJECT), expected.Get());
}

// An object needs a single root, so the selected siblings are written as the expansion of a
// statement holding one space. Unlike the counted form there is one font block for all of them,
// and they announce one another.
TEST_F(SrvrItemTest, SeveralStatementsAsAnObjectStandUnderABlankRootAndTheTreeIsUntouched)
{
    OpenThree(m_a);
    SelectStatements(m_a, m_a["a"], m_a["c"]);
    const std::string before = Snapshot(*m_a.doc.GetDiagram());
    CDC& dc = m_a.view->PrepareClientDC();
    // The blank is measured with font 0, the format its run is written with; another selected font
    // would give other numbers in the root's record.
    dc.SelectObject(m_table.GetFont(0));
    const CSize blank = dc.GetTextExtent(" ");
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    CStatementFields root;
    root.child = 1;
    CBytes expected;
    expected.Byte(0xFF).Add(UsedFontZeroAndItsRecord()).Add(StatementHead(root));
    expected.Word(1).Word(1).Word(0).Word(2).Text(" ").Byte(0).Word(static_cast<unsigned>(blank.cx));
    expected.Word(static_cast<unsigned>(blank.cy)).Word(static_cast<unsigned>(tm.tmAscent));
    expected.Add(RecordOf(*m_a["a"], 1, 0, false));
    expected.Add(RecordOf(*m_a["b"], 1, 1, false)).Add(RecordOf(*m_a["x"], 0, 0, true));
    // The 0 for the next sibling cuts the chain here, although c is followed by d in the document.
    expected.Add(RecordOf(*m_a["c"], 0, 0, true));
    // b's, a's and the root's footnotes, each after all that follows its statement.
    expected.Add(Footnote("")).Add(Footnote("")).Add(Footnote(""));
    const Bytes written = Written(m_a, ITEM_STATEMENT_OBJECT);
    const auto differ = std::mismatch(written.begin(), written.end(), expected.Get().begin(), expected.Get().end());
    EXPECT_EQ(written, expected.Get()) << "from byte " << (differ.first - written.begin());
    EXPECT_EQ(Snapshot(*m_a.doc.GetDiagram()), before);
}

TEST_F(SrvrItemTest, AnObjectThatFailsHalfWayLeavesTheTreeAsItWas)
{
    OpenThree(m_a);
    // The footnote field counts at most 65534 characters: the last statement cannot be written.
    m_a["c"]->m_footnote = std::string(70000, 'n');
    SelectStatements(m_a, m_a["a"], m_a["c"]);
    const std::string before = Snapshot(*m_a.doc.GetDiagram());
    // Compares the statements by address, where the snapshot compares them by text and could not
    // tell two statements with the same text apart. It reads the tree anew at each call, so it
    // serves for the state afterwards as well.
    const auto statementsBefore = [this] {
        std::vector<const SCB*> links;
        WalkStatements(m_a.doc.GetDiagram()->m_pRoot, true, [&](const SCB& s, int) {
            links.insert(links.end(), { &s, s.m_pParent, s.m_pPrev, s.m_pNext, s.m_pChild });
        });
        return links;
    };
    const std::vector<const SCB*> links = statementsBefore();
    for (int kind : { ITEM_STATEMENT_OBJECT, ITEM_STATEMENTS }) {
        SCOPED_TRACE(kind);
        EXPECT_THROW(Written(m_a, kind), CArchiveException);
        EXPECT_EQ(Snapshot(*m_a.doc.GetDiagram()), before);
        EXPECT_EQ(statementsBefore(), links);
        EXPECT_EQ(m_a.doc.GetDiagram()->m_pRoot, m_a["root"]);
    }
}

// One unit of the diagram is 10 units of extent, and the longer side is limited to 15240 with the
// proportions kept: 2000 x 500 gives 20000 x 5000, which is scaled by 0.762 to 15240 x 3810. The
// narrow 1000 x 10000 is below the limit, yet its picture is the proposed size, or 2540 x 2540 if
// none is proposed.
TEST_F(SrvrItemTest, TheDocumentsExtentAndPictureSize)
{
    struct Case {
        CSize diagram;
        CSize extent;
        CSize proposed;
        CSize picture;
    } cases[] = {
        { { 2000, 500 }, { 15240, 3810 }, { 0, 0 }, { 15240, 3810 } },
        { { 1000, 2000 }, { 7620, 15240 }, { 0, 0 }, { 7620, 15240 } },
        { { 2000, 2000 }, { 15240, 15240 }, { 7, 7 }, { 15240, 15240 } },
        { { 100, 1000 }, { 1000, 10000 }, { 0, 0 }, { 2540, 2540 } },
        { { 100, 1000 }, { 1000, 10000 }, { 5, 5 }, { 5, 5 } },
        { { 300, 200 }, { 3000, 2000 }, { 0, 0 }, { 3000, 2000 } },
    };
    Open(m_a, "root", { { "root", "" } });
    CDiagram& d = *m_a.doc.GetDiagram();
    d.SetScale(10);
    SCB* root = d.m_pRoot;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.diagram.cx << " x " << c.diagram.cy);
        // The size of a lone root: its text, 2 units more across, and the margin (5 at 10 %) all round.
        root->m_sizeText.cx = c.diagram.cx - 12;
        // For 2000 x 500 the text is 1988 wide and 245 stands above and below: 1988 + 2 + 2 * 5 =
        // 2000 and 245 + 245 + 2 * 5 = 500. The assertion below makes sure of this before the
        // extent is judged.
        root->m_nAbove = root->m_nBelow = (c.diagram.cy - 10) / 2;
        CSize check;
        ASSERT_EQ(d.GetDiagramSize(check), c.diagram);
        CTezomaSrvrItem item(&m_a.doc, ITEM_DOCUMENT, m_a.view.get());
        CSize extent;
        EXPECT_TRUE(item.OnGetExtent(DVASPECT_CONTENT, extent));
        EXPECT_EQ(extent, c.extent);
        CDC dc(m_measurer);
        // The size goes in as the proposed one and comes back as the one used for the picture.
        CSize picture = c.proposed;
        EXPECT_TRUE(item.OnDraw(&dc, picture));
        EXPECT_EQ(picture, c.picture);
        for (DWORD aspect : { DVASPECT_ICON, DVASPECT_THUMBNAIL, DVASPECT_DOCPRINT })
            EXPECT_FALSE(item.OnGetExtent(aspect, extent));
    }
}

TEST_F(SrvrItemTest, StatementsAsAnObjectAreMeasuredAndPicturedAsTheirOwnDiagram)
{
    OpenThree(m_a);
    // Wide enough that a document's extent would be capped.
    SetDescribed(*m_a["c"], std::string(400, 'c'));
    m_a.view->RecalcLayout(&m_a.view->PrepareClientDC());
    SelectStatements(m_a, m_a["a"], m_a["c"]);
    const std::string before = Snapshot(*m_a.doc.GetDiagram());
    CTezomaCntrItem object(&m_a.doc);
    // An object of the document with a rectangle that no layout would give it. Picturing the
    // statements must not move it, which is checked at the end.
    object.m_rect = { 5, 6, 7, 8 };

    // The same statements under a blank root of their own, in a diagram of their own.
    CTestWindow alone;
    Open(alone, "blank(a b(x) c)",
        { { "blank", " " }, { "a", "A" }, { "b", "B" }, { "x", "X" }, { "c", std::string(400, 'c') } });
    CSize own;
    alone.doc.GetDiagram()->GetDiagramSize(own);
    // Without this the test could pass for a wrong reason: a diagram below the limit has the same
    // extent whether or not the limit is applied.
    ASSERT_GT(own.cx * 10, CTezomaSrvrItem::kMaxExtent);

    CTezomaSrvrItem item(&m_a.doc, ITEM_STATEMENT_OBJECT, m_a.view.get());
    CSize extent;
    ASSERT_TRUE(item.OnGetExtent(DVASPECT_CONTENT, extent));
    EXPECT_EQ(extent, CSize(own.cx * 10, own.cy * 10));
    EXPECT_EQ(Snapshot(*m_a.doc.GetDiagram()), before);

    CTezomaSrvrItem copy(&m_a.doc, ITEM_STATEMENTS, m_a.view.get());
    const std::unique_ptr<COleDataSource> source = copy.OnGetClipboardData(FALSE, nullptr, nullptr);
    // Making the clipboard data turns the item from the counted form into the object form, and the
    // picture is that of the object. The extent measured above therefore applies to it as well.
    EXPECT_EQ(copy.m_nKind, ITEM_STATEMENT_OBJECT);
    const Bytes* png = source->GetCachedData(CF_PNG);
    ASSERT_NE(png, nullptr);
    const QImage picture = QImage::fromData(
        QByteArray(reinterpret_cast<const char*>(png->data()), static_cast<qsizetype>(png->size())), "PNG");
    ASSERT_FALSE(picture.isNull());
    // Extents are in hundredths of a millimetre, 2540 to the inch, and the picture has 96 pixels
    // to the inch.
    EXPECT_EQ(picture.width(), MulDiv(extent.cx, 96, 2540));
    EXPECT_EQ(picture.height(), MulDiv(extent.cy, 96, 2540));
    // Drawn as they are, not as selected: no handle or bracket in the selection's red.
    bool red = false;
    for (int y = 0; y < picture.height() && !red; ++y)
        for (int x = 0; x < picture.width() && !red; ++x)
            red = picture.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_FALSE(red);
    EXPECT_EQ(Snapshot(*m_a.doc.GetDiagram()), before);
    EXPECT_EQ(object.m_rect, CRect(5, 6, 7, 8));
}

// The private format comes first, ahead of the plain text, and only statements offer a picture as
// well. The order counts, since the whole list is compared.
TEST_F(SrvrItemTest, EachItemOffersItsOwnPrivateFormatAndPlainText)
{
    Open(m_a, "root(s t)", { { "s", "hello" } });
    struct Case {
        int kind;
        std::vector<CLIPFORMAT> formats;
    } cases[] = {
        { ITEM_STATEMENTS, { g_cfStatementsPrivate, CF_TEXT, CF_PNG } },
        { ITEM_TEXT, { g_cfTextPrivate, CF_TEXT } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.kind == ITEM_STATEMENTS)
            SelectStatements(m_a, m_a["s"], m_a["t"]);
        else
            SelectText(m_a, At(m_a["s"], 0, 0, 1), At(m_a["s"], 0, 0, 3));
        CTezomaSrvrItem item(&m_a.doc, c.kind, m_a.view.get());
        const std::unique_ptr<COleDataSource> source = item.OnGetClipboardData(FALSE, nullptr, nullptr);
        EXPECT_EQ(source->GetFormats(), c.formats);
        const Bytes* text = source->GetCachedData(CF_TEXT);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(PlainTextFromWindows(*text), c.kind == ITEM_TEXT ? "el\n" : "\n          hello\n          t");
        // The window is used again for the next case, so the selected statements must be given up
        // before text is selected.
        m_a.view->ClearSelection();
    }
}

TEST_F(SrvrItemTest, AnObjectInCopiedTextTravelsWithItsDataAndGetsANumberOfTheTarget)
{
    Open(m_a, "root(s)", { { "s", "a" } });
    auto run = std::make_unique<CObjectHolder>();
    auto* object = new CTezomaCntrItem(&m_a.doc);
    object->m_storage = SampleObjectStorage("Paint Picture", DibPresentation());
    object->m_dwFramework1 = 11;
    // The holder owns the item from here on. The plain pointer stays valid because the run is
    // moved into the statement, not destroyed.
    run->m_pItem.reset(object);
    CStringBlock objectRun = CStringBlock::MakeObject(std::move(run));
    objectRun.m_size = { 200, 130 };
    objectRun.m_nAscent = 130;
    m_a["s"]->m_lines[0].push_back(std::move(objectRun));
    m_a["s"]->RecalcTextSize();
    SelectText(m_a, At(m_a["s"], 0, 0, 0), At(m_a["s"], 0, 1, 1));
    const std::size_t itemsOfA = m_a.doc.GetItems().size();

    const Bytes data = Written(m_a, ITEM_TEXT);
    // Writing must leave no additional item in the source document and must not change the storage
    // of the one it copies.
    EXPECT_EQ(m_a.doc.GetItems().size(), itemsOfA);
    EXPECT_TRUE(object->m_storage == SampleObjectStorage("Paint Picture", DibPresentation()));
    // The record: the class, the inline tag, the item's values, then its storage as a compound file.
    const std::string name = "CTezomaCntrItem";
    const auto at = std::search(data.begin(), data.end(), name.begin(), name.end());
    ASSERT_NE(at, data.end());
    // The values of the item begin right behind the class name in the archive, so reading starts
    // there. Values that are not compared still have to be read, to bring the next one to the
    // front.
    CArchive record(std::vector<BYTE>(at + static_cast<std::ptrdiff_t>(name.size()), data.end()));
    EXPECT_EQ(record.ReadDword(), CTezomaCntrItem::kInlineTag);
    record.ReadDword();
    EXPECT_EQ(record.ReadDword(), 11u);
    record.ReadByte();
    record.ReadDword();
    const DWORD length = record.ReadDword();
    std::vector<BYTE> image(length);
    record.Read(image.data(), length);
    const QString path = QString::fromStdString(Path("inline.cfb"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
    file.close();
    // The storage image is listed by a reader independent of the program, so an error shared by
    // its own writing and reading would still show.
    const std::string listing = OlefileListing(path.toStdString());
    EXPECT_NE(listing.find("stream \\x01CompObj 0100feff"), std::string::npos) << listing;
    EXPECT_NE(listing.find("stream Inner/Native 010203"), std::string::npos) << listing;

    Open(m_b, "root(t)", { { "t", "" } });
    // This item has already taken a number in the target document, so a pasted item that did not
    // get a new one could clash with it.
    CTezomaCntrItem earlier(&m_b.doc);
    m_b.Editor().m_caretInsert = At(m_b["t"], 0, 0, 0);
    ASSERT_TRUE(Read(m_b, ITEM_TEXT, data));
    const SCB& t = *m_b["t"];
    ASSERT_EQ(DescribeLines(t.m_lines), "a|<obj>");
    auto* pasted = dynamic_cast<CTezomaCntrItem*>(t.m_lines[0][1].m_pHolder->m_pItem.get());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetDocument(), &m_b.doc);
    EXPECT_NE(pasted->m_dwItemNumber, earlier.m_dwItemNumber);
    EXPECT_TRUE(pasted->m_storage == object->m_storage);
    EXPECT_EQ(pasted->m_dwFramework1, 11u);
}

// A record in the form used in files has no storage within it. The text is still pasted, with an
// item of the target document whose storage is empty, instead of the whole paste failing.
TEST_F(SrvrItemTest, AFilesItemRecordInTransferDataBecomesAPlaceholder)
{
    CBytes data;
    data.Add(UsedTable(0)).Byte(0).Word(1).Word(1).Add(ObjectRun(ItemRecord(true, 7, { 1, 2, 201, -128 })));
    Open(m_b, "root(t)", { { "t", "" } });
    m_b.Editor().m_caretInsert = At(m_b["t"], 0, 0, 0);
    ASSERT_TRUE(Read(m_b, ITEM_TEXT, data.Get()));
    ASSERT_EQ(DescribeLines(m_b["t"]->m_lines), "<obj>");
    auto* item = dynamic_cast<CTezomaCntrItem*>(m_b["t"]->m_lines[0][0].m_pHolder->m_pItem.get());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->m_storage.IsEmpty());
    EXPECT_EQ(item->GetDocument(), &m_b.doc);
}

TEST_F(SrvrItemTest, TheWalkOfTheSelectedStatementsEndsAtTheLastSiblingWhenTheEndIsNotAmongThem)
{
    OpenThree(m_a);
    SelectStatements(m_a, m_a["b"], m_a["c"]);
    // An end that no next link reaches: the statements up to the last sibling are the selection.
    m_a.Editor().m_caretSelEnd.m_pStatement = m_a["x"];
    const Bytes written = Written(m_a, ITEM_STATEMENTS);
    ASSERT_GE(written.size(), 3u);
    EXPECT_EQ(written[1] | (written[2] << 8), 3);
    Open(m_b, "root(s)");
    m_b.Editor().m_pPasteTarget = m_b["s"];
    m_b.Editor().m_nPastePlace = LINK_AFTER;
    ASSERT_TRUE(Read(m_b, ITEM_STATEMENTS, written));
    EXPECT_EQ(Outline(m_b.doc.GetDiagram()->m_pRoot), "[root]([s] [B]([X]) [C] [D])");
}
