/*
 * Draws the toolbar glyphs, icons, splash and About banner in code with QPainter. ToolbarImages
 * walks a toolbar layout and hands each command to DrawButton, which scales a painter for
 * DrawGlyph; Icon and Bitmap go from an id to a drawn QImage and convert it to a pixmap. The
 * helpers share the caller's painter and leave their last pen, brush or font on it, so each
 * drawing step has to set what it needs first. Nothing is cached, so a repeated call draws again.
 * Pixmaps need a QGuiApplication, so icons and pixmaps can be asked for once one exists.
 */
#include "resources/pictures.h"

#include "resources/resource.h"
#include "resources/toolbars.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QColor kInk(32, 32, 40);
const QColor kBlue(36, 84, 168);
const QColor kLightBlue(160, 196, 240);
const QColor kPaper(255, 255, 255);
const QColor kPaperEdge(96, 96, 104);
const QColor kYellow(236, 196, 72);
const QColor kRed(200, 40, 40);
const QColor kGreen(40, 150, 60);

QPen Pen(const QColor& c, double w = 1.0)
{
    // Qt's default square cap adds half the pen's width at each end, and its default join is
    // bevelled. Flat caps stop a line at its end points, and mitred joins keep the corners of
    // small boxes and brackets sharp.
    QPen p(c, w);
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

// A sheet of paper with a folded corner.
void Sheet(QPainter& p, QRectF r)
{
    // The corner is cut by 3 units both ways: for QRectF(3.5, 1.5, 9, 12) the cut runs from (9.5,
    // 1.5) to (12.5, 4.5), and the last two lines draw the fold. The paper pen and white brush
    // stay on p, so a caller sets its own before it draws on.
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(Pen(kPaperEdge));
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 3, r.top()), QPointF(r.right() - 3, r.top() + 3));
    p.drawLine(QPointF(r.right() - 3, r.top() + 3), QPointF(r.right(), r.top() + 3));
}

void TextLines(QPainter& p, double x, double y, double w, int n, double step = 2)
{
    p.setPen(Pen(QColor(120, 120, 140)));
    for (int i = 0; i < n; ++i)
        p.drawLine(QPointF(x, y + i * step), QPointF(x + w - (i % 2) * 2, y + i * step));
}

// A small bracket diagram: a statement box, a bracket and two children.
void MiniDiagram(QPainter& p, QRectF r, const QColor& ink, bool highlightChildren = false)
{
    // Positions are fractions of r, so the same drawing fits a corner of a button or nearly the
    // whole of it. For the widths used here, 6.5 to 14, w / 14 is at most 1 and the pen stays at
    // its minimum of 1.
    const double w = r.width();
    const double h = r.height();
    const double x0 = r.left();
    const double y0 = r.top();
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(ink, std::max(1.0, w / 14)));
    // Parent statement, then the bracket, then the children.
    p.drawLine(QPointF(x0, y0 + h / 2), QPointF(x0 + w * 0.35, y0 + h / 2));
    const double bx = x0 + w * 0.45;
    p.drawLine(QPointF(bx + w * 0.08, y0 + h * 0.12), QPointF(bx, y0 + h * 0.12));
    p.drawLine(QPointF(bx, y0 + h * 0.12), QPointF(bx, y0 + h * 0.88));
    p.drawLine(QPointF(bx, y0 + h * 0.88), QPointF(bx + w * 0.08, y0 + h * 0.88));
    // The highlight goes down before the three child lines, or it would hide them. It starts past
    // the bracket, at 0.45 + 0.12 of the width, and ends at the right edge, since 0.57 + 0.43 = 1.
    if (highlightChildren) {
        p.fillRect(QRectF(bx + w * 0.12, y0 + h * 0.05, w * 0.43, h * 0.9), kLightBlue);
        p.setPen(Pen(ink, std::max(1.0, w / 14)));
    }
    p.drawLine(QPointF(bx + w * 0.16, y0 + h * 0.2), QPointF(x0 + w, y0 + h * 0.2));
    p.drawLine(QPointF(bx + w * 0.16, y0 + h * 0.5), QPointF(x0 + w * 0.9, y0 + h * 0.5));
    p.drawLine(QPointF(bx + w * 0.16, y0 + h * 0.8), QPointF(x0 + w * 0.95, y0 + h * 0.8));
}

