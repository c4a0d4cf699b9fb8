#include "platform/qt/qt_printer_info.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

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
