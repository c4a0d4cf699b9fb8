/*
 * Pins the stored form of a statement tree byte by byte and checks that reading it gives back the
 * same text, fonts, footnotes and links. Tests build a tree or a byte string by hand, pass it
 * through WriteTree or ReadTree, and compare bytes, statements or the exception's cause. The
 * stored order is a table of used font bases, a record for each used base, then the statement
 * records. Trees written and read in one test share the fixture's font table m_table, so live font
 * ids can be compared directly and RefsMatch can count the references of the living trees. CTree
 * frees those trees, even when an assertion or exception ends a test early.
 */
#include "model/diagram.h"
#include "model/header.h"
#include "model/scb.h"
#include "model/stored_font_map.h"
#include "platform/io/archive.h"
#include "support/font_ref_check.h"
#include "support/model_fixture.h"
#include "support/stored_bytes.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// An embedded item that the archive may create, for object runs in these tests: its stored form is one DWORD.
class CTestStoredItem : public CEmbeddedItem {
public:
    static const CRuntimeClass classCTestStoredItem;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCTestStoredItem; }
    // Both directions must move exactly one DWORD. The stored item carries no length, so any
    // difference would shift everything read after it.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << static_cast<DWORD>(m_nData);
        else
            m_nData = static_cast<int>(ar.ReadDword());
    }
    CRect GetRect() const override { return {}; }
    void SetRect(const CRect&) override { }
    // Gives no copy, so runs with such an item have to be moved into their lines, as the tests do.
    std::unique_ptr<CEmbeddedItem> Clone() const override { return nullptr; }
    void SetIconAspect() override { }
    bool DrawItem(CDC*, const CRect&, int) override { return true; }
    int m_nData = 0;
};
// The name and the schema are part of the expected bytes: a new class is stored as 0xFFFF, schema
// 0, the length 15 and these 15 characters. A stream that gives schema 1 for it is refused.
const CRuntimeClass CTestStoredItem::classCTestStoredItem(
    "CTestStoredItem", 0, CreateObjectOf<CTestStoredItem>, &CEmbeddedItem::classCEmbeddedItem);

// Frees a tree the test built or read, with its root's later siblings.
struct CTree {
    // The default argument makes a new statement at each call. A statement made with FALSE already
    // has one line with one empty run in font 0, so nodes a test leaves untouched are expected as
    // EmptyText(0).
    explicit CTree(SCB* r = new SCB(FALSE))
        : root(r)
    {
    }
    ~CTree() { CDiagram::DeleteChain(root); }
    // A copy would be a second owner and free the same chain twice.
    CTree(const CTree&) = delete;
    CTree& operator=(const CTree&) = delete;
    SCB* root;
};

class StoredFormTest : public ModelTest {
protected:
    // Reading creates items from the class name in the stream, so the class must be registered
    // before a test reads an object run.
    void SetUp() override { CRuntimeClass::Register(&CTestStoredItem::classCTestStoredItem); }
    // Writes the font table, font records and statements in the current version, 3, with no file
    // header. Marking has to come first: it collects the bases the text uses, Write gives them
    // their stored slots, and SerializeTree then needs those slots for the run ids.
    Bytes WriteTree(SCB* first)
    {
        CStoredFontMap fonts;
        fonts.MarkTree(first);
        CArchive ar;
        fonts.Write(ar, m_table);
        first->SerializeTree(ar, 3, fonts);
        return ar.TakeBuffer();
    }
    // Reads a used table, font records and statement records into a new bare root.
    SCB* ReadTree(const Bytes& bytes, int version = 3, std::size_t* left = nullptr)
    {
        // The caller owns the returned root, normally through a CTree. Passing left lets a test
        // prove that the reader consumed every byte; reading itself does not complain about bytes
        // that remain.
        CArchive ar(bytes);
        CStoredFontMap fonts;
        // Version 1 has 50 entries in the used table, later versions 100. A wrong count would make
        // the reader take table words for font records, or the other way round.
        fonts.Read(ar, m_table, version == 1 ? 50 : 100);
        auto* root = new SCB(TRUE);
        try {
            root->SerializeTree(ar, version, fonts);
        } catch (...) {
            // No CTree owns the root yet, so a failed read has to free it here together with what
            // was already attached. The truncation test checks this through the font references.
            delete root;
            throw;
        }
        // Linking waits until the whole tree is there, and gives the tests a tree whose parent and
        // previous pointers can be followed.
        CDiagram::Relink(root, nullptr, nullptr);
        if (left)
            *left = ar.BytesLeft();
        return root;
    }
    // Sets size and ascent by hand instead of measuring the text, so the expected bytes do not
    // depend on the fonts of the machine. The format is a base plus style bits, such as 16 +
    // FS_BOLD = 17.
    CStringBlock Run(const std::string& text, int format, CSize size, int ascent)
    {
        CStringBlock run = CStringBlock::MakeText(text);
        m_table.GetFont(format);
        run.SetFormat(format, &m_table);
        run.m_size = size;
        run.m_nAscent = ascent;
        return run;
    }
};

} // namespace

