/*
 * Turns a colour or a stock id into the brush's description. Each successful call replaces style
 * and colour together, so a brush can be made again.
 */
#include "platform/draw/brush.h"

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    m_logBrush = { BS_SOLID, color };
    return TRUE;
}

BOOL CBrush::CreateStockObject(int id)
{
    switch (id) {
    case WHITE_BRUSH:
        return CreateSolidBrush(RGB(255, 255, 255));
    case LTGRAY_BRUSH:
        return CreateSolidBrush(RGB(192, 192, 192));
    case GRAY_BRUSH:
        return CreateSolidBrush(RGB(128, 128, 128));
    case DKGRAY_BRUSH:
        return CreateSolidBrush(RGB(64, 64, 64));
    case BLACK_BRUSH:
        return CreateSolidBrush(RGB(0, 0, 0));
    case NULL_BRUSH:
        // The fixed colour lets hollow stock brushes compare equal.
        m_logBrush = { BS_NULL, RGB(0, 0, 0) };
        return TRUE;
    default:
        return FALSE;
    }
}
