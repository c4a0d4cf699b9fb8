#pragma once

#include "platform/qt/qt_resources.h"

#include <QImage>

// The program's pictures, drawn here: the application and document icons, the toolbar buttons (16 x 15
// each, also at twice the size for dense screens), the splash picture (519 x 315) and the About picture
// (285 x 65).
class CTezomaPictures : public CPictureProvider {
public:
    QIcon Icon(UINT id) const override;
    QPixmap Bitmap(UINT id) const override;
    std::vector<QIcon> ToolbarImages(UINT bitmapId) const override;

    // The drawings themselves, at any size (icons square).
    static QImage DrawIcon(UINT id, int size);
    static QImage DrawBitmap(UINT id);
    // One button image of a command at scale 1 (16 x 15) or more.
    static QImage DrawButton(UINT command, int scale);
};

const CTezomaPictures& TezomaPictures();