TEST_F(StoredFormTest, StatementRecordsWithFlagsAndFootnotesAreTheTablesBytes)
{
    const int base = AddBase(120, 2); // 16
    CTree tree;
    SCB& r = *tree.root;
    r.m_flags = SCB_PAGEBREAK | SCB_OR | SCB_HIDDEN | (3u << 8);
    r.m_x = 59;
    r.m_y = -87;
    r.m_nAbove = 28;
    r.m_nBelow = 28;
    r.m_nWidth = 30;
    r.m_nPage = 2;
    r.m_nBracketTop = 5;
    r.m_nBracketBottom = -5;
    r.m_nTextAlign = 1;
    r.m_nOpAlign = 0;
    r.m_nBracket = 3;
    r.m_bOrWord = FALSE;
    r.m_footnote = "note";
    CRunLine first;
    first.push_back(Run("ab", base + FS_BOLD, { 44, 42 }, 33));
    // The negative height is there to show that run sizes keep their sign: -3 is stored as 0xFFFD
    // and comes back as -3.
    first.push_back(Run("c", 0, { 17, -3 }, 28));
    CRunLine second;
    second.push_back(Run("", 0, { 0, 42 }, 33));
    SetLines(r, std::move(first), std::move(second));
    r.m_pChild = new SCB(FALSE);
    CDiagram::Relink(&r, nullptr, nullptr);

    // Each base keeps its own slot, although the bold run meets base 1 first.
    CBytes expected;
    expected.Add(UsedTable(2)).Add(FontRecord(0x00, 0, 100, "Arial")).Add(FontRecord(0x10, 2, 120, "Arial"));
    CStatementFields rootRec;
    // Page break gives 0x8000, OR gives 0x1000, the value 3 in the field at bit 8 gives 0x0060,
    // and hidden gives 0x0001.
    rootRec.flags = 0x8000 | 0x1000 | 0x0060 | 0x0001;
    rootRec.x = 59;
    // Coordinates are stored as 16-bit words, so -87 becomes 65536 - 87 = 0xFFA9, and the bracket
    // bottom -5 becomes 0xFFFB.
    rootRec.y = 0xFFA9;
    rootRec.above = rootRec.below = 28;
    rootRec.width = 30;
    rootRec.child = 1;
    rootRec.page = 2;
    rootRec.top = 5;
    rootRec.bottom = 0xFFFB;
    rootRec.align = 1;
    rootRec.opAlign = 0;
    rootRec.bracket = 3;
    rootRec.orWord = 0;
    expected.Add(StatementHead(rootRec));
    // Two lines, the first with two runs. Each run is its id, the text length including the
    // terminating zero, the text, then width, height and ascent; "ab" therefore has length 3.
    expected.Word(2).Word(2);
    expected.Word(0x11).Word(3).Text("ab").Byte(0).Word(44).Word(42).Word(33);
    expected.Word(0x00).Word(2).Text("c").Byte(0).Word(17).Word(0xFFFD).Word(28);
    // An empty run is still stored in full, with length 1 for its zero byte and its own height and
    // ascent, so an empty line keeps its size.
    expected.Word(1).Word(0x00).Word(1).Byte(0).Word(0).Word(42).Word(33);
    // The child's whole record, with its empty footnote, stands before the root's footnote.
    expected.Add(StatementHead()).Add(EmptyText(0x00)).Add(Footnote(""));
    expected.Add(Footnote("note"));
    const Bytes written = WriteTree(tree.root);
    EXPECT_EQ(written, expected.Get());

    std::size_t left = 1;
    CTree back(ReadTree(written, 3, &left));
    EXPECT_EQ(left, 0u);
    const SCB& b = *back.root;
    EXPECT_EQ(b.m_flags, r.m_flags);
    EXPECT_EQ(b.m_x, 59);
    EXPECT_EQ(b.m_y, 0xFFA9); // stored geometry comes back unsigned; layout replaces it
    EXPECT_EQ(b.m_nBracketBottom, 0xFFFB);
    EXPECT_EQ(b.m_nPage, 2);
    EXPECT_EQ(b.m_nTextAlign, 1);
    EXPECT_EQ(b.m_nOpAlign, 0);
    EXPECT_EQ(b.m_nBracket, 3);
    EXPECT_EQ(b.m_bOrWord, FALSE);
    EXPECT_EQ(b.m_bAndWord, TRUE);
    EXPECT_EQ(b.m_footnote, std::optional<std::string>("note"));
    EXPECT_EQ(Describe(b), "ab(17)|c/");
    EXPECT_EQ(b.GetRun(0, 1)->m_size, CSize(17, -3));
    // The width is that of the wider line, 44 + 17 = 61. Each line is 42 high, as the run of
    // height -3 does not lower the first one.
    EXPECT_EQ(b.m_sizeText, CSize(61, 42 + 42));
    EXPECT_EQ(b.m_nLines, 2);
    ASSERT_NE(b.m_pChild, nullptr);
    EXPECT_EQ(b.m_pChild->m_pParent, &b);
    // An empty stored footnote means that there is none, so it reads back as no value and not as
    // an empty string.
    EXPECT_FALSE(b.m_pChild->m_footnote.has_value());
    EXPECT_EQ(b.m_pNext, nullptr);
    EXPECT_TRUE(RefsMatch({ tree.root, back.root }));
    // Coordinates that came back unsigned still store as the same words, so a second save is
    // identical.
    EXPECT_EQ(WriteTree(back.root), written);
}

