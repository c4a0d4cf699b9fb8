/*
 * Runs the main window of a multiple-document program: an MDI area holds the child frames, and
 * commands, keys, menu and title follow the current child. MDIGetActive is the common source of
 * that child, so routing, accelerators and the Window commands agree on it. When the area reports
 * an activation, OnChildActivated tells the old and new views, then rebuilds menu and title.
 * OnCreate has to run after the frame's own menu and accelerators are set, because it keeps them
 * as the fallback for when no child supplies any. Closing starts with the application's save
 * prompt and goes on to tear down documents and window.
 */
#include "platform/docview/mdi_frame_wnd.h"

#include "platform/commands/framework_ids.h"
#include "platform/commands/resource_provider.h"
#include "platform/docview/doc_template.h"
#include "platform/docview/document.h"
#include "platform/docview/mdi_child_wnd.h"
#include "platform/docview/ole_ip_frame_wnd.h"
#include "platform/docview/view.h"
#include "platform/docview/win_app.h"
#include "platform/qt/qt_cmd_ui.h"
#include "platform/qt/qt_text.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

namespace {

// Marks the menu entries that OnInitMenuPopup adds, so the next opening can tell them from the
// template's own items and take them out.
constexpr const char* kWindowListProperty = "tezomaWindowList";

CMDIChildWnd* ChildOf(QMdiSubWindow* window)
{
    // Null for a null window, and also for a sub-window whose widget is some other class, so
    // callers test one result for both cases.
    return window ? dynamic_cast<CMDIChildWnd*>(window->widget()) : nullptr;
}

} // namespace

CMDIFrameWnd::CMDIFrameWnd() = default;

CMDIFrameWnd::~CMDIFrameWnd()
{
    // The children can be destroyed after this body has run; once told to forget, their
    // GetMDIFrame gives null and their teardown skips the calls into this frame.
    if (m_pMdiArea)
        for (QMdiSubWindow* w : m_pMdiArea->subWindowList())
            if (CMDIChildWnd* child = ChildOf(w))
                child->ForgetMDIFrame();
}

