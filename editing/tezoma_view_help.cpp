#include "editing/tezoma_view.h"
#include "platform/docview/app_services.h"
#include "platform/docview/win_app.h"
#include "resources/texts.h"

void CTezomaView::OnHelpSearch()
{
    // An empty key opens the search of the help file's keywords.
    if (CWinApp* app = AfxGetApp())
        HelpService().WinHelp(app->GetDataFilePath(kHelpFile), HELP_PARTIALKEY, 0);
}

void CTezomaView::OnHelpTutorial()
{
    if (CWinApp* app = AfxGetApp())
        HelpService().WinHelp(app->GetDataFilePath(kTutorialFile), HELP_CONTEXT, 0);
}

void CTezomaView::OnUpdateHelp(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}
