#include "platform/io/storage.h"
#include "support/file_size_limit.h"
#include "support/hand_made_compound_file.h"
#include "support/independent_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes Text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

CLSID Clsid(BYTE seed)
{
    CLSID id;
    for (std::size_t i = 0; i < id.size(); ++i)
        id[i] = static_cast<BYTE>(seed + i * 7);
    return id;
}

// A tree with what diagram files hold: a small and a large stream (the format keeps them in different
// sectors), an empty one, and object storages with class ids, one of them nested.
CStorage SampleTree()
{
    CStorage root;
    root.m_clsid = Clsid(1);
    root.SetStream("Contents", Text("diagram bytes"));
    Bytes big(70000);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<BYTE>(i * 31 + i / 251);
    root.SetStream("Big", big);
    root.SetStream("Empty", {});
    CStorage item;
    item.m_clsid = Clsid(100);
    item.SetStream("\001CompObj", Text("comp obj"));
    item.SetStream("\002OlePres000", Bytes(5000, 0xAB));
    CStorage inner;
    inner.m_clsid = Clsid(200);
    inner.SetStream("Data", Text("nested"));
    item.SetStorage("Inner", inner);
    root.SetStorage("Embedding 1", item);
    root.SetStorage("Embedding 7", CStorage());
    return root;
}

std::string ReadAll(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll().toStdString();
}

void WriteAll(const std::string& path, const std::string& data)
{
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data.data(), static_cast<qint64>(data.size()));
}

// Why the bytes are refused as a compound file, or none when they read.
std::optional<CStorageException::Cause> Refusal(const Bytes& bytes)
{
    try {
        ReadCompoundFile(bytes);
    } catch (const CStorageException& e) {
        return e.m_cause;
    }
    return std::nullopt;
}

} // namespace

TEST(Storage, NamesAreCheckedAgainstTheFormatsLimits)
{
    const std::string e31 = [] {
        std::string s;
        for (int i = 0; i < 31; ++i)
            s += "\xC3\xA9"; // é: two bytes, one UTF-16 unit
        return s;
    }();
    struct Case {
        std::string name;
        bool ok;
    };
    const Case cases[] = {
        { "Contents", true }, { "Embedding 12", true }, { "\001CompObj", true }, { std::string(31, 'a'), true },
        { std::string(32, 'a'), false }, { e31, true }, { e31 + "x", false }, { "", false }, { "a/b", false },
        { "a\\b", false }, { "a:b", false }, { "a!b", false }, { "\xFF\xFE", false }, // not UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStorage s;
        if (c.ok) {
            EXPECT_NO_THROW(s.SetStream(c.name, {}));
            CStorage t;
            EXPECT_NO_THROW(t.SetStorage(c.name, CStorage()));
        } else {
            try {
                s.SetStream(c.name, {});
                ADD_FAILURE() << "accepted as a stream";
            } catch (const CStorageException& e) {
                EXPECT_EQ(e.m_cause, CStorageException::badName);
            }
            EXPECT_THROW(s.SetStorage(c.name, CStorage()), CStorageException);
            EXPECT_TRUE(s.IsEmpty());
        }
    }
}

TEST(Storage, NamesDifferingOnlyInCaseAreOneName)
{
    CStorage s;
    s.SetStream("Contents", Text("one"));
    s.SetStream("CONTENTS", Text("two"));
    ASSERT_EQ(s.GetEntries().size(), 1u);
    EXPECT_EQ(s.GetEntries()[0].name, "Contents");
    ASSERT_NE(s.GetStream("contents"), nullptr);
    EXPECT_EQ(*s.GetStream("contents"), Text("two"));

    s.SetStorage("Embedding 1", CStorage());
    EXPECT_NE(s.GetStorage("EMBEDDING 1"), nullptr);
    EXPECT_EQ(s.GetStream("embedding 1"), nullptr);
    try {
        s.SetStream("embedding 1", {});
        ADD_FAILURE() << "a stream replaced a storage";
    } catch (const CStorageException& e) {
        EXPECT_EQ(e.m_cause, CStorageException::nameInUse);
    }
    EXPECT_THROW(s.SetStorage("contents", CStorage()), CStorageException);
    EXPECT_TRUE(s.Remove("EMBEDDING 1"));
    EXPECT_FALSE(s.Remove("Embedding 1"));
    EXPECT_EQ(s.GetEntries().size(), 1u);
}

