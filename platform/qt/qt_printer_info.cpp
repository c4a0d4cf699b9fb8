#include "platform/qt/qt_printer_info.h"

#include "platform/docview/print_info.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The page of a PDF printer where there is no printer at all: its printable area is the page a diagram
// falls back to (256.4 mm square, 1.5 mm each way inside it), so nothing the diagram lays out is cut off. It
// lies in the middle of an A3 sheet: the print dialog keeps a standard paper with its margins, while it puts
// its own default paper in place of a sheet of that size.
QPageLayout FallbackPageLayout()
{
    const QSizeF sheet = QPageSize(QPageSize::A3).size(QPageSize::Millimeter);
    constexpr double area = 257.9;
    const double across = (sheet.width() - area) / 2;
    const double down = (sheet.height() - area) / 2;
    return QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Portrait, QMarginsF(across, down, across, down),
        QPageLayout::Millimeter);
}

} // namespace

CQtPrinterInfo::CQtPrinterInfo(DefaultPrinterQuery query)
    : m_query(query)
{
}

CQtPrinterInfo::~CQtPrinterInfo() = default;

QPrinter* CQtPrinterInfo::SystemPrinter()
{
    if (!m_pSystem) {
        const QPrinterInfo info = m_query();
        if (info.isNull())
            return nullptr;
        m_pSystem = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    return m_pSystem.get();
}

QPrinter* CQtPrinterInfo::Printer()
{
    if (QPrinter* system = SystemPrinter())
        return system;
    return m_bPdfSetUp ? m_pPdf.get() : nullptr;
}

bool CQtPrinterInfo::HasDefaultPrinter()
{
    return Printer() != nullptr;
}

std::optional<CSize> CQtPrinterInfo::GetDefaultPrintableSizeMM()
{
    QPrinter* printer = Printer();
    if (!printer || !printer->isValid())
        return std::nullopt;
    const QRectF area = printer->pageLayout().paintRect(QPageLayout::Millimeter);
    // The device reports whole millimetres, the fraction dropped.
    return CSize(static_cast<int>(area.width()), static_cast<int>(area.height()));
}

bool CQtPrinterInfo::RunPrintSetup()
{
    if (QPrinter* system = SystemPrinter()) {
        QPrintDialog dialog(system, QApplication::activeWindow());
        dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
        return dialog.exec() == QDialog::Accepted;
    }
    if (!m_pPdf) {
        m_pPdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_pPdf->setOutputFormat(QPrinter::PdfFormat);
    }
    // The toolkit warns that this dialog is meant for native printers; on this platform it sets up a PDF
    // printer's page all the same.
    QPageSetupDialog dialog(m_pPdf.get(), QApplication::activeWindow());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    m_bPdfSetUp = m_bPdfSetUp || accepted;
    return accepted;
}

std::unique_ptr<QPrinter> CQtPrinterInfo::MakeJobPrinter()
{
    if (QPrinter* system = SystemPrinter()) {
        auto job = std::make_unique<QPrinter>(QPrinterInfo(*system), QPrinter::HighResolution);
        job->setPageLayout(system->pageLayout());
        return job;
    }
    auto job = std::make_unique<QPrinter>(QPrinter::HighResolution);
    job->setOutputFormat(QPrinter::PdfFormat);
    job->setPageLayout(m_bPdfSetUp ? m_pPdf->pageLayout() : FallbackPageLayout());
    return job;
}

bool CQtPrinterInfo::RunPrintDialog(QPrinter& printer, const CPrintInfo& info)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    const DWORD flags = info.m_pPD->m_pd.Flags;
    // Printing to a file is offered whatever the flags say: it is the PDF printer, and on a machine without
    // a printer the only one there is.
    QAbstractPrintDialog::PrintDialogOptions options
        = QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
    if (!(flags & PD_NOPAGENUMS))
        options |= QAbstractPrintDialog::PrintPageRange;
    if (!(flags & PD_NOSELECTION))
        options |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(options);
    dialog.setMinMax(static_cast<int>(info.GetMinPage()), static_cast<int>(info.GetMaxPage()));
    return dialog.exec() == QDialog::Accepted;
}
