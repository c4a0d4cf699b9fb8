/*
 * Turns an item into data for the clipboard or a drag by drawing it into an image and storing that
 * image as PNG bytes. CopyToClipboard and DoDragDrop both start from OnGetClipboardData, which has
 * GetClipboardData fill a new source with the result of DrawPicture. An item without an extent, or
 * one that fails to draw, gives a source without a picture rather than an error.
 */
#include "platform/docview/ole_server_item.h"

#include "platform/docview/ole_data_source.h"
#include "platform/draw/dc.h"
#include "platform/draw/text_measurer.h"
#include "platform/qt/painter_dc.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kPictureDpi = 96;
constexpr int kHimetricInch = 2540;

} // namespace

BOOL COleServerItem::OnGetExtent(DWORD, CSize&)
{
    return FALSE;
}

CTextMeasurer& COleServerItem::GetPictureMeasurer()
{
    return RealTextMeasurer();
}

std::unique_ptr<COleDataSource> COleServerItem::OnGetClipboardData(
    BOOL includeLink, const CPoint* offset, const CSize* size)
{
    auto source = std::make_unique<COleDataSource>();
    GetClipboardData(source.get(), includeLink, offset, size);
    return source;
}

QImage COleServerItem::DrawPicture()
{
    CSize extent;
    if (!OnGetExtent(DVASPECT_CONTENT, extent) || extent.cx <= 0 || extent.cy <= 0)
        return {};
    // An extent of 5080 by 2540 HIMETRIC, two inches by one, gives 192 by 96 pixels.
    CSize pixels(MulDiv(extent.cx, kPictureDpi, kHimetricInch), MulDiv(extent.cy, kPictureDpi, kHimetricInch));
    const int longer = std::max(pixels.cx, pixels.cy);
    if (longer > kMaxPicturePixels) {
        // Both sides shrink by the same factor, so the shape is kept: 8192 by 2048 becomes 4096 by
        // 1024.
        pixels.cx = MulDiv(pixels.cx, kMaxPicturePixels, longer);
        pixels.cy = MulDiv(pixels.cy, kMaxPicturePixels, longer);
    }
    // A very thin item can round to 0 pixels, and QImage makes a null image from a zero side.
    pixels.cx = std::max(pixels.cx, 1);
    pixels.cy = std::max(pixels.cy, 1);
    QImage image(pixels.cx, pixels.cy, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    CPainterDC dc(painter, GetPictureMeasurer());
    // The item sets its window; the picture's pixels are the viewport, as when a metafile is played.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportOrg(0, 0);
    dc.SetViewportExt(pixels.cx, pixels.cy);
    // OnDraw may write to its size argument, so it gets a copy of the extent.
    CSize natural = extent;
    if (!OnDraw(&dc, natural))
        return {};
    painter.end();
    return image;
}

void COleServerItem::GetClipboardData(COleDataSource* source, BOOL, const CPoint*, const CSize*)
{
    const QImage image = DrawPicture();
    if (image.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return;
    source->CacheGlobalData(CF_PNG, std::vector<BYTE>(png.begin(), png.end()));
}

void COleServerItem::CopyToClipboard(BOOL includeLink)
{
    const std::unique_ptr<COleDataSource> source = OnGetClipboardData(includeLink, nullptr, nullptr);
    source->SetClipboard();
}

DROPEFFECT COleServerItem::DoDragDrop(QWidget* source, BOOL includeLink, DROPEFFECT effects)
{
    const std::unique_ptr<COleDataSource> data = OnGetClipboardData(includeLink, nullptr, nullptr);
    return data->DoDragDrop(source, effects & ~DROPEFFECT_LINK);
}
