/*
 * Lays out by the printer's capabilities and as a printing context, while the base class draws on
 * the painter it is given.
 */
#include "platform/qt/preview_dc.h"

CPreviewDC::CPreviewDC(QPainter& painter, const CDeviceCaps& printer, CTextMeasurer& measurer)
    : CPainterDC(painter, measurer)
{
    SetDeviceCaps(printer);
    SetPrinting(true);
}
