#pragma once

#include "platform/core/geometry.h"
#include "platform/docview/clipboard_formats.h"

#include <QImage>
#include <memory>

class CArchive;
class CDC;
class COleDataSource;
class CTextMeasurer;
class QWidget;

// Aspects of an object's presentation.
constexpr DWORD DVASPECT_CONTENT = 1;
constexpr DWORD DVASPECT_THUMBNAIL = 2;
constexpr DWORD DVASPECT_ICON = 4;
constexpr DWORD DVASPECT_DOCPRINT = 8;

// The framework's side of an item whose data leave the program: it builds the data for a copy or a drag from
// the item's own formats and adds the item's picture (a PNG of what OnDraw draws, at 96 dpi on white) for
// programs that paste pictures. Object formats that need the system's embedding (embed source, object
// descriptor, links) do not exist here and are never offered. The code that made an item owns it.
class COleServerItem {
public:
    virtual ~COleServerItem() = default;

    virtual void Serialize(CArchive& ar) = 0;
    // The size of the aspect in HIMETRIC; FALSE when the aspect is not supported.
    virtual BOOL OnGetExtent(DWORD aspect, CSize& size);
    // Draws the item into dc, whose mapping the item sets; size is the caller's proposal and comes back as the
    // picture's natural size in HIMETRIC.
    virtual BOOL OnDraw(CDC* dc, CSize& size) = 0;
    // The data for a copy or a drag; the default holds only what GetClipboardData adds.
    virtual std::unique_ptr<COleDataSource> OnGetClipboardData(
        BOOL includeLink, const CPoint* offset, const CSize* size);

    // What OnDraw draws at the item's extent, at 96 dpi on white (the longer side at most kMaxPicturePixels);
    // null when the item has no extent or does not draw.
    QImage DrawPicture();
    // Adds the framework's formats: the picture. Link data are never added.
    void GetClipboardData(COleDataSource* source, BOOL includeLink, const CPoint* offset, const CSize* size);
    void CopyToClipboard(BOOL includeLink);
    // Runs the drag loop from the source window with the data of a copy; returns the effect the drop had. A
    // link is never among the effects allowed.
    DROPEFFECT DoDragDrop(QWidget* source, BOOL includeLink, DROPEFFECT effects);

    // A picture is at most this many pixels on its longer side; a larger one is drawn smaller.
    static constexpr int kMaxPicturePixels = 4096;

protected:
    // Where the picture measures its text: as the item's view does.
    virtual CTextMeasurer& GetPictureMeasurer();
};
