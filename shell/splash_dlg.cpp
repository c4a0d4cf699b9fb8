#include "shell/splash_dlg.h"

#include "resources/resource.h"

CSplashDlg::CSplashDlg(QWidget* parent)
    : CDialog(IDD_SPLASH, parent)
{
}

void CSplashDlg::CloseSplash()
{
    OnOK();
}

BOOL CSplashDlg::OnInitDialog()
{
    // At its owner's origin; without an owner, the screen's.
    move(parentWidget() ? parentWidget()->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0));
    return TRUE;
}