int CMDIFrameWnd::OnCreate(CCreateContext*)
{
    m_pMdiArea = new QMdiArea;
    m_pMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    SetClientWidget(m_pMdiArea);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) { OnChildActivated(w); });
    m_pDefaultMenu = GetMenuTemplate();
    // The base version is named on purpose: with no child yet, this class's override would just
    // return m_pDefaultAccel, the very field being filled.
    m_pDefaultAccel = CFrameWnd::GetActiveAccelTable();
    return 0;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    // The current child, also while the application itself is not the active one.
    CMDIChildWnd* child = m_pMdiArea ? ChildOf(m_pMdiArea->currentSubWindow()) : nullptr;
    // A child hidden explicitly does not count as active. One that is out of sight merely because
    // the main window is not showing still does, since isHidden is false for it.
    if (child && !child->GetSubWindow()->isVisible() && child->GetSubWindow()->isHidden())
        child = nullptr;
    // Written without a child too, as FALSE, so the caller need not initialise it.
    if (pbMaximized)
        *pbMaximized = child && child->IsMaximized() ? TRUE : FALSE;
    return child;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildren() const
{
    // Creation order stays put when children are activated. The window list numbers its entries by
    // it and OnWindowActivate indexes by it, so both have to use this same list.
    return ShownChildren(false);
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::ShownChildren(bool backToFront) const
{
    std::vector<CMDIChildWnd*> children;
    if (!m_pMdiArea)
        return children;
    // In stacking order the last element is the topmost child; MDINext, MDIPrev and MDICascade
    // rely on that.
    for (QMdiSubWindow* w : m_pMdiArea->subWindowList(backToFront ? QMdiArea::StackingOrder : QMdiArea::CreationOrder))
        if (CMDIChildWnd* c = ChildOf(w); c && !w->isHidden())
            children.push_back(c);
    return children;
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child)
{
    if (child && m_pMdiArea)
        m_pMdiArea->setActiveSubWindow(child->GetSubWindow());
}

void CMDIFrameWnd::MDIMaximize(CMDIChildWnd* child)
{
    if (child)
        child->MDIMaximize();
}

void CMDIFrameWnd::MDIRestore(CMDIChildWnd* child)
{
    if (child)
        child->MDIRestore();
}

void CMDIFrameWnd::MDINext()
{
    const std::vector<CMDIChildWnd*> stack = ShownChildren(true);
    CMDIChildWnd* active = MDIGetActive();
    const auto at = std::find(stack.begin(), stack.end(), active);
    // With fewer than two shown children there is nowhere to go, and without an active one there
    // is no place to step from; past this test active is not null.
    if (stack.size() < 2 || at == stack.end())
        return;
    // Stepping by activation order would swing between the two latest children; the stack takes in all.
    MDIActivate(at == stack.begin() ? stack.back() : *(at - 1));
    // Sending the old child to the bottom is what makes repeated steps go round. From A, B, C with
    // C in front, B is activated and C lowered, giving C, A, B; the next step brings A forward.
    active->GetSubWindow()->lower();
}

void CMDIFrameWnd::MDIPrev()
{
    const std::vector<CMDIChildWnd*> stack = ShownChildren(true);
    // The bottom child comes to the front, which reverses MDINext: C, A, B becomes A, B, C again.
    if (stack.size() >= 2)
        MDIActivate(stack.front());
}

void CMDIFrameWnd::MDICascade()
{
    std::vector<CMDIChildWnd*> stack = ShownChildren(true);
    // MDIPlace ignores a minimised child, so one left in the list would use up a slot and leave a
    // gap in the cascade.
    std::erase_if(stack, [](CMDIChildWnd* c) { return c->GetSubWindow()->isMinimized(); });
    // Restoring comes before placing because MDIPlace returns at once for a maximised child.
    for (CMDIChildWnd* c : stack)
        if (c->IsMaximized())
            c->MDIRestore();
    // Bottom first, so the active child ends in front, on the last step.
    int slot = 0;
    for (CMDIChildWnd* c : stack)
        c->MDIPlace(GetDefaultChildRect(slot++));
}

QRect CMDIFrameWnd::GetDefaultChildRect(int slot) const
{
    if (!m_pMdiArea)
        return {};
    const QSize area = m_pMdiArea->viewport()->size();
    const QSize size(area.width() * 3 / 4, area.height() * 3 / 4);
    QStyleOptionTitleBar option;
    option.initFrom(m_pMdiArea);
    const QStyle* style = m_pMdiArea->style();
    // A step shows the whole title bar of the child behind.
    const int step = std::max(1,
        style->pixelMetric(QStyle::PM_TitleBarHeight, &option, m_pMdiArea)
            + style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, m_pMdiArea));
    // Counts the offsets that keep the child inside the area. For 800 by 600 the child is 600 by
    // 450, leaving 200 and 150; with a step of 30 that makes 150 / 30 + 1 = 6 places, at 0 to 150.
    // Slot 6 then wraps to offset 0 and slot 7 lands at 30.
    const int steps = std::min(area.width() - size.width(), area.height() - size.height()) / step + 1;
    const int offset = (std::max(0, slot) % std::max(1, steps)) * step;
    return QRect(QPoint(offset, offset), size);
}

void CMDIFrameWnd::MDITile()
{
    if (m_pMdiArea)
        m_pMdiArea->tileSubWindows();
}

void CMDIFrameWnd::MDIIconArrange()
{
    if (!m_pMdiArea)
        return;
    // Minimised children line up along the bottom of the area.
    int x = 0;
    for (QMdiSubWindow* w : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isMinimized())
            continue;
        // Each window starts where the previous one ended: widths of 100 and 120 put the first at
        // 0, the second at 100 and a third at 220.
        const QSize s = w->size();
        w->move(x, m_pMdiArea->viewport()->height() - s.height());
        x += s.width();
    }
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    // The cast gives both branches one type; the two frame classes are siblings, and neither
    // pointer converts to the other.
    return child ? static_cast<CFrameWnd*>(child) : this;
}

CView* CMDIFrameWnd::GetActiveView() const
{
    // The preview's view is the frame's own while it shows.
    if (IsInPreviewMode())
        return CFrameWnd::GetActiveView();
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, CCmdUI* pCmdUI)
{
    // During preview the children are out of sight and take no commands.
    if (IsInPreviewMode())
        return CFrameWnd::OnCmdMsg(id, code, pCmdUI);
    if (CMDIChildWnd* child = MDIGetActive())
        if (child->OnCmdMsg(id, code, pCmdUI))
            return TRUE;
    // The child has had its turn by now. CFrameWnd::OnCmdMsg would start again at the active view,
    // which GetActiveView takes from that same child, so this frame's own handlers are tried
    // directly.
    if (DispatchOwnCommand(id, code, pCmdUI))
        return TRUE;
    return AfxGetApp() ? AfxGetApp()->OnCmdMsg(id, code, pCmdUI) : FALSE;
}