TEST_F(StoredFormTest, FlagsAreStoredInReverseBitOrder)
{
    // Single flags change places end to end, while the fields at bits 8 and 11 move as a whole and
    // keep their own bit order: 1 in the first field is 0x0020 and 4 is 0x0080, not the reverse.
    struct Case {
        std::uint32_t flags;
        unsigned stored;
    };
    const Case cases[] = {
        { SCB_PAGEBREAK, 0x8000 },
        { SCB_COMPLEMENT, 0x4000 },
        { SCB_LINKED, 0x2000 },
        { SCB_OR, 0x1000 },
        { SCB_ORLABEL, 0x0800 },
        { SCB_AND, 0x0400 },
        { SCB_ANDLABEL, 0x0200 },
        { SCB_SPARE, 0x0100 },
        { 1u << 8, 0x0020 },
        { 3u << 8, 0x0060 },
        { 4u << 8, 0x0080 },
        { 7u << 8, 0x00E0 },
        { 1u << 11, 0x0002 },
        { 8u << 11, 0x0010 },
        { 15u << 11, 0x001E },
        { SCB_HIDDEN, 0x0001 },
        { SCB_PAGEBREAK | SCB_OR, 0x9000 },
        { 0xFFFF, 0xFFFF },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags);
        CTree tree;
        tree.root->m_flags = c.flags;
        const Bytes bytes = WriteTree(tree.root);
        // The flags word follows the 200 bytes of the used table (100 words), the one font record
        // and the first byte of the statement record.
        const std::size_t at = 200 + FontRecord(0, 0, 100, "Arial").Size() + 1;
        EXPECT_EQ(bytes[at] | (bytes[at + 1] << 8), static_cast<int>(c.stored));
    }
    // Every stored word reads back into flags that store as the same word.
    for (unsigned w = 0; w <= 0xFFFF; ++w) {
        CStatementFields rec;
        rec.flags = w;
        CBytes in;
        in.Add(UsedTable(0)).Add(StatementHead(rec)).Add(EmptyText(0)).Add(Footnote(""));
        CTree back(ReadTree(in));
        CArchive out;
        // Nothing is marked and no font table is written, so the buffer starts with the statement
        // record and its flags are at bytes 1 and 2. Only those two bytes are compared.
        CStoredFontMap none;
        back.root->SerializeTree(out, 3, none);
        ASSERT_EQ(out.Buffer()[1] | (out.Buffer()[2] << 8), static_cast<int>(w));
    }
}

TEST_F(StoredFormTest, FootnotesFollowTheExpansionAndTheLaterSiblings)
{
    // R with children A and B; A has one child A1.
    CTree tree;
    SCB* r = tree.root;
    SCB* a = r->m_pChild = new SCB(FALSE);
    SCB* b = a->m_pNext = new SCB(FALSE);
    SCB* a1 = a->m_pChild = new SCB(FALSE);
    r->m_footnote = "R";
    a->m_footnote = "A";
    a1->m_footnote = "A1";
    b->m_footnote = "B";

    // Only the child and next fields tell the reader how the records nest. A has both, so A1's
    // records come first, then B's, and A's own footnote has to wait for both.
    CStatementFields rr, ra, ra1, rb;
    rr.child = 1;
    ra.child = 1;
    ra.next = 1;
    CBytes expected;
    expected.Add(UsedTable(1)).Add(FontRecord(0, 0, 100, "Arial"));
    expected.Add(StatementHead(rr)).Add(EmptyText(0));
    expected.Add(StatementHead(ra)).Add(EmptyText(0));
    expected.Add(StatementHead(ra1)).Add(EmptyText(0)).Add(Footnote("A1"));
    expected.Add(StatementHead(rb)).Add(EmptyText(0)).Add(Footnote("B"));
    // B's footnote is already written when A's comes, because B is a later sibling of A. The root
    // closes the stream. A reader that took each footnote right after its text would give A1's to
    // the wrong statement.
    expected.Add(Footnote("A")).Add(Footnote("R"));
    EXPECT_EQ(WriteTree(r), expected.Get());

    CTree back(ReadTree(expected));
    SCB* br = back.root;
    ASSERT_TRUE(br->m_pChild && br->m_pChild->m_pChild && br->m_pChild->m_pNext);
    EXPECT_EQ(br->m_footnote, std::optional<std::string>("R"));
    EXPECT_EQ(br->m_pChild->m_footnote, std::optional<std::string>("A"));
    EXPECT_EQ(br->m_pChild->m_pChild->m_footnote, std::optional<std::string>("A1"));
    EXPECT_EQ(br->m_pChild->m_pNext->m_footnote, std::optional<std::string>("B"));
    EXPECT_EQ(br->m_pChild->m_pNext->m_pPrev, br->m_pChild);
    EXPECT_EQ(br->m_pChild->m_pNext->m_pParent, br);
}

