#pragma once

#include "platform/commands/accel.h"
#include "platform/commands/cmd_target.h"
#include "platform/commands/menu.h"
#include "platform/docview/timer_ids.h"

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDocument;
class CView;
struct CCreateContext;
struct CPrintPreviewState;
class QMenu;
class QVBoxLayout;

// Frame styles.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;

// System commands of a window, as its window menu and the frame's own keys give them.
constexpr UINT SC_NEXTWINDOW = 0xF040;
constexpr UINT SC_PREVWINDOW = 0xF050;
constexpr UINT SC_CLOSE = 0xF060;

// Control-bar styles.
constexpr DWORD CBRS_HIDE_INPLACE = 0x0008; // hidden while an object is active in place in the frame
constexpr DWORD CBRS_TOP = 0x2000;
constexpr DWORD CBRS_BOTTOM = 0x8000;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;

// A frame window: the menu bar of its mode, its control bars, the status text, its active view and the
// route of commands (active view, its document, this frame, then the application). Accelerators of the
// active table are dispatched before the menu bar or any shortcut sees the key, so an Alt+letter key bound
// to a command beats a menu mnemonic on the same letter. Handlers keep the class library's names.
class CFrameWnd : public QMainWindow, public CCmdTarget {
public:
    explicit CFrameWnd(QWidget* parent = nullptr);
    ~CFrameWnd() override;

    // Creates the window from the resources of id (title string, menu, accelerators, icon) and runs OnCreate.
    // FALSE when OnCreate refuses.
    virtual BOOL LoadFrame(UINT idResource, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
        CFrameWnd* pParent = nullptr, CCreateContext* pContext = nullptr);
    // 0 to go on, -1 to fail the creation.
    virtual int OnCreate(CCreateContext* pContext);
    virtual BOOL OnCreateClient(CCreateContext* pContext);
    CView* CreateView(CCreateContext* pContext);
    // The widget that fills the client area (a view, a splitter, the MDI area).
    void SetClientWidget(QWidget* client);

    virtual CView* GetActiveView() const { return m_pViewActive; }
    virtual void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    // The frame whose view is active: this, or for an MDI frame its active child.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    virtual void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    void SetTitleText(const std::string& title);

    BOOL OnCmdMsg(UINT id, int code, CCmdUI* pCmdUI) override;
    // A command from a menu item, an accelerator or a button: the update step, then the handler.
    BOOL OnCommand(UINT id);
    // A notification of a control on one of the frame's bars, along the command route; a control the user
    // could reach is enabled, so no update step precedes it. TRUE when a handler took it.
    BOOL OnControlNotify(UINT id, int code);

    // Menus.
    void SetMenuTemplate(const CMenuTemplate* menu);
    const CMenuTemplate* GetMenuTemplate() const { return m_pMenuShown; }
    // The menu bar while an object is active in place: the container's menu merged with the object's, whose
    // items go to objectFrame.
    void SetMergedMenu(const CMenuTemplate* container, const CMenuTemplate* object, CFrameWnd* objectFrame);
    // Shows the menu of the frame's present mode.
    virtual void OnUpdateFrameMenu() { }
    // Updates the items of a menu that is about to open, as the framework does before showing it.
    virtual void OnInitMenuPopup(QMenu* menu);
    // The top-level menu of the bar with the given plain text ("File"), or null.
    QMenu* FindTopMenu(const std::string& plainText) const;

    // Accelerators: the table in force while this frame is active.
    void SetAccelTable(const CAccelTable* table) { m_pAccelTable = table; }
    virtual const CAccelTable* GetActiveAccelTable() const;

    // The frame of an object active in place in one of this frame's views, with the container menu and keys
    // that this frame shows meanwhile; null objectFrame ends it. The object's keys come first while the focus
    // is in it.
    void SetInPlaceObject(
        CFrameWnd* objectFrame, const CMenuTemplate* containerMenu, const CAccelTable* containerAccel);
    // The frame of the object active in place in this frame (for an MDI frame: in its active child), or null.
    virtual CFrameWnd* GetActiveObjectFrame() const { return m_pObjectFrame; }
    const CMenuTemplate* GetContainerMenu() const { return m_pObjectFrame ? m_pContainerMenu : nullptr; }
    // Runs the command the key is bound to; TRUE when the table took the key.
    BOOL TranslateAccelerator(WORD vk, BYTE modifiers);
    // The system command of a key that the frame itself handles when no accelerator takes it (0 for none),
    // and its handler.
    virtual UINT SysCommandOfKey(WORD vk, BYTE modifiers) const;
    virtual void OnSysCommand(UINT nID);