const CAccelTable* CMDIFrameWnd::GetActiveAccelTable() const
{
    // A child's document type may bring a table of its own; otherwise the frame's serves.
    if (CMDIChildWnd* child = MDIGetActive())
        if (const CAccelTable* table = child->GetActiveAccelTable())
            return table;
    return m_pDefaultAccel;
}

UINT CMDIFrameWnd::SysCommandOfKey(WORD vk, BYTE modifiers) const
{
    // Without a child the keys are not claimed. The modifiers below must match exactly, so
    // Ctrl+Alt+F4 does not close a child.
    if (!MDIGetActive())
        return 0;
    if (vk == VK_F4 && modifiers == FCONTROL)
        return SC_CLOSE;
    if (vk == VK_F6 && modifiers == FCONTROL)
        return SC_NEXTWINDOW;
    if (vk == VK_F6 && modifiers == (FCONTROL | FSHIFT))
        return SC_PREVWINDOW;
    return 0;
}

void CMDIFrameWnd::OnSysCommand(UINT nID)
{
    CMDIChildWnd* child = MDIGetActive();
    if (!child)
        return;
    switch (nID) {
    case SC_CLOSE:
        // As the child's close box: its document may ask to save first.
        child->GetSubWindow()->close();
        break;
    case SC_NEXTWINDOW:
        MDINext();
        break;
    case SC_PREVWINDOW:
        MDIPrev();
        break;
    default:
        break;
    }
}

void CMDIFrameWnd::OnChildActivated(QMdiSubWindow* window)
{
    // Null also comes when the application loses the focus; the current child stays current then.
    CMDIChildWnd* child = window ? ChildOf(window) : MDIGetActive();
    // Reactivating the same child sends the views nothing, but menu and title are still refreshed
    // below.
    if (child != m_pLastActive) {
        CMDIChildWnd* old = m_pLastActive;
        // Recorded before the views are told, so an activation set off by their handlers is
        // compared with the new child, not the old one.
        m_pLastActive = child;
        CView* oldView = old ? old->GetActiveView() : nullptr;
        CView* newView = child ? child->GetActiveView() : nullptr;
        if (oldView)
            oldView->OnActivateView(FALSE, newView, oldView);
        if (newView)
            newView->OnActivateView(TRUE, newView, oldView);
    }
    OnUpdateFrameMenu();
    OnUpdateFrameTitle(TRUE);
}

void CMDIFrameWnd::OnUpdateFrameMenu()
{
    CMDIChildWnd* child = MDIGetActive();
    // An object active in place outranks the rest. Otherwise the first menu found wins: the
    // document's, then its template's, then the frame's default.
    if (CFrameWnd* object = child ? child->GetActiveObjectFrame() : nullptr) {
        auto* ipFrame = dynamic_cast<COleIPFrameWnd*>(object);
        // If the object's frame is not a COleIPFrameWnd, the container's menu is passed with a
        // null object menu.
        SetMergedMenu(child->GetContainerMenu(), ipFrame ? ipFrame->GetInPlaceMenu() : nullptr, object);
        return;
    }
    const CMenuTemplate* menu = nullptr;
    if (const CDocument* doc = child ? child->GetActiveDocument() : nullptr)
        menu = doc->GetDefaultMenu();
    if (!menu && child && child->GetDocTemplate())
        menu = child->GetDocTemplate()->GetSharedMenu();
    SetMenuTemplate(menu ? menu : m_pDefaultMenu);
}

CFrameWnd* CMDIFrameWnd::GetActiveObjectFrame() const
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveObjectFrame() : nullptr;
}

std::string CMDIFrameWnd::GetBaseTitle() const
{
    const std::string title = LoadString(m_nIDHelp);
    // Keeps the first line of the title resource; with no newline, find gives npos and the whole
    // string is returned.
    return title.substr(0, title.find('\n'));
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    std::string title = GetBaseTitle();
    BOOL maximized = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximized);
    // A maximised child's title is shown by the area itself, in brackets after the frame's.
    if (addToTitle && (m_dwStyle & FWS_ADDTOTITLE) && child && !maximized) {
        // The document's title: a window number is the child's own.
        const CDocument* doc = child->GetActiveDocument();
        // A second window titled "Report:2" thus still shows as "Report" after the frame's own
        // title. With no document the child's window title serves, or nothing if it cannot be
        // converted.
        title += " - " + (doc ? doc->GetTitle() : FromQString(child->windowTitle()).value_or(std::string()));
    }
    // The child put the base title in place as it was being maximised, and the area adds its own
    // part to that; setting a title here would disturb the pair.
    if (maximized)
        return;
    SetTitleText(title);
}

