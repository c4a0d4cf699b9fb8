#include "platform/docview/ole_data_object.h"

#include "platform/qt/qt_clipboard_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void COleDataObject::AttachClipboard()
{
    m_pData = QGuiApplication::clipboard()->mimeData();
}

namespace {

// Plain text under any of its names ("text/plain;charset=utf-8" as well). The toolkit's own test also takes a
// list of files for text, which no paste should turn into their names.
bool HasPlainText(const QMimeData& data)
{
    for (const QString& format : data.formats())
        if (format == QLatin1String("text/plain") || format.startsWith(QLatin1String("text/plain;")))
            return true;
    return false;
}

} // namespace

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format) const
{
    if (!m_pData)
        return FALSE;
    if (format == CF_TEXT)
        return HasPlainText(*m_pData) ? TRUE : FALSE;
    const std::string type = ClipboardFormatMime(format);
    return !type.empty() && m_pData->hasFormat(QString::fromStdString(type)) ? TRUE : FALSE;
}

std::vector<BYTE> COleDataObject::GetFileData(CLIPFORMAT format) const
{
    if (!IsDataAvailable(format))
        return {};
    const QString type = QString::fromStdString(ClipboardFormatMime(format));
    if (format == CF_TEXT) {
        // The toolkit offers text of other encodings and names as text too.
        const QByteArray plain = m_pData->hasFormat(type) ? m_pData->data(type) : m_pData->text().toUtf8();
        if (plain.isEmpty())
            return {};
        return WindowsTextFromPlain(plain);
    }
    const QByteArray bytes = m_pData->data(type);
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}
