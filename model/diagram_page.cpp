#include "model/diagram.h"
#include "platform/core/printer_info.h"
#include "platform/draw/dc.h"

namespace {

// 256.4 mm each way: the page when there is no default printer.
constexpr int FALLBACK_PAGE = 25640;

} // namespace

CSize CDiagram::GetPrinterPageSize(CPrinterInfo& printer)
{
    const std::optional<CSize> mm = printer.GetDefaultPrintableSizeMM();
    if (!mm)
        return { FALLBACK_PAGE, FALLBACK_PAGE };
    const CSize size(mm->cx * 100 - 150, mm->cy * 100 - 150);
    // A printer that reports no printable area would leave nothing to paginate or tile by.
    if (size.cx <= 0 || size.cy <= 0)
        return { FALLBACK_PAGE, FALLBACK_PAGE };
    return size;
}

void CDiagram::SetPageSize(CDC& dc)
{
    CSize size = GetPrinterPageSize(PrinterInfo());
    dc.HIMETRICtoLP(&size);
    m_sizePage = size;
}

const CSize& CDiagram::EnsurePageSize(CDC* dc)
{
    if (m_sizePage.cx <= 0 || m_sizePage.cy <= 0)
        SetPageSize(dc ? *dc : ScreenMeasuringDC());
    return m_sizePage;
}