TEST_F(StoredFormTest, VersionTwoHasNoFootnotesAndSavesAsVersionThree)
{
    CStatementFields rr, rc;
    rr.child = 1;
    CBytes v2;
    v2.Add(UsedTable(1)).Add(FontRecord(0, 0, 100, "Arial"));
    v2.Add(StatementHead(rr)).Add(EmptyText(0)).Add(StatementHead(rc)).Add(EmptyText(0));
    // Starts at a value other than 0, so the check below fails if the reader never sets it.
    std::size_t left = 1;
    CTree back(ReadTree(v2, 2, &left));
    EXPECT_EQ(left, 0u);
    ASSERT_NE(back.root->m_pChild, nullptr);
    EXPECT_FALSE(back.root->m_footnote);
    CBytes v3;
    // The same statements saved again gain two empty footnotes at the end, the child's and then
    // the root's; nothing else changes.
    v3.Add(UsedTable(1)).Add(FontRecord(0, 0, 100, "Arial"));
    v3.Add(StatementHead(rr))
        .Add(EmptyText(0))
        .Add(StatementHead(rc))
        .Add(EmptyText(0))
        .Add(Footnote(""))
        .Add(Footnote(""));
    EXPECT_EQ(WriteTree(back.root), v3.Get());
}

TEST_F(StoredFormTest, VersionOneHasFiftyUsedEntries)
{
    CBytes v1;
    // Only entry 1 is used, so exactly one font record follows, and the run id 0x12 below means
    // base 1 with style 2, italic.
    for (int i = 0; i < 50; ++i)
        v1.Word(i == 1 ? 1 : 0);
    v1.Add(FontRecord(0x10, 3, 140, "Courier New", 0x31));
    v1.Add(StatementHead()).Word(1).Word(1).Word(0x12).Word(2).Text("x").Byte(0).Word(10).Word(49).Word(39);
    std::size_t left = 1;
    CTree back(ReadTree(v1, 1, &left));
    EXPECT_EQ(left, 0u);
    const CStringBlock* run = back.root->GetRun(0, 0);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(FontStyleOf(run->GetFormat()), FS_ITALIC);
    EXPECT_EQ(m_table.GetSize(run->GetFormat()), 140);
    EXPECT_EQ(m_table.GetColorIndex(run->GetFormat()), 3);
    EXPECT_EQ(m_table.GetLogFont(run->GetFormat())->Face(), "Courier New");
    EXPECT_EQ(m_table.GetLogFont(run->GetFormat())->lfPitchAndFamily, 0x31);
    // 140 * 35 / 100 is 49, so the expected height is -49. The record does not give it directly;
    // it follows from the size.
    EXPECT_EQ(m_table.GetLogFont(run->GetFormat())->lfHeight, -(140 * 35 / 100));
}

TEST_F(StoredFormTest, StoredIdsAreRemappedToLiveFonts)
{
    // Bases 16, 32 and 48 are taken, so the record for stored base 2 makes the live base 0x40.
    AddBase(110);
    AddBase(120);
    const int equal = AddBase(130, 5, "Times New Roman"); // 48
    CBytes in;
    // Entries 0, 2 and 3 are used. Entry 1 is left out on purpose, so that a run can refer to a
    // base without a record.
    in.Word(1).Word(0).Word(1).Word(1);
    for (int i = 4; i < 100; ++i)
        in.Word(0);
    in.Add(FontRecord(0x00, 0, 100, "Arial")); // font 0 itself
    in.Add(FontRecord(0x20, 1, 160, "Georgia")); // new
    in.Add(FontRecord(0x30, 5, 130, "Times New Roman")); // equal to base 48
    CStatementFields rec;
    in.Add(StatementHead(rec)).Word(1).Word(5);
    // The length is fixed at 2, so each text must be a single character plus its zero.
    auto run = [&](unsigned id, const char* text) { in.Word(id).Word(2).Text(text).Byte(0).Word(1).Word(2).Word(3); };
    run(0x0023, "a"); // base 2, bold and italic
    run(0x0034, "b"); // base 3, underlined
    run(0x0015, "c"); // base 1 has no record: the default font, style kept
    // 0x0659 splits into base index 0x65 = 101 and style 9. The index lies past the 100 entries,
    // so only the style survives and the live id is 0x09.
    run(0x0659, "d"); // base 101 does not exist in any file: the default font
    run(0x0000, "e");
    in.Add(Footnote(""));
    const int before = m_table.GetSlotCount();
    CTree back(ReadTree(in));
    // Of the three records only Georgia is new to the table, and one base takes 16 slots, one for
    // each style combination. The other two find their existing bases.
    EXPECT_EQ(m_table.GetSlotCount(), before + 16);
    // In the order of the runs: 0x40 + 3, 48 + 4, then three runs in font 0 with styles 5, 9 and
    // 0.
    const int ids[] = { 0x43, equal + 4, 0x05, 0x09, 0x00 };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(back.root->GetRun(0, i)->GetFormat(), ids[i]) << i;
    EXPECT_EQ(m_table.GetLogFont(0x40)->Face(), "Georgia");
    // Each run holds one reference; the records hold none.
    EXPECT_TRUE(RefsMatch({ back.root }));
    EXPECT_EQ(m_table.GetUseCount(0x40), 1);
}

TEST_F(StoredFormTest, AFaceDifferingOnlyInCaseIsAnotherFont)
{
    CBytes in;
    in.Add(UsedTable(1)).Add(FontRecord(0, 0, 100, "ARIAL"));
    in.Add(StatementHead()).Add(EmptyText(0)).Add(Footnote(""));
    CTree back(ReadTree(in));
    const int id = back.root->GetRun(0, 0)->GetFormat();
    // The default font is Arial with the same size and colour, yet the record must not be matched
    // to it; it makes the first base after it, 16.
    EXPECT_EQ(id, 16);
    EXPECT_EQ(m_table.GetLogFont(id)->Face(), "ARIAL");
}

