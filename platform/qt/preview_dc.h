#pragma once

#include "platform/qt/painter_dc.h"

// The device context of a print preview page: it measures and maps as the printer does (the printer's
// resolution and page, a printing context) while it draws on a painter whose transformation scales printer
// pixels down to the preview's. The caller sets up that scaling on the painter.
class CPreviewDC : public CPainterDC {
public:
    CPreviewDC(QPainter& painter, const CDeviceCaps& printer, CTextMeasurer& measurer);
};
