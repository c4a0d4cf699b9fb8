#pragma once

#include "platform/docview/dialog.h"

// The splash window: the program's title picture, shown modally at every start until the main frame's
// timer ends it (or Enter or Esc does). Made and deleted by the start-up sequence.
class CSplashDlg : public CDialog {
public:
    explicit CSplashDlg(QWidget* parent = nullptr);
    // Ends the splash as its OK button would.
    void CloseSplash();
    BOOL OnInitDialog() override;
};