TEST(Storage, ManyEntriesAreFoundWithoutComparingEveryPair)
{
    // Thousands of entries in one storage: looking each one up among all the others made reading such a file
    // take minutes. Reading them and finding each again compares names about once per entry.
    constexpr std::size_t kEntries = CStorage::kMaxFileEntries - 1;
    CStorage root;
    for (std::size_t i = 0; i < kEntries; ++i)
        root.SetStream("S" + std::to_string(i), {});
    const Bytes file = WriteCompoundFile(root);

    const std::uint64_t before = CStorage::NameComparisons();
    const CStorage back = ReadCompoundFile(file);
    ASSERT_EQ(back.GetEntries().size(), kEntries);
    std::size_t found = 0;
    for (std::size_t i = 0; i < kEntries; ++i)
        found += back.GetStream("s" + std::to_string(i)) != nullptr;
    EXPECT_EQ(found, kEntries);
    EXPECT_LE(CStorage::NameComparisons() - before, 2 * kEntries);
}

TEST(Storage, RemovingAnEntryKeepsEveryOtherFound)
{
    CStorage s;
    for (int i = 0; i < 5; ++i)
        s.SetStream("S" + std::to_string(i), Text(std::to_string(i)));
    ASSERT_TRUE(s.Remove("s1"));
    ASSERT_TRUE(s.Remove("S4")); // the last one
    EXPECT_EQ(s.GetEntries().size(), 3u);
    EXPECT_EQ(s.GetStream("S1"), nullptr);
    EXPECT_EQ(s.GetStream("S4"), nullptr);
    for (int i : { 0, 2, 3 }) {
        ASSERT_NE(s.GetStream("s" + std::to_string(i)), nullptr) << i;
        EXPECT_EQ(*s.GetStream("s" + std::to_string(i)), Text(std::to_string(i))) << i;
    }
    s.SetStream("S1", Text("again"));
    EXPECT_EQ(s.GetEntries().size(), 4u);
    EXPECT_EQ(*s.GetStream("S3"), Text("3"));
}

// A directory of tens of thousands of entries ran libgsf's recursive reading out of stack (a chain of
// siblings) or kept it sorting for many seconds: such files are refused from their own header, allocation
// table and directory chain before libgsf reads them, while a file at the bound still reads.
TEST(Storage, DirectoriesLargerThanAnyDiagramAreRefusedBeforeParsing)
{
    const struct Case {
        CCompoundFileShape shape;
        bool reads;
    } cases[] = {
        { { 34000, 9, false }, false },
        { { 20000, 12, true }, false },
        { { CStorage::kMaxFileEntries + 1, 9, true }, false },
        { { CStorage::kMaxFileEntries, 9, false }, true },
        { { CStorage::kMaxFileEntries, 12, true }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shape.entries << " entries in sectors of 2^" << c.shape.sectorShift);
        const Bytes file = HandMadeCompoundFile(c.shape);
        if (c.reads) {
            const CStorage back = ReadCompoundFile(file);
            EXPECT_EQ(back.GetEntries().size(), c.shape.entries - 1);
            EXPECT_NE(back.GetStream("S" + std::to_string(c.shape.entries - 1)), nullptr);
            continue;
        }
        EXPECT_EQ(Refusal(file), CStorageException::tooManyEntries);
    }
}

// A directory chain that comes back to its start holds the entries of its sectors once, not endlessly many.
TEST(Storage, LoopingDirectoryChainIsCountedOnce)
{
    EXPECT_EQ(Refusal(HandMadeCompoundFile({ 12, 9, false, true })), CStorageException::damaged);
}

TEST(Storage, CompoundFileKeepsStreamsStoragesAndClassIds)
{
    const CStorage tree = SampleTree();
    const Bytes file = WriteCompoundFile(tree);
    ASSERT_GE(file.size(), 512u);
    const Bytes signature = { 0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1 };
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));

    const CStorage back = ReadCompoundFile(file);
    EXPECT_TRUE(back == tree);
    const CStorage* item = back.GetStorage("Embedding 1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_clsid, Clsid(100));
    ASSERT_NE(item->GetStorage("Inner"), nullptr);
    EXPECT_EQ(item->GetStorage("Inner")->m_clsid, Clsid(200));
    EXPECT_EQ(back.m_clsid, Clsid(1));
    // A second write of what was read gives a file that reads the same again.
    EXPECT_TRUE(ReadCompoundFile(WriteCompoundFile(back)) == tree);
}