TEST_F(StoredFormTest, ObjectRunsKeepTheirHolderAndItem)
{
    CTree tree;
    // With data 0 the holder gets no item, which is the third run's case. The item is moved into
    // the holder and the holder into the run, as each has a single owner.
    auto object = [](int colour, int size, CRect saved, int data) {
        auto holder = std::make_unique<CObjectHolder>();
        holder->m_nColor = colour;
        holder->m_nSize = size;
        holder->m_rectSaved = saved;
        if (data) {
            auto item = std::make_unique<CTestStoredItem>();
            item->m_nData = data;
            holder->m_pItem = std::move(item);
        }
        CStringBlock run = CStringBlock::MakeObject(std::move(holder));
        run.m_size = { 200, 130 };
        run.m_nAscent = 130;
        return run;
    };
    CRunLine line;
    line.push_back(object(0, 0, {}, 0x11));
    line.push_back(object(3, 14, { -10, 20, 190, -110 }, 0x22));
    line.push_back(object(0, 0, {}, 0));
    SetLines(*tree.root, std::move(line));

    CBytes runs;
    // The first item brings its class description with it. In the archive's numbering the class
    // becomes 1 and the item itself 2.
    runs.Add(ObjectRunHead(1)).Word(0xFFFF).Word(0).Word(15).Text("CTestStoredItem").Dword(0x11);
    runs.Word(0xCFC7).Word(3).Word(14).Word(0xFFF6).Word(20).Word(190).Word(0xFF92);
    // The second item only refers back to the class: 0x8001 is the class mark 0x8000 with index 1.
    // The words before it are the run's size and ascent and the has-item byte.
    runs.Word(200).Word(130).Word(130).Byte(1).Word(0x8001).Dword(0x22);
    runs.Add(ObjectRunHead(0));
    const CBytes expected = TreeWithRuns(3, runs);
    const Bytes written = WriteTree(tree.root);
    EXPECT_EQ(written, expected.Get());

    CTree back(ReadTree(written));
    ASSERT_EQ(back.root->m_lines[0].size(), 3u);
    const CObjectHolder* h1 = back.root->GetRun(0, 1)->m_pHolder.get();
    ASSERT_NE(h1, nullptr);
    EXPECT_EQ(h1->m_nColor, 3);
    EXPECT_EQ(h1->m_nSize, 14);
    EXPECT_EQ(h1->m_rectSaved, CRect(-10, 20, 190, -110));
    auto* item = dynamic_cast<CTestStoredItem*>(h1->m_pItem.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_nData, 0x22);
    EXPECT_EQ(back.root->GetRun(0, 2)->m_pHolder->m_pItem, nullptr);
    EXPECT_EQ(back.root->GetRun(0, 0)->m_size, CSize(200, 130));
    EXPECT_EQ(WriteTree(back.root), written);
}

TEST_F(StoredFormTest, HostileObjectRunsAreRefused)
{
    // A complete, valid first run. The back-reference case needs it in front, so that index 2
    // really names an existing item and the refusal is about sharing it.
    CBytes firstItem;
    firstItem.Add(ObjectRunHead(1)).Word(0xFFFF).Word(0).Word(15).Text("CTestStoredItem").Dword(1);
    // Each case names its cause as well, so a stream refused for some other reason, such as a
    // wrong length in the test's own bytes, does not pass.
    struct Case {
        const char* what;
        CBytes bytes;
        CArchiveException::Cause cause;
    };
    const Case cases[] = {
        { "has-item byte 2", TreeWithRuns(1, ObjectRunHead(2)), CArchiveException::generic },
        { "back-reference to the first item: two runs would own it",
            TreeWithRuns(2, CBytes().Add(firstItem).Add(ObjectRunHead(1)).Word(0x0002)), CArchiveException::badIndex },
        { "the null object after has-item 1", TreeWithRuns(1, ObjectRunHead(1).Word(0)), CArchiveException::badIndex },
        { "a class the stream names",
            TreeWithRuns(1, ObjectRunHead(1).Word(0xFFFF).Word(0).Word(11).Text("CTezomaView").Dword(1)),
            CArchiveException::badClass },
        { "a creatable class that is no item",
            TreeWithRuns(1, ObjectRunHead(1).Word(0xFFFF).Word(0xFFFF).Word(7).Text("CObject")),
            CArchiveException::badClass },
        { "schema 1", TreeWithRuns(1, ObjectRunHead(1).Word(0xFFFF).Word(1).Word(15).Text("CTestStoredItem").Dword(1)),
            CArchiveException::badSchema },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            CTree back(ReadTree(c.bytes));
            ADD_FAILURE() << "accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
    }
}

