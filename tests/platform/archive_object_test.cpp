/*
 * Pins down the byte format in which CArchive writes and reads objects, by comparing it with
 * streams put together by hand. Classes and objects draw their indices from one shared sequence
 * starting at 1: the first object of a class is preceded by a new-class tag with schema and name,
 * later ones by a reference to the class's index, and a null pointer is a zero word. Reading finds
 * the class by name among the registered ones, creates the object and lets Serialize read the
 * body. Malformed or short streams have to end in a CArchiveException with the fitting cause.
 */
#include "platform/core/object.h"
#include "platform/io/archive.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Two small creatable classes: a point with schema 1 and another class with schema 0.
class CTestPoint : public CObject {
public:
    static const CRuntimeClass classCTestPoint;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCTestPoint; }
    // Both directions have to move the same four bytes, or the next tag would be read from the
    // wrong place. The schema is noted while loading, when the archive holds the one read from the
    // stream; -1 means the object was not loaded.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << static_cast<LONG>(m_x);
        } else {
            m_nSchemaSeen = static_cast<int>(ar.GetObjectSchema());
            m_x = ar.ReadLong();
        }
    }
    int m_x = 0;
    int m_nSchemaSeen = -1;
};
const CRuntimeClass CTestPoint::classCTestPoint("CTestPoint", 1, CreateObjectOf<CTestPoint>, &CObject::classCObject);

// Adds no data of its own, so in a stream an object of this class is just its tag.
class CTestOther : public CObject {
public:
    static const CRuntimeClass classCTestOther;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCTestOther; }
};
const CRuntimeClass CTestOther::classCTestOther("CTestOther", 0, CreateObjectOf<CTestOther>, &CObject::classCObject);

class CTestThird : public CObject {
public:
    static const CRuntimeClass classCTestThird;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCTestThird; }
};
const CRuntimeClass CTestThird::classCTestThird("CTestThird", 0, CreateObjectOf<CTestThird>, &CObject::classCObject);

// A class with a factory that nothing registers: its descriptor alone must not make it creatable.
class CTestUnregistered : public CObject {
public:
    static const CRuntimeClass classCTestUnregistered;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCTestUnregistered; }
};
const CRuntimeClass CTestUnregistered::classCTestUnregistered(
    "CTestUnregistered", 0, CreateObjectOf<CTestUnregistered>, &CObject::classCObject);

class ArchiveObject : public ::testing::Test {
protected:
    // Runs before each test, so the same descriptors are registered repeatedly; that is allowed.
    // CTestUnregistered is left out on purpose, for the test that expects its name to be refused.
    void SetUp() override
    {
        for (const CRuntimeClass* cls :
            { &CTestPoint::classCTestPoint, &CTestOther::classCTestOther, &CTestThird::classCTestThird })
            CRuntimeClass::Register(cls);
    }
};

using Bytes = std::vector<std::uint8_t>;

// Low byte first, so 0x8001 becomes 01 80.
void Word(Bytes& b, unsigned v)
{
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
// Low word first, so 0xFFFFFFFE becomes FE FF FF FF.
void Dword(Bytes& b, unsigned v)
{
    Word(b, v & 0xFFFF);
    Word(b, v >> 16);
}
// Tag, schema and name length, one word apiece, then the name's characters without a terminating
// zero.
void NewClass(Bytes& b, unsigned schema, const std::string& name)
{
    Word(b, 0xFFFF);
    Word(b, schema);
    Word(b, static_cast<unsigned>(name.size()));
    b.insert(b.end(), name.begin(), name.end());
}

// The point written as the first object of a stream, by hand: new-class tag, schema 1, name, then x.
Bytes FirstPoint(int x)
{
    Bytes b;
    NewClass(b, 1, "CTestPoint");
    Dword(b, static_cast<unsigned>(x));
    return b;
}

} // namespace

TEST_F(ArchiveObject, FirstObjectWritesNewClassTagAndLaterOnesAClassReference)
{
    CTestPoint a, b;
    a.m_x = 7;
    b.m_x = -2;
    CArchive ar;
    ar.WriteObject(&a);
    ar.WriteObject(&b);
    ar.WriteObject(nullptr);

    // The class took index 1, and a reference to a class is its index with the top bit set: 0x8000
    // + 1. The -2 of the second point is stored in two's complement.
    Bytes expected = FirstPoint(7);
    Word(expected, 0x8001); // class index 1; the first object took index 2
    Dword(expected, 0xFFFFFFFE);
    Word(expected, 0x0000); // the null tag
    EXPECT_EQ(ar.Buffer(), expected);
}

