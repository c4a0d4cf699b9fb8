#pragma once

#include "platform/qt/qt_resources.h"

#include <QImage>

// The program's pictures, drawn here: the application and document icons, the toolbar buttons (16 x 15
// each, also at twice the size for dense screens), the splash picture (519 x 315), the About picture
// (285 x 65) and the view's pointer shapes (32 x 32).
class CTezomaPictures : public CPictureProvider {
public:
    QIcon Icon(UINT id) const override;
    QPixmap Bitmap(UINT id) const override;
    std::vector<QIcon> ToolbarImages(UINT bitmapId) const override;
    QCursor Cursor(UINT id) const override;

    // The drawings themselves, at any size (icons square).
    static QImage DrawIcon(UINT id, int size);
    static QImage DrawBitmap(UINT id);
    // One button image of a command at scale 1 (16 x 15) or more.
    static QImage DrawButton(UINT command, int scale);
    // A pointer shape: black on a white rim, transparent elsewhere; null for an unknown id.
    static QImage DrawCursor(UINT id);
    // Its hot spot, (0, 0) for an unknown id.
    static QPoint CursorHotSpot(UINT id);
};

const CTezomaPictures& TezomaPictures();