void CMDIFrameWnd::OnInitMenuPopup(QMenu* menu)
{
    CFrameWnd::OnInitMenuPopup(menu);
    // The Window menu is recognised by the commands in it, so its caption may be worded or
    // translated freely.
    bool isWindowMenu = false;
    for (QAction* a : menu->actions())
        if (ActionCommand(a) == ID_WINDOW_NEW || ActionCommand(a) == ID_WINDOW_CASCADE)
            isWindowMenu = true;
    if (!isWindowMenu)
        return;
    // The list is rebuilt at each opening, so closed, renamed and newly opened children show
    // correctly. The loop runs over a copy of the action list, which removal does not disturb.
    for (QAction* a : menu->actions())
        if (a->property(kWindowListProperty).toBool()) {
            menu->removeAction(a);
            a->deleteLater();
        }
    const std::vector<CMDIChildWnd*> children = GetChildren();
    if (children.empty())
        return;
    QAction* sep = menu->addSeparator();
    sep->setProperty(kWindowListProperty, true);
    CMDIChildWnd* active = MDIGetActive();
    UINT id = AFX_IDM_FIRST_MDICHILD;
    int n = 1;
    for (CMDIChildWnd* c : children) {
        // Children beyond the reserved id range get no entry; a further id would fall outside the
        // range that the command map sends to OnWindowActivate.
        if (id > AFX_IDM_LAST_MDICHILD)
            break;
        QAction* a = menu->addAction(QString("&%1 %2").arg(n++).arg(c->windowTitle()));
        a->setProperty(kWindowListProperty, true);
        a->setCheckable(true);
        a->setChecked(c == active);
        SetActionCommand(a, id);
        // The id is captured by value, because the variable moves on with the next child.
        connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
        ++id;
    }
}

void CMDIFrameWnd::OnWindowActivate(UINT id)
{
    const std::vector<CMDIChildWnd*> children = GetChildren();
    // The first id plus 2 selects the third child. The subtraction is unsigned, so an id below the
    // range becomes a huge index and fails the test, as does one whose child has since gone.
    const std::size_t index = id - AFX_IDM_FIRST_MDICHILD;
    if (index < children.size())
        MDIActivate(children[index]);
}

void CMDIFrameWnd::OnWindowNew()
{
    // The new window is a further frame on the active child's document; no new document is made.
    CMDIChildWnd* active = MDIGetActive();
    CDocument* doc = active ? active->GetActiveDocument() : nullptr;
    if (!doc || !doc->GetDocTemplate())
        return;
    CDocTemplate* t = doc->GetDocTemplate();
    CFrameWnd* frame = t->CreateNewFrame(doc, active);
    if (!frame)
        return;
    t->InitialUpdateFrame(frame, doc);
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(MDIGetActive() ? TRUE : FALSE);
}

void CMDIFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    // A refusal has to return before anything is changed: the program then carries on with its
    // documents and window intact.
    if (app && !app->SaveAllModified())
        return;
    if (app) {
        // Documents are not asked again: every one has been saved or let go.
        for (const auto& t : app->GetDocTemplates())
            for (CDocument* d : t->GetDocuments())
                d->SetModifiedFlag(FALSE);
        // Runs after the modified flags are cleared and while m_pMainWnd is still set, so code run
        // by the closing documents can still find the main window.
        app->CloseAllDocuments(FALSE);
        app->ExitInstance();
    }
    AcceptClose();
    deleteLater();
    if (app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
}

const CCommandMap& CMDIFrameWnd::GetCommandMap() const
{
    using C = CommandsOf<CMDIFrameWnd>;
    // Built once, on first use, and chained to the base frame's map for commands not listed here.
    // Both tile commands share one handler, and the range of child ids has no update handler.
    static const CCommandMap map(&CFrameWnd::GetCommandMap(),
        {
            C::On(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew, &CMDIFrameWnd::OnUpdateMDIWindowCmd),
            C::On(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnWindowCascade, &CMDIFrameWnd::OnUpdateMDIWindowCmd),
            C::On(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnWindowTile, &CMDIFrameWnd::OnUpdateMDIWindowCmd),
            C::On(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnWindowTile, &CMDIFrameWnd::OnUpdateMDIWindowCmd),
            C::On(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnWindowArrange, &CMDIFrameWnd::OnUpdateMDIWindowCmd),
            C::OnRange(AFX_IDM_FIRST_MDICHILD, AFX_IDM_LAST_MDICHILD, &CMDIFrameWnd::OnWindowActivate),
        });
    return map;
}