TEST_F(ArchiveObject, ReadsObjectsFromHandBuiltTags)
{
    Bytes in = FirstPoint(7);
    Word(in, 0x8001);
    Dword(in, 12);
    Word(in, 0x0000);
    CArchive ar(in);
    // The three reads ask for the exact class, for a base class and for no class in particular; an
    // object of a derived class satisfies a request for its base.
    auto first = ar.ReadObject(&CTestPoint::classCTestPoint);
    auto second = ar.ReadObject(&CObject::classCObject);
    auto third = ar.ReadObject(nullptr);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->IsKindOf(&CTestPoint::classCTestPoint));
    ASSERT_TRUE(second->IsKindOf(&CTestPoint::classCTestPoint));
    EXPECT_EQ(static_cast<CTestPoint&>(*first).m_x, 7);
    EXPECT_EQ(static_cast<CTestPoint&>(*second).m_x, 12);
    EXPECT_EQ(static_cast<CTestPoint&>(*first).m_nSchemaSeen, 1);
    EXPECT_EQ(third, nullptr);
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

TEST_F(ArchiveObject, ObjectSchemaIsPutBackWhetherTheObjectReadsOrFails)
{
    // The tag and name are whole, so the object is created and the data runs out inside its
    // Serialize, after the archive has switched to the object's schema.
    Bytes truncated;
    NewClass(truncated, 1, "CTestPoint");
    Word(truncated, 7); // half of x
    struct Case {
        const char* what;
        Bytes in;
        bool fails;
    } cases[] = {
        { "a whole point", FirstPoint(7), false },
        { "a point cut short", truncated, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArchive ar(c.in);
        const UINT before = ar.GetObjectSchema();
        if (c.fails)
            EXPECT_THROW(ar.ReadObject(nullptr), CArchiveException);
        else
            EXPECT_NE(ar.ReadObject(nullptr), nullptr);
        EXPECT_EQ(ar.GetObjectSchema(), before);
    }
}

// Class indices from 0x7FFF on need the long form: 0x7FFF, then the index with the top bit in a DWORD.
TEST_F(ArchiveObject, ClassReferencesPastTheShortRangeUseTheLongForm)
{
    // 0x7FFC points fill indices 2..0x7FFD, so the next new class lands on 0x7FFE, the last short index; its
    // two objects take 0x7FFF and 0x8000, and the class after them 0x8001.
    constexpr int points = 0x7FFC;
    std::vector<CTestPoint> p(points);
    CTestOther o1, o2;
    CTestThird t1, t2;
    CArchive ar;
    for (CTestPoint& pt : p)
        ar.WriteObject(&pt);
    // Marks where the points end, so that just the bytes around the change of form are compared.
    const std::size_t start = ar.Buffer().size();
    for (CObject* ob : std::initializer_list<CObject*> { &o1, &o2, &t1, &t2 })
        ar.WriteObject(ob);

    // 0x7FFE with the top bit is 0xFFFE, the last value a word can hold for this: 0x7FFF would
    // give 0xFFFF, the new-class tag. Index 0x8001 therefore goes out as 0x7FFF followed by
    // 0x80000000 + 0x8001.
    Bytes tail;
    NewClass(tail, 0, "CTestOther");
    Word(tail, 0xFFFE);
    NewClass(tail, 0, "CTestThird");
    Word(tail, 0x7FFF);
    Dword(tail, 0x80008001);
    EXPECT_EQ(Bytes(ar.Buffer().begin() + static_cast<long>(start), ar.Buffer().end()), tail);

    // Reading back shows that the reader numbers classes and objects as the writer does; a count
    // off by one would make the late references miss their class.
    CArchive in(ar.Buffer());
    int counts[3] = {};
    while (in.BytesLeft()) {
        auto ob = in.ReadObject(nullptr);
        ASSERT_TRUE(ob);
        ++counts[ob->IsKindOf(&CTestPoint::classCTestPoint) ? 0 : ob->IsKindOf(&CTestOther::classCTestOther) ? 1 : 2];
    }
    EXPECT_EQ(counts[0], points);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[2], 2);
}

