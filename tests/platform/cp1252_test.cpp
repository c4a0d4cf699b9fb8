/*
 * Checks the Windows-1252 tables in both directions, the upper-casing built on that code page, and
 * the QString conversions that use it. Bytes outside 0x80 to 0x9F equal their code points, so most
 * cases aim at that range. The way to Unicode accepts any byte, whereas the way back can fail:
 * UnicodeToCp1252 then gives -1 and FromQString an empty optional.
 */
#include "platform/core/cp1252.h"
#include "platform/qt/qt_text.h"

#include <gtest/gtest.h>
#include <string>

TEST(Cp1252, EveryByteRoundTripsThroughUnicode)
{
    // The counter is an int because an unsigned char could not reach 256 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = Cp1252ToUnicode(static_cast<unsigned char>(b));
        EXPECT_EQ(UnicodeToCp1252(cp), b) << "byte 0x" << std::hex << b << " -> U+" << static_cast<unsigned>(cp);
    }
}

// The five bytes the code page leaves undefined, 0x81, 0x8D, 0x8F, 0x90 and 0x9D, map to the
// control character of the same number. Without that the round trip would lose them.
TEST(Cp1252, HighRangeMatchesTheCodePage)
{
    struct Case {
        unsigned char byte;
        char32_t cp;
    } cases[] = {
        { 0x80, 0x20AC }, // euro sign
        { 0x81, 0x0081 }, // undefined: kept as the control character
        { 0x82, 0x201A },
        { 0x83, 0x0192 },
        { 0x85, 0x2026 }, // ellipsis
        { 0x86, 0x2020 },
        { 0x89, 0x2030 },
        { 0x8A, 0x0160 }, // S caron
        { 0x8C, 0x0152 },
        { 0x8D, 0x008D },
        { 0x8E, 0x017D },
        { 0x8F, 0x008F },
        { 0x90, 0x0090 },
        { 0x91, 0x2018 },
        { 0x93, 0x201C },
        { 0x95, 0x2022 },
        { 0x96, 0x2013 },
        { 0x97, 0x2014 },
        { 0x98, 0x02DC },
        { 0x99, 0x2122 },
        { 0x9A, 0x0161 },
        { 0x9C, 0x0153 },
        { 0x9D, 0x009D },
        { 0x9E, 0x017E },
        { 0x9F, 0x0178 }, // Y diaeresis
        // Outside 0x80..0x9F the byte is its own code point.
        { 0x00, 0x0000 },
        { 0x41, 0x0041 },
        { 0x7F, 0x007F },
        { 0xA0, 0x00A0 },
        { 0xE9, 0x00E9 },
        { 0xFF, 0x00FF },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << "byte 0x" << std::hex << int(c.byte) << ", U+" << static_cast<unsigned>(c.cp));
        EXPECT_EQ(Cp1252ToUnicode(c.byte), c.cp);
        EXPECT_EQ(UnicodeToCp1252(c.cp), c.byte);
    }
}

TEST(Cp1252, CodePointsWithoutAByteGiveMinusOne)
{
    // U+0080 and U+009F are control characters that the code page replaced with printable ones.
    const char32_t cps[] = { 0x0080, 0x0085, 0x008A, 0x009F, 0x0100, 0x0178 + 1, 0x20AD, 0x4E2D, 0xFFFD, 0x1F600 };
    // The result is an int, so -1 can't be confused with byte 0xFF. U+0179 and U+20AD directly
    // follow characters that do have a byte, which catches a lookup that is off by one.
    for (char32_t cp : cps)
        EXPECT_EQ(UnicodeToCp1252(cp), -1) << "U+" << std::hex << static_cast<unsigned>(cp);
}

// No single offset fits: 0xE9 - 0x20 = 0xC9, but 0x9A goes down by 0x10 to 0x8A, and 0xFF goes to
// 0x9F. Subtracting 0x20 across the whole range would also turn the division sign 0xF7 into the
// multiplication sign 0xD7. Letters whose capital isn't in the code page stay as they are.
TEST(Cp1252, UpperCase)
{
    struct Case {
        unsigned char in, out;
    } cases[] = {
        { 'a', 'A' }, { 'z', 'Z' }, { 'A', 'A' }, { '1', '1' }, { '{', '{' }, // just past 'z'
        { '`', '`' }, // just before 'a'
        { 0xE0, 0xC0 }, { 0xE9, 0xC9 }, { 0xFE, 0xDE }, { 0xF7, 0xF7 }, // division sign
        { 0xD7, 0xD7 }, // multiplication sign
        { 0xDF, 0xDF }, // sharp s has no single-byte capital
        { 0xFF, 0x9F }, { 0x9A, 0x8A }, { 0x9C, 0x8C }, { 0x9E, 0x8E }, { 0x8A, 0x8A }, { 0xB5, 0xB5 }, // micro sign
        { 0x83, 0x83 }, // f hook
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(c.in));
        EXPECT_EQ(Cp1252ToUpper(c.in), c.out);
    }

    EXPECT_EQ(Cp1252ToUpper(std::string("caf\xE9 \x9A\xFF x\xF7y")), std::string("CAF\xC9 \x8A\x9F X\xF7Y"));
}

TEST(Cp1252, UpperCaseOfAStringKeepsEmbeddedZeros)
{
    // The explicit length keeps the zero and what follows it; a plain literal would end after the
    // first letter.
    const std::string in("a\0b", 3);
    EXPECT_EQ(Cp1252ToUpper(in), std::string("A\0B", 3));
}

TEST(QtText, ConvertsThroughTheCodePageTable)
{
    const std::string bytes("\x80 caf\xE9 \x85\x81\x9F");
    const QString text = ToQString(bytes);
    EXPECT_EQ(text, QString::fromUtf8("\u20AC caf\u00E9 \u2026\u0081\u0178"));
    EXPECT_EQ(FromQString(text), bytes);

    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString allText = ToQString(all);
    // One UTF-16 unit for each byte, with the zero byte at the front not ending the text.
    EXPECT_EQ(allText.size(), 256);
    EXPECT_EQ(FromQString(allText), all);
}

// One character without a byte makes the whole conversion fail; no substitute is put in and no
// partial text returned. U+0080 is refused as well, since byte 0x80 stands for the euro sign.
TEST(QtText, FromQStringRefusesACharacterWithoutAByte)
{
    const QString cases[] = {
        QString::fromUtf8("abc\u0100"),
        QString::fromUtf8("\u4E2D"),
        QString::fromUtf8("x\U0001F600y"), // outside the basic plane: a surrogate pair
        QString(QChar(0x0080)),
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(FromQString(text).has_value());
    }
    // A null QString is a success with empty text, which callers must be able to tell from a
    // refusal.
    EXPECT_EQ(FromQString(QString()), std::string());
}
