#pragma once

#include "platform/core/geometry.h"

#include <optional>

// The one question the program asks of the printing system outside a print job: how large is the default
// printer's printable area. The application installs the real answer; tests install their own, and without
// either the answer is "no default printer".
class CPrinterInfo {
public:
    virtual ~CPrinterInfo() = default;
    // Width and height of the printable area in whole millimetres, or none without a default printer (or
    // when its information context cannot be made).
    virtual std::optional<CSize> GetDefaultPrintableSizeMM() = 0;
    // Whether there is a default printer at all, so that a printer whose information context cannot be
    // made is told apart from none.
    virtual bool HasDefaultPrinter() { return GetDefaultPrintableSizeMM().has_value(); }
};

CPrinterInfo& PrinterInfo();
// Installs a printer query (not owned); null restores the default. Returns the previous one.
CPrinterInfo* SetPrinterInfo(CPrinterInfo* info);
