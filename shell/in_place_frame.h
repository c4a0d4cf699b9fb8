#pragma once

#include "editing/view_frame.h"
#include "platform/docview/control_bars.h"
#include "platform/docview/ole_drop_target.h"
#include "platform/docview/ole_ip_frame_wnd.h"
#include "platform/docview/ole_resize_bar.h"

#include <QFont>
#include <QPointer>

class CComboBox;

// The frame around a diagram edited in place inside another diagram: a resize border around the view, a
// drop target that keeps drags over the border from the container, and for the time its user interface is
// shown the in-place toolbar (with the view's scale combo box), the format toolbar (with the view's face,
// size and colour combo boxes) and the footnote bar in the container's frame window. The bars and the combo
// boxes are made anew for each activation and held through guarded pointers: the container's window owns them
// as widgets, this frame destroys them when the activation ends. The server document makes and ends the frame.
class CInPlaceFrame : public COleIPFrameWnd, public IViewFrame {
public:
    CInPlaceFrame();
    ~CInPlaceFrame() override;

    int OnCreate(CCreateContext* pContext) override;
    BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc) override;
    // The combo boxes go first, then the bars.
    void OnNcDestroy() override;

    // IViewFrame: the view's own combo boxes, this frame's footnote bar, the program's one drag.
    IComboBox* GetCombo(UINT id) override;
    CStatusBar* GetFootnoteBar() override { return m_wndFootnoteBar; }
    CTezomaView* GetDragSourceView() const override;
    void SetDragSourceView(CTezomaView* view) override;

    // The border's width in pixels.
    static constexpr int kResizeBorder = 6;

    QPointer<QWidget> m_hComboFace;
    QPointer<QWidget> m_hComboScale;
    QPointer<QWidget> m_hComboSize;
    QPointer<QWidget> m_hComboColor;
    QPointer<CStatusBar> m_wndFootnoteBar;
    QPointer<CToolBar> m_wndToolBar;
    QPointer<CToolBar> m_wndFormatBar;
    QFont m_fontCombo;
    COleResizeBar m_wndResizeBar;
    COleDropTarget m_frameDropTarget;
};
