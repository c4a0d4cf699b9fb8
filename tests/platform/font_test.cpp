/*
 * Checks how a LOGFONT record becomes a toolkit font, how the record stores and compares its face
 * name, and how CFont keeps such a record. The conversion tests build a record with MakeLogFont,
 * change a field where needed, pass it to ToQFont and read the resulting QFont's properties back.
 * The CFont tests go through CreateFontIndirect instead and inspect the stored record and the
 * toolkit font behind GetImpl. Each test builds its own records, so none depends on another having
 * run.
 */
#include "platform/draw/font.h"
#include "platform/qt/qt_font.h"
#include "support/test_fonts.h"

#include <QFontInfo>
#include <gtest/gtest.h>
#include <string>

TEST(ToQFont, PixelSizeIsTheHeightInLogicalUnitsWhateverItsSign)
{
    struct Case {
        LONG height;
        int pixels;
    } cases[] = {
        { -35, 35 }, { 35, 35 }, { -300, 300 }, { 1, 1 }, { -1, 1 }, { 0, 35 }, // the default size: 10 points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lfHeight " << c.height);
        EXPECT_EQ(ToQFont(MakeLogFont(c.height)).pixelSize(), c.pixels);
    }
}

// The magnitude of INT32_MIN is 2147483648, one more than an int can hold, so the result is held
// at INT32_MAX.
TEST(ToQFont, MostNegativeHeightDoesNotOverflow)
{
    // Taking the absolute value of the most negative height overflowed; a stored height can be anything.
    EXPECT_EQ(ToQFont(MakeLogFont(INT32_MIN)).pixelSize(), INT32_MAX);
    // The neighbour negates to exactly INT32_MAX, so it checks that the limit does not disturb the
    // last value that fits.
    EXPECT_EQ(ToQFont(MakeLogFont(INT32_MIN + 1)).pixelSize(), INT32_MAX);
}

TEST(ToQFont, Weight)
{
    struct Case {
        LONG weight;
        int expected;
        // QFont calls every weight above Medium bold, which is why semibold expects true here
        // while its weight stays DemiBold.
        bool bold;
    } cases[] = {
        { FW_NORMAL, QFont::Normal, false }, { FW_SEMIBOLD, QFont::DemiBold, true }, { FW_BOLD, QFont::Bold, true },
        { 0, QFont::Normal, false }, // "don't care"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lfWeight " << c.weight);
        const QFont f = ToQFont(MakeLogFont(-35, c.weight));
        EXPECT_EQ(f.weight(), c.expected);
        EXPECT_EQ(f.bold(), c.bold);
    }
}

TEST(ToQFont, StyleFlags)
{
    struct Case {
        BYTE italic, underline, strikeOut;
    } cases[] = {
        { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 1, 1 }, { 0xFF, 0, 0xFF }, // any non-zero byte is true
    };
    for (const Case& c : cases) {
        LOGFONT lf = MakeLogFont(-35);
        lf.lfItalic = c.italic;
        lf.lfUnderline = c.underline;
        lf.lfStrikeOut = c.strikeOut;
        const QFont f = ToQFont(lf);
        EXPECT_EQ(f.italic(), c.italic != 0);
        EXPECT_EQ(f.underline(), c.underline != 0);
        EXPECT_EQ(f.strikeOut(), c.strikeOut != 0);
    }
}

TEST(ToQFont, MeasuresWithoutHintingOrKerning)
{
    const QFont f = ToQFont(MakeLogFont(-35));
    // Hinting can round glyph widths to whole pixels and kerning moves pairs of letters together.
    // With both off, widths scale with the size and a text's width is closer to the sum of its
    // characters.
    EXPECT_EQ(f.hintingPreference(), QFont::PreferNoHinting);
    EXPECT_FALSE(f.kerning());
}

TEST(ToQFont, FamilyAndPitchGiveTheStyleHint)
{
    // One byte carries two independent values: the low two bits hold the pitch and the high four
    // the family. FIXED_PITCH | FF_SWISS is 0x21, so the hint comes from 0x20 and the fixed pitch
    // from 0x01; neither may influence the other.
    struct Case {
        BYTE pitchAndFamily;
        QFont::StyleHint hint;
        bool fixedPitch;
    } cases[] = {
        { DEFAULT_PITCH | FF_DONTCARE, QFont::AnyStyle, false }, { VARIABLE_PITCH | FF_ROMAN, QFont::Serif, false },
        { VARIABLE_PITCH | FF_SWISS, QFont::SansSerif, false }, { FIXED_PITCH | FF_MODERN, QFont::TypeWriter, true },
        { DEFAULT_PITCH | FF_SCRIPT, QFont::Cursive, false },
        { VARIABLE_PITCH | FF_DECORATIVE, QFont::Decorative, false },
        { FIXED_PITCH | FF_SWISS, QFont::SansSerif, true }, { FIXED_PITCH, QFont::AnyStyle, true },
        { 0x60 | VARIABLE_PITCH, QFont::AnyStyle, false }, // no such family
    };
    for (const Case& c : cases) {
        // The cast makes the stream print a number; a BYTE would come out as a character.
        SCOPED_TRACE(testing::Message() << "pitch and family 0x" << std::hex << int(c.pitchAndFamily));
        const QFont f = ToQFont(MakeLogFont(-35, FW_NORMAL, c.pitchAndFamily));
        EXPECT_EQ(f.styleHint(), c.hint);
        EXPECT_EQ(f.fixedPitch(), c.fixedPitch);
    }
}

