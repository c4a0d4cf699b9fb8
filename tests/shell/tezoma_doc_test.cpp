/*
 * Checks how CTezomaDoc writes a diagram to a compound file and reads it back, down to single
 * bytes. A document is stored as a "Contents" stream with one "Embedding N" storage for each
 * embedded item beside it, and root entries that no item claims are carried through from load to
 * save. Expected streams are put together from hand-built records, so an error shared by saving
 * and loading still shows. Failure tests look at three things together: the message in m_services,
 * the log line, and the state the document or the old file is left in. Loops clear
 * m_services.m_messages first, as the messages of all turns gather in the one list.
 */
#include "model/diagram.h"
#include "model/header.h"
#include "model/scb.h"
#include "platform/core/scope_guard.h"
#include "platform/io/archive.h"
#include "shell/tezoma_cntr_item.h"
#include "shell/tezoma_doc.h"
#include "support/file_size_limit.h"
#include "support/hand_made_compound_file.h"
#include "support/independent_reader.h"
#include "support/log_capture.h"
#include "support/shell_fixture.h"
#include "support/stored_bytes.h"
#include "support/waiting_pipe_rescue.h"
#include "support/without_file_override.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// What the framework says of a path that names no file.
std::string NotFound(const std::string& path)
{
    // Only the last part of the path appears in the message, so a full path and a bare file name
    // give the same text here.
    return "tezoma: " + QFileInfo(QString::fromStdString(path)).fileName().toStdString()
        + "\nCannot find this file.\nPlease verify that the correct path and file name are given.";
}

// Adds documents with known content to the shell fixture, and helpers for the items embedded in
// them.
class DocTest : public ShellTest {
protected:
    // A diagram with what files hold: fonts, colours and styles, flags, footnotes, a hidden expansion, a
    // page break and an opaque object.
    void BuildRichDiagram(CTezomaDoc& doc)
    {
        // If this fails, only the helper returns; the calling test goes on with an unfinished
        // document.
        ASSERT_TRUE(doc.OnNewDocument());
        CDiagram& d = *doc.GetDiagram();
        // AddBase gives the id of a font's plain form, and the style flags are added to it, as in
        // red14 + FS_BOLD. FontStyleOf takes them out of the id again.
        const int red14 = AddBase(140, 3, "Times New Roman");
        const int blue9 = AddBase(90, 1);
        SCB* r = d.m_pRoot;
        SetLines(*r, MakeLine({ { "Title ", red14 + FS_BOLD }, { "plain", 0 } }),
            MakeLine({ { "second line", blue9 + FS_ITALIC + FS_UNDERLINE } }));
        r->m_footnote = "root note";
        // The first statement gets the children a, b and c in this order, and a gets a child of
        // its own. Only m_pChild and m_pNext are set by hand.
        SCB* a = r->m_pChild = new SCB(FALSE);
        SCB* b = a->m_pNext = new SCB(FALSE);
        SCB* c = b->m_pNext = new SCB(FALSE);
        SCB* hidden = a->m_pChild = new SCB(FALSE);
        SetLines(*a, MakeLine({ { "A", blue9 } }));
        // Hidden applies to the expansion below, which must still be saved with its text and
        // footnote.
        a->m_flags = SCB_OR | SCB_COMPLEMENT | SCB_HIDDEN;
        a->m_nTextAlign = 2;
        a->m_bOrWord = FALSE;
        SetLines(*hidden, MakeLine({ { "inside", red14 + FS_STRIKEOUT } }));
        hidden->m_footnote = "hidden note";
        b->m_flags = SCB_PAGEBREAK | SCB_AND;
        b->m_nPage = 4;
        b->m_nBracket = 2;
        // An empty child, so that a statement without text is also stored in the middle of a tree.
        b->m_pChild = new SCB(FALSE);
        auto holder = std::make_unique<CObjectHolder>();
        // Creating the item with the document enters it in the document's list, which is how a
        // save finds it.
        auto item = std::make_unique<CTezomaCntrItem>(&doc);
        item->m_storage = SampleObjectStorage("Paintbrush Picture", DibPresentation());
        // These three values are different from each other, so that fields written in the wrong
        // order or width show after a round trip.
        item->m_dwFramework1 = 7;
        item->m_byFramework2 = 1;
        item->m_dwFramework3 = 0x12345678;
        // The rectangle is 300 - 100 = 200 wide and -50 - (-180) = 130 high, which matches the
        // run's size below.
        item->m_rect = { 100, -50, 300, -180 };
        holder->m_pItem = std::move(item);
        holder->m_nColor = 2;
        CStringBlock objectRun = CStringBlock::MakeObject(std::move(holder));
        objectRun.m_size = { 200, 130 };
        objectRun.m_nAscent = 130;
        CRunLine line = MakeLine({ { "before ", 0 } });
        // The object becomes run 1 of the line, after the text in run 0. Tests that take it out of
        // the tree rely on that index.
        line.push_back(std::move(objectRun));
        SetLines(*c, std::move(line));
        c->m_bySpare = 9;
        d.m_pHeader->m_items[3].m_strText = "Rich diagram";
        d.m_pHeader->m_bFooterDivider = TRUE;
        d.m_pHeader->m_nLayout = PRINT_LAYOUT_TILE;
        // Must follow the last change to the structure, since it works from the child and next
        // pointers set above.
        CDiagram::Relink(r, nullptr, nullptr);
        // An extent unlike the one a new document has, so that its bytes can be recognised at the
        // end of the stream.
        doc.SetExtent(1234, 5678);
    }

    std::string SavedTree(const std::string& path)
    {
        CTezomaDoc doc;
        EXPECT_TRUE(doc.OnOpenDocument(path));
        return doc.GetDiagram() ? DescribeTree(doc.GetDiagram()->m_pRoot) : "<none>";
    }

    static std::string Fixture(const std::string& name) { return std::string(TEZOMA_TEST_DATA) + "/" + name; }

    // A copy of an item in an object run at the end of the root's first line, as pasting a copied object
    // leaves it; returns the copy.
    static CTezomaCntrItem* AddCopyToText(CTezomaDoc& doc, const CTezomaCntrItem& item)
    {
        // The clone enters itself in the document's list with a number of its own, which a test
        // may overwrite afterwards.
        auto holder = std::make_unique<CObjectHolder>();
        holder->m_pItem = item.Clone();
        // Taken before the holder is moved into the run. The item itself stays where it is, so the
        // pointer holds for as long as the run does.
        auto* copy = static_cast<CTezomaCntrItem*>(holder->m_pItem.get());
        CStringBlock run = CStringBlock::MakeObject(std::move(holder));
        run.m_size = { 200, 130 };
        run.m_nAscent = 130;
        SCB& root = *doc.GetDiagram()->m_pRoot;
        root.m_lines[0].push_back(std::move(run));
        // The line has grown by an object, so the sizes measured before no longer fit.
        root.RecalcTextSize();
        return copy;
    }

