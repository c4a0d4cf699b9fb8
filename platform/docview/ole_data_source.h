#pragma once

#include "platform/docview/clipboard_formats.h"

#include <memory>
#include <vector>

class QMimeData;
class QWidget;

// The data offered by one copy or one drag, every format rendered when it is added. It hands the toolkit a
// MIME form of its data: each format under its MIME type, plain text turned into the desktop's form. The code
// that builds it owns it; the clipboard and the drag get copies.
class COleDataSource {
public:
    // Adds or replaces the data of a format.
    void CacheGlobalData(CLIPFORMAT format, std::vector<BYTE> data);
    // The data of a format as it was added, or null.
    const std::vector<BYTE>* GetCachedData(CLIPFORMAT format) const;
    std::vector<CLIPFORMAT> GetFormats() const;

    std::unique_ptr<QMimeData> CreateMimeData() const;
    // Puts a copy on the system clipboard, which then answers for it to every program until the next copy
    // there (or until this program ends: nothing keeps the data after it).
    void SetClipboard() const;
    // Runs the drag loop from the source window with a copy of the data; the effect the target chose, or
    // none when no target took the data.
    DROPEFFECT DoDragDrop(QWidget* source, DROPEFFECT allowed) const;

private:
    struct CEntry {
        CLIPFORMAT format;
        std::vector<BYTE> data;
    };
    std::vector<CEntry> m_entries;
};