TEST_F(StoredFormTest, DamagedTextIsRepairedOrRefused)
{
    struct Case {
        const char* what;
        CBytes text; // the text part
        const char* described;
    };
    // The text is the part up to the first zero, or all of the stated length if there is none.
    // Missing lines and runs are replaced by empty ones, so "no lines" and "a length of 0" look
    // the same afterwards.
    const Case cases[] = {
        { "no terminating zero", CBytes().Word(1).Word(1).Word(0).Word(3).Text("abc").Word(1).Word(2).Word(3), "abc" },
        { "an early zero",
            CBytes().Word(1).Word(1).Word(0).Word(4).Text("ab").Byte(0).Text("c").Word(1).Word(2).Word(3), "ab" },
        { "a length of 0", CBytes().Word(1).Word(1).Word(0).Word(0).Word(1).Word(2).Word(3), "" },
        { "no lines", CBytes().Word(0), "" },
        { "a line without runs",
            CBytes().Word(2).Word(0).Word(1).Word(0).Word(2).Text("x").Byte(0).Word(1).Word(2).Word(3), "/x" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBytes in;
        in.Add(UsedTable(0)).Add(StatementHead()).Add(c.text).Add(Footnote(""));
        CTree back(ReadTree(in));
        EXPECT_EQ(Describe(*back.root), c.described);
        // Other code may then count on at least one run in each line, whatever the stream said.
        for (const CRunLine& line : back.root->m_lines)
            EXPECT_FALSE(line.empty());
        EXPECT_EQ(back.root->m_nLines, static_cast<int>(back.root->m_lines.size()));
    }
    // An unterminated footnote keeps its bytes.
    CBytes in;
    in.Add(UsedTable(0)).Add(StatementHead()).Add(EmptyText(0)).Word(3).Text("abc");
    CTree back(ReadTree(in));
    EXPECT_EQ(back.root->m_footnote, std::optional<std::string>("abc"));
}

TEST_F(StoredFormTest, RepairedTextPartReportsTheLinesItHolds)
{
    // Readers of a bare text part go by the line count it gives back, so that count must be the repaired one.
    const struct Case {
        const char* what;
        CBytes text;
        int lines;
    } cases[] = {
        { "no lines", CBytes().Word(0), 1 },
        { "two lines", CBytes().Word(2).Word(0).Word(0), 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArchive ar(c.text.Get());
        CStoredFontMap fonts;
        SCB s(TRUE);
        CLineList lines;
        // A value the reader can never give, so a count that is left alone shows up.
        int count = -1;
        s.SerializeText(ar, lines, count, fonts);
        EXPECT_EQ(static_cast<int>(lines.size()), c.lines);
        EXPECT_EQ(count, c.lines);
    }
}

TEST_F(StoredFormTest, CountsAreCheckedBeforeAnythingIsMade)
{
    // Each count is larger than the bytes left could satisfy. The last text claims 65535 bytes
    // where 5 follow.
    const CBytes texts[] = {
        CBytes().Word(0xFFFF).Word(1), // 65535 lines claimed, two bytes follow
        CBytes().Word(1).Word(0xFFFF).Word(0).Word(1).Byte(0), // 65535 runs claimed
        CBytes().Word(1).Word(1).Word(0).Word(0xFFFF).Text("short"), // a text longer than what is left
    };
    for (const CBytes& text : texts) {
        CBytes in;
        in.Add(UsedTable(0)).Add(StatementHead()).Add(text);
        // No footnote is appended, as the reader has to stop before it would get that far.
        EXPECT_THROW(CTree back(ReadTree(in)), CArchiveException);
    }
}

TEST_F(StoredFormTest, TruncationAtEveryByteThrowsAndFreesWhatWasRead)
{
    // The tree has a child, a later sibling, a grandchild, two footnotes, a styled run and an
    // object run, so the cuts fall inside every kind of record.
    const int base = AddBase(120, 1);
    CTree tree;
    SCB* r = tree.root;
    SCB* a = r->m_pChild = new SCB(FALSE);
    a->m_pNext = new SCB(FALSE);
    a->m_pChild = new SCB(FALSE);
    r->m_footnote = "root note";
    a->m_pNext->m_footnote = "b";
    CRunLine line;
    line.push_back(Run("styled", base + FS_ITALIC, { 60, 42 }, 33));
    auto holder = std::make_unique<CObjectHolder>();
    holder->m_pItem = std::make_unique<CTestStoredItem>();
    line.push_back(CStringBlock::MakeObject(std::move(holder)));
    SetLines(*a, std::move(line));
    CDiagram::Relink(r, nullptr, nullptr);
    const Bytes whole = WriteTree(r);

    // Starts with an empty stream and ends one byte short of the whole. No cut may be taken for a
    // shorter valid file, and each must fail as endOfFile, not with another cause.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        try {
            CTree back(ReadTree(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut))));
            ADD_FAILURE() << "cut at " << cut << " accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << cut;
        }
    }
    // Only the original tree holds references now.
    EXPECT_TRUE(RefsMatch({ r }));
    CTree back(ReadTree(whole));
    EXPECT_EQ(WriteTree(back.root), whole);
}

TEST_F(StoredFormTest, LongSiblingChainsAndDeepNestingLoadAndSave)
{
    struct Case {
        const char* what;
        int count;
        bool nested;
    };
    // With siblings, every footnote waits for the end of the chain, so up to 100,000 are pending
    // at once. The counts are high enough to exhaust the stack if each sibling cost a nested call.
    const Case cases[] = { { "100,000 siblings", 100000, false }, { "10,000 levels", 10000, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTree tree;
        SCB* s = tree.root;
        for (int i = 1; i < c.count; ++i) {
            SCB* n = new SCB(FALSE);
            // The root gets no number, so the last statement carries count - 1. A footnote given
            // to the wrong statement would change that value.
            n->m_footnote = std::to_string(i);
            (c.nested ? s->m_pChild : s->m_pNext) = n;
            s = n;
        }
        const Bytes bytes = WriteTree(tree.root);
        CTree back(ReadTree(bytes));
        int n = 0;
        const SCB* last = nullptr;
        for (const SCB* t = back.root; t; t = c.nested ? t->m_pChild : t->m_pNext) {
            last = t;
            ++n;
        }
        EXPECT_EQ(n, c.count);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->m_footnote, std::optional<std::string>(std::to_string(c.count - 1)));
        EXPECT_EQ(WriteTree(back.root), bytes);
    }
}