    // The numbers come in the order of the document's list, which the comparisons depend on.
    static std::vector<DWORD> ItemNumbers(const CTezomaDoc& doc)
    {
        std::vector<DWORD> numbers;
        for (const CTezomaCntrItem* item : doc.GetItems())
            numbers.push_back(item->m_dwItemNumber);
        return numbers;
    }
};

} // namespace

TEST_F(DocTest, NewDocumentSavesTheTablesBytes)
{
    CTezomaDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetExtent(), CSize(1000, 1000));
    const std::string path = Path("new.tzd");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // Compares the stream alone, with bytes put together outside the code being tested.
    EXPECT_EQ(ContentsOf(path), NewDocumentContents(1000, 1000).Get());
    EXPECT_TRUE(Messages().empty());
}

// Another program's compound-file reader finds our "Contents" and reads the same bytes.
TEST_F(DocTest, IndependentReaderFindsTheContentsStream)
{
    // The independent reader runs in Python, so the test is skipped where there is none.
    if (!QFile::exists("/usr/bin/python3"))
        GTEST_SKIP() << "no /usr/bin/python3";
    // The rich document has an object, so the listing must show nested storages as well as the
    // main stream.
    CTezomaDoc doc;
    BuildRichDiagram(doc);
    const std::string path = Path("rich.tzd");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const std::string out = OlefileListing(path);
    // The listing shows stream data as lower-case hex digits, two for each byte, so the same form
    // is made here.
    std::string hex;
    for (std::uint8_t b : ContentsOf(path)) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    // More than 600 digits means more than 300 bytes; an empty stream would make the search below
    // prove nothing.
    ASSERT_GT(hex.size(), 600u);
    // The line breaks at both ends make this a match of the whole line, so extra bytes in the
    // stream would fail it.
    EXPECT_NE(out.find("\nstream Contents " + hex + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nstorage Embedding 1 "), std::string::npos) << out;
    EXPECT_NE(out.find("\nstream Embedding 1/Inner/Native "), std::string::npos) << out;
}

TEST_F(DocTest, RichDiagramRoundTripsWithEqualTreeAndBytes)
{
    CTezomaDoc doc;
    BuildRichDiagram(doc);
    // Described before the save, so that a save which changed the tree in memory would show as
    // well.
    const std::string tree = DescribeTree(doc.GetDiagram()->m_pRoot);
    const std::string first = Path("first.tzd");
    ASSERT_TRUE(doc.OnSaveDocument(first));
    const Bytes contents = ContentsOf(first);
    // The version byte and the eight bytes of the extent need at least nine; the subtraction below
    // depends on it.
    ASSERT_GE(contents.size(), 9u);
    EXPECT_EQ(contents.front(), 3);
    CBytes extent;
    extent.Dword(1234).Dword(5678);
    // The last eight bytes are the two extent values, 1234 and 5678, four bytes each.
    EXPECT_EQ(Bytes(contents.end() - 8, contents.end()), extent.Get());

    CTezomaDoc back;
    ASSERT_TRUE(back.OnOpenDocument(first));
    // Opening does not take over the stored 1234 by 5678 but sets an extent of its own.
    EXPECT_EQ(back.GetExtent(), CSize(10160, 10160));
    EXPECT_FALSE(back.IsModified());
    EXPECT_EQ(DescribeTree(back.GetDiagram()->m_pRoot), tree);
    EXPECT_EQ(back.GetDiagram()->m_pHeader->m_items[3].m_strText, "Rich diagram");
    EXPECT_EQ(back.GetDiagram()->m_pHeader->m_nLayout, PRINT_LAYOUT_TILE);
    ASSERT_EQ(back.GetItems().size(), 1u);
    const CTezomaCntrItem& item = *back.GetItems()[0];
    EXPECT_EQ(item.m_rect, CRect(100, -50, 300, -180));
    EXPECT_EQ(item.m_dwFramework3, 0x12345678u);
    // The object's storage is compared whole, with its nested streams, as the program does not
    // interpret it.
    EXPECT_TRUE(item.m_storage == SampleObjectStorage("Paintbrush Picture", DibPresentation()));

    // Without this the second file would end in 10160 twice and could not match the first.
    back.SetExtent(1234, 5678);
    const std::string second = Path("second.tzd");
    ASSERT_TRUE(back.OnSaveDocument(second));
    EXPECT_EQ(ContentsOf(second), contents);
    // Goes beyond the contents stream: the embedded storages and the root's other entries must be
    // equal too.
    EXPECT_TRUE(LoadCompoundFile(second) == LoadCompoundFile(first));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DocTest, FirstByteDecidesHowTheContentsIsRead)
{
    // Versions 0 to 3 have a header block and an extent; the bare form, marked 0xFF, has neither
    // and begins with the fonts.
    CBytes v3 = NewDocumentContents(1, 2);
    CBytes v2, v1, v0;
    v2.Byte(2).Add(DefaultHeaderBlock()).Add(UsedFontZeroAndItsRecord()).Add(NewStatementRecord(false));
    v2.Dword(1).Dword(2);
    v1.Byte(1).Add(DefaultHeaderBlock()).Add(UsedFontZeroAndItsRecord(50)).Add(NewStatementRecord(false));
    v1.Dword(1).Dword(2);
    v0.Byte(0).Add(DefaultHeaderBlock()).Add(UsedFontZeroAndItsRecord()).Add(NewStatementRecord(false));
    v0.Dword(1).Dword(2);
    CBytes bare;
    // The root's footnote length follows its child's record.
    bare.Byte(0xFF).Add(UsedFontZeroAndItsRecord()).Add(NewStatementRecord(false, 0, 1)).Add(NewStatementRecord());
    // A length of zero: the first statement has no footnote.
    bare.Word(0);
    // The refused cases differ from version 3 in the first byte only, so nothing but that byte can
    // be the cause. They stand just above the highest version accepted and just below the bare
    // form's 0xFF.
    const struct Case {
        const char* what;
        CBytes contents;
        bool opens;
    } cases[] = {
        { "version 3", v3, true },
        { "version 2", v2, true },
        { "version 1", v1, true },
        { "version 0", v0, true },
        // Statements of the bare form are measured as they are read, so their stored extents change.
        { "the bare form", bare, true },
        { "version 4", CBytes().Byte(4).Add(Bytes(v3.Get().begin() + 1, v3.Get().end())), false },
        { "version 254", CBytes().Byte(254).Add(Bytes(v3.Get().begin() + 1, v3.Get().end())), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_services.m_messages.clear();
        CTezomaDoc doc;
        const BOOL opened = doc.OnOpenDocument(WriteFile("v.tzd", c.contents));
        // BOOL is an integer type, so it is turned into a bool before the comparison.
        EXPECT_EQ(opened != FALSE, c.opens);
        if (c.opens) {
            ASSERT_NE(doc.GetDiagram(), nullptr);
            EXPECT_TRUE(Messages().empty());
            EXPECT_EQ(doc.GetExtent(), CSize(10160, 10160));
            // Every form is saved as version 3 with the extent after it.
            doc.SetExtent(1, 2);
            ASSERT_TRUE(doc.OnSaveDocument(Path("again.tzd")));
            // Only the bare form here has a child, so the expected stream is built for either
            // shape.
            const bool hasChild = doc.GetDiagram()->m_pRoot->m_pChild != nullptr;
            CBytes expected;
            expected.Byte(3).Add(DefaultHeaderBlock()).Add(UsedFontZeroAndItsRecord());
            // With a child the record gives a count of 1, and the child's record and the footnote
            // length come after it.
            expected.Add(NewStatementRecord(!hasChild, 0, hasChild ? 1 : 0));
            if (hasChild)
                expected.Add(NewStatementRecord()).Word(0);
            expected.Dword(1).Dword(2);
            // The measured extents depend on the fonts, so only the length can be foretold for the
            // bare form; the others must match byte for byte.
            if (c.contents.Get()[0] == 0xFF)
                EXPECT_EQ(ContentsOf(Path("again.tzd")).size(), expected.Size());
            else
                EXPECT_EQ(ContentsOf(Path("again.tzd")), expected.Get());
        } else {
            // A refused file leaves no half-made diagram in the document.
            EXPECT_EQ(doc.GetDiagram(), nullptr);
            EXPECT_EQ(
                Messages(), std::vector<std::string> { "Tezoma: Need Updated version of Tezoma to read diagram" });
            ASSERT_EQ(m_services.m_messages.size(), 1u);
            // The program shows this one itself, as information; the framework's general failure
            // message must not follow it.
            EXPECT_EQ(m_services.m_messages[0].style, MB_OK | MB_ICONINFORMATION);
        }
    }
}

TEST_F(DocTest, BareFormKeepsTheDefaultHeaderBlock)
{
    CBytes bare;
    // There is no header block between the marker and the fonts, so the reader has nothing to fill
    // the header from.
    bare.Byte(0xFF).Add(UsedFontZeroAndItsRecord()).Add(NewStatementRecord());
    CTezomaDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(WriteFile("bare.tzd", bare)));
    // An archive made without data is one for writing; its buffer then holds what the header would
    // store.
    CArchive header;
    doc.GetDiagram()->m_pHeader->Serialize(header);
    EXPECT_EQ(header.Buffer(), DefaultHeaderBlock().Get());
    EXPECT_TRUE(doc.GetDiagram()->m_pRoot->IsEmpty());
}

TEST_F(DocTest, TruncatedContentsAtEveryOffsetFailsWithOneMessage)
{
    CTezomaDoc source;
    BuildRichDiagram(source);
    const std::string path = Path("whole.tzd");
    ASSERT_TRUE(source.OnSaveDocument(path));
    CStorage file = LoadCompoundFile(path);
    // A copy, because the loop replaces the stream in the same storage object on each turn.
    const Bytes whole = *file.GetStream("Contents");
    // Starts with an empty stream and stops one byte short of the whole, since the full length
    // would open.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        m_services.m_messages.clear();
        // Only this stream is cut. The embedded storage stays complete, so a failure comes from
        // the missing bytes.
        file.SetStream("Contents", Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
        SaveCompoundFile(file, Path("cut.tzd"));
        // Made anew for each cut, so that a single warning can be asked for.
        CLogCapture log("tezoma.shell");
        CTezomaDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(Path("cut.tzd")));
        EXPECT_EQ(doc.GetDiagram(), nullptr);
        // The storage is held only during a load; a pointer left after a failure would refer to
        // something gone.
        EXPECT_EQ(doc.GetLoadingStorage(), nullptr);
        // Many of the cuts lie behind the object's record, so an item already read has to be taken
        // back.
        EXPECT_TRUE(doc.GetItems().empty());
        EXPECT_EQ(Messages(), std::vector<std::string> { "tezoma: Unexpected file format." });
        EXPECT_TRUE(log.OneWarningNaming({ Path("cut.tzd") }));
    }
}

TEST_F(DocTest, WhatIsNoDiagramFileFailsCleanly)
{
    const std::string empty = Path("empty.tzd");
    // The temporary file object closes at the end of the statement and leaves a file of no bytes.
    QFile(QString::fromStdString(empty)).open(QIODevice::WriteOnly);
    const std::string text = Path("text.tzd");
    {
        // The block closes the file, so its text is on disk before a document opens it.
        QFile f(QString::fromStdString(text));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("This is a plain text file, not a compound file.\n");
    }
    // A sound compound file that merely lacks the stream a diagram needs.
    CStorage noContents;
    noContents.SetStream("Other", { 3 });
    SaveCompoundFile(noContents, Path("nocontents.tzd"));
    // The record's face name is far longer than the 31 characters a LOGFONT holds beside its
    // terminator.
    CBytes face200;
    face200.Byte(3).Add(DefaultHeaderBlock()).Add(UsedTable(1)).Add(FontRecord(0, 0, 100, std::string(200, 'F')));
    face200.Add(NewStatementRecord()).Dword(0).Dword(0);
    // A file that exists but cannot be read as a diagram gives the format message; a missing file
    // and a folder both count as not found.
    const struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        { empty, "tezoma: Unexpected file format." },
        { text, "tezoma: Unexpected file format." },
        { Path("nocontents.tzd"), "tezoma: Unexpected file format." },
        { Path("missing.tzd"), NotFound(Path("missing.tzd")) },
        { m_dir.path().toStdString(), NotFound(m_dir.path().toStdString()) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        m_services.m_messages.clear();
        CTezomaDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(c.path));
        EXPECT_EQ(doc.GetDiagram(), nullptr);
        EXPECT_EQ(Messages(), std::vector<std::string> { c.message });
    }
    // A face name of 200 characters is read whole and cut to 31.
    CTezomaDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(WriteFile("face.tzd", face200)));
    // The reader may give the font another id than the file has, so the id is taken from the
    // statement's run.
    const int id = doc.GetDiagram()->m_pRoot->GetRun(0, 0)->GetFormat();
    EXPECT_EQ(m_table.GetLogFont(id)->Face(), std::string(31, 'F'));
}

