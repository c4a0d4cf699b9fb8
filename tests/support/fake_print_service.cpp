/*
 * Serves print jobs without a real printer or dialog. A job gets a PDF printer with the set page
 * size; the dialog call then records what it was asked and applies the front answer to that
 * printer.
 */
#include "support/fake_print_service.h"

#include "platform/docview/print_info.h"

#include <QPageLayout>
#include <QPrinter>

CFakePrintService::CFakePrintService(CSize pageMM)
    : m_pageMM(pageMM)
{
}

std::unique_ptr<QPrinter> CFakePrintService::MakeJobPrinter()
{
    ++m_nPrintersMade;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    // ExactMatch keeps the given size from being replaced by a standard page of nearly the same
    // size.
    const QPageSize page(QSizeF(m_pageMM.cx, m_pageMM.cy), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    printer->setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    return printer;
}

bool CFakePrintService::RunPrintDialog(QPrinter& printer, const CPrintInfo& info)
{
    // Recorded before the queue is looked at, so a cancelled dialog leaves a request too.
    m_requests.push_back(
        { info.m_pPD->m_pd.Flags, info.GetMinPage(), info.GetMaxPage(), printer.docName().toStdString() });
    if (m_answers.empty())
        return false;
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    printer.setOutputFileName(QString::fromStdString(answer.file));
    // With from at 0 the printer's range is left alone; 2 and 4 limit the job to pages 2 to 4.
    if (answer.from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(answer.from, answer.to);
    }
    return true;
}