TEST(ToQFont, FaceIsConvertedFromTheCodePage)
{
    LOGFONT lf = MakeLogFont(-35);
    // Byte 0x80 is the euro sign in Windows code page 1252 but a control character in Latin-1, and
    // neither byte is valid UTF-8 here, so decoding with either of those would fail the
    // comparison.
    lf.SetFace("Caf\xE9 \x80");
    EXPECT_EQ(ToQFont(lf).family(), QString::fromUtf8("Caf\u00E9 \u20AC"));
}

TEST(ToQFont, ArialResolvesToAnInstalledSansFace)
{
    // The real-font tests rely on this: the font configuration maps Arial to a metric-compatible face.
    const QFontInfo info(ToQFont(MakeLogFont(-100, FW_NORMAL, VARIABLE_PITCH | FF_SWISS)));
    EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(info.pixelSize(), 100);
}

TEST(LOGFONT, SetFaceCutsAtThirtyOneCharacters)
{
    const std::string longFace(40, 'x');
    LOGFONT lf;
    lf.SetFace(longFace);
    // LF_FACESIZE is 32 and the last place belongs to the terminator, so 40 characters are cut to
    // 31. The 31-character face below just fits and must stay whole.
    EXPECT_EQ(lf.Face(), std::string(LF_FACESIZE - 1, 'x'));
    EXPECT_EQ(lf.lfFaceName[LF_FACESIZE - 1], '\0');

    lf.SetFace(std::string(31, 'y'));
    EXPECT_EQ(lf.Face(), std::string(31, 'y'));

    // A shorter face leaves nothing of the longer one behind.
    lf.SetFace("Arial");
    EXPECT_EQ(lf.Face(), "Arial");
    // Index 5 is the terminator after "Arial"; the remaining places held 'y' from the previous
    // call and must have been cleared.
    for (int i = 5; i < LF_FACESIZE; ++i)
        EXPECT_EQ(lf.lfFaceName[i], '\0') << i;
}

TEST(LOGFONT, EqualityComparesEveryFieldAndTheFace)
{
    const LOGFONT base = MakeLogFont(-35);
    LOGFONT same = base;
    // Bytes after the terminator are not part of the face.
    same.lfFaceName[20] = 'z';
    EXPECT_TRUE(base == same);

    struct Change {
        const char* what;
        // Each entry has to write a value that base does not hold, or the records would still be
        // equal. Height 35 counts as a change from -35 even though both convert to the same pixel
        // size.
        void (*apply)(LOGFONT&);
    } changes[] = {
        { "height", [](LOGFONT& lf) { lf.lfHeight = 35; } },
        { "weight", [](LOGFONT& lf) { lf.lfWeight = FW_BOLD; } },
        { "italic", [](LOGFONT& lf) { lf.lfItalic = 1; } },
        { "underline", [](LOGFONT& lf) { lf.lfUnderline = 1; } },
        { "strikeout", [](LOGFONT& lf) { lf.lfStrikeOut = 1; } },
        { "pitch and family", [](LOGFONT& lf) { lf.lfPitchAndFamily = FF_ROMAN; } },
        { "face", [](LOGFONT& lf) { lf.SetFace("arial"); } },
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        LOGFONT other = base;
        c.apply(other);
        EXPECT_FALSE(base == other);
    }
}

TEST(CFont, KeepsATerminatedCopyOfTheLogFont)
{
    LOGFONT lf = MakeLogFont(-50, FW_BOLD);
    for (char& c : lf.lfFaceName)
        c = 'q'; // no terminator at all
    CFont font;
    EXPECT_FALSE(font.HasFont());
    EXPECT_TRUE(font.CreateFontIndirect(&lf));
    EXPECT_TRUE(font.HasFont());
    // All 32 places held 'q', so the stored copy must have replaced the last with a terminator,
    // leaving 31.
    EXPECT_EQ(font.GetLogFont().Face(), std::string(LF_FACESIZE - 1, 'q'));
    EXPECT_EQ(font.GetLogFont().lfWeight, FW_BOLD);
    EXPECT_EQ(font.GetImpl().font.pixelSize(), 50);
}

TEST(CFont, RecreatingDropsTheCachedToolkitFont)
{
    CFont font;
    LOGFONT lf = MakeLogFont(-40);
    font.CreateFontIndirect(&lf);
    EXPECT_EQ(font.GetImpl().font.pixelSize(), 40);
    // Metrics are read before the font is created again, so that a cached value exists which could
    // go stale. The ascent is kept as a plain number because the next call replaces the font
    // behind it.
    const qreal smallAscent = font.GetImpl().Metrics().ascent();

    lf.lfHeight = -80;
    font.CreateFontIndirect(&lf);
    EXPECT_EQ(font.GetImpl().font.pixelSize(), 80);
    // Doubling the height should about double the ascent; 1.5 leaves room for rounding, while
    // stale metrics would give a factor of 1.
    EXPECT_GT(font.GetImpl().Metrics().ascent(), smallAscent * 1.5);
}