TEST_F(DocTest, ItemRecordsAreTheTablesBytes)
{
    CTezomaDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Declared after the document, so they are destroyed before it. They have no place in the
    // text; only their records matter here.
    CTezomaCntrItem first(&doc), second(&doc);
    EXPECT_EQ(first.GetRect(), CRect(0, 0, 200, 130));
    first.m_dwFramework1 = 0x01020304;
    first.m_byFramework2 = 0x05;
    first.m_dwFramework3 = 0x06070809;
    // Negative values show that the coordinates are stored with their sign.
    second.m_rect = { -5, 10, 195, -120 };
    CArchive ar;
    // Both objects go into one archive on purpose: the first record carries the class name, and
    // the second only refers back to it.
    ar.WriteObject(&first);
    ar.WriteObject(&second);
    CBytes expected;
    expected.Add(ItemRecord(true, first.m_dwItemNumber, { 0, 0, 200, 130 }, 0x01020304, 5, 0x06070809));
    expected.Add(ItemRecord(false, second.m_dwItemNumber, { -5, 10, 195, -120 }));
    EXPECT_EQ(ar.Buffer(), expected.Get());
    // Two items with one number would share a storage in the file.
    EXPECT_NE(first.m_dwItemNumber, second.m_dwItemNumber);
}

