#pragma once

#include "platform/docview/frame_wnd.h"

#include <QRect>

class CMDIChildWnd;
class QMdiArea;
class QMdiSubWindow;

// The MDI main frame: its client is an area of child frames. Commands go first to the active child (and its
// view and document). While a child is active, the frame shows the child's document menu and accelerators;
// with none, its own. The Window menu lists the children. After the accelerators, Ctrl+F4 closes the active
// child and Ctrl+F6 and Shift+Ctrl+F6 step through the children.
class CMDIFrameWnd : public CFrameWnd {
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    int OnCreate(CCreateContext* pContext) override;
    QMdiArea* GetMdiArea() const { return m_pMdiArea; }

    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    std::vector<CMDIChildWnd*> GetChildren() const;
    void MDIActivate(CMDIChildWnd* child);
    void MDIMaximize(CMDIChildWnd* child);
    void MDIRestore(CMDIChildWnd* child);
    // The active child goes behind the others and the one behind it comes forward.
    void MDINext();
    // The child at the back comes forward.
    void MDIPrev();
    // Restores a maximised child and lays out every child not minimised in the default places, the active
    // one in front.
    void MDICascade();
    void MDITile();
    void MDIIconArrange();
    // Where a child goes that has no place of its own: three quarters of the area, the slot-th step of a
    // cascade from the top left (the cascade starts again where a child would leave the area).
    QRect GetDefaultChildRect(int slot) const;

    CFrameWnd* GetActiveFrame() override;
    CView* GetActiveView() const override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* pCmdUI) override;
    const CAccelTable* GetActiveAccelTable() const override;
    UINT SysCommandOfKey(WORD vk, BYTE modifiers) const override;
    void OnSysCommand(UINT nID) override;
    void OnInitMenuPopup(QMenu* menu) override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // The frame's own title, without a document's.
    std::string GetBaseTitle() const;
    // Shows the menu of the active child (its document's own, or its template's; merged with an object's
    // while one is active in place in it), or the frame's own.
    void OnUpdateFrameMenu() override;
    CFrameWnd* GetActiveObjectFrame() const override;
    void OnClose() override;

    // Commands.
    void OnWindowNew();
    void OnWindowCascade() { MDICascade(); }
    void OnWindowTile() { MDITile(); }
    void OnWindowArrange() { MDIIconArrange(); }
    void OnWindowActivate(UINT id);
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);

    const CCommandMap& GetCommandMap() const override;

    // The frame's own menu and accelerators (shown with no child active).
    const CMenuTemplate* m_pDefaultMenu = nullptr;
    const CAccelTable* m_pDefaultAccel = nullptr;

private:
    void OnChildActivated(QMdiSubWindow* window);
    // The shown children from the back to the front, or in the order they were made.
    std::vector<CMDIChildWnd*> ShownChildren(bool backToFront) const;

    QMdiArea* m_pMdiArea = nullptr;
    CMDIChildWnd* m_pLastActive = nullptr;
};
