#pragma once

#include "platform/geometry.h"

#include <optional>

// The one question the program asks of the printing system outside a print job: how large is the default
// printer's printable area. The application installs the real answer; tests install their own, and without
// either the answer is "no default printer".
class CPrinterInfo {
public:
    virtual ~CPrinterInfo() = default;
    // Width and height of the printable area in whole millimetres, or none without a default printer.
    virtual std::optional<CSize> GetDefaultPrintableSizeMM() = 0;
};

CPrinterInfo& PrinterInfo();
// Installs a printer query (not owned); null restores the default. Returns the previous one.
CPrinterInfo* SetPrinterInfo(CPrinterInfo* info);