TEST_F(DocTest, OpaqueObjectStorageSurvivesOpenAndSaveUnchanged)
{
    const CStorage object = SampleObjectStorage("Microsoft Word Document", MetafilePresentation());
    // What the file holds beside its contents: the object's storage, a stream the program has no
    // use for, and a class id on the root.
    CStorage extra;
    extra.SetStorage("Embedding 7", object);
    extra.SetStream("\005SummaryInformation", { 9, 9, 9 });
    extra.m_clsid[3] = 0x77;
    // The record's number 7 is what ties it to the storage "Embedding 7".
    const CBytes contents = ContentsWithRuns(1, ObjectRun(ItemRecord(true, 7, { 1, 2, 3, 4 }, 1, 2, 3)));
    CTezomaDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(WriteFile("object.tzd", contents, extra)));
    // The expected stream ends in this extent, while opening has set another.
    doc.SetExtent(1000, 1000);
    ASSERT_EQ(doc.GetItems().size(), 1u);
    EXPECT_EQ(doc.GetItems()[0]->GetUserTypeName(), "Microsoft Word Document");
    ASSERT_TRUE(doc.OnSaveDocument(Path("saved.tzd")));
    const CStorage saved = LoadCompoundFile(Path("saved.tzd"));
    ASSERT_NE(saved.GetStorage("Embedding 7"), nullptr);
    // The number is kept as well: a renumbered object would be missing under this name.
    EXPECT_TRUE(*saved.GetStorage("Embedding 7") == object);
    EXPECT_EQ(saved.m_clsid, extra.m_clsid);
    ASSERT_NE(saved.GetStream("\005SummaryInformation"), nullptr);
    const Bytes& again = *saved.GetStream("Contents");
    ASSERT_EQ(again.size(), contents.Size());
    // Compared byte by byte so that a failure names the first offset that differs.
    for (std::size_t i = 0; i < again.size(); ++i)
        ASSERT_EQ(again[i], contents.Get()[i]) << "at " << i;
}

TEST_F(DocTest, DamagedItemsFailTheLoad)
{
    CStorage extra;
    // Just one storage, numbered 1, which the second case below relies on.
    extra.SetStorage("Embedding 1", SampleObjectStorage("X", {}));
    CBytes wrongTag = ItemRecord(true, 1);
    // Before the tag come the new-class mark, the schema and the name length at two bytes each,
    // then the 15 characters of "CTezomaCntrItem": 6 + 15 = 21.
    const std::size_t tagAt = 2 + 2 + 2 + 15;
    Bytes wrong = wrongTag.Get();
    // The tag's lowest byte comes first, so 256 is stored as 00 01 00 00 and this makes it 01 01
    // 00 00.
    wrong[tagAt] = 0x01; // 257
    // The archive numbers classes and objects together from 1, so the first item's class is 1 and
    // the item is 2. The word 0x0002 in the third case therefore names an object already read,
    // which would give two runs one item.
    const struct Case {
        const char* what;
        CBytes contents;
    } cases[] = {
        { "a tag other than 256", ContentsWithRuns(1, ObjectRun(CBytes().Add(wrong))) },
        { "no Embedding storage for its number", ContentsWithRuns(1, ObjectRun(ItemRecord(true, 2))) },
        { "a second run referring back to the first item",
            ContentsWithRuns(2, CBytes().Add(ObjectRun(ItemRecord(true, 1))).Add(ObjectRun(CBytes().Word(0x0002)))) },
        { "another class name",
            ContentsWithRuns(1, ObjectRun(CBytes().Word(0xFFFF).Word(0).Word(12).Text("COleDocument").Dword(256))) },
        { "schema 1",
            ContentsWithRuns(1, ObjectRun(CBytes().Word(0xFFFF).Word(1).Word(15).Text("CTezomaCntrItem").Dword(256))) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_services.m_messages.clear();
        CTezomaDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(WriteFile("bad.tzd", c.contents, extra)));
        // In the third case the first item was read correctly, and it must go too.
        EXPECT_TRUE(doc.GetItems().empty());
        EXPECT_EQ(Messages(), std::vector<std::string> { "tezoma: Unexpected file format." });
    }
}