    // Control bars, looked up by id: the first bar created with the id answers. A bar another window
    // destroyed is forgotten.
    void AddControlBar(UINT id, QWidget* bar);
    QWidget* GetControlBar(UINT id) const;
    std::vector<QWidget*> GetControlBars() const;
    void ShowControlBar(QWidget* bar, BOOL show, BOOL delay = FALSE);
    // A bar placed at the bottom above the bars placed before it.
    void DockBottomBar(QWidget* bar);
    // FALSE (the command goes on) when this frame has no such bar.
    BOOL OnBarCheck(UINT id);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    // The bar that View > Toolbar and View > Status Bar show and hide: this frame's own.
    virtual QWidget* GetCommandBar(UINT id) const { return GetControlBar(id); }
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

    // Print preview: the menu bar, the control bars outside the state's mask and the main pane are hidden
    // (and shown again when the preview ends), the frame's keys are off and commands go to the preview's
    // view, and closing the frame runs the state's close procedure instead. The state is the preview's.
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
    bool IsInPreviewMode() const { return m_pPreviewState != nullptr; }
    // The preview's view stands in the main pane's place; null takes it out again.
    void SetPreviewPane(QWidget* pane);
    QWidget* GetPreviewPane() const { return m_pPreviewPane; }

    // The status bar's message pane.
    void SetMessageText(const std::string& text);
    void SetMessageText(UINT id) { SetMessageText(LoadPrompt(id)); }
    std::string GetMessageText() const { return m_strMessage; }
    // Toolbars and status bars at idle: their update handlers run.
    virtual void OnIdleUpdateCmdUI();

    UINT SetTimer(UINT id, UINT elapse) { return m_timers.Set(*this, id, elapse); }
    BOOL KillTimer(UINT id) { return m_timers.Kill(*this, id); }
    bool IsTimerRunning(UINT id) const { return m_timers.IsRunning(id); }
    virtual void OnTimer(UINT) { }
    // The close box or File Exit: the frame closes when its document (or the application) agrees.
    virtual void OnClose();
    // Takes the window away (after the current event).
    virtual void DestroyFrame();

    // Help commands of the framework.
    void OnHelpIndex();
    void OnHelp();
    void OnContextHelp();

    const CCommandMap& GetCommandMap() const override;

    DWORD m_dwStyle = 0;
    UINT m_nIDHelp = 0;

protected:
    static std::string LoadPrompt(UINT id);
    // Set by OnClose when the window may go; the close event is then accepted.
    void AcceptClose() { m_bAcceptClose = true; }
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    // The container of the client area and of bottom bars, made on first use.
    QWidget* ClientContainer();
    // Destroys every bar of the frame (bars it owns in another window too).
    void DestroyControlBars();

    CView* m_pViewActive = nullptr;

private:
    class CAccelFilter;
    // Items run their commands in target, which also updates them as the menu opens.
    void BuildMenu(QMenu* menu, const std::vector<CMenuItem>& items, CFrameWnd* target);
    void ClearMergedMenus();

    CTimerIds m_timers;
    const CMenuTemplate* m_pMenuShown = nullptr;
    const CAccelTable* m_pAccelTable = nullptr;
    // A bar that goes (the preview's toolbar) leaves the list by itself.
    std::vector<std::pair<UINT, QPointer<QWidget>>> m_controlBars;
    QWidget* m_pMainPane = nullptr;
    QPointer<QWidget> m_pPreviewPane;
    CPrintPreviewState* m_pPreviewState = nullptr;
    QPointer<CFrameWnd> m_pObjectFrame;
    const CMenuTemplate* m_pContainerMenu = nullptr;
    const CAccelTable* m_pContainerAccel = nullptr;
    std::vector<QMenu*> m_mergedMenus;
    std::string m_strMessage;
    QWidget* m_pContainer = nullptr;
    QVBoxLayout* m_pContainerLayout = nullptr;
    std::unique_ptr<CAccelFilter> m_pAccelFilter;
    std::map<const CMenuTemplate*, std::vector<QMenu*>> m_builtMenus;
    bool m_bIdleHooked = false;
    bool m_bInClose = false;
    bool m_bAcceptClose = false;
};
