/*
 * Builds a small modeless window of centred text lines with a Cancel button, and keeps the answer
 * as a flag for the print loop to poll. SetPage rewrites one line as the job advances, while
 * reject records the wish to stop without closing anything.
 */
#include "platform/docview/printing_dialog.h"

#include "platform/commands/framework_texts.h"
#include "platform/commands/resource_provider.h"
#include "platform/core/services.h"
#include "platform/qt/qt_text.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* CentredLine(const std::string& text, QWidget* parent)
{
    auto* label = new QLabel(ToQString(text), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

CPrintingDialog::CPrintingDialog(
    const std::string& document, const std::string& printer, const std::string& port, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(ToQString(AppTitle()));
    // CustomizeWindowHint turns off the default title bar buttons and just the title is asked
    // back, so no close button is shown.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CentredLine(kAfxPrinting, this));
    layout->addWidget(CentredLine(document, this));
    layout->addWidget(CentredLine(kAfxPrintOnThe, this));
    layout->addWidget(CentredLine(printer, this));
    layout->addWidget(CentredLine(FormatMessage(kAfxPrintOnPort, port), this));
    // Empty until the first SetPage call fills it.
    m_pPage = CentredLine(std::string(), this);
    layout->addWidget(m_pPage);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPrintingDialog::reject);
    layout->addWidget(buttons);
}

void CPrintingDialog::SetPage(unsigned page)
{
    m_pPage->setText(ToQString(FormatMessage(kAfxPrintPageNum, std::to_string(page))));
}

std::string CPrintingDialog::GetPageText() const
{
    return FromQString(m_pPage->text()).value_or(std::string());
}

// Escape arrives here as well as the Cancel button. QDialog::reject is not called, since it would
// hide the window at once.
void CPrintingDialog::reject()
{
    // The window stays until the job has ended: the page being printed is finished first.
    m_bCancelled = true;
    if (auto* cancel = findChild<QDialogButtonBox*>())
        cancel->setEnabled(false);
}
