#include "platform/core/printer_info.h"
#include "platform/docview/print_info.h"
#include "platform/qt/qt_printer_info.h"

#include <QApplication>
#include <QComboBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

TEST(PrinterInfo, DefaultAnswerIsNoPrinterAndInstallingRestores)
{
    EXPECT_FALSE(PrinterInfo().GetDefaultPrintableSizeMM().has_value());
    CQtPrinterInfo real;
    EXPECT_EQ(SetPrinterInfo(&real), nullptr);
    EXPECT_EQ(&PrinterInfo(), &real);
    EXPECT_EQ(SetPrinterInfo(nullptr), &real);
    EXPECT_FALSE(PrinterInfo().GetDefaultPrintableSizeMM().has_value());
}

TEST(PrinterInfo, RealQueryAgreesWithTheToolkit)
{
    CQtPrinterInfo real;
    const std::optional<CSize> mm = real.GetDefaultPrintableSizeMM();
    if (QPrinterInfo::defaultPrinter().isNull()) {
        EXPECT_FALSE(mm.has_value());
    } else {
        ASSERT_TRUE(mm.has_value());
        EXPECT_GT(mm->cx, 0);
        EXPECT_GT(mm->cy, 0);
    }
}

namespace {

QPrinterInfo NoPrinter()
{
    return QPrinterInfo();
}

} // namespace

// Regression: with no printer installed Print Setup did nothing, so a page could not be prepared for PDF.
TEST(PrinterInfo, WithoutAPrinterPrintSetupPreparesThePdfPrintersPage)
{
    CQtPrinterInfo printer(&NoPrinter);
    EXPECT_FALSE(printer.HasDefaultPrinter());
    EXPECT_FALSE(printer.GetDefaultPrintableSizeMM().has_value());
    struct Case {
        const char* paper;
        bool landscape;
        bool ok;
        CSize sheetMM; // the printable area lies within it, less the margins
    } cases[] = {
        { "A5", true, false, {} }, // Cancel before any setup leaves no printer
        { "A5", true, true, { 210, 148 } },
        { "A4", false, false, { 210, 148 } }, // Cancel keeps the page set up before
        { "A4", false, true, { 210, 297 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.paper << (c.landscape ? " landscape" : " portrait") << (c.ok ? " OK" : " Cancel"));
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            auto* paper = dialog->findChild<QComboBox*>("pageSizeCombo");
            auto* orientation = dialog->findChild<QRadioButton*>(c.landscape ? "landscape" : "portrait");
            if (paper && orientation) {
                paper->setCurrentIndex(paper->findText(c.paper, Qt::MatchStartsWith));
                orientation->click();
            }
            c.ok ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(printer.RunPrintSetup(), c.ok);
        EXPECT_TRUE(shown);
        const bool setUp = c.sheetMM.cx > 0;
        EXPECT_EQ(printer.HasDefaultPrinter(), setUp);
        const std::optional<CSize> mm = printer.GetDefaultPrintableSizeMM();
        ASSERT_EQ(mm.has_value(), setUp);
        if (setUp) {
            EXPECT_LE(mm->cx, c.sheetMM.cx);
            EXPECT_GT(mm->cx, c.sheetMM.cx - 20);
            EXPECT_LE(mm->cy, c.sheetMM.cy);
            EXPECT_GT(mm->cy, c.sheetMM.cy - 20);
        }
    }
}

// Regression: with no printer installed and none set up, a print job had no printer at all, so nothing could
// be printed even into a file; and a sheet of the fallback page's own size was replaced by the print dialog's
// default paper, which cut the page's right side off.
TEST(PrinterInfo, WithoutAPrinterAJobPrintsIntoAPdfWhoseAreaHoldsTheFallbackPage)
{
    CQtPrinterInfo printer(&NoPrinter);
    const std::unique_ptr<QPrinter> job = printer.MakeJobPrinter();
    ASSERT_TRUE(job);
    EXPECT_EQ(job->outputFormat(), QPrinter::PdfFormat);
    // A diagram without a printer lays out on 256.4 mm square, 1.5 mm inside the printable area.
    const QRectF area = job->pageLayout().paintRect(QPageLayout::Millimeter);
    EXPECT_NEAR(area.width(), 257.9, 0.05);
    EXPECT_NEAR(area.height(), 257.9, 0.05);
    // The print dialog keeps that page as it is.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->accept();
    });
    CPrintInfo info;
    EXPECT_TRUE(printer.RunPrintDialog(*job, info));
    const QRectF after = job->pageLayout().paintRect(QPageLayout::Millimeter);
    EXPECT_NEAR(after.width(), 257.9, 0.05);
    EXPECT_NEAR(after.height(), 257.9, 0.05);
}

TEST(PrinterInfo, EachJobHasAPrinterOfItsOwnSetUpAsPrintSetupLeftIt)
{
    CQtPrinterInfo printer(&NoPrinter);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto* paper = dialog->findChild<QComboBox*>("pageSizeCombo");
        ASSERT_TRUE(paper);
        paper->setCurrentIndex(paper->findText("A5", Qt::MatchStartsWith));
        dialog->accept();
    });
    ASSERT_TRUE(printer.RunPrintSetup());
    const std::unique_ptr<QPrinter> first = printer.MakeJobPrinter();
    EXPECT_EQ(first->pageLayout().pageSize().id(), QPageSize::A5);
    // What one job's dialog chose stays with that job.
    first->setOutputFileName("/tmp/first.pdf");
    first->setPageSize(QPageSize(QPageSize::A3));
    const std::unique_ptr<QPrinter> second = printer.MakeJobPrinter();
    EXPECT_TRUE(second->outputFileName().isEmpty());
    EXPECT_EQ(second->pageLayout().pageSize().id(), QPageSize::A5);
}

TEST(PrinterInfo, ThePrintDialogOffersThePageRangeAndTheFileForAnyPage)
{
    CQtPrinterInfo printer(&NoPrinter);
    const std::unique_ptr<QPrinter> job = printer.MakeJobPrinter();
    CPrintInfo info;
    info.m_pPD->m_pd.Flags |= PD_DISABLEPRINTTOFILE;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        shown = true;
        EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintToFile));
        EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintSelection));
        EXPECT_EQ(dialog->minPage(), 1);
        EXPECT_EQ(dialog->maxPage(), 0xFFFF);
        dialog->reject();
    });
    EXPECT_FALSE(printer.RunPrintDialog(*job, info));
    EXPECT_TRUE(shown);
}
