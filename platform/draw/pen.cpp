/*
 * Validates a pen description before storing it, so a refused style or an unknown stock id leaves
 * the pen as it was; stock pens go through the same check as custom ones.
 */
#include "platform/draw/pen.h"

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL)
        return FALSE;
    // A negative width means nothing to the system but its size.
    m_logPen = { style, width < 0 ? -width : width, color };
    return TRUE;
}

BOOL CPen::CreateStockObject(int id)
{
    switch (id) {
    case WHITE_PEN:
        return CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
    case BLACK_PEN:
        return CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    case NULL_PEN:
        return CreatePen(PS_NULL, 0, RGB(0, 0, 0));
    default:
        return FALSE;
    }
}