void Clipboard(QPainter& p)
{
    p.setPen(Pen(QColor(110, 70, 30)));
    p.setBrush(QColor(190, 140, 80));
    p.drawRect(QRectF(1.5, 2.5, 10, 12));
    p.setBrush(QColor(200, 200, 200));
    p.setPen(Pen(kInk));
    p.drawRect(QRectF(4.5, 1.5, 4, 2));
}

void Letter(QPainter& p, const QString& text, QRectF r, int pixelSize, bool bold, bool italic, const QColor& c)
{
    // The style hint lets Qt choose another serif face where this family is not installed. The
    // size is in pixels, not points, so it does not depend on the screen's dots per inch; the
    // painter's scale still applies.
    QFont f("Liberation Serif");
    f.setStyleHint(QFont::Serif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

void Magnifier(QPainter& p, QPointF centre, double radius)
{
    // The glass is partly see-through, so what was drawn before shows under it. The handle starts
    // at 0.7 of the radius on both axes, about 0.99 along the diagonal, right at the rim. For
    // radius 3 at (9.5, 8) it ends at (14.9, 13.4), still inside the 16 by 15 button.
    p.setPen(Pen(kInk, 1.5));
    p.setBrush(QColor(200, 230, 255, 200));
    p.drawEllipse(centre, radius, radius);
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7), centre + QPointF(radius * 1.8, radius * 1.8));
}

void Bars(QPainter& p, const int* widths, int alignment)
{
    p.setPen(Pen(kInk));
    // widths has to point at five values of at most 12. The bars lie in a field from x 2 to 14, so
    // a bar of 8 starts at 2, 4 or 6 for alignment 0, 1 or 2.
    for (int i = 0; i < 5; ++i) {
        const double w = widths[i];
        double x = 2;
        if (alignment == 1)
            x = 2 + (12 - w) / 2;
        else if (alignment == 2)
            x = 14 - w;
        p.drawLine(QPointF(x, 3.5 + i * 2), QPointF(x + w, 3.5 + i * 2));
    }
}

void Eye(QPainter& p, QPointF c, bool open)
{
    p.setPen(Pen(kInk));
    p.setBrush(kPaper);
    QPainterPath eye;
    eye.moveTo(c.x() - 4, c.y());
    eye.quadTo(c.x(), c.y() - 4, c.x() + 4, c.y());
    eye.quadTo(c.x(), c.y() + 4, c.x() - 4, c.y());
    p.drawPath(eye);
    if (open) {
        p.setBrush(kBlue);
        p.drawEllipse(c, 1.5, 1.5);
    } else {
        p.setPen(Pen(kRed, 1.2));
        p.drawLine(c + QPointF(-4, 3), c + QPointF(4, -3));
    }
}

