#pragma once

#include "platform/core/printer_info.h"

// The default printer as the toolkit's printing system reports it.
class CQtPrinterInfo : public CPrinterInfo {
public:
    std::optional<CSize> GetDefaultPrintableSizeMM() override;
    bool HasDefaultPrinter() override;
};