TEST_F(DocTest, RecordsSharingOneEmbeddingAreRefused)
{
    // Each record would take its own copy of the one storage: a short stream of such records would make a
    // copy of a large object for every few bytes read.
    CStorage extra;
    // Two storages, so that the good case has one for each record and the bad case fails only
    // through its number.
    extra.SetStorage("Embedding 1", SampleObjectStorage("X", DibPresentation()));
    extra.SetStorage("Embedding 2", SampleObjectStorage("Y", {}));
    const struct Case {
        const char* what;
        unsigned second;
        bool opens;
    } cases[] = { { "two numbers", 2, true }, { "one number twice", 1, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_services.m_messages.clear();
        CTezomaDoc doc;
        // The second record leaves out the class name, as the first has already given it.
        const CBytes runs = CBytes().Add(ObjectRun(ItemRecord(true, 1))).Add(ObjectRun(ItemRecord(false, c.second)));
        EXPECT_EQ(doc.OnOpenDocument(WriteFile("shared.tzd", ContentsWithRuns(2, runs), extra)), c.opens);
        // A refusal takes back the first item too, although nothing was wrong with it alone.
        EXPECT_EQ(doc.GetItems().size(), c.opens ? 2u : 0u);
        const std::vector<std::string> failed { "tezoma: Unexpected file format." };
        EXPECT_EQ(Messages(), c.opens ? std::vector<std::string> {} : failed);
    }
}

TEST_F(DocTest, NewItemNumbersStartAboveEveryNumberInTheFile)
{
    CStorage extra;
    extra.SetStorage("Embedding 3", SampleObjectStorage("A", {}));
    // Written in capitals to show that the case of the name does not matter when used numbers are
    // collected.
    extra.SetStorage("EMBEDDING 12", SampleObjectStorage("orphan", {})); // no record names it
    CTezomaDoc doc;
    ASSERT_TRUE(
        doc.OnOpenDocument(WriteFile("numbers.tzd", ContentsWithRuns(1, ObjectRun(ItemRecord(true, 3))), extra)));
    CTezomaCntrItem fresh(&doc);
    // The numbers found are 3 and 12, so the next is 12 + 1 = 13, although no item has the 12.
    EXPECT_EQ(fresh.m_dwItemNumber, 13u);
    auto clone = doc.GetItems()[0]->Clone();
    auto* copy = dynamic_cast<CTezomaCntrItem*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // A clone does not keep the number 3 of its original: 13 belongs to the item above, so it gets
    // 14.
    EXPECT_EQ(copy->m_dwItemNumber, 14u);
    EXPECT_TRUE(copy->m_storage == doc.GetItems()[0]->m_storage);
}

TEST_F(DocTest, DeletedObjectLeavesTheFileAndBufferedOnesStay)
{
    CTezomaDoc doc;
    BuildRichDiagram(doc);
    // Follows the links to the third child, the one whose first line ends in the object.
    SCB* c = doc.GetDiagram()->m_pRoot->m_pChild->m_pNext->m_pNext;
    // Move the object run into a buffer outside the tree, as a deletion into the undelete buffer does.
    CLineList buffer;
    // Moving the run moves the ownership of its item, so the item lives on outside the tree.
    buffer.emplace_back().push_back(std::move(c->m_lines[0][1]));
    // Takes away the emptied run that the move left in the line.
    c->m_lines[0].pop_back();
    ASSERT_TRUE(doc.OnSaveDocument(Path("buffered.tzd")));
    // The save goes by the document's list of items, not by the tree, so an object waiting in a
    // buffer keeps its storage.
    EXPECT_NE(LoadCompoundFile(Path("buffered.tzd")).GetStorage("Embedding 1"), nullptr);
    // Destroying the run destroys the item, which then leaves the document's list.
    buffer.clear();
    EXPECT_TRUE(doc.GetItems().empty());
    ASSERT_TRUE(doc.OnSaveDocument(Path("deleted.tzd")));
    EXPECT_EQ(LoadCompoundFile(Path("deleted.tzd")).GetStorage("Embedding 1"), nullptr);
}

TEST_F(DocTest, DocumentGoingFirstLeavesBufferedItemsWhole)
{
    // Declared outside the block, so it outlives the document whose item it takes.
    CLineList buffer;
    {
        CTezomaDoc doc;
        BuildRichDiagram(doc);
        SCB* c = doc.GetDiagram()->m_pRoot->m_pChild->m_pNext->m_pNext;
        buffer.emplace_back().push_back(std::move(c->m_lines[0][1]));
        c->m_lines[0].pop_back();
    }
    // The buffer still owns its item, which outlived its document and is freed once, with the buffer.
    auto* item = dynamic_cast<CTezomaCntrItem*>(buffer[0][0].m_pHolder->m_pItem.get());
    ASSERT_NE(item, nullptr);
    // The item has been told that its document is gone; a pointer kept here would lead to freed
    // memory.
    EXPECT_EQ(item->GetDocument(), nullptr);
    EXPECT_EQ(item->GetUserTypeName(), "Paintbrush Picture");
}

TEST_F(DocTest, FailedSaveKeepsTheOldFileAndTheModifiedState)
{
    CTezomaDoc doc;
    BuildRichDiagram(doc);
    const std::string path = Path("keep.tzd");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // Serves the last check of the test, where the contents must still be those of this first
    // save.
    const Bytes before = ContentsOf(path);
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The whole file is kept, since a broken save could harm parts outside the contents stream.
    const QByteArray oldFile = f.readAll();
    f.close();

    doc.GetDiagram()->m_pRoot->m_footnote = "changed";
    doc.SetModifiedFlag();
    // Declared outside the block so that the result is checked after the size limit has been
    // lifted.
    BOOL ok;
    {
        // The limit takes the part of a full disk: the file needs more than 2048 bytes, so writing
        // fails partway.
        CFileSizeLimit full(2048);
        ok = doc.OnSaveDocument(path);
    }
    EXPECT_FALSE(ok);
    // If the flag were cleared, the user could close the document and lose the change.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Messages(), std::vector<std::string> { "tezoma: Destination disk drive is full." });
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), oldFile);

    // A diagram using more than 100 distinct fonts cannot be stored: the old file stays too.
    m_services.m_messages.clear();
    CRunLine many;
    // The sizes 400 to 500 make 101 different fonts, one more than a file can hold.
    for (int i = 0; i < 101; ++i)
        many.push_back(MakeRun({ "x", AddBase(400 + i) }));
    SetLines(*doc.GetDiagram()->m_pRoot, std::move(many));
    EXPECT_FALSE(doc.OnSaveDocument(path));
    // This save fails while the stream is being built, and the storage it was writing to must not
    // stay set.
    EXPECT_EQ(doc.GetSavingStorage(), nullptr);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Messages(), std::vector<std::string> { "tezoma: Failed to save document." });
    EXPECT_EQ(ContentsOf(path), before);
}

// The user sees the framework's message; the log names the file and gives the reason behind it.
TEST_F(DocTest, FailedOpenAndSaveLogTheFileAndTheReason)
{
    const std::string text = Path("text.tzd");
    {
        QFile f(QString::fromStdString(text));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("This is a plain text file, not a compound file.\n");
    }
    CTezomaDoc saved;
    ASSERT_TRUE(saved.OnNewDocument());
    // A sound file, whose first half is written below as a compound file that breaks off.
    const std::string whole = Path("whole.tzd");
    ASSERT_TRUE(saved.OnSaveDocument(whole));
    const std::string cut = Path("cut.tzd");
    {
        QFile in(QString::fromStdString(whole));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QFile out(QString::fromStdString(cut));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Half of the file keeps the beginning intact, so it is taken for a compound file and
        // fails later than plain text does.
        out.write(in.read(in.size() / 2));
    }
    // What libgsf itself says of a file (in the user's language), not a text of ours.
    const auto storageReason = [](const std::string& path) {
        try {
            LoadCompoundFile(path);
        } catch (const CStorageException& e) {
            return std::string(e.what());
        }
        // Reached only if the file loads after all; this text would then not be found in the log,
        // and the case would fail.
        return std::string("<read>");
    };
    const std::string notCompound = storageReason(text);
    EXPECT_NE(notCompound, "not a compound file");

    // The first three show the same message, so only the logged reason tells a user's report of
    // one from another. The third is a sound compound file whose contents end after the version
    // byte.
    const struct Case {
        std::string path;
        std::string message;
        std::string reason;
    } cases[] = {
        { text, "tezoma: Unexpected file format.", notCompound },
        { cut, "tezoma: Unexpected file format.", storageReason(cut) },
        { WriteFile("short.tzd", { 3 }), "tezoma: Unexpected file format.", "unexpected end of file" },
        { Path("missing.tzd"), NotFound(Path("missing.tzd")), std::strerror(ENOENT) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        m_services.m_messages.clear();
        CLogCapture log("tezoma.shell");
        CTezomaDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(c.path));
        EXPECT_EQ(Messages(), std::vector<std::string> { c.message });
        // The operation, the file and the cause must all stand in one warning, and there must be
        // no second one.
        EXPECT_TRUE(log.OneWarningNaming({ "open", c.path, c.reason }));
    }

    m_services.m_messages.clear();
    // A new capture for the save, separate from those in the loop.
    CLogCapture log("tezoma.shell");
    // The folder is missing, not the file, but the system gives the same error for both, and so
    // the same message.
    const std::string folderless = Path("missing/saved.tzd");
    EXPECT_FALSE(saved.OnSaveDocument(folderless));
    EXPECT_EQ(Messages(), std::vector<std::string> { NotFound(folderless) });
    EXPECT_TRUE(log.OneWarningNaming({ "save", folderless, std::strerror(ENOENT) }));
}

