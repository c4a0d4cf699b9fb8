/*
 * Converts text one character at a time through the Windows-1252 table.
 */
#include "platform/qt/qt_text.h"

#include "platform/core/cp1252.h"

QString ToQString(std::string_view cp1252)
{
    QString out;
    out.reserve(static_cast<qsizetype>(cp1252.size()));
    // Each byte goes through unsigned char, since a signed char would make 0x80 a lookup of -128.
    for (char c : cp1252)
        out.append(QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(c)))));
    return out;
}

std::optional<std::string> FromQString(const QString& text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // Works on whole code points, so a character above U+FFFF is looked up once, not as two
    // surrogates.
    for (char32_t cp : text.toUcs4()) {
        const int b = UnicodeToCp1252(cp);
        if (b < 0)
            return std::nullopt;
        out.push_back(static_cast<char>(b));
    }
    return out;
}
