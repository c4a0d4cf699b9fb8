#pragma once

#include "platform/commands/framework_ids.h"

#include <QPointer>
#include <functional>
#include <vector>

class CFrameWnd;
class CView;
class QWidget;

// The bit of a control bar's window id in a preview state's mask of bars that stay shown.
constexpr DWORD AFX_CONTROLBAR_MASK(UINT id)
{
    return 1u << (id & 0xFF);
}

// How a frame goes into print preview and comes back: what the preview asks for (the main pane's id, the
// control bars that stay, what closing the frame does meanwhile) and what the frame saved on entering
// (the menu bar, the bars that were shown, the main pane, the view that was active). Made by the command
// that starts the preview and owned by the preview view.
struct CPrintPreviewState {
    UINT nIDMainPane = AFX_IDW_PANE_FIRST;
    DWORD dwStates = AFX_CONTROLBAR_MASK(AFX_IDW_STATUS_BAR);
    // Run in place of closing the frame while it previews; FALSE keeps the frame open.
    std::function<BOOL(CFrameWnd*)> lpfnCloseProc;

    // Filled by the frame and the preview.
    bool bMenuBarShown = false;
    std::vector<QPointer<QWidget>> hiddenBars;
    QPointer<QWidget> pMainPane;
    bool bMainPaneShown = false;
    QPointer<CView> pViewActiveOld;
};
