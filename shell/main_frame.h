#pragma once

#include "editing/face_table.h"
#include "editing/view_frame.h"
#include "platform/docview/control_bars.h"
#include "platform/docview/mdi_frame_wnd.h"
#include "platform/qt/qt_combo_box.h"
#include "resources/toolbars.h"

#include <QFont>
#include <QPointer>
#include <string>

class CSplashDlg;
class QMimeData;
class CTezomaView;

// The MDI main window: its two toolbars with the four combo boxes that show and change the text format and
// the scale, the status bar and the footnote bar; it fills the face table from the screen's font families,
// ends the splash on its 2-second timer, accepts dropped files, and keeps the pointers the views share
// across windows. The application's window tree owns it.
class CMainFrame : public CMDIFrameWnd, public IViewFrame {
public:
    CMainFrame();
    ~CMainFrame() override;

    int OnCreate(CCreateContext* pContext) override;
    void OnTimer(UINT nIDEvent) override;

    // Files dropped on the window open as the command line's do, whatever their names; TRUE when the data
    // held files.
    BOOL OnDropFiles(const QMimeData* data);

    // IViewFrame
    IComboBox* GetCombo(UINT id) override;
    CStatusBar* GetFootnoteBar() override { return &m_wndFootnoteBar; }
    CTezomaView* GetDragSourceView() const override { return m_pDragSourceView; }
    void SetDragSourceView(CTezomaView* view) override { m_pDragSourceView = view; }

    CSplashDlg* m_pSplash = nullptr; // while the splash is shown
    CTezomaView* m_pDragSourceView = nullptr; // the view whose drag is running
    CStatusBar m_wndStatusBar;
    CStatusBar m_wndFootnoteBar;
    // The footnote bar of the latest in-place activation and the frame it stands in; null once they are gone.
    QPointer<CStatusBar> m_pInPlaceFootnoteBar;
    QPointer<QWidget> m_pInPlaceBarFrame;
    CToolBar m_wndToolBar;
    CToolBar m_wndFormatBar;
    QFont m_fontCombo;
    FACEREC* m_pFaceTable = nullptr;
    int m_nFaces = 0;
    const COLORNAME* m_pColorNames = nullptr;
    CComboBox m_comboFace;
    CComboBox m_comboSize;
    CComboBox m_comboColor;
    CComboBox m_comboScale;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// The start-up's removal of a leftover installer: the file, then its folder only when the file went. A
// path with a drive letter names nothing here and is left alone. TRUE when the file was deleted.
BOOL DeleteLeftoverInstaller(const std::string& file, const std::string& folder);