void DrawGlyph(QPainter& p, UINT command)
{
    // Coordinates run to 16 across and 15 down whatever the image size, since DrawButton has
    // scaled the painter. At scale 1 half units are pixel centres, which keeps one-unit lines
    // sharp. Later shapes cover earlier ones, so the order within a case is part of the picture.
    switch (command) {
    case ID_FILE_NEW:
        Sheet(p, QRectF(3.5, 1.5, 9, 12));
        p.setPen(Pen(kYellow, 1.2));
        p.drawLine(QPointF(11, 9), QPointF(15, 13));
        p.drawLine(QPointF(15, 9), QPointF(11, 13));
        break;
    case ID_FILE_OPEN: {
        p.setPen(Pen(QColor(140, 100, 20)));
        p.setBrush(kYellow);
        p.drawRect(QRectF(1.5, 4.5, 11, 8));
        QPolygonF flap;
        flap << QPointF(3.5, 7.5) << QPointF(15, 7.5) << QPointF(12.5, 12.5) << QPointF(1.5, 12.5);
        p.setBrush(QColor(250, 220, 120));
        p.drawPolygon(flap);
        p.setPen(Pen(kInk));
        p.drawLine(QPointF(9, 2.5), QPointF(12, 2.5));
        p.drawLine(QPointF(12, 2.5), QPointF(13.5, 4));
        break;
    }
    case ID_FILE_SAVE:
        p.setPen(Pen(kInk));
        p.setBrush(kBlue);
        p.drawRect(QRectF(1.5, 1.5, 12, 12));
        p.setBrush(kPaper);
        p.drawRect(QRectF(3.5, 1.5, 8, 5));
        p.setBrush(QColor(200, 200, 210));
        p.drawRect(QRectF(4.5, 9.5, 6, 4));
        break;
    case ID_FILE_PRINT:
        Sheet(p, QRectF(4.5, 0.5, 7, 6));
        p.setPen(Pen(kInk));
        p.setBrush(QColor(190, 190, 196));
        p.drawRect(QRectF(1.5, 6.5, 13, 5));
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 10.5, 7, 3));
        p.setPen(Pen(kGreen));
        p.drawPoint(QPointF(12.5, 8.5));
        break;
    case ID_FILE_PRINT_PREVIEW:
        Sheet(p, QRectF(1.5, 1.5, 9, 12));
        TextLines(p, 3, 5, 5, 3);
        Magnifier(p, QPointF(9.5, 8), 3);
        break;
    case ID_EDIT_CUT:
        p.setPen(Pen(kInk, 1.2));
        p.drawLine(QPointF(5, 1), QPointF(10, 9));
        p.drawLine(QPointF(11, 1), QPointF(6, 9));
        p.setBrush(Qt::NoBrush);
        p.setPen(Pen(kBlue, 1.2));
        p.drawEllipse(QPointF(5, 11), 2.5, 2.5);
        p.drawEllipse(QPointF(11, 11), 2.5, 2.5);
        break;
    case ID_EDIT_COPY:
        Sheet(p, QRectF(1.5, 1.5, 8, 9));
        TextLines(p, 3, 4, 4, 2);
        Sheet(p, QRectF(6.5, 4.5, 8, 9));
        TextLines(p, 8, 7, 4, 3);
        break;
    case ID_EDIT_PASTE:
        Clipboard(p);
        Sheet(p, QRectF(6.5, 5.5, 8, 9));
        Letter(p, "A", QRectF(6.5, 6.5, 8, 8), 7, true, false, kInk);
        break;
    case ID_PASTE_STATEMENT:
        Clipboard(p);
        p.setPen(Pen(kPaperEdge));
        p.setBrush(kPaper);
        p.drawRect(QRectF(6.5, 5.5, 8, 9));
        MiniDiagram(p, QRectF(7.5, 7, 6.5, 6), kBlue);
        break;
    case ID_EDIT_UNDO: {
        // The shaft needs an empty brush, or Qt would fill the area inside the open curve. The
        // head is filled without a pen so that it keeps the exact size of its three points.
        p.setPen(Pen(kBlue, 1.6));
        p.setBrush(Qt::NoBrush);
        QPainterPath arc;
        arc.moveTo(4, 5);
        arc.cubicTo(10, 2, 15, 7, 12, 12);
        p.drawPath(arc);
        QPolygonF head;
        head << QPointF(1, 5) << QPointF(6, 1.5) << QPointF(6, 8.5);
        p.setBrush(kBlue);
        p.setPen(Qt::NoPen);
        p.drawPolygon(head);
        break;
    }
    case ID_GO_HOME: {
        QPolygonF roof;
        roof << QPointF(1, 8) << QPointF(8, 1.5) << QPointF(15, 8);
        p.setPen(Pen(kRed, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(roof);
        p.setPen(Pen(kInk));
        p.setBrush(kYellow);
        p.drawRect(QRectF(3.5, 7.5, 9, 6));
        p.setBrush(QColor(140, 80, 30));
        p.drawRect(QRectF(6.5, 9.5, 3, 4));
        break;
    }
    case ID_SELECT_ALL:
        p.fillRect(QRectF(1, 1, 14, 13), kLightBlue);
        MiniDiagram(p, QRectF(2, 2, 12, 11), kInk);
        break;
    case ID_SELECT_LEVEL:
        MiniDiagram(p, QRectF(1, 2, 14, 11), kInk, true);
        break;
    case ID_SELECT_EXPANSION:
        // This band starts at x 7, left of the bracket at 1 + 14 * 0.45 = 7.3, so it takes in the
        // bracket and the children. The band of the Select Level glyph starts at about 9 and
        // leaves the bracket out.
        p.fillRect(QRectF(7, 1, 8, 13), kLightBlue);
        MiniDiagram(p, QRectF(1, 2, 14, 11), kInk);
        break;
    case ID_INSERT_OR:
        p.setPen(Pen(kInk, 1.6));
        p.drawLine(QPointF(3, 3), QPointF(8, 12));
        p.drawLine(QPointF(8, 12), QPointF(13, 3));
        break;
    case ID_INSERT_AND:
        p.setPen(Pen(kInk, 1.6));
        p.drawLine(QPointF(3, 12), QPointF(8, 3));
        p.drawLine(QPointF(8, 3), QPointF(13, 12));
        break;
    case ID_COMPLEMENT:
        p.setPen(Pen(kRed, 1.5));
        p.drawLine(QPointF(2, 2.5), QPointF(14, 2.5));
        Letter(p, "S", QRectF(1, 3, 14, 12), 11, true, false, kInk);
        break;
    case ID_HIDE_HIDDEN_EXPANSIONS:
        MiniDiagram(p, QRectF(1, 1, 9, 8), kPaperEdge);
        Eye(p, QPointF(11, 11), false);
        break;
    case ID_DISPLAY_HIDDEN_EXPANSIONS:
        MiniDiagram(p, QRectF(1, 1, 9, 8), kInk);
        Eye(p, QPointF(11, 11), true);
        break;
    case ID_CONTEXT_HELP: {
        QPolygonF arrow;
        arrow << QPointF(1.5, 1.5) << QPointF(1.5, 11) << QPointF(4, 8.5) << QPointF(6, 12.5) << QPointF(7.5, 11.5)
              << QPointF(5.5, 7.5) << QPointF(8.5, 7.5);
        p.setPen(Pen(kInk));
        p.setBrush(kPaper);
        p.drawPolygon(arrow);
        Letter(p, "?", QRectF(8, 1, 8, 13), 11, true, false, kBlue);
        break;
    }
    case ID_FORMAT_BOLD:
        Letter(p, "B", QRectF(0, 0, 16, 15), 13, true, false, kInk);
        break;
    case ID_FORMAT_ITALIC:
        Letter(p, "I", QRectF(0, 0, 16, 15), 13, true, true, kInk);
        break;
    case ID_FORMAT_UNDERLINE:
        Letter(p, "U", QRectF(0, -1, 16, 14), 12, true, false, kInk);
        p.setPen(Pen(kInk));
        p.drawLine(QPointF(3, 13.5), QPointF(13, 13.5));
        break;
    case ID_FORMAT_STRIKETHROUGH:
        Letter(p, "S", QRectF(0, 0, 16, 15), 13, true, false, kInk);
        p.setPen(Pen(kRed, 1.2));
        p.drawLine(QPointF(2, 7.5), QPointF(14, 7.5));
        break;
    case ID_ALIGN_LEFT: {
        const int w[] = { 12, 8, 11, 7, 12 };
        Bars(p, w, 0);
        break;
    }
    case ID_ALIGN_CENTER: {
        // Even widths keep (12 - w) / 2 whole: the margins are 0, 2, 1, 3 and 0. A width of 11
        // would start its bar at 2.5, off the grid of the others.
        const int w[] = { 12, 8, 10, 6, 12 };
        Bars(p, w, 1);
        break;
    }
    case ID_ALIGN_RIGHT: {
        const int w[] = { 12, 8, 11, 7, 12 };
        Bars(p, w, 2);
        break;
    }
    case ID_FOOTNOTE:
        Sheet(p, QRectF(2.5, 1.5, 11, 12));
        TextLines(p, 4, 4, 6, 2);
        p.setPen(Pen(kInk));
        p.drawLine(QPointF(4, 9.5), QPointF(8, 9.5));
        Letter(p, "1", QRectF(8, 7, 5, 6), 6, true, false, kRed);
        break;
    default:
        // A command without a drawing gets an empty box, so its button still shows something and
        // the images of a toolbar keep their count.
        p.setPen(Pen(kPaperEdge));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2.5, 2.5, 10, 9));
        break;
    }
}

