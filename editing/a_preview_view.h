#pragma once

#include "platform/docview/preview_view.h"

class CFrameWnd;

// The diagram's print preview: the framework's preview with the toolbar of dialog 135 bound to it, the status
// text "Page n  of  m Pages" (or "Pages n - n+1  of  m Pages"), the One/Two Page button's label, the page
// chosen in Select Page, and help on the toolbar. The diagram view starts it and is its print view.
class CAPreviewView : public CPreviewView {
public:
    int OnCreate() override;
    void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) override;
    // A page chosen beyond the last one changes nothing.
    void OnSelectPage();
    void OnPreviewHelp();
    void OnUpdateNumPage(CCmdUI* pCmdUI);
    const CCommandMap& GetCommandMap() const override;
};

// The preview's answer to closing the main window: the preview ends and the window stays.
BOOL PreviewCloseProc(CFrameWnd* frame);