TEST(Storage, EqualityLooksAtEveryLevel)
{
    const CStorage tree = SampleTree();
    CStorage changedDeep = tree;
    changedDeep.GetStorage("Embedding 1")->GetStorage("Inner")->SetStream("Data", Text("other"));
    CStorage changedClsid = tree;
    changedClsid.GetStorage("Embedding 7")->m_clsid[15] ^= 1;
    CStorage renamed = tree;
    renamed.Remove("Empty");
    renamed.SetStream("EMPTY", {});
    EXPECT_TRUE(CStorage(tree) == tree);
    EXPECT_FALSE(changedDeep == tree);
    EXPECT_FALSE(changedClsid == tree);
    EXPECT_FALSE(renamed == tree);
}

// Another program's reader sees what we wrote: stream contents and class ids, read with olefile.
TEST(Storage, IndependentReaderSeesOurStreamsAndClassIds)
{
    if (!QFile::exists("/usr/bin/python3"))
        GTEST_SKIP() << "no /usr/bin/python3";
    QTemporaryDir dir;
    const std::string path = dir.filePath("sample.cfb").toStdString();
    SaveCompoundFile(SampleTree(), path);
    const std::string out = OlefileListing(path);

    auto hex = [](const Bytes& data) {
        static const char digits[] = "0123456789abcdef";
        std::string h;
        for (BYTE b : data) {
            h += digits[b >> 4];
            h += digits[b & 15];
        }
        return h;
    };
    // The usual text form of a class id: the first three fields little-endian, upper-case hex.
    auto guid = [](const CLSID& id) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", id[3],
            id[2], id[1], id[0], id[5], id[4], id[7], id[6], id[8], id[9], id[10], id[11], id[12], id[13], id[14],
            id[15]);
        return std::string(buf);
    };
    const CStorage tree = SampleTree();
    const std::string expectedLines[] = {
        "root " + guid(Clsid(1)), "stream Contents " + hex(*tree.GetStream("Contents")),
        "stream Big " + hex(*tree.GetStream("Big")), "stream Empty ",
        "stream Embedding 1/\\x01CompObj " + hex(Text("comp obj")),
        "stream Embedding 1/\\x02OlePres000 " + hex(Bytes(5000, 0xAB)),
        "stream Embedding 1/Inner/Data " + hex(Text("nested")), "storage Embedding 1 " + guid(Clsid(100)),
        "storage Embedding 1/Inner " + guid(Clsid(200)),
        "storage Embedding 7 ", // olefile shows an unset class id as nothing
    };
    for (const std::string& line : expectedLines)
        EXPECT_NE(out.find(line + "\n"), std::string::npos) << line.substr(0, 80) << "\nin:\n" << out.substr(0, 2000);
}

