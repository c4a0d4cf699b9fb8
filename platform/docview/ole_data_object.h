#pragma once

#include "platform/docview/clipboard_formats.h"

#include <vector>

class QMimeData;

// Data offered to the program: the clipboard's or a drop's, read through the toolkit's MIME form. Plain text
// comes back in the program's Windows form. The data are not owned and must outlive the reading.
class COleDataObject {
public:
    COleDataObject() = default;
    explicit COleDataObject(const QMimeData* data)
        : m_pData(data)
    {
    }

    void Attach(const QMimeData* data) { m_pData = data; }
    // The system clipboard's data as they stand now.
    void AttachClipboard();
    void Release() { m_pData = nullptr; }

    BOOL IsDataAvailable(CLIPFORMAT format) const;
    // The bytes of a format; empty when it is not offered or the owner gave nothing (a fetch from another
    // program can time out).
    std::vector<BYTE> GetFileData(CLIPFORMAT format) const;

private:
    const QMimeData* m_pData = nullptr;
};