// A named pipe without a writer would keep the open waiting for ever, and a device such as /dev/zero would be
// read until memory ran out: whatever is not a regular file, after links, is refused before any read.
TEST_F(DocTest, OnlyRegularFilesOpenAndPipesAndDevicesAreRefusedUnread)
{
    const std::string diagram = WriteFile("diagram.tzd", NewDocumentContents());
    const std::string pipe = Path("pipe.tzd");
    // Nothing ever opens this pipe for writing, so a plain open for reading would not return.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
    const std::string linkToDiagram = Path("link.tzd");
    const std::string linkToPipe = Path("pipelink.tzd");
    // A link is judged by what it points to: this one must open, and the one to the pipe must be
    // refused.
    ASSERT_EQ(::symlink(diagram.c_str(), linkToDiagram.c_str()), 0);
    ASSERT_EQ(::symlink(pipe.c_str(), linkToPipe.c_str()), 0);
    const std::string refused = "tezoma: Failed to open document.";
    const struct Case {
        std::string path;
        bool opens;
    } cases[] = {
        { linkToDiagram, true },
        { pipe, false },
        { linkToPipe, false },
        { "/dev/zero", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        m_services.m_messages.clear();
        CLogCapture log("tezoma.shell");
        // Ends a wait on the pipe, so that a wrong open shows as a failed check and not as a test
        // that hangs.
        CWaitingPipeRescue rescue(pipe);
        CTezomaDoc doc;
        EXPECT_EQ(doc.OnOpenDocument(c.path) != FALSE, c.opens);
        EXPECT_FALSE(rescue.Rescued()) << "the open waited for a writer";
        if (c.opens) {
            EXPECT_NE(doc.GetDiagram(), nullptr);
            EXPECT_TRUE(Messages().empty());
            continue;
        }
        EXPECT_EQ(doc.GetDiagram(), nullptr);
        EXPECT_EQ(Messages(), std::vector<std::string> { refused });
        // The log names the path as it was given, even where it is a link, and the reason behind
        // the general message.
        EXPECT_TRUE(log.OneWarningNaming({ "open", c.path, "not a regular file" }));
    }
}

// The framework names the file and the cause where it has a message for the cause.
TEST_F(DocTest, FileFailuresShowTheFrameworksMessageForTheirCause)
{
    const std::string locked = WriteFile("locked.tzd", NewDocumentContents());
    // Takes away all permissions, so the file is there but cannot be read.
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    const std::string readOnlyFolder = Path("read-only");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("read-only"));
    // Leaves reading and entering the folder but not writing, so no new file can be made in it.
    ASSERT_EQ(::chmod(readOnlyFolder.c_str(), 0500), 0);
    const std::string folder = Path("folder.tzd");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.tzd"));
    // The first three cases open and the rest save. The message depends on cause and direction:
    // lack of permission reads differently for reading and for writing.
    const struct Case {
        const char* what;
        bool saving;
        std::string path;
        std::string message;
        bool diskFull;
    } cases[] = {
        { "missing", false, Path("missing.tzd"), NotFound("missing.tzd"), false },
        { "a folder", false, folder, NotFound(folder), false },
        { "no permission", false, locked, "tezoma: Unable to read from locked.tzd, it is opened by someone else.",
            false },
        { "into a missing folder", true, Path("missing/new.tzd"), NotFound("new.tzd"), false },
        { "onto a folder", true, folder, NotFound(folder), false },
        { "into a read-only folder", true, readOnlyFolder + "/new.tzd",
            "tezoma: Unable to write to new.tzd, it is read-only or opened by someone else.", false },
        { "onto a full disk", true, Path("full.tzd"), "tezoma: Destination disk drive is full.", true },
    };
    // One document serves all the saves, so it must stay usable after each failure.
    CTezomaDoc saving;
    ASSERT_TRUE(saving.OnNewDocument());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_services.m_messages.clear();
        BOOL done;
        {
            // A process running as root is not held back by permission bits, so without this the
            // permission cases would succeed there.
            const CWithoutFileOverride asUser;
            // Filled in for one case only; both restrictions end with the block, before the
            // results are checked.
            std::optional<CFileSizeLimit> disk;
            if (c.diskFull)
                disk.emplace(2048);
            CTezomaDoc opening;
            done = c.saving ? saving.OnSaveDocument(c.path) : opening.OnOpenDocument(c.path);
        }
        EXPECT_FALSE(done);
        EXPECT_EQ(Messages(), std::vector<std::string> { c.message });
    }
    ::chmod(readOnlyFolder.c_str(), 0700);
}

// A directory of more entries than any diagram holds never reaches libgsf, whose reading of it would crash
// or take many seconds.
TEST_F(DocTest, HugeDirectoryIsRefusedWithTheFrameworksMessage)
{
    const std::string path = Path("huge.tzd");
    {
        // Built by hand with 34000 directory entries, without going through the library the file
        // must be kept from.
        const std::vector<std::uint8_t> bytes = HandMadeCompoundFile({ 34000 });
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    CLogCapture log("tezoma.shell");
    CTezomaDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.GetDiagram(), nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string> { "tezoma: Unexpected file format." });
    // The user sees the usual format message; only the log shows that the size of the directory
    // was the cause.
    EXPECT_TRUE(log.OneWarningNaming({ "open", path, "directory entries" }));
}

TEST_F(DocTest, StatementTreeStreamOfOneEmptyStatement)
{
    CTezomaDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Stands alone and belongs to no diagram: the document only provides the method.
    SCB s;
    CArchive ar;
    doc.SerializeStatementTree(ar, &s);
    CBytes expected;
    expected.Add(UsedFontZeroAndItsRecord()).Add(NewStatementRecord());
    // The fixed length also checks the helpers that build the expected bytes, since an error there
    // would change the sum.
    EXPECT_EQ(ar.Buffer().size(), 258u);
    EXPECT_EQ(ar.Buffer(), expected.Get());
}

