/*
 * Collects one block of bytes per format and renders the blocks into a MIME form for the clipboard
 * or a drag. SetClipboard and DoDragDrop each have CreateMimeData build a new copy, so the source
 * keeps its own data and can be used again.
 */
#include "platform/docview/ole_data_source.h"

#include "platform/docview/drag_loop.h"
#include "platform/qt/qt_clipboard_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>

void COleDataSource::CacheGlobalData(CLIPFORMAT format, std::vector<BYTE> data)
{
    for (CEntry& e : m_entries) {
        if (e.format == format) {
            // A format added twice keeps its first position and takes the later data.
            e.data = std::move(data);
            return;
        }
    }
    m_entries.push_back({ format, std::move(data) });
}

const std::vector<BYTE>* COleDataSource::GetCachedData(CLIPFORMAT format) const
{
    const auto found
        = std::find_if(m_entries.begin(), m_entries.end(), [format](const CEntry& e) { return e.format == format; });
    // The pointer leads into m_entries, so a later CacheGlobalData can make it invalid.
    return found == m_entries.end() ? nullptr : &found->data;
}

std::vector<CLIPFORMAT> COleDataSource::GetFormats() const
{
    std::vector<CLIPFORMAT> formats;
    for (const CEntry& e : m_entries)
        formats.push_back(e.format);
    return formats;
}

std::unique_ptr<QMimeData> COleDataSource::CreateMimeData() const
{
    auto mime = std::make_unique<QMimeData>();
    for (const CEntry& e : m_entries) {
        const std::string type = ClipboardFormatMime(e.format);
        // A format without a MIME type is left out of the copy.
        if (type.empty())
            continue;
        if (e.format == CF_TEXT)
            mime->setData(QString::fromStdString(type), PlainTextFromWindows(e.data));
        else
            mime->setData(QString::fromStdString(type),
                QByteArray(reinterpret_cast<const char*>(e.data.data()), static_cast<qsizetype>(e.data.size())));
    }
    return mime;
}

void COleDataSource::SetClipboard() const
{
    // The clipboard takes ownership of the object, hence release.
    QGuiApplication::clipboard()->setMimeData(CreateMimeData().release());
}

DROPEFFECT COleDataSource::DoDragDrop(QWidget* source, DROPEFFECT allowed) const
{
    return DragLoop().Run(source, CreateMimeData(), allowed);
}
