/*
 * Checks CArchive, a byte stream that either loads from a given buffer or stores into a growing
 * one, the direction being fixed by the constructor used. Expected bytes are written out by hand,
 * so an error made alike in reading and writing can't cancel itself out; one round trip then
 * covers the extreme values. The remaining tests pin the failure rules: a read past the end or a
 * call in the wrong direction throws CArchiveException and leaves buffer and position as they
 * were. TakeBuffer links the two directions, as the bytes it gives up can feed a loading archive.
 */
#include "platform/io/archive.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

TEST(CArchive, ReadsLittleEndianFieldsFromHandAssembledBytes)
{
    CArchive ar(Bytes {
        0x7F, // BYTE
        0x34, 0x12, // WORD 0x1234
        0x78, 0x56, 0x34, 0x12, // DWORD 0x12345678
        0xFE, 0xFF, 0xFF, 0xFF, // LONG -2
        0x00, 0x80, // WORD 0x8000
        0x01, 0x00, 0x00, 0x80, // DWORD 0x80000001
    });
    ASSERT_TRUE(ar.IsLoading());
    EXPECT_EQ(ar.ReadByte(), 0x7F);
    EXPECT_EQ(ar.ReadWord(), 0x1234);
    EXPECT_EQ(ar.ReadDword(), 0x12345678u);
    EXPECT_EQ(ar.ReadLong(), -2);
    WORD w = 0;
    DWORD d = 0;
    // The stream operators must share the read position with the named Read methods: 11 bytes are
    // consumed by now, and these two take the last 6 of the 17.
    ar >> w >> d;
    EXPECT_EQ(w, 0x8000);
    EXPECT_EQ(d, 0x80000001u);
    EXPECT_EQ(ar.BytesLeft(), 0u);
    EXPECT_EQ(ar.Position(), 17u);
}

TEST(CArchive, WritesLittleEndianBytes)
{
    CArchive ar;
    ASSERT_TRUE(ar.IsStoring());
    // Mixed widths in one chain show that the fields are packed without padding: 1 + 2 + 4 + 4 + 4
    // gives 15 bytes.
    ar << BYTE(0xA5) << WORD(0xBEEF) << LONG(-2) << DWORD(0x01020304) << LONG(0x7FFFFFFF);
    const Bytes expected = {
        0xA5, //
        0xEF, 0xBE, //
        0xFE, 0xFF, 0xFF, 0xFF, //
        0x04, 0x03, 0x02, 0x01, //
        0xFF, 0xFF, 0xFF, 0x7F, //
    };
    EXPECT_EQ(ar.Buffer(), expected);
}

TEST(CArchive, RoundTripsExtremeValues)
{
    const BYTE bytes[] = { 0, 1, 0x7F, 0x80, 0xFF };
    const WORD words[] = { 0, 1, 0x00FF, 0xFF00, 0x7FFF, 0x8000, 0xFFFF };
    const LONG longs[] = { 0, 1, -1, INT32_MIN, INT32_MAX, 0x00FF00FF, -65536 };
    const DWORD dwords[] = { 0, 1, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 0xDEADBEEFu };

    CArchive out;
    for (BYTE v : bytes)
        out << v;
    for (WORD v : words)
        out << v;
    for (LONG v : longs)
        out << v;
    for (DWORD v : dwords)
        out << v;

    CArchive in(out.TakeBuffer());
    // 5 bytes, 7 words, 7 longs and 6 dwords make 5 + 14 + 28 + 24 = 71. The values carry no type
    // tags, so they must be read back in the order they were written.
    EXPECT_EQ(in.BytesLeft(), std::size(bytes) + 2 * std::size(words) + 4 * std::size(longs) + 4 * std::size(dwords));
    for (BYTE v : bytes)
        EXPECT_EQ(in.ReadByte(), v);
    for (WORD v : words)
        EXPECT_EQ(in.ReadWord(), v);
    for (LONG v : longs)
        EXPECT_EQ(in.ReadLong(), v);
    for (DWORD v : dwords)
        EXPECT_EQ(in.ReadDword(), v);
    EXPECT_EQ(in.BytesLeft(), 0u);
}

// The low byte comes first and bit 15 is the sign: 0x38, 0xFF is 0xFF38 = 65336, and 65336 - 65536
// = -200.
TEST(CArchive, ReadShortTakesTheWordAsSigned)
{
    struct Case {
        BYTE lo, hi;
        int expected;
    } cases[] = {
        { 0xFF, 0xFF, -1 },
        { 0x00, 0x80, -32768 },
        { 0xFF, 0x7F, 32767 },
        { 0x01, 0x00, 1 },
        { 0x38, 0xFF, -200 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.hi) << int(c.lo));
        CArchive ar(Bytes { c.lo, c.hi });
        EXPECT_EQ(ar.ReadShort(), c.expected);
    }
}

