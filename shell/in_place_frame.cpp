/*
 * Runs the frame of a diagram edited in place: it puts two toolbars and a footnote bar into the
 * container's window and ties the combo boxes to the view. OnCreate prepares the border and drop
 * target; OnCreateControlBars needs an active view with an editor and builds the bars, then the
 * boxes, then their contents. Each combo box is recorded twice, in the view for use and in the
 * frame for deletion. The drag source is kept by the main window, so this frame only passes it on.
 */
#include "shell/in_place_frame.h"

#include "editing/editor.h"
#include "editing/tezoma_view.h"
#include "platform/commands/framework_ids.h"
#include "platform/docview/win_app.h"
#include "platform/qt/qt_combo_box.h"
#include "resources/resource.h"
#include "resources/toolbars.h"
#include "shell/format_combos.h"
#include "shell/main_frame.h"

CInPlaceFrame::CInPlaceFrame() = default;

CInPlaceFrame::~CInPlaceFrame()
{
    // The bars may outlive an activation that ended without its clean-up (the container's window went).
    delete m_hComboFace.data();
    // A guarded pointer turns null once its widget is gone, so after OnNcDestroy, or after the
    // bars took the boxes with them, these deletions do nothing.
    delete m_hComboScale.data();
    delete m_hComboSize.data();
    delete m_hComboColor.data();
}

int CInPlaceFrame::OnCreate(CCreateContext* pContext)
{
    if (COleIPFrameWnd::OnCreate(pContext) == -1)
        return -1;
    SetBorderWidth(kResizeBorder);
    if (!m_wndResizeBar.Create(this, AFX_IDW_RESIZE_BAR))
        return -1;
    // Drags over the border stop here instead of falling through to the container.
    m_frameDropTarget.Register(this);
    return 0;
}

BOOL CInPlaceFrame::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd*)
{
    auto* view = dynamic_cast<CTezomaView*>(GetActiveView());
    if (!pWndFrame || !view || !view->GetEditor())
        return FALSE;
    auto* toolBar = new CToolBar;
    m_wndToolBar = toolBar;
    if (!toolBar->CreateEx(pWndFrame, CBRS_TOP, AFX_IDW_TOOLBAR, this) || !toolBar->LoadBitmap(IDR_INPLACEBAR)
        || !toolBar->SetButtons(ToolbarLayout(IDR_INPLACEBAR)))
        return FALSE;
    // The new boxes show nothing yet: the format at the insertion point fills them below.
    CEditor& e = *view->GetEditor();
    // No combo entry carries -1: sizes run from 4 to 127 and colour numbers from 1 to 8.
    e.m_nPointSize = -1;
    e.m_nShownSize = -1;
    e.m_nShownColor = -1;
    e.m_szShownFace.clear();
    auto* formatBar = new CToolBar;
    m_wndFormatBar = formatBar;
    if (!formatBar->CreateEx(pWndFrame, CBRS_TOP, AFX_IDW_TOOLBAR, this) || !formatBar->LoadBitmap(IDR_FORMATBAR)
        || !formatBar->SetButtons(ToolbarLayout(IDR_FORMATBAR)))
        return FALSE;

    struct Made {
        QPointer<CComboBox>& combo;
        QPointer<QWidget>& remembered;
    };
    // The table must name all four boxes, since the code after the loop dereferences each of the
    // view's pointers. An id other than scale, face or size falls through to the colour box.
    for (const CComboPlacement& place : InPlaceFrameCombos()) {
        CToolBar& bar = place.bar == IDR_INPLACEBAR ? *toolBar : *formatBar;
        auto* combo = new CComboBox(&bar);
        const Made made = place.id == ID_COMBO_SCALE ? Made { view->m_comboScale, m_hComboScale }
            : place.id == ID_COMBO_FACE              ? Made { view->m_comboFace, m_hComboFace }
            : place.id == ID_COMBO_SIZE              ? Made { view->m_comboSize, m_hComboSize }
                                                     : Made { view->m_comboColor, m_hComboColor };
        // Both pointers are set before the box is created, so that a failure just below still
        // leaves it where OnNcDestroy and the destructor find it.
        made.combo = combo;
        made.remembered = combo;
        if (!CreateFormatCombo(*combo, bar, place, *this))
            return FALSE;
    }
    m_fontCombo = FormatComboFont();
    for (CComboBox* c :
        { view->m_comboFace.data(), view->m_comboSize.data(), view->m_comboColor.data(), view->m_comboScale.data() })
        c->setFont(m_fontCombo);
    // The lists have to be filled before the format is read below, or there would be no entries to
    // show it with.
    FillFormatCombos(*view->m_comboFace, *view->m_comboSize, *view->m_comboColor, *view->m_comboScale);
    // Read the format now: a character typed before the next paint takes the insertion format.
    e.UpdateFormatAt(&e.m_caretInsert);
    view->m_bRefreshFormat = TRUE;

    auto* footnoteBar = new CStatusBar;
    m_wndFootnoteBar = footnoteBar;
    if (auto* main = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
        main->m_pInPlaceFootnoteBar = footnoteBar;
        main->m_pInPlaceBarFrame = pWndFrame;
    }
    const std::vector<UINT> footnote = FootnoteIndicators();
    if (!footnoteBar->Create(pWndFrame, CBRS_BOTTOM, AFX_IDW_STATUS_BAR, this)
        || !footnoteBar->SetIndicators(footnote.data(), static_cast<int>(footnote.size())))
        return FALSE;
    footnoteBar->setSizeGripEnabled(false);
    // Comes after Create and SetIndicators, because the bar needs its pane before the view can put
    // a text into it.
    view->UpdateFootnoteBar();

    toolBar->SetBarStyle(toolBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    formatBar->SetBarStyle(formatBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    return TRUE;
}

void CInPlaceFrame::OnNcDestroy()
{
    // The boxes are children of the toolbars, and deleting them first takes them off their parents
    // while those still exist. The view's own guarded pointers turn null at the same moment.
    delete m_hComboFace.data();
    delete m_hComboScale.data();
    delete m_hComboSize.data();
    delete m_hComboColor.data();
    COleIPFrameWnd::OnNcDestroy();
}

IComboBox* CInPlaceFrame::GetCombo(UINT id)
{
    auto* view = dynamic_cast<CTezomaView*>(GetActiveView());
    // Null without an active diagram view, so callers must check; before the bars are made the
    // answer is whatever the view gives.
    return view ? view->GetCombo(id) : nullptr;
}

CTezomaView* CInPlaceFrame::GetDragSourceView() const
{
    // Asking the main window lets a drag begun in one frame be recognised in another. If the main
    // window is missing or is no view frame, the answer is null and the setter below does nothing.
    auto* main = dynamic_cast<IViewFrame*>(AfxGetMainWnd());
    return main ? main->GetDragSourceView() : nullptr;
}

void CInPlaceFrame::SetDragSourceView(CTezomaView* view)
{
    if (auto* main = dynamic_cast<IViewFrame*>(AfxGetMainWnd()))
        main->SetDragSourceView(view);
}
