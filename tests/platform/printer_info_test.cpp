#include "platform/core/printer_info.h"
#include "platform/qt/qt_printer_info.h"

#include <QApplication>
#include <QComboBox>
#include <QPageSetupDialog>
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