TEST(CArchive, ReadPastEndThrowsEndOfFileAndKeepsPosition)
{
    struct Case {
        const char* what;
        std::function<void(CArchive&)> read;
    } cases[] = {
        { "WORD", [](CArchive& ar) { ar.ReadWord(); } },
        { "short", [](CArchive& ar) { ar.ReadShort(); } },
        { "LONG", [](CArchive& ar) { ar.ReadLong(); } },
        { "DWORD", [](CArchive& ar) { ar.ReadDword(); } },
        { "Read",
            [](CArchive& ar) {
                // Larger than the one byte left, so a Read that delivered a partial result instead
                // of throwing would be noticed.
                std::uint8_t buf[8];
                ar.Read(buf, sizeof buf);
            } },
        { "Skip", [](CArchive& ar) { ar.Skip(2); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two bytes, one of them already read: only a single byte is left.
        CArchive ar(Bytes { 0x11, 0x22 });
        ar.ReadByte();
        try {
            c.read(ar);
            // Without this line a read that returns normally would skip the catch block and its
            // check of the cause.
            ADD_FAILURE() << "past the end did not throw";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        }
        EXPECT_EQ(ar.Position(), 1u);
        EXPECT_EQ(ar.BytesLeft(), 1u);
        // The byte that is there is still readable after the failed attempt.
        EXPECT_EQ(ar.ReadByte(), 0x22);
    }
}

TEST(CArchive, EnsureLeftChecksWithoutConsuming)
{
    CArchive ar(Bytes { 1, 2, 3 });
    // Asking for nothing, or for exactly what is left, is within bounds; the limit is inclusive.
    EXPECT_NO_THROW(ar.EnsureLeft(0));
    EXPECT_NO_THROW(ar.EnsureLeft(3));
    EXPECT_EQ(ar.Position(), 0u);
    EXPECT_THROW(ar.EnsureLeft(4), CArchiveException);
    ar.Skip(2);
    EXPECT_NO_THROW(ar.EnsureLeft(1));
    // A count read from a hostile stream can be huge; it must fail the check, not wrap around.
    try {
        // The position is 2 here, so a check written as position + count <= size would wrap to 1
        // <= 3 and pass. The count has to be compared with the bytes left instead.
        ar.EnsureLeft(SIZE_MAX);
        ADD_FAILURE() << "EnsureLeft(SIZE_MAX) did not throw";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    EXPECT_EQ(ar.BytesLeft(), 1u);
}

TEST(CArchive, WrongDirectionThrows)
{
    CArchive loading(Bytes { 1, 2, 3, 4 });
    EXPECT_THROW(loading << BYTE(1), CArchiveException);
    EXPECT_THROW(loading << DWORD(1), CArchiveException);
    // The refused writes must not have appended or overwritten anything, and the full DWORD read
    // next shows that the position hasn't moved either.
    EXPECT_EQ(loading.Buffer(), (Bytes { 1, 2, 3, 4 }));
    EXPECT_EQ(loading.ReadDword(), 0x04030201u);

    CArchive storing;
    storing << WORD(7);
    EXPECT_THROW(storing.ReadByte(), CArchiveException);
    // Even a request for zero bytes throws on a storing archive, so the direction is checked
    // before the amount.
    EXPECT_THROW(storing.EnsureLeft(0), CArchiveException);
    EXPECT_EQ(storing.Buffer(), (Bytes { 7, 0 }));
}

TEST(CArchive, LoadsFromRawMemoryAsACopy)
{
    std::uint8_t raw[] = { 0x10, 0x20 };
    CArchive ar(raw, sizeof raw);
    // Changing the source after construction would turn the word into 0x2000 if the archive merely
    // pointed at the caller's memory.
    raw[0] = 0;
    EXPECT_EQ(ar.ReadWord(), 0x2010);
}

TEST(CArchive, TakingTheBufferOfALoadLeavesNothingToRead)
{
    // The read position outlived the buffer: the bytes left wrapped around and reads ran off into freed memory.
    CArchive ar(Bytes { 1, 2, 3, 4 });
    ar.ReadWord();
    // The whole buffer is handed over, including the two bytes already read, not just the unread
    // rest.
    EXPECT_EQ(ar.TakeBuffer(), (Bytes { 1, 2, 3, 4 }));
    EXPECT_EQ(ar.BytesLeft(), 0u);
    EXPECT_THROW(ar.ReadByte(), CArchiveException);

    CArchive storing;
    storing << WORD(0x0102);
    EXPECT_EQ(storing.TakeBuffer(), (Bytes { 2, 1 }));
    // A storing archive stays usable after its buffer is taken and starts again from empty, so the
    // earlier 2, 1 don't reappear.
    storing << BYTE(9);
    EXPECT_EQ(storing.Buffer(), (Bytes { 9 }));
}
