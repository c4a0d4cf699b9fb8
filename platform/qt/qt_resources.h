#pragma once

#include "platform/core/geometry.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <vector>

// The program's pictures by resource id, drawn by the resources layer; the toolkit-facing half of the
// resource provider.
class CPictureProvider {
public:
    virtual ~CPictureProvider() = default;
    virtual QIcon Icon(UINT id) const = 0;
    // A bitmap at its stored size in pixels; null when unknown.
    virtual QPixmap Bitmap(UINT id) const = 0;
    // The button images of a toolbar bitmap, one per button in layout order.
    virtual std::vector<QIcon> ToolbarImages(UINT bitmapId) const = 0;
    // A pointer shape with its hot spot; the standard arrow when the provider has none of that id.
    virtual QCursor Cursor(UINT) const { return QCursor(Qt::ArrowCursor); }
};

const CPictureProvider& Pictures();
const CPictureProvider* SetPictures(const CPictureProvider* provider);
