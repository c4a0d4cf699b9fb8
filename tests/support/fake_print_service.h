#pragma once

#include "platform/core/geometry.h"
#include "platform/core/service_slot.h"
#include "platform/docview/app_services.h"

#include <deque>
#include <string>
#include <vector>

// The print service as a test sets it up: every job prints into a PDF printer with a page of the given size
// (in millimetres, no margins, so its printable area is the whole page), and the print dialog is answered
// from a queue (an empty queue cancels), each answer naming the PDF file and the page range chosen (0 to 0
// for all pages). What the dialog was asked is kept. Installs itself for its lifetime.
class CFakePrintService : public CPrintService {
public:
    struct Answer {
        std::string file;
        int from = 0;
        int to = 0;
    };
    struct Request {
        DWORD flags;
        UINT minPage;
        UINT maxPage;
        std::string docName; // the printer's, as the dialog finds it
    };

    explicit CFakePrintService(CSize pageMM = CSize(200, 250));
    std::unique_ptr<QPrinter> MakeJobPrinter() override;
    bool RunPrintDialog(QPrinter& printer, const CPrintInfo& info) override;

    CSize m_pageMM;
    std::deque<Answer> m_answers;
    std::vector<Request> m_requests;
    int m_nPrintersMade = 0;

private:
    CScopedService<CPrintService> m_installed { SetPrintService, this };
};