// The mark of the program: a statement opening into a bracket of three, on a blue tile.
void DrawMark(QPainter& p, QRectF r, bool tile)
{
    // r should be square, since its width measures both directions. Line widths scale with it but
    // stop at 1: the bracket's pen is 1.2 wide at size 16 and 4.8 at size 64.
    const double s = r.width();
    if (tile) {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, QColor(70, 130, 210));
        g.setColorAt(1, QColor(24, 60, 130));
        p.setPen(Pen(QColor(16, 40, 90), std::max(1.0, s / 32)));
        p.setBrush(g);
        p.drawRoundedRect(r.adjusted(s * 0.03, s * 0.03, -s * 0.03, -s * 0.03), s * 0.14, s * 0.14);
    }
    const QColor ink = tile ? QColor(255, 255, 255) : kBlue;
    const double lw = std::max(1.0, s * 0.075);
    p.setPen(Pen(ink, lw));
    p.setBrush(Qt::NoBrush);
    const double x = r.left();
    const double y = r.top();
    p.drawLine(QPointF(x + s * 0.14, y + s * 0.5), QPointF(x + s * 0.38, y + s * 0.5));
    const double bx = x + s * 0.46;
    QPainterPath bracket;
    bracket.moveTo(bx + s * 0.1, y + s * 0.2);
    bracket.lineTo(bx, y + s * 0.2);
    bracket.lineTo(bx, y + s * 0.8);
    bracket.lineTo(bx + s * 0.1, y + s * 0.8);
    p.drawPath(bracket);
    const double cx = bx + s * 0.18;
    p.drawLine(QPointF(cx, y + s * 0.27), QPointF(x + s * 0.86, y + s * 0.27));
    p.drawLine(QPointF(cx, y + s * 0.5), QPointF(x + s * 0.8, y + s * 0.5));
    p.drawLine(QPointF(cx, y + s * 0.73), QPointF(x + s * 0.84, y + s * 0.73));
}

