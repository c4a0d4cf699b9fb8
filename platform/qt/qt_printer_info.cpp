#include "platform/qt/qt_printer_info.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

std::optional<CSize> CQtPrinterInfo::GetDefaultPrintableSizeMM()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return std::nullopt;
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return std::nullopt;
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    // The device reports whole millimetres, the fraction dropped.
    return CSize(static_cast<int>(area.width()), static_cast<int>(area.height()));
}

bool CQtPrinterInfo::HasDefaultPrinter()
{
    return !QPrinterInfo::defaultPrinter().isNull();
}
