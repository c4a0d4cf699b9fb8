/*
 * Draws the four pointer shapes in code and turns them into Qt cursors. Cursor asks DrawCursor for
 * the image and CursorHotSpot for the matching point; each shape function hands its strokes to
 * Monochrome, which owns the image and picks the pens. Shape coordinates and hot spots are kept
 * apart, so moving a shape means changing both.
 */
#include "resources/pictures.h"
#include "resources/resource.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

constexpr int kCursorSize = 32;

// Draws the shape twice: a white rim three pixels wide, so that it shows on black text, then the black
// shape itself. fill, when given, paints the inside between the two.
QImage Monochrome(const std::function<void(QPainter&)>& shape, const std::function<void(QPainter&)>& fill = {})
{
    QImage image(kCursorSize, kCursorSize, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The shape runs once per pen, so it must not set a pen of its own.
    shape(p);
    if (fill)
        fill(p);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    shape(p);
    return image;
}

QPolygon ArrowOutline()
{
    return QPolygon({ { 0, 0 }, { 0, 21 }, { 5, 16 }, { 9, 25 }, { 12, 24 }, { 8, 15 }, { 15, 15 } });
}

QImage HatchedArrow()
{
    const QPolygon outline = ArrowOutline();
    return Monochrome([&](QPainter& p) { p.drawPolygon(outline); },
        [&](QPainter& p) {
            QPainterPath inside;
            inside.addPolygon(outline);
            p.save();
            p.setClipPath(inside);
            p.fillPath(inside, Qt::white);
            p.setPen(QPen(Qt::black, 1));
            // Each line joins the points where x + y = d. The outline's largest sum is 36, at (12,
            // 24), so the last value, 38, is past the far corner.
            for (int d = 2; d < 40; d += 3)
                p.drawLine(0, d, d, 0);
            // Drops the clip, which would otherwise cut into the black outline drawn next.
            p.restore();
        });
}

QImage Target()
{
    // The hot spot is the ring's centre.
    const QPoint c(17, 14);
    return Monochrome([&](QPainter& p) {
        p.drawEllipse(c, 6, 6);
        // Each spoke runs from 4 to 11 pixels off the centre, crossing the ring at 6 and leaving
        // the middle open.
        p.drawLine(c.x(), c.y() - 11, c.x(), c.y() - 4);
        p.drawLine(c.x(), c.y() + 4, c.x(), c.y() + 11);
        p.drawLine(c.x() - 11, c.y(), c.x() - 4, c.y());
        p.drawLine(c.x() + 4, c.y(), c.x() + 11, c.y());
    });
}

QImage Beam()
{
    return Monochrome([](QPainter& p) {
        p.drawLine(7, 1, 7, 13);
        p.drawLine(4, 0, 6, 0);
        p.drawLine(8, 0, 10, 0);
        p.drawLine(4, 14, 6, 14);
        p.drawLine(8, 14, 10, 14);
    });
}

QImage BarsWithArrows()
{
    return Monochrome([](QPainter& p) {
        p.drawLine(7, 14, 25, 14);
        p.drawLine(7, 18, 25, 18);
        // Up above the bars, down below them.
        p.drawLine(16, 4, 16, 11);
        // Mirrors the lower arrow about y = 16, the hot spot's row: tips at 2 and 30, bases at 7
        // and 25.
        p.drawPolygon(QPolygon({ { 16, 2 }, { 12, 7 }, { 20, 7 } }));
        p.drawLine(16, 21, 16, 28);
        p.drawPolygon(QPolygon({ { 16, 30 }, { 12, 25 }, { 20, 25 } }));
    });
}

} // namespace

QImage CTezomaPictures::DrawCursor(UINT id)
{
    switch (id) {
    case IDC_ARROW_CURSOR:
        return HatchedArrow();
    case IDC_HANDLE_CURSOR:
        return Target();
    case IDC_TEXT_CURSOR:
        return Beam();
    case IDC_BETWEEN_CURSOR:
        return BarsWithArrows();
    default:
        return {};
    }
}

QPoint CTezomaPictures::CursorHotSpot(UINT id)
{
    switch (id) {
    case IDC_HANDLE_CURSOR:
        return { 17, 14 };
    case IDC_TEXT_CURSOR:
        return { 7, 7 };
    case IDC_BETWEEN_CURSOR:
        return { 16, 16 };
    default:
        return { 0, 0 };
    }
}

QCursor CTezomaPictures::Cursor(UINT id) const
{
    const QImage image = DrawCursor(id);
    // An id not drawn here goes to the base class.
    if (image.isNull())
        return CPictureProvider::Cursor(id);
    const QPoint hot = CursorHotSpot(id);
    return QCursor(QPixmap::fromImage(image), hot.x(), hot.y());
}
