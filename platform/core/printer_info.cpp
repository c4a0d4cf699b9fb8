#include "platform/core/printer_info.h"

namespace {

class CNoPrinter : public CPrinterInfo {
public:
    std::optional<CSize> GetDefaultPrintableSizeMM() override { return std::nullopt; }
};

CNoPrinter g_noPrinter;
CPrinterInfo* g_printerInfo = &g_noPrinter;

} // namespace

CPrinterInfo& PrinterInfo()
{
    return *g_printerInfo;
}

CPrinterInfo* SetPrinterInfo(CPrinterInfo* info)
{
    CPrinterInfo* old = g_printerInfo == &g_noPrinter ? nullptr : g_printerInfo;
    g_printerInfo = info ? info : &g_noPrinter;
    return old;
}
