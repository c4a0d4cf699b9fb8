#pragma once

#include <QDialog>
#include <string>

class QLabel;

// The framework's dialog while a print job runs: the document, the printer and the page being printed, and
// Cancel, which asks the job to end after the page it is printing. Modeless; the print loop shows it, reads
// its answer between pages and takes it away.
class CPrintingDialog : public QDialog {
public:
    CPrintingDialog(
        const std::string& document, const std::string& printer, const std::string& port, QWidget* parent = nullptr);

    void SetPage(unsigned page);
    bool IsCancelled() const { return m_bCancelled; }
    // The page line as shown, for those who cannot see it.
    std::string GetPageText() const;

protected:
    void reject() override;

private:
    QLabel* m_pPage;
    bool m_bCancelled = false;
};
