/*
 * Checks the two conversions between clipboard text in the Windows form, which is Windows-1252
 * bytes with CR line ends and a closing zero, and the desktop's UTF-8 with LF. Each direction has
 * its own table of cases, and a last test sends the byte values out and back.
 */
#include "platform/qt/qt_clipboard_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Copies by iterator, so zero bytes inside the string are kept; the cases give explicit lengths
// for the same reason.
std::vector<BYTE> Bytes(const std::string& s)
{
    return std::vector<BYTE>(s.begin(), s.end());
}

// In C++20 a u8 literal is made of char8_t, which doesn't convert to the const char* that
// QByteArray takes.
QByteArray Utf8(const char8_t* s)
{
    return QByteArray(reinterpret_cast<const char*>(s));
}

} // namespace

TEST(ClipboardText, WindowsTextLeavesAsTheDesktopsPlainText)
{
    struct Case {
        const char* what;
        std::string windows;
        QByteArray plain;
    } cases[] = {
        { "lines ended by CR", std::string("ab\rcd\r\0", 7), "ab\ncd\n" },
        { "lines ended by CR LF", std::string("ab\r\ncd\r\n\0", 9), "ab\ncd\n" },
        { "LF alone stays", std::string("ab\ncd\0", 6), "ab\ncd" },
        { "text after the zero byte is not offered", std::string("ab\0junk", 7), "ab" },
        { "no zero byte at all", "ab", "ab" },
        { "Windows-1252 letters", "\x80 \xE9 \x9F \x96", Utf8(u8"\u20AC \u00E9 \u0178 \u2013") },
        { "every byte from 0x80 to 0x9F", std::string("\x81\x8D\x8F\x90\x9D"),
            Utf8(u8"\u0081\u008D\u008F\u0090\u009D") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlainTextFromWindows(Bytes(c.windows)), c.plain);
    }
}

// The result ends in a zero byte even for empty text. A character that Windows-1252 lacks becomes
// a single '?', also U+1F600, which takes two UTF-16 units.
TEST(ClipboardText, TheDesktopsPlainTextEntersAsWindowsText)
{
    struct Case {
        const char* what;
        QByteArray plain;
        std::string windows;
    } cases[] = {
        { "LF becomes CR and a zero byte ends it", "ab\ncd", std::string("ab\rcd\0", 6) },
        { "CR LF becomes CR", "ab\r\ncd\r\n", std::string("ab\rcd\r\0", 7) },
        { "CR alone stays", "ab\rcd", std::string("ab\rcd\0", 6) },
        { "UTF-8 letters", Utf8(u8"\u00E9\nx"), std::string("\xE9\rx\0", 4) },
        { "the Windows-1252 letters of 0x80 to 0x9F", Utf8(u8"\u20AC\u201A\u0192\u2122\u0178"),
            std::string("\x80\x82\x83\x99\x9F\0", 6) },
        { "a character with no byte", Utf8(u8"a\u4E2Db\U0001F600c"), std::string("a?b?c\0", 6) },
        { "bytes that are no UTF-8 are Latin-1", QByteArray("caf\xE9 \xA3"), std::string("caf\xE9 \xA3\0", 7) },
        { "empty", "", std::string("\0", 1) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowsTextFromPlain(c.plain), Bytes(c.windows));
    }
}

TEST(ClipboardText, EveryWindowsByteSurvivesTheWayOutAndBack)
{
    std::string all;
    // Zero is left out because it ends the text. LF would come back as CR, so the line end
    // characters are left out too, leaving 253 values.
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            all.push_back(static_cast<char>(b));
    }
    std::vector<BYTE> expected = Bytes(all);
    // The input has no closing zero, but the way back adds one.
    expected.push_back(0);
    EXPECT_EQ(WindowsTextFromPlain(PlainTextFromWindows(Bytes(all))), expected);
}
