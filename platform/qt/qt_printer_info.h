#pragma once

#include "platform/core/printer_info.h"
#include "platform/docview/app_services.h"

#include <QPrinterInfo>
#include <memory>

class QPrinter;

// The printer the application prints on, with its Print Setup: the system's default printer, looked up until
// there is one and then kept with what Print Setup chose on it. Where no printer is installed, Print Setup
// prepares a PDF printer (paper size and orientation) instead, which is the printer from the first time that
// dialog is accepted; until then there is none. Each print job gets a printer of its own made from it, so
// that what the print dialog chooses (another printer, a file) lasts for that job. Needs the toolkit's
// application object.
class CQtPrinterInfo : public CPrinterInfo, public CPrintSetup, public CPrintService {
public:
    // Where the system's default printer comes from; a test stands in for a machine without one.
    using DefaultPrinterQuery = QPrinterInfo (*)();

    explicit CQtPrinterInfo(DefaultPrinterQuery query = &QPrinterInfo::defaultPrinter);
    ~CQtPrinterInfo() override;
    CQtPrinterInfo(const CQtPrinterInfo&) = delete;
    CQtPrinterInfo& operator=(const CQtPrinterInfo&) = delete;

    std::optional<CSize> GetDefaultPrintableSizeMM() override;
    bool HasDefaultPrinter() override;
    bool RunPrintSetup() override;
    std::unique_ptr<QPrinter> MakeJobPrinter() override;
    bool RunPrintDialog(QPrinter& printer, const CPrintInfo& info) override;

private:
    QPrinter* SystemPrinter();
    // The system's printer, else the PDF printer once it was set up, else null.
    QPrinter* Printer();

    DefaultPrinterQuery m_query;
    std::unique_ptr<QPrinter> m_pSystem;
    std::unique_ptr<QPrinter> m_pPdf;
    bool m_bPdfSetUp = false;
};