TEST_F(DocTest, StatementTreeStreamWritesLaterSiblingsAndReadsAtTheDiagramsZoom)
{
    CTezomaDoc source;
    ASSERT_TRUE(source.OnNewDocument());
    const int base = AddBase(120, 2);
    // The first statement is on the stack and the two others on the heap, so they are freed
    // separately below.
    SCB first;
    SetLines(first, MakeLine({ { "one", base + FS_BOLD } }));
    first.m_pNext = new SCB(FALSE);
    // The second statement's expansion is part of the stream as well, not only the siblings on the
    // first level.
    first.m_pNext->m_pChild = new SCB(FALSE);
    SetLines(*first.m_pNext, MakeLine({ { "two", base } }));
    CArchive out;
    source.SerializeStatementTree(out, &first);
    // Frees the later siblings with their expansions; the next line sees to it that first keeps no
    // pointer to them.
    CDiagram::DeleteChain(first.m_pNext);
    first.m_pNext = nullptr;

    CTezomaDoc target;
    ASSERT_TRUE(target.OnNewDocument());
    // Half size, unlike the source, so the fonts read must follow the target diagram and not the
    // one they came from.
    target.GetDiagram()->SetScale(50);
    CArchive in(out.TakeBuffer());
    // On the heap, unlike the statement written, because DeleteChain frees it at the end with the
    // rest.
    auto* read = new SCB(TRUE);
    target.SerializeStatementTree(in, read);
    // Everything written has been read; bytes left over would mean that the two directions
    // disagree.
    EXPECT_EQ(in.BytesLeft(), 0u);
    ASSERT_NE(read->m_pNext, nullptr);
    ASSERT_NE(read->m_pNext->m_pChild, nullptr);
    // The stream holds only the structure, so the links back to the previous and the parent
    // statement are restored while reading.
    EXPECT_EQ(read->m_pNext->m_pPrev, read);
    EXPECT_EQ(read->m_pNext->m_pChild->m_pParent, read->m_pNext);
    EXPECT_EQ(read->m_pParent, nullptr);
    for (const SCB* s : { read, read->m_pNext }) {
        const int id = s->GetRun(0, 0)->GetFormat();
        const CFontEntry* e = m_table.GetEntry(id);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_nZoom, 50);
        EXPECT_EQ(e->m_nSize, 120);
        // In whole numbers 120 * 35 / 100 is 42, and half of that is 21, so the height is -21. The
        // stored size stays 120, as the zoom changes only the height.
        EXPECT_EQ(m_table.GetLogFont(id)->lfHeight, -(50 * (120 * 35 / 100) / 100));
    }
    // The style survives although the font may have been given another base in the table.
    EXPECT_EQ(FontStyleOf(read->GetRun(0, 0)->GetFormat()), FS_BOLD);
    CDiagram::DeleteChain(read);
}

// Regression: a save numbered the fonts from 0 in the order the text met them, so the default font left base 0
// and every run's id changed although the file had been opened and saved unchanged.
TEST_F(DocTest, SaveKeepsTheFontBasesOfTheOpenedFile)
{
    const struct Case {
        const char* fixture;
        const char* beside; // a diagram open at the same time, whose fonts hold their slots in the shared table
    } cases[] = {
        { "fonts_used_out_of_order.tzd", nullptr },
        { "fonts_without_the_default.tzd", nullptr },
        { "fonts_with_a_gap.tzd", "fonts_used_out_of_order.tzd" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        m_services.m_messages.clear();
        // Each case starts as a program of its own does, with font 0 alone.
        CFontTable table;
        SetAppFontTable(&table);
        // Puts the fixture's table back even when an ASSERT leaves the test early. The documents
        // below are destroyed before this runs, while their own table is still the current one.
        const CScopeGuard restore([this] { SetAppFontTable(&m_table); });
        // Stays open during the whole turn, so that its fonts hold their slots while the other
        // file is loaded and saved.
        CTezomaDoc beside;
        if (c.beside) {
            ASSERT_TRUE(beside.OnOpenDocument(Fixture(c.beside)));
        }
        CTezomaDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(Fixture(c.fixture)));
        const std::string saved = Path("saved.tzd");
        ASSERT_TRUE(doc.OnSaveDocument(saved));
        const Bytes original = ContentsOf(Fixture(c.fixture));
        // Makes sure that the fixture was really read, as two empty streams would also be equal.
        ASSERT_GT(original.size(), 330u);
        EXPECT_EQ(ContentsOf(saved), original);
        EXPECT_TRUE(Messages().empty());
    }
}

// Regression: root entries whose names read as "Embedding N" but that no item claims were dropped on save.
TEST_F(DocTest, SaveKeepsRootEntriesThatNoItemClaims)
{
    if (!QFile::exists("/usr/bin/python3"))
        GTEST_SKIP() << "no /usr/bin/python3";
    const std::string fixture = Fixture("unclaimed_embedding_entries.tzd");
    const std::string before = OlefileListing(fixture);
    // First confirms that the fixture has the entries this test is about: storages and a stream
    // with numbers no item uses, and a number with a leading zero.
    for (const char* entry : { "\nstorage Embedding 2 ", "\nstorage Embedding 9 ", "\nstorage Embedding 01 ",
             "\nstream Embedding 5 73747265616d\n", "\nstream Embedding 01/Inner/Native 010203\n" })
        ASSERT_NE(before.find(entry), std::string::npos) << entry << " in\n" << before;
    CTezomaDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(fixture));
    // Only number 2 belongs to an item; the other entries have no record in the contents.
    ASSERT_EQ(ItemNumbers(doc), std::vector<DWORD> { 2 });
    const std::string saved = Path("saved.tzd");
    ASSERT_TRUE(doc.OnSaveDocument(saved));
    // Opening and saving without a change gives the same listing, unclaimed entries included.
    EXPECT_EQ(OlefileListing(saved), before);

    // A new object is numbered above every number those names give and is saved beside them all.
    const std::unique_ptr<CEmbeddedItem> copy = doc.GetItems()[0]->Clone();
    // The largest number among the names is 9, so the copy gets 10 and cannot land on a kept
    // entry.
    EXPECT_EQ(static_cast<CTezomaCntrItem*>(copy.get())->m_dwItemNumber, 10u);
    ASSERT_TRUE(doc.OnSaveDocument(saved));
    CStorage again = LoadCompoundFile(saved);
    // Taking out the new storage must leave exactly what the fixture holds, which shows that the
    // save added that one entry and changed nothing else.
    EXPECT_TRUE(again.Remove("Embedding 10"));
    EXPECT_TRUE(again == LoadCompoundFile(fixture));
    EXPECT_TRUE(Messages().empty());
}

