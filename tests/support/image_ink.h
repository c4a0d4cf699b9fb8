#pragma once

#include <QImage>
#include <QRect>

// Where ink is in a rectangle of an image on white paper, and how much of it: the darkness of its pixels (0 for
// white, 765 for black) summed. Pixels of the background colour count as paper.
struct CInk {
    QRect bounds;
    long amount = 0;
};

CInk InkIn(const QImage& image, const QRect& area, QRgb background = 0xFFFFFFFF);