QImage Blank(int w, int h)
{
    // A new QImage has undefined pixels, so it has to be cleared before a glyph covers part of it.
    // The splash and the banner do without this because they first paint an opaque gradient over
    // the whole image.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QFont TitleFont(int pixelSize, bool bold)
{
    QFont f("Liberation Sans");
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// A sample diagram for the splash: statements with a bracket, an OR between two, a complement bar.
void SampleDiagram(QPainter& p, QRectF r)
{
    p.setFont(TitleFont(13, false));
    const QColor ink(20, 30, 60);
    p.setPen(Pen(ink, 1.5));
    // Just the top left corner of r is used; the offsets are in pixels and do not scale. The
    // bracket runs from y + 8 to y + 112, so the caller has to leave about 120 of height.
    const double x = r.left();
    const double y = r.top();
    auto statement = [&](double sx, double sy, const QString& text) {
        p.setPen(ink);
        p.drawText(QPointF(sx, sy), text);
    };
    statement(x, y + 62, "Ship the order");
    const double bx = x + 118;
    p.setPen(Pen(ink, 2));
    p.drawLine(QPointF(bx + 8, y + 8), QPointF(bx, y + 8));
    p.drawLine(QPointF(bx, y + 8), QPointF(bx, y + 112));
    p.drawLine(QPointF(bx, y + 112), QPointF(bx + 8, y + 112));
    statement(bx + 14, y + 24, "Stock is on hand");
    // Boxed operator words between the statements they join.
    p.setPen(Pen(ink, 1.2));
    p.setFont(TitleFont(10, true));
    p.drawRect(QRectF(bx + 14, y + 31, 30, 14));
    p.drawText(QRectF(bx + 14, y + 31, 30, 14), Qt::AlignCenter, "AND");
    p.setFont(TitleFont(13, false));
    statement(bx + 14, y + 64, "Payment cleared");
    p.setFont(TitleFont(10, true));
    p.drawRect(QRectF(bx + 14, y + 71, 24, 14));
    p.drawText(QRectF(bx + 14, y + 71, 24, 14), Qt::AlignCenter, "OR");
    p.setFont(TitleFont(13, false));
    p.setPen(Pen(QColor(200, 30, 30), 1.5));
    // The complement bar has a fixed length of 82 pixels and is not measured from the text under
    // it, so it has to be adjusted when the wording or the font changes.
    p.drawLine(QPointF(bx + 14, y + 92), QPointF(bx + 96, y + 92));
    statement(bx + 14, y + 106, "Account on hold");
}

QImage DrawSplash()
{
    // The splash template gives its picture 346 by 194 units; at 1.5 and 1.625 pixels per unit
    // that comes to 519 by 315. Change both together to keep them matched.
    QImage image(519, 315, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, 0, 315);
    sky.setColorAt(0, QColor(232, 240, 252));
    sky.setColorAt(1, QColor(186, 206, 236));
    p.fillRect(image.rect(), sky);
    p.setPen(Pen(QColor(60, 90, 150), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, 517, 313));
    DrawMark(p, QRectF(28, 28, 84, 84), true);
    p.setPen(QColor(20, 40, 90));
    p.setFont(TitleFont(40, true));
    p.drawText(QRectF(130, 26, 380, 50), Qt::AlignLeft | Qt::AlignVCenter, "Tezoma");
    p.setFont(TitleFont(24, false));
    p.drawText(QRectF(132, 72, 380, 34), Qt::AlignLeft | Qt::AlignVCenter, "Bracket Outliner");
    p.setPen(Pen(QColor(60, 90, 150), 1));
    p.drawLine(QPointF(28, 130), QPointF(490, 130));
    p.fillRect(QRectF(28, 146, 462, 130), QColor(255, 255, 255, 200));
    SampleDiagram(p, QRectF(44, 152, 440, 120));
    p.setPen(QColor(40, 60, 110));
    p.setFont(TitleFont(13, false));
    // The version is written out here and again in the About dialog's text, so a new one has to be
    // entered in both.
    p.drawText(QRectF(28, 282, 462, 20), Qt::AlignRight | Qt::AlignVCenter, "Version 1.5");
    return image;
}

QImage DrawAboutBanner()
{
    // The ratio is that of the splash: 190 by 40 units in the About dialog become 285 by 65
    // pixels.
    QImage image(285, 65, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 285, 0);
    band.setColorAt(0, QColor(36, 84, 168));
    band.setColorAt(1, QColor(120, 170, 230));
    p.fillRect(image.rect(), band);
    // The mark on the band: white strokes over a light disc.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawEllipse(QRectF(6, 4, 57, 57));
    DrawMark(p, QRectF(8, 6, 53, 53), true);
    p.setPen(QColor(255, 255, 255));
    p.setFont(TitleFont(22, true));
    p.drawText(QRectF(72, 6, 210, 30), Qt::AlignLeft | Qt::AlignVCenter, "Tezoma");
    p.setFont(TitleFont(13, false));
    p.drawText(QRectF(73, 34, 210, 22), Qt::AlignLeft | Qt::AlignVCenter, "Bracket Outliner");
    return image;
}

} // namespace

QImage CTezomaPictures::DrawButton(UINT command, int scale)
{
    // scale has to be 1 or more; 0 gives a null image that cannot be painted on.
    QImage image = Blank(16 * scale, 15 * scale);
    QPainter p(&image);
    // Shapes stay hard-edged at scale 1, where smoothing would blur strokes made of so few pixels.
    p.setRenderHint(QPainter::Antialiasing, scale > 1);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    DrawGlyph(p, command);
    return image;
}

QImage CTezomaPictures::DrawIcon(UINT id, int size)
{
    QImage image = Blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (id == IDR_TEZOMATYPE) {
        // The document: a sheet with the mark on it.
        const double s = size;
        QPainterPath sheet;
        sheet.moveTo(s * 0.14, s * 0.04);
        sheet.lineTo(s * 0.64, s * 0.04);
        sheet.lineTo(s * 0.86, s * 0.26);
        sheet.lineTo(s * 0.86, s * 0.96);
        sheet.lineTo(s * 0.14, s * 0.96);
        sheet.closeSubpath();
        p.setPen(Pen(kPaperEdge, std::max(1.0, s / 32)));
        p.setBrush(kPaper);
        p.drawPath(sheet);
        p.drawLine(QPointF(s * 0.64, s * 0.04), QPointF(s * 0.64, s * 0.26));
        p.drawLine(QPointF(s * 0.64, s * 0.26), QPointF(s * 0.86, s * 0.26));
        DrawMark(p, QRectF(s * 0.16, s * 0.3, s * 0.66, s * 0.66), false);
        return image;
    }
    DrawMark(p, QRectF(0, 0, size, size), true);
    return image;
}

QImage CTezomaPictures::DrawBitmap(UINT id)
{
    switch (id) {
    case IDB_SPLASH:
        return DrawSplash();
    case IDB_ABOUT:
        return DrawAboutBanner();
    default:
        // An unknown id gives a null image, which Bitmap turns into a null pixmap, so callers can
        // test isNull.
        return {};
    }
}

QIcon CTezomaPictures::Icon(UINT id) const
{
    if (id != IDR_MAINFRAME && id != IDR_TEZOMATYPE)
        return {};
    QIcon icon;
    // Each size is drawn afresh and not scaled from another, so the minimum stroke width of 1
    // holds at 16 pixels too.
    for (int size : { 16, 32, 48, 64 })
        icon.addPixmap(QPixmap::fromImage(DrawIcon(id, size)));
    return icon;
}

QPixmap CTezomaPictures::Bitmap(UINT id) const
{
    return QPixmap::fromImage(DrawBitmap(id));
}

std::vector<QIcon> CTezomaPictures::ToolbarImages(UINT bitmapId) const
{
    std::vector<QIcon> images;
    for (UINT id : ToolbarLayout(bitmapId)) {
        // Separators get no image, so the result is indexed by button and not by place in the
        // layout: for New, separator, Open the image of Open is number 1.
        if (id == ID_SEPARATOR)
            continue;
        QIcon icon;
        icon.addPixmap(QPixmap::fromImage(DrawButton(id, 1)));
        QPixmap large = QPixmap::fromImage(DrawButton(id, 2));
        // This marks the 32 by 30 pixmap as 16 by 15 at double density, so QIcon can choose it on
        // a high-density screen; without the ratio it would count as a larger icon.
        large.setDevicePixelRatio(2);
        icon.addPixmap(large);
        images.push_back(icon);
    }
    return images;
}

const CTezomaPictures& TezomaPictures()
{
    static const CTezomaPictures pictures;
    return pictures;
}
