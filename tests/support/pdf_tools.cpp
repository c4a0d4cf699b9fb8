/*
 * Runs poppler's command-line tools as child processes and turns their output into counts, text
 * and images. Each call goes through Run and blocks until the tool ends or a minute has passed.
 */
#include "support/pdf_tools.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

std::string Run(const QString& program, const QStringList& arguments, bool* ok = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool ended = process.waitForFinished(60000);
    // A tool that cannot be started, runs out of time, crashes or returns a nonzero code counts as
    // failed. A caller that passes no flag just gets whatever was printed.
    if (ok)
        *ok = ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return process.readAllStandardOutput().toStdString();
}

} // namespace

int PdfPageCount(const std::string& path)
{
    bool ok = false;
    const QString info = QString::fromStdString(Run("pdfinfo", { QString::fromStdString(path) }, &ok));
    // Multiline lets ^ match at the start of any line, as the count stands among other fields.
    const QRegularExpressionMatch m
        = QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption).match(info);
    return ok && m.hasMatch() ? m.captured(1).toInt() : -1;
}

std::string PdfText(const std::string& path, int page)
{
    QStringList args { "-layout" };
    // Page 3 becomes "-f 3 -l 3"; the closing "-" sends the text to standard output instead of a
    // file.
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << QString::fromStdString(path) << "-";
    return Run("pdftotext", args);
}

std::vector<std::string> PdfPageTexts(const std::string& path)
{
    std::vector<std::string> pages;
    // A count of -1 skips the loop, so an unreadable file gives an empty list.
    const int count = PdfPageCount(path);
    for (int page = 1; page <= count; ++page)
        pages.push_back(PdfText(path, page));
    return pages;
}

std::vector<QImage> RasterisePdf(const std::string& path, const std::string& prefix, int dpi)
{
    // The prefix "out/page" splits into the folder "out", created if needed, and the pattern
    // "page-*.png".
    const QFileInfo base(QString::fromStdString(prefix));
    QDir folder(base.absolutePath());
    folder.mkpath(".");
    // Pictures of an earlier run would pass for this one's.
    for (const QString& old : folder.entryList({ base.fileName() + "-*.png" }, QDir::Files))
        folder.remove(old);
    bool ok = false;
    Run("pdftoppm",
        { "-png", "-r", QString::number(dpi), QString::fromStdString(path), QString::fromStdString(prefix) }, &ok);
    std::vector<QImage> images;
    if (!ok)
        return images;
    const QStringList files = folder.entryList({ base.fileName() + "-*.png" }, QDir::Files, QDir::Name);
    // pdftoppm pads the page numbers to the width of the last one, so the names sort in page order.
    for (const QString& file : files)
        images.push_back(QImage(base.absolutePath() + "/" + file));
    return images;
}
