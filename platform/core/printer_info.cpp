/*
 * Holds the printer query in force; the default reports no size, and so HasDefaultPrinter, which
 * is derived from the size, answers false.
 */
#include "platform/core/printer_info.h"

#include "platform/core/service_slot.h"

namespace {

class CNoPrinter : public CPrinterInfo {
public:
    std::optional<CSize> GetDefaultPrintableSizeMM() override { return std::nullopt; }
};

constinit CNoPrinter g_noPrinter;
constinit CServiceSlot<CPrinterInfo> g_printerInfo { g_noPrinter };

} // namespace

CPrinterInfo& PrinterInfo()
{
    return g_printerInfo.Get();
}

CPrinterInfo* SetPrinterInfo(CPrinterInfo* info)
{
    return g_printerInfo.Install(info);
}