TEST_F(StoredFormTest, NestingBeyondTheLimitIsRefused)
{
    CBytes in;
    in.Add(UsedTable(0));
    CStatementFields nested;
    nested.child = 1;
    // Every statement announces a child, so the last one asks for a level beyond the limit. The
    // stream ends right there: the cause generic, and not endOfFile, shows that the depth is
    // checked before the next record is read.
    for (int i = 0; i < SCB::kMaxStoredDepth; ++i)
        in.Add(StatementHead(nested)).Add(EmptyText(0));
    try {
        CTree back(ReadTree(in));
        ADD_FAILURE() << "accepted";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::generic);
    }
}

TEST_F(StoredFormTest, NestingTheReaderWouldRefuseIsNotWritten)
{
    // As deep as reading accepts, and one level more: the deeper tree must not be written as a file that
    // cannot be read back.
    const struct Case {
        int levels;
        bool written;
    } cases[] = { { SCB::kMaxStoredDepth, true }, { SCB::kMaxStoredDepth + 1, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        CTree tree;
        SCB* s = tree.root;
        // Starts at 1 because the root is the first level.
        for (int i = 1; i < c.levels; ++i)
            s = s->m_pChild = new SCB(FALSE);
        try {
            // The deeper tree must throw in this call. At the limit both this and the read below
            // have to succeed.
            const Bytes bytes = WriteTree(tree.root);
            EXPECT_TRUE(c.written);
            CTree back(ReadTree(bytes));
        } catch (const CArchiveException& e) {
            EXPECT_FALSE(c.written) << e.what();
        }
    }
}

TEST_F(StoredFormTest, ARunOfMoreThan65534CharactersIsStoredInPieces)
{
    const int base = AddBase(90);
    CTree tree;
    CRunLine line;
    line.push_back(Run(std::string(70000, 'q'), base + FS_UNDERLINE, { 7000, 31 }, 25));
    SetLines(*tree.root, std::move(line));
    const Bytes written = WriteTree(tree.root);

    // Offset of the text part: the 200 bytes of the used table, one font record and the statement
    // head.
    const std::size_t text = 200 + FontRecord(0x10, 0, 90, "Arial").Size() + StatementHead().Size();
    CBytes start;
    // One line, now with two runs although the tree holds one. The length 0xFFFF is 65534
    // characters plus the zero, the most a length word can state.
    start.Word(1).Word(2).Word(0x14).Word(0xFFFF);
    ASSERT_GT(written.size(), text + start.Size());
    EXPECT_EQ(
        Bytes(written.begin() + static_cast<long>(text), written.begin() + static_cast<long>(text + 8)), start.Get());
    // The second piece: same id, the 4466 characters left, the width that remained.
    const std::size_t second = text + 8 + 65534 + 1 + 6;
    CBytes piece;
    piece.Word(0x14).Word(4467);
    EXPECT_EQ(Bytes(written.begin() + static_cast<long>(second), written.begin() + static_cast<long>(second + 4)),
        piece.Get());

    CTree back(ReadTree(written));
    ASSERT_EQ(back.root->m_lines[0].size(), 2u);
    const CStringBlock& p1 = back.root->m_lines[0][0];
    const CStringBlock& p2 = back.root->m_lines[0][1];
    EXPECT_EQ(p1.m_text.size() + p2.m_text.size(), 70000u);
    EXPECT_EQ(p1.GetFormat(), base + FS_UNDERLINE);
    EXPECT_EQ(p2.GetFormat(), base + FS_UNDERLINE);
    // The width is shared out by characters.
    EXPECT_EQ(p1.m_size.cx, 7000 * 65534 / 70000);
    EXPECT_EQ(p1.m_size.cx + p2.m_size.cx, 7000);
}

TEST_F(StoredFormTest, FontsInLiveSlotsOfHundredAndMoreKeepTheirFormat)
{
    // Regression: only live bases 0..99 were marked and written, so text in a later slot came back in font 0.
    int last = 0;
    // Together with the default font the bases have indexes 0 to 110. The last is Arial of size
    // 309 in colour 109 % 8 = 5, which the font record below repeats.
    for (int i = 0; i < 110; ++i)
        last = AddBase(200 + i, i % 8);
    ASSERT_GE(last / 16, 100);
    CTree tree;
    CRunLine line;
    line.push_back(Run("late", last + FS_BOLD, { 4, 4 }, 3));
    line.push_back(Run("zero", 0, { 4, 4 }, 3));
    SetLines(*tree.root, std::move(line));
    const Bytes written = WriteTree(tree.root);
    CBytes table;
    // Font 0 keeps its slot; the late base takes the lowest free one.
    table.Add(UsedTable(2)).Add(FontRecord(0x00, 0, 100, "Arial")).Add(FontRecord(0x10, 109 % 8, 309, "Arial"));
    EXPECT_EQ(Bytes(written.begin(), written.begin() + static_cast<long>(table.Size())), table.Get());

    CTree back(ReadTree(written));
    // Reading finds the equal font already in m_table, so stored slot 1 leads back to the live
    // base above 100 and not to a new one.
    EXPECT_EQ(back.root->GetRun(0, 0)->GetFormat(), last + FS_BOLD);
    EXPECT_EQ(back.root->GetRun(0, 1)->GetFormat(), 0);
}

// Regression: a save numbered the fonts from 0 in the order the text met them, so a file's bases came back
// reordered and every run's id changed.
TEST_F(StoredFormTest, SavedFontsKeepTheirBasesBelowHundredAndOnlyLaterOnesTakeFreeSlots)
{
    // Live base b is Arial at 200 + b tenths in colour b % 8; base 0 is the default font.
    for (int b = 1; b <= 111; ++b)
        ASSERT_EQ(AddBase(200 + b, b % 8), b * 16);
    // The first five of these keep every base below 100 in place where it is used. In the fifth,
    // 100, 104 and 109 get the slots 2, 4 and 5 that 0, 1 and 3 leave free.
    const struct Case {
        const char* what;
        std::vector<int> runs; // live base index of each run, in the text's order
        std::vector<std::pair<int, int>> stored; // live base index and its stored index, stored ascending
    } cases[] = {
        { "bases 0-3 met as 3, 1, 2, 0", { 3, 1, 2, 0, 3 }, { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 } } },
        { "a gap", { 5, 0, 2 }, { { 0, 0 }, { 2, 2 }, { 5, 5 } } },
        { "no text in the default font", { 2, 1 }, { { 1, 1 }, { 2, 2 } } },
        { "the last base of its own", { 99 }, { { 99, 99 } } },
        { "later bases fill the free slots in ascending order", { 109, 0, 104, 1, 3, 100 },
            { { 0, 0 }, { 1, 1 }, { 100, 2 }, { 3, 3 }, { 104, 4 }, { 109, 5 } } },
        { "only later bases", { 111, 100 }, { { 100, 0 }, { 111, 1 } } },
        { "beside the last base", { 100, 99 }, { { 100, 0 }, { 99, 99 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto storedOf = [&](int live) {
            for (const auto& [l, stored] : c.stored) {
                if (l == live)
                    return stored;
            }
            ADD_FAILURE() << "base " << live << " has no stored slot in the case";
            return 0;
        };
        CTree tree;
        CRunLine line;
        CBytes text;
        text.Word(1).Word(static_cast<unsigned>(c.runs.size()));
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            // Each run has another style, so a lost or mixed style shows as well. In the first
            // case the stored ids are 48, 17, 34, 3 and 52.
            const int style = static_cast<int>(i % 16);
            line.push_back(Run("x", c.runs[i] * 16 + style, { 1, 1 }, 1));
            text.Word(static_cast<unsigned>(storedOf(c.runs[i]) * 16 + style)).Word(2).Text("x").Byte(0);
            text.Word(1).Word(1).Word(1);
        }
        SetLines(*tree.root, std::move(line));

        CBytes expected;
        for (int b = 0; b < 100; ++b) {
            bool used = false;
            for (const auto& [live, stored] : c.stored)
                used = used || stored == b;
            expected.Word(used ? 1 : 0);
        }
        // Records follow the order of the stored slots, not that of the live bases: in the fifth
        // case base 100 comes before base 3.
        for (const auto& [live, stored] : c.stored) {
            expected.Add(live == 0 ? FontRecord(0, 0, 100, "Arial")
                                   : FontRecord(static_cast<unsigned>(stored * 16), static_cast<unsigned>(live % 8),
                                       static_cast<unsigned>(200 + live), "Arial"));
        }
        expected.Add(StatementHead()).Add(text).Add(Footnote(""));
        const Bytes written = WriteTree(tree.root);
        EXPECT_EQ(written, expected.Get());

        CTree back(ReadTree(written));
        for (std::size_t i = 0; i < c.runs.size(); ++i)
            EXPECT_EQ(back.root->GetRun(0, static_cast<int>(i))->GetFormat(),
                tree.root->GetRun(0, static_cast<int>(i))->GetFormat())
                << i;
        EXPECT_TRUE(RefsMatch({ tree.root, back.root }));
    }
}

TEST_F(StoredFormTest, MoreThanHundredFontsInOneDiagramRefuseToBeStored)
{
    CTree tree;
    CRunLine line;
    // Each run has a base of its own and none uses font 0, so 101 bases compete for 100 slots.
    for (int i = 0; i < 101; ++i)
        line.push_back(Run("x", AddBase(300 + i), { 1, 1 }, 1));
    SetLines(*tree.root, std::move(line));
    CStoredFontMap fonts;
    fonts.MarkTree(tree.root);
    EXPECT_EQ(fonts.GetUsedCount(), 101);
    CArchive ar;
    EXPECT_THROW(fonts.Write(ar, m_table), CArchiveException);
    // The refusal has to come before the first byte, so that no partial font table is left in the
    // archive.
    EXPECT_TRUE(ar.Buffer().empty());
}
