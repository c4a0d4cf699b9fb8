/*
 * Scans the part of the area that lies inside the image, widening the bounds and adding up
 * darkness for pixels that are neither background nor paper. Without ink the bounds stay null.
 */
#include "support/image_ink.h"

CInk InkIn(const QImage& image, const QRect& area, QRgb background)
{
    constexpr QRgb paper = 0xFFFFFFFF;
    CInk ink;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (c == background || c == paper)
                continue;
            ink.bounds |= QRect(x, y, 1, 1);
            // A grey of 160, 160, 160 adds 765 - 480 = 285.
            ink.amount += 3 * 255 - qRed(c) - qGreen(c) - qBlue(c);
        }
    }
    return ink;
}