TEST(Storage, WhatIsNoCompoundFileIsRefusedCleanly)
{
    const Bytes whole = WriteCompoundFile(SampleTree());
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases = {
        { "empty", {} },
        { "text", Text("Hello, this is not a compound file at all.") },
        { "signature only", Bytes(whole.begin(), whole.begin() + 8) },
        { "header only", Bytes(whole.begin(), whole.begin() + 512) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ReadCompoundFile(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const CStorageException& e) {
            EXPECT_TRUE(e.m_cause == CStorageException::notCompoundFile || e.m_cause == CStorageException::damaged);
        }
    }
    // A file cut anywhere fails with our exception, never with short streams.
    const CStorage tree = SampleTree();
    int refused = 0;
    for (std::size_t cut = 0; cut < whole.size(); cut += 97) {
        try {
            const CStorage back = ReadCompoundFile(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
            EXPECT_TRUE(back == tree) << "cut at " << cut << " read as something else";
        } catch (const CStorageException&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

// A name the format forbids, as another program may have written it: refused as damaged, saying why.
TEST(Storage, EntryWithAForbiddenNameIsDamagedAndSaysWhy)
{
    CStorage tree;
    tree.SetStream("AxB", Text("data"));
    Bytes bytes = WriteCompoundFile(tree);
    const Bytes utf16 = { 'A', 0, 'x', 0, 'B', 0 };
    const auto name = std::search(bytes.begin(), bytes.end(), utf16.begin(), utf16.end());
    ASSERT_NE(name, bytes.end());
    name[2] = '/';
    try {
        ReadCompoundFile(bytes);
        ADD_FAILURE() << "accepted";
    } catch (const CStorageException& e) {
        EXPECT_EQ(e.m_cause, CStorageException::damaged);
        EXPECT_NE(std::string(e.what()).find("character not allowed"), std::string::npos) << e.what();
    }
}

// A file whose root entry has a sibling: libgsf reads that sibling as a second root and never frees it, a leak
// the leak checker is told of (tests/lsan.supp). It can see the leak's frames only through a full unwind, as
// libglib keeps no frame pointers; the sanitizer build runs this test once more that way.
TEST(Storage, RootEntryWithASiblingIsDamaged)
{
#ifdef __SANITIZE_ADDRESS__
    const char* options = std::getenv("ASAN_OPTIONS");
    if (!options || std::string(options).find("fast_unwind_on_malloc=0") == std::string::npos)
        GTEST_SKIP() << "libgsf's leak is matched only through a full unwind";
#endif
    CStorage tree;
    tree.SetStream("Contents", Text("diagram"));
    tree.SetStream("Other", Text("other"));
    Bytes bytes = WriteCompoundFile(tree);
    const Bytes root = { 'R', 0, 'o', 0, 'o', 0, 't', 0, ' ', 0, 'E', 0 };
    const auto entry = std::search(bytes.begin(), bytes.end(), root.begin(), root.end());
    ASSERT_NE(entry, bytes.end());
    constexpr std::size_t kRightSibling = 0x48;
    entry[kRightSibling] = 1;
    std::fill(entry + kRightSibling + 1, entry + kRightSibling + 4, 0);
    EXPECT_EQ(Refusal(bytes), CStorageException::damaged);
}

TEST(Storage, SaveReplacesTheFileWhole)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("diagram.tzd").toStdString();
    WriteAll(path, "old contents");
    SaveCompoundFile(SampleTree(), path);
    EXPECT_TRUE(LoadCompoundFile(path) == SampleTree());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary file left behind
}

// The disk fills up while the new file is written: the process may write at most 1000 bytes to a file. A
// file smaller than Qt's write buffer is the regression case: its failed flush went unreported.
TEST(Storage, FailedSaveLeavesTheOldFileAndSaysSo)
{
    CStorage small;
    small.SetStream("Contents", Bytes(3000, 7));
    const CStorage trees[] = { SampleTree(), small };
    for (const CStorage& tree : trees) {
        QTemporaryDir dir;
        const std::string path = dir.filePath("diagram.tzd").toStdString();
        WriteAll(path, "old contents");
        bool threw = false;
        try {
            CFileSizeLimit full(1000);
            SaveCompoundFile(tree, path);
        } catch (const CFileException& e) {
            threw = e.m_cause == CFileException::diskFull && e.m_strFileName == path;
        }
        EXPECT_TRUE(threw) << WriteCompoundFile(tree).size();
        EXPECT_EQ(ReadAll(path), "old contents");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }
}

TEST(Storage, SaveIntoAMissingFolderOrOntoAFolderFailsSayingWhy)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("folder.tzd");
    const struct Case {
        std::string path;
        int osError;
        CFileException::Cause cause;
    } cases[] = {
        { dir.filePath("missing/diagram.tzd").toStdString(), ENOENT, CFileException::fileNotFound },
        { dir.filePath("folder.tzd").toStdString(), EISDIR, CFileException::badPath },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            SaveCompoundFile(SampleTree(), c.path);
            ADD_FAILURE() << "saved";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
            EXPECT_EQ(e.m_lOsError, c.osError);
            EXPECT_EQ(e.m_strFileName, c.path);
        }
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("folder.tzd")).isDir());
}

TEST(Storage, LoadOfAMissingFileSaysItWasNotFound)
{
    try {
        LoadCompoundFile("/nonexistent/diagram.tzd");
        ADD_FAILURE() << "accepted";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e.m_strFileName, "/nonexistent/diagram.tzd");
    }
}
