#include "platform/core/printer_info.h"
#include "platform/qt/qt_printer_info.h"

#include <QPrinterInfo>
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
