/*
 * Converts clipboard text in both directions, one character at a time, so that line ends and
 * encoding change in the same pass. Text going out stops at the first zero byte; text coming in
 * always gets one at its end. A character without a Windows-1252 byte is lost on the way in, so a
 * round trip need not give back the same text.
 */
#include "platform/qt/qt_clipboard_text.h"

#include "platform/core/cp1252.h"

#include <QList>
#include <QString>
#include <QStringDecoder>
#include <algorithm>

QByteArray PlainTextFromWindows(const std::vector<BYTE>& windowsText)
{
    // Without a zero byte the whole buffer is the text.
    const auto end = std::find(windowsText.begin(), windowsText.end(), BYTE { 0 });
    QString text;
    text.reserve(static_cast<qsizetype>(end - windowsText.begin()));
    for (auto it = windowsText.begin(); it != end; ++it) {
        if (*it == '\r') {
            // Both CR LF and a lone CR write one LF here; the LF of a pair is then skipped, so "a
            // CR LF b" becomes "a LF b".
            text.append(QLatin1Char('\n'));
            if (it + 1 != end && *(it + 1) == '\n')
                ++it;
            continue;
        }
        text.append(QChar(static_cast<char16_t>(Cp1252ToUnicode(*it))));
    }
    return text.toUtf8();
}

std::vector<BYTE> WindowsTextFromPlain(const QByteArray& plain)
{
    // Stateless makes a sequence cut off at the end an error at once, instead of being held back
    // for a next call that never comes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(plain);
    // Programs that offer text/plain in the locale's 8-bit code page send bytes that are no UTF-8.
    if (utf8.hasError())
        text = QString::fromLatin1(plain);
    std::vector<BYTE> out;
    out.reserve(static_cast<std::size_t>(text.size()) + 1);
    // Whole code points, not UTF-16 units: a character stored as a surrogate pair becomes one "?"
    // instead of two.
    const QList<uint> points = text.toUcs4();
    for (qsizetype i = 0; i < points.size(); ++i) {
        const char32_t cp = points[i];
        if (cp == '\r') {
            out.push_back('\r');
            if (i + 1 < points.size() && points[i + 1] == '\n')
                ++i;
            continue;
        }
        if (cp == '\n') {
            out.push_back('\r');
            continue;
        }
        const int byte = UnicodeToCp1252(cp);
        out.push_back(byte < 0 ? BYTE { '?' } : static_cast<BYTE>(byte));
    }
    out.push_back(0);
    return out;
}
