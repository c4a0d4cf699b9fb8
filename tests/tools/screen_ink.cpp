// Finds what a program drew on the X screen, for the end-to-end checks that click on it: the first dark mark
// inside a rectangle of the screen, searching column by column from the left, printed as its bounding box
// "x y width height" (the mark is every dark pixel joined to the first one). Ends with 1 when the rectangle
// holds no dark pixel.
//   tezoma_screen_ink <left> <top> <right> <bottom>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool IsDark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 96;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <left> <top> <right> <bottom>\n", argv[0]);
        return 2;
    }
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const int left = std::max(0, std::atoi(argv[1]));
    const int top = std::max(0, std::atoi(argv[2]));
    const int right = std::min(image.width(), std::atoi(argv[3]));
    const int bottom = std::min(image.height(), std::atoi(argv[4]));
    for (int x = left; x < right; ++x) {
        for (int y = top; y < bottom; ++y) {
            if (!IsDark(image, x, y))
                continue;
            // The mark: the dark pixels reached from this one through their four neighbours, within the rectangle.
            std::vector<bool> seen(static_cast<std::size_t>(image.width() * image.height()));
            std::vector<QPoint> pending { QPoint(x, y) };
            QRect box(x, y, 1, 1);
            while (!pending.empty()) {
                const QPoint p = pending.back();
                pending.pop_back();
                if (p.x() < left || p.x() >= right || p.y() < top || p.y() >= bottom)
                    continue;
                const auto index = static_cast<std::size_t>(p.y() * image.width() + p.x());
                if (seen[index] || !IsDark(image, p.x(), p.y()))
                    continue;
                seen[index] = true;
                box |= QRect(p, QSize(1, 1));
                pending.insert(pending.end(),
                    { QPoint(p.x() + 1, p.y()), QPoint(p.x() - 1, p.y()), QPoint(p.x(), p.y() + 1),
                        QPoint(p.x(), p.y() - 1) });
            }
            std::printf("%d %d %d %d\n", box.x(), box.y(), box.width(), box.height());
            return 0;
        }
    }
    return 1;
}