// Regression: new numbers counted on from the largest in 32 bits, so after 0xFFFFFFFF came 0 and 1, onto
// numbers in use: two items shared one storage and the saved file no longer opened.
TEST_F(DocTest, NewItemNumbersNeverWrapOntoNumbersInUse)
{
    CTezomaDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Fixture("item_numbered_fffffffe.tzd")));
    ASSERT_EQ(doc.GetItems().size(), 1u);
    // Refers to the item itself, which stays in place while copies are added to the list.
    const CTezomaCntrItem& original = *doc.GetItems()[0];
    for (int i = 0; i < 3; ++i)
        AddCopyToText(doc, original);
    // The first copy gets the next number, 0xFFFFFFFF. Nothing lies above it, so the others take
    // the lowest free numbers, 1 and 2; 0 is passed over.
    EXPECT_EQ(ItemNumbers(doc), (std::vector<DWORD> { 0xFFFFFFFE, 0xFFFFFFFF, 1, 2 }));
    const std::string saved = Path("saved.tzd");
    ASSERT_TRUE(doc.OnSaveDocument(saved));

    CTezomaDoc back;
    // Two items with one number would make this open fail.
    ASSERT_TRUE(back.OnOpenDocument(saved));
    EXPECT_EQ(ItemNumbers(back), ItemNumbers(doc));
    // Each copy must come back with its own full storage.
    for (const CTezomaCntrItem* item : back.GetItems())
        EXPECT_TRUE(item->m_storage == original.m_storage) << item->m_dwItemNumber;
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DocTest, OnceTheLargestNumberIsTakenNewItemsTakeTheLowestFree)
{
    // In the second case 1 is an item's, 2 a stream's and 3 comes from "Embedding 03", so the new
    // numbers begin at 4. In the third the largest number belongs to no item, yet it still rules
    // out counting upwards, and 1 is taken as well.
    const struct Case {
        const char* what;
        std::vector<unsigned> records; // numbers of the items in the text
        std::vector<std::pair<std::string, bool>> others; // further root entries: name, and whether a storage
        std::vector<DWORD> expected; // the numbers of three new items
    } cases[] = {
        { "the largest alone", { 0xFFFFFFFF }, {}, { 1, 2, 3 } },
        { "low numbers in use", { 1, 0xFFFFFFFF }, { { "Embedding 2", false }, { "Embedding 03", true } },
            { 4, 5, 6 } },
        { "the largest an orphan's", { 7 }, { { "Embedding 4294967295", true }, { "Embedding 1", true } },
            { 2, 3, 4 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStorage extra;
        CBytes runs;
        for (unsigned number : c.records) {
            // True for the first record only, which has to carry the class name; the later ones
            // refer back to it.
            runs.Add(ObjectRun(ItemRecord(runs.Size() == 0, number)));
            extra.SetStorage(CTezomaDoc::EmbeddingName(number), SampleObjectStorage("Item", {}));
        }
        for (const auto& [name, isStorage] : c.others) {
            if (isStorage)
                extra.SetStorage(name, SampleObjectStorage("Orphan", {}));
            else
                extra.SetStream(name, { 1 });
        }
        CTezomaDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(
            WriteFile("numbers.tzd", ContentsWithRuns(static_cast<unsigned>(c.records.size()), runs), extra)));
        // Keeps the new items alive, so that their numbers stay taken and their storages are part
        // of the save.
        std::vector<std::unique_ptr<CEmbeddedItem>> copies;
        std::vector<DWORD> numbers;
        for (int i = 0; i < 3; ++i) {
            copies.push_back(doc.GetItems()[0]->Clone());
            numbers.push_back(static_cast<CTezomaCntrItem*>(copies.back().get())->m_dwItemNumber);
        }
        EXPECT_EQ(numbers, c.expected);
        // Every entry the file had is saved again beside the new items' storages.
        ASSERT_TRUE(doc.OnSaveDocument(Path("saved.tzd")));
        CStorage saved = LoadCompoundFile(Path("saved.tzd"));
        for (DWORD number : numbers)
            EXPECT_TRUE(saved.Remove(CTezomaDoc::EmbeddingName(number))) << number;
        // With the new storages and the contents gone, the rest must equal what was put into the
        // file beside its contents.
        saved.Remove("Contents");
        EXPECT_TRUE(saved == extra);
    }
}

TEST_F(DocTest, SaveThatWouldWriteTwoEntriesUnderOneNameIsRefused)
{
    const std::string path = Path("kept.tzd");
    CTezomaDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Fixture("unclaimed_embedding_entries.tzd")));
    // The file that the refused saves below must leave alone.
    ASSERT_TRUE(doc.OnSaveDocument(path));
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray oldFile = f.readAll();
    f.close();
    // The fixture's one item, numbered 2; its unclaimed entries include a storage numbered 9 and a
    // stream numbered 5.
    const CTezomaCntrItem& item = *doc.GetItems()[0];
    const struct Case {
        const char* what;
        bool inText;
        DWORD number;
    } cases[] = {
        { "two items in the text", true, 2 },
        { "an item in the text and one in a buffer", false, 2 },
        { "an item and a kept storage", false, 9 },
        { "an item and a kept stream", true, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_services.m_messages.clear();
        // Declared inside the loop, so a copy outside the text does not last into the next turn.
        std::unique_ptr<CEmbeddedItem> buffered;
        CTezomaCntrItem* copy = nullptr;
        if (c.inText) {
            copy = AddCopyToText(doc, item);
        } else {
            buffered = item.Clone();
            copy = static_cast<CTezomaCntrItem*>(buffered.get());
        }
        // A clone gets a free number by itself, so the clash has to be forced by hand.
        copy->m_dwItemNumber = c.number;
        doc.SetModifiedFlag();
        EXPECT_FALSE(doc.OnSaveDocument(path));
        EXPECT_EQ(Messages(), std::vector<std::string> { "tezoma: Failed to save document." });
        EXPECT_TRUE(doc.IsModified());
        // The failed save must let go of its storage, as the save further down starts again on the
        // same document.
        EXPECT_EQ(doc.GetSavingStorage(), nullptr);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), oldFile);
        // Closed so that the next turn can open it again.
        f.close();

        // Without the second entry the same document saves again.
        if (c.inText)
            doc.GetDiagram()->m_pRoot->m_lines[0].pop_back();
        // Frees the copy held outside the text, which also takes it off the document's list; in
        // the other cases the pointer is already empty.
        buffered.reset();
        // This writes the file again, and the next turn compares it with the bytes read at the
        // start, so saving the same document must give the same file.
        EXPECT_TRUE(doc.OnSaveDocument(path));
        EXPECT_EQ(ItemNumbers(doc), std::vector<DWORD> { 2 });
    }
}
