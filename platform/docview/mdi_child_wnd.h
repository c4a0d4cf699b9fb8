#pragma once

#include "platform/docview/frame_wnd.h"

#include <QPointer>
#include <QRect>

class CDocTemplate;
class CMDIFrameWnd;
class QMdiSubWindow;

// A child frame in the MDI area of the main frame; the area's sub-window holds it. It shows its
// document template's menu and accelerators while active. The first time it is shown neither maximised
// nor minimised it takes the main frame's default place for it; its window menu is the framework's.
class CMDIChildWnd : public CFrameWnd {
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // Places the frame in the MDI area of pParent (the main frame when null) and builds its client.
    BOOL LoadFrame(UINT idResource, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CFrameWnd* pParent = nullptr,
        CCreateContext* pContext = nullptr) override;

    // The main frame going away first.
    void ForgetMDIFrame()
    {
        m_pMDIFramePtr = nullptr;
        m_pMDIFrameAlive = nullptr;
    }
    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrameAlive ? m_pMDIFramePtr : nullptr; }
    QMdiSubWindow* GetSubWindow() const { return m_pSubWindow; }
    CDocTemplate* GetDocTemplate() const { return m_pTemplate; }

    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    // Gives the child, while neither maximised nor minimised, this place in the area.
    void MDIPlace(const QRect& rect);
    void MDIDestroy();
    bool IsMaximized() const;

    void ActivateFrame(int nCmdShow = -1) override;
    // An embedded document's own keys, while no object is active in place in the child.
    const CAccelTable* GetActiveAccelTable() const override;
    void DestroyFrame() override { MDIDestroy(); }
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // The child's window number among the frames of its document (0 with one frame).
    int m_nWindow = 0;

protected:
    // Sees the sub-window's state changes before the area retitles the main window for them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The main frame's default place, the first time the child is neither maximised nor minimised.
    void TakeDefaultPlace();
    void SetUpWindowMenu();

    CMDIFrameWnd* m_pMDIFramePtr = nullptr;
    QPointer<QObject> m_pMDIFrameAlive; // the main frame may go first at the end
    QMdiSubWindow* m_pSubWindow = nullptr;
    CDocTemplate* m_pTemplate = nullptr;
    bool m_bPlaced = false; // has had a place of its own in the area
};
