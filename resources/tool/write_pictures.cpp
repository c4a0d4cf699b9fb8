// Writes the program's drawn pictures as PNG files into a folder: the icons for the desktop (and, with
// --all, every picture, for looking at them).
#include "resources/pictures.h"
#include "resources/resource.h"
#include "resources/toolbars.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [--all]\n", argv[0]);
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(".")) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    for (int size : { 16, 32, 48, 64, 128, 256 }) {
        ok &= CTezomaPictures::DrawIcon(IDR_MAINFRAME, size).save(dir.filePath(QString("tezoma-%1.png").arg(size)));
        ok &= CTezomaPictures::DrawIcon(IDR_TEZOMATYPE, size)
                  .save(dir.filePath(QString("tezoma-document-%1.png").arg(size)));
    }
    if (argc > 2 && QString(argv[2]) == "--all") {
        ok &= CTezomaPictures::DrawBitmap(IDB_SPLASH).save(dir.filePath("splash.png"));
        ok &= CTezomaPictures::DrawBitmap(IDB_ABOUT).save(dir.filePath("about.png"));
        for (UINT bar : { IDR_MAINBAR, IDR_FORMATBAR, IDR_INPLACEBAR }) {
            std::vector<UINT> ids;
            for (UINT id : ToolbarLayout(bar))
                if (id != ID_SEPARATOR)
                    ids.push_back(id);
            // A strip at four times the size, each button over a grey field, to judge them.
            const int scale = 4;
            QImage strip(static_cast<int>(ids.size()) * (16 * scale + 8), 15 * scale + 8, QImage::Format_ARGB32);
            strip.fill(QColor(212, 208, 200));
            QPainter p(&strip);
            for (std::size_t i = 0; i < ids.size(); ++i)
                p.drawImage(static_cast<int>(i) * (16 * scale + 8) + 4, 4, CTezomaPictures::DrawButton(ids[i], scale));
            p.end();
            ok &= strip.save(dir.filePath(QString("toolbar-%1.png").arg(bar)));
        }
        // The pointer shapes side by side at four times the size, over a grey field, the hot spot marked red.
        const UINT cursors[] = { IDC_ARROW_CURSOR, IDC_HANDLE_CURSOR, IDC_TEXT_CURSOR, IDC_BETWEEN_CURSOR };
        const int scale = 4;
        QImage sheet(4 * (32 * scale + 8), 32 * scale + 8, QImage::Format_ARGB32);
        sheet.fill(QColor(160, 160, 160));
        QPainter p(&sheet);
        for (int i = 0; i < 4; ++i) {
            const QImage shape = CTezomaPictures::DrawCursor(cursors[i]);
            const int left = i * (32 * scale + 8) + 4;
            p.drawImage(QRect(left, 4, 32 * scale, 32 * scale), shape);
            const QPoint hot = CTezomaPictures::CursorHotSpot(cursors[i]);
            p.fillRect(left + hot.x() * scale, 4 + hot.y() * scale, scale, scale, Qt::red);
        }
        p.end();
        ok &= sheet.save(dir.filePath("cursors.png"));
    }
    return ok ? 0 : 1;
}
