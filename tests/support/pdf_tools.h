#pragma once

#include <QImage>
#include <string>
#include <vector>

// A PDF file as poppler's tools read it: pdfinfo, pdftotext and pdftoppm.

// The page count, or -1 when pdfinfo finds no valid PDF.
int PdfPageCount(const std::string& path);
// The text of one page (from 1) as pdftotext lays it out, or of all pages for 0.
std::string PdfText(const std::string& path, int page = 0);
// The text of every page, in order.
std::vector<std::string> PdfPageTexts(const std::string& path);
// Every page rendered at the resolution given as PNG files "<prefix>-<n>.png"; the images, empty on failure.
std::vector<QImage> RasterisePdf(const std::string& path, const std::string& prefix, int dpi = 60);
