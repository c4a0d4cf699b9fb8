#pragma once

#include "platform/docview/dialog.h"

// The Select Page dialog of the print preview: asks for a page number from 1 to 1000. A stack object of its
// caller, run modally; m_nPage holds the number after OK.
class CSelectPageDlg : public CDialog {
public:
    explicit CSelectPageDlg(QWidget* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the box as an unsigned number first, then takes it with validation.
    void OnOK() override;
    const CCommandMap& GetCommandMap() const override;

    void OnHelp();

    int m_nPage = 1;
};