TEST_F(ArchiveObject, MalformedTagsAreRefused)
{
    struct Case {
        const char* what;
        Bytes stream;
        int goodObjects; // objects read before the bad tag
        const CRuntimeClass* requested;
        CArchiveException::Cause cause;
    };
    // Takes the head by value, so the words are appended to a copy and the stream passed in stays
    // as it was.
    auto then = [](Bytes head, std::initializer_list<unsigned> words) {
        for (unsigned w : words)
            Word(head, w);
        return head;
    };
    // The new-class streams end right after the name, since they have to be refused before a body
    // is read. bigRef has 2 without the top bit in its DWORD, which makes it a reference to the
    // object at index 2 and not to a class.
    Bytes unknown, unregistered, schema, longName, notCreatable, bigRef, other;
    NewClass(unknown, 0, "CNoSuchClass");
    NewClass(unregistered, 0, "CTestUnregistered");
    NewClass(schema, 0, "CTestPoint");
    NewClass(longName, 0, std::string(64, 'C'));
    NewClass(notCreatable, 0xFFFF, "CObject");
    bigRef = FirstPoint(1);
    Word(bigRef, 0x7FFF);
    Dword(bigRef, 2);
    NewClass(other, 0, "CTestOther");
    const Case cases[] = {
        { "back-reference to the first object", then(FirstPoint(1), { 0x0002 }), 1, nullptr,
            CArchiveException::badIndex },
        { "back-reference in the long form", bigRef, 1, nullptr, CArchiveException::badIndex },
        { "unknown class name", unknown, 0, nullptr, CArchiveException::badClass },
        { "a class with a factory that was never registered", unregistered, 0, nullptr, CArchiveException::badClass },
        { "schema other than the class's", schema, 0, nullptr, CArchiveException::badSchema },
        { "class name too long", longName, 0, nullptr, CArchiveException::badClass },
        { "a class no stream may create", notCreatable, 0, nullptr, CArchiveException::badClass },
        { "class reference never defined", then({}, { 0x8001 }), 0, nullptr, CArchiveException::badIndex },
        { "class reference to an object's index", then(FirstPoint(1), { 0x8002 }), 1, nullptr,
            CArchiveException::badIndex },
        { "class reference zero", then({}, { 0x8000 }), 0, nullptr, CArchiveException::badIndex },
        { "class of another kind than requested", other, 0, &CTestPoint::classCTestPoint, CArchiveException::badClass },
        { "class reference of another kind than requested", then(FirstPoint(1), { 0x8001 }), 1,
            &CTestOther::classCTestOther, CArchiveException::badClass },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArchive ar(c.stream);
        for (int i = 0; i < c.goodObjects; ++i)
            ASSERT_TRUE(ar.ReadObject(nullptr));
        // Written out instead of using EXPECT_THROW because the cause matters as well as the type.
        try {
            ar.ReadObject(c.requested);
            ADD_FAILURE() << "accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
    }
}

TEST_F(ArchiveObject, TruncationAtEveryByteThrowsEndOfFile)
{
    Bytes whole = FirstPoint(5);
    Word(whole, 0x8001);
    Dword(whole, 6);
    // The stream is 20 bytes for the first point and 6 for the second. Cuts up to 19 fail in the
    // first read; from 20 on the first succeeds and the second fails, hence two reads in one try
    // block.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        CArchive ar(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
        try {
            ar.ReadObject(nullptr);
            ar.ReadObject(nullptr);
            ADD_FAILURE() << "cut at " << cut << " accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << cut;
        }
    }
}

TEST_F(ArchiveObject, WritingOneObjectTwiceIsRefused)
{
    CTestPoint a;
    CArchive ar;
    ar.WriteObject(&a);
    // A second write would need a back-reference to the object, a tag that reading refuses too.
    EXPECT_THROW(ar.WriteObject(&a), CArchiveException);
}

TEST_F(ArchiveObject, RegisteringAClassTwiceKeepsOneAndMistakesThrow)
{
    CRuntimeClass::Register(&CTestPoint::classCTestPoint);
    EXPECT_EQ(CRuntimeClass::FromName("CTestPoint"), &CTestPoint::classCTestPoint);
    // Same name but another descriptor, which would make the name ambiguous. It is also a local,
    // so a registry that kept it would be left with a dangling pointer; the lookup below shows the
    // first registration still stands.
    const CRuntimeClass impostor("CTestPoint", 1, CreateObjectOf<CTestOther>, &CObject::classCObject);
    EXPECT_THROW(CRuntimeClass::Register(&impostor), std::logic_error);
    EXPECT_THROW(CRuntimeClass::Register(&CObject::classCObject), std::logic_error);
    EXPECT_EQ(CRuntimeClass::FromName("CTestPoint"), &CTestPoint::classCTestPoint);
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), nullptr);
}
