#include "platform/commands/framework_texts.h"
#include "platform/commands/resource_provider.h"
#include "platform/core/printer_info.h"
#include "platform/core/services.h"
#include "platform/docview/app_services.h"
#include "platform/docview/document.h"
#include "platform/docview/frame_wnd.h"
#include "platform/docview/print_info.h"
#include "platform/docview/printing_dialog.h"
#include "platform/docview/view.h"
#include "platform/docview/win_app.h"
#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

// The page range the print dialog left in the printer, as the print dialog's answer.
void TakePageRange(const QPrinter& printer, PRINTDLG& pd)
{
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        pd.Flags |= PD_PAGENUMS;
        pd.nFromPage = static_cast<WORD>(std::min(printer.fromPage(), 0xFFFF));
        pd.nToPage = static_cast<WORD>(std::min(std::max(printer.toPage(), printer.fromPage()), 0xFFFF));
    } else {
        pd.Flags &= ~PD_PAGENUMS;
    }
}

std::string PrinterName(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return "PDF";
    return FromQString(printer.printerName()).value_or(std::string());
}

std::string PortName(const QPrinter& printer)
{
    if (!printer.outputFileName().isEmpty())
        return FromQString(QFileInfo(printer.outputFileName()).fileName()).value_or(std::string());
    const QString location = QPrinterInfo(printer).location();
    return FromQString(location.isEmpty() ? printer.printerName() : location).value_or(std::string());
}

} // namespace

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    if (pInfo->m_bPreview) {
        if (!PrinterInfo().HasDefaultPrinter()) {
            CWinApp* app = AfxGetApp();
            if (!(app ? app->DoPrintSetup() : PrintSetup().RunPrintSetup()))
                return FALSE;
        }
        pInfo->m_pPrinter = PrintService().MakeJobPrinter();
        return pInfo->m_pPrinter ? TRUE : FALSE;
    }
    std::unique_ptr<QPrinter> printer = PrintService().MakeJobPrinter();
    if (!printer)
        return FALSE;
    // The dialog names the PDF file after the document.
    if (m_pDocument)
        printer->setDocName(ToQString(m_pDocument->GetTitle()));
    if (!PrintService().RunPrintDialog(*printer, *pInfo))
        return FALSE;
    TakePageRange(*printer, pInfo->m_pPD->m_pd);
    pInfo->m_pPrinter = std::move(printer);
    return TRUE;
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    if (!OnPreparePrinting(&info) || !info.m_pPrinter)
        return;
    QPrinter& printer = *info.m_pPrinter;
    const std::string title = m_pDocument ? m_pDocument->GetTitle() : std::string();
    QPainter painter;
    if (!painter.begin(&printer)) {
        AfxMessageBox(kAfxFailedToStartPrint, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Pictures go out as they are: the lossy encoding a PDF gets otherwise blurs them, small ones to grey.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    CPainterDC dc(painter, GetMeasurer());

    // While the pages are made only the printing dialog takes input: nothing may edit the diagram between
    // two pages.
    CPrintingDialog progress(title, PrinterName(printer), PortName(printer), AfxGetMainWnd());
    progress.setWindowModality(Qt::ApplicationModal);
    progress.show();

    std::exception_ptr failure;
    try {
        OnBeginPrinting(&dc, &info);
        const UINT first = info.GetMinPage();
        const UINT last = std::max(first, info.GetMaxPage());
        const UINT from = std::clamp(info.GetFromPage(), first, last);
        const UINT to = std::clamp(info.GetToPage(), from, last);
        for (UINT page = from; page <= to; ++page) {
            info.m_nCurPage = page;
            info.m_bContinuePrinting = TRUE;
            progress.SetPage(page);
            OnPrepareDC(&dc, &info);
            if (!info.m_bContinuePrinting)
                break;
            if (page != from && !printer.newPage())
                throw std::runtime_error("the printer refused a new page");
            OnPrint(&dc, &info);
            // Between pages, and never inside one, the dialog's Cancel and the windows' paints get their turn.
            QCoreApplication::processEvents();
            if (progress.IsCancelled())
                break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        OnEndPrinting(&dc, &info);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    // The pages made so far stay a whole document, also after Cancel.
    painter.end();
    progress.hide();
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            AfxMessageBox(FormatMessage(kAfxPrintInterrupted, e.what()), MB_OK | MB_ICONEXCLAMATION);
        }
    }
}
