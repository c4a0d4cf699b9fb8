/*
 * Runs a document window: it takes its title, menu and keys from a resource id, holds the views
 * and bars, and turns keys and menu picks into command ids. A command goes to the active view,
 * then to the frame's own map, and from a frame without a parent on to the application; the
 * queries for a command's state take the same route. LoadFrame comes first, as it sets up the menu
 * and keys and, in a top-level frame, the key filter and the idle updates. An object active in
 * place or a print preview changes for a time which keys, menus and panes are in force. Closing
 * asks the document first, then ends either the document with its frames or this frame alone.
 */
#include "platform/docview/frame_wnd.h"

#include "platform/commands/framework_ids.h"
#include "platform/commands/resource_provider.h"
#include "platform/docview/app_services.h"
#include "platform/docview/control_bars.h"
#include "platform/docview/dialog_bar.h"
#include "platform/docview/doc_template.h"
#include "platform/docview/document.h"
#include "platform/docview/print_preview_state.h"
#include "platform/docview/view.h"
#include "platform/docview/win_app.h"
#include "platform/qt/qt_cmd_ui.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_resources.h"
#include "platform/qt/qt_text.h"

#include <QAbstractEventDispatcher>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QTimerEvent>
#include <QVBoxLayout>

// Dispatches the frame's accelerators before the toolkit's shortcuts and menu mnemonics see the key.
class CFrameWnd::CAccelFilter : public QObject {
public:
    explicit CAccelFilter(CFrameWnd& frame)
        : m_frame(frame)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // One key stroke arrives twice: as ShortcutOverride, which asks whether somebody wants the
        // key ahead of the shortcuts, then as KeyPress. Both pass the same tests below, and only
        // the second runs a command.
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // The filter sits on the application and sees the events of all windows, so those of other
        // windows are let through.
        if (!widget || widget->window() != &m_frame)
            return false;
        // Modal dialogs and open menus have keys of their own.
        if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const WORD vk = VirtualKeyOf(*key);
        const BYTE modifiers = AccelModifiersOf(*key);
        if (!vk)
            return false;
        // The preview has its own keys (its buttons' mnemonics); the frame's are off meanwhile.
        if (m_frame.IsInPreviewMode())
            return false;
        // Keys that edit or move inside a focused text or list field stay with it.
        if ((modifiers & (FCONTROL | FALT)) == 0
            && (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget)
                || qobject_cast<QAbstractSpinBox*>(widget)))
            return false;
        // An object active in place takes its own keys first while the focus is in it.
        CFrameWnd* object = m_frame.GetActiveObjectFrame();
        // With the focus outside the object's frame its table is not consulted, and the key is
        // looked up in this frame's table alone.
        if (object && !object->isAncestorOf(widget))
            object = nullptr;
        const CAccelTable* objectTable = object ? object->GetActiveAccelTable() : nullptr;
        const bool objectKey = objectTable && objectTable->Translate(vk, modifiers);
        const CAccelTable* table = m_frame.GetActiveAccelTable();
        // A key found in both tables belongs to the object: objectKey keeps accelerator false, so
        // one press cannot run two commands.
        const bool accelerator = !objectKey && table && table->Translate(vk, modifiers);
        // The frame's own keys come after the program's tables.
        const UINT sysCommand = objectKey || accelerator ? 0 : m_frame.SysCommandOfKey(vk, modifiers);
        if (!objectKey && !accelerator && !sysCommand)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // Claimed: no shortcut or mnemonic runs; the key press itself comes here next.
            event->accept();
            return true;
        }
        if (objectKey)
            object->TranslateAccelerator(vk, modifiers);
        else if (accelerator)
            m_frame.TranslateAccelerator(vk, modifiers);
        else
            m_frame.OnSysCommand(sysCommand);
        return true;
    }

private:
    CFrameWnd& m_frame;
};

CFrameWnd::CFrameWnd(QWidget* parent)
    : QMainWindow(parent)
{
}

namespace {

void CollectViews(QObject* parent, std::vector<CView*>& views)
{
    // The search goes on below a view it has found, so a view nested inside another is collected
    // too.
    for (QObject* child : parent->children()) {
        if (auto* view = dynamic_cast<CView*>(child))
            views.push_back(view);
        CollectViews(child, views);
    }
}

} // namespace

CFrameWnd::~CFrameWnd()
{
    // The filter holds a reference to this frame, so it leaves the application before the teardown
    // starts. A frame loaded with a parent has none.
    if (m_pAccelFilter)
        qApp->removeEventFilter(m_pAccelFilter.get());
    // Views leave their documents while this frame is still a frame, not in the window tree's teardown.
    std::vector<CView*> views;
    // Collected first, then asked one by one for their documents: removing the last view of a
    // closing document can destroy it, so no document pointer is kept from one view to the next.
    CollectViews(this, views);
    for (CView* view : views)
        if (CDocument* doc = view->GetDocument())
            doc->RemoveView(view);
}

std::string CFrameWnd::LoadPrompt(UINT id)
{
    return CommandPrompt(id);
}

BOOL CFrameWnd::LoadFrame(UINT idResource, DWORD style, CFrameWnd* pParent, CCreateContext* pContext)
{
    (void)pParent;
    m_dwStyle = style;
    // Kept for the help topic, and because OnUpdateFrameTitle loads the title from the same string
    // again.
    m_nIDHelp = idResource;
    std::string title = LoadString(idResource);
    // The title is the first line: "Editor\nPlan" gives "Editor". Without a line break find
    // returns npos, and substr keeps the whole string.
    title = title.substr(0, title.find('\n'));
    if (!title.empty())
        SetTitleText(title);
    const QIcon icon = Pictures().Icon(idResource);
    if (!icon.isNull())
        setWindowIcon(icon);
    if (const CMenuTemplate* menu = Resources().FindMenu(idResource))
        SetMenuTemplate(menu);
    m_pAccelTable = Resources().FindAccelerators(idResource);
    // The menu and accelerators are in place before the client is made, so a view created in there
    // finds them set. On -1 neither the key filter nor the idle update is installed.
    if (OnCreate(pContext) == -1)
        return FALSE;
    if (!parentWidget()) {
        m_pAccelFilter = std::make_unique<CAccelFilter>(*this);
        qApp->installEventFilter(m_pAccelFilter.get());
        // aboutToBlock comes whenever the event loop has run out of work and is about to wait. The
        // flag keeps a second LoadFrame from connecting it twice, which would double each update.
        if (!m_bIdleHooked) {
            m_bIdleHooked = true;
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { OnIdleUpdateCmdUI(); });
        }
        SetMessageText(LoadString(AFX_IDS_IDLEMESSAGE));
    }
    return TRUE;
}

int CFrameWnd::OnCreate(CCreateContext* pContext)
{
    return OnCreateClient(pContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(CCreateContext* pContext)
{
    // A frame without a context or a view factory is valid and simply starts with no view; only a
    // view that could not be made counts as failure.
    if (pContext && pContext->m_newView)
        return CreateView(pContext) ? TRUE : FALSE;
    return TRUE;
}

CView* CFrameWnd::CreateView(CCreateContext* pContext)
{
    CView* view = pContext->m_newView();
    if (!view)
        return nullptr;
    // The view is placed in the frame and registered with the document before its OnCreate runs,
    // so that OnCreate can reach both.
    SetClientWidget(view);
    if (pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(view);
    if (view->OnCreate() == -1) {
        // Undoes the registration at once, because the view itself is deleted only later and would
        // otherwise still get the document's updates until then.
        if (view->GetDocument())
            view->GetDocument()->RemoveView(view);
        view->deleteLater();
        return nullptr;
    }
    pContext->m_pLastView = view;
    return view;
}

QWidget* CFrameWnd::ClientContainer()
{
    // Made on first need. The client, the preview pane and the bottom bars all share this one
    // column, since a main window has a single central widget.
    if (!m_pContainer) {
        m_pContainer = new QWidget(this);
        m_pContainerLayout = new QVBoxLayout(m_pContainer);
        m_pContainerLayout->setContentsMargins(0, 0, 0, 0);
        m_pContainerLayout->setSpacing(0);
        setCentralWidget(m_pContainer);
    }
    return m_pContainer;
}

void CFrameWnd::SetClientWidget(QWidget* client)
{
    ClientContainer();
    client->setParent(m_pContainer);
    // Index 0 is the top of the column, and stretch 1 gives the client the height that the bars,
    // added without stretch, leave over. A later client does not replace the main pane while one
    // is set.
    m_pContainerLayout->insertWidget(0, client, 1);
    if (!m_pMainPane)
        m_pMainPane = client;
}

void CFrameWnd::SetPreviewPane(QWidget* pane)
{
    // The old pane only leaves the layout; hiding or deleting it is left to the caller.
    if (m_pPreviewPane && m_pPreviewPane != pane)
        m_pContainerLayout->removeWidget(m_pPreviewPane);
    m_pPreviewPane = pane;
    if (!pane)
        return;
    ClientContainer();
    pane->setParent(m_pContainer);
    m_pContainerLayout->insertWidget(0, pane, 1);
    pane->show();
}

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (!pState)
        return;
    // The state object records what was showing on the way in, and the same object must come back
    // on the way out. A second entry returns early, since it would record the hidden state as the
    // one to restore.
    if (bPreview) {
        if (m_pPreviewState)
            return;
        m_pPreviewState = pState;
        // isHidden tells whether the widget itself was hidden; isVisible would also be false while
        // the frame is not on the screen.
        pState->bMenuBarShown = !menuBar()->isHidden();
        menuBar()->hide();
        pState->hiddenBars.clear();
        for (const auto& [id, bar] : m_controlBars) {
            // Of the bars sharing an id, the one the id finds (the first made) is the one the mask keeps.
            const bool kept = (pState->dwStates & AFX_CONTROLBAR_MASK(id)) && GetControlBar(id) == bar;
            if (bar && !kept && !bar->isHidden()) {
                // Only bars hidden here are recorded, so one the user had already hidden stays
                // hidden after the preview.
                pState->hiddenBars.emplace_back(bar);
                bar->hide();
            }
        }
        pState->pMainPane = m_pMainPane;
        pState->bMainPaneShown = m_pMainPane && !m_pMainPane->isHidden();
        if (m_pMainPane)
            m_pMainPane->hide();
        return;
    }
    if (m_pPreviewState != pState)
        return;
    // Cleared first, so the frame no longer counts as previewing while its panes and bars come
    // back.
    m_pPreviewState = nullptr;
    SetPreviewPane(nullptr);
    if (pState->pMainPane && pState->bMainPaneShown)
        pState->pMainPane->show();
    // A bar deleted during the preview has turned null in the list and is passed over.
    for (const QPointer<QWidget>& bar : pState->hiddenBars)
        if (bar)
            bar->show();
    pState->hiddenBars.clear();
    if (pState->bMenuBarShown)
        menuBar()->show();
}

// With client C in place, bar X goes to index 1 and gives C, X; bar Y then also goes to 1 and
// gives C, Y, X. In an empty column the bar takes index 0, and a client inserted at 0 later pushes
// it down.
void CFrameWnd::DockBottomBar(QWidget* bar)
{
    ClientContainer();
    bar->setParent(m_pContainer);
    // Later bottom bars stand above earlier ones; all stand below the client.
    m_pContainerLayout->insertWidget(m_pContainerLayout->count() > 0 ? 1 : 0, bar);
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* old = m_pViewActive;
    if (view == old)
        return;
    // Changed before anyone is told, so both handlers run with the new view already set. The old
    // view hears first, then the new one.
    m_pViewActive = view;
    if (notify) {
        if (old)
            old->OnActivateView(FALSE, view, old);
        if (view)
            view->OnActivateView(TRUE, view, old);
    }
}

CDocument* CFrameWnd::GetActiveDocument()
{
    // Asks the active frame, not this one, so a frame whose GetActiveFrame gives another frame
    // answers with that one's document.
    CView* view = GetActiveFrame() ? GetActiveFrame()->GetActiveView() : nullptr;
    return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible)
{
    if (!m_pViewActive && doc) {
        for (CView* v : doc->GetViews())
            if (v->GetParentFrame() == this) {
                // Silent, because the view has not had its initial update; the activation is
                // announced further down.
                SetActiveView(v, FALSE);
                break;
            }
    }
    // Titled before the views run their initial update, which may maximise the frame: a maximised child's
    // title shows in the main window's.
    if (doc)
        doc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
    // A copy, since an initial update may add or remove views and so upset a walk over the
    // document's own list.
    const std::vector<CView*> views = doc ? doc->GetViews() : std::vector<CView*>();
    for (CView* v : views)
        if (v->GetParentFrame() == this)
            v->OnInitialUpdate();
    if (makeVisible) {
        ActivateFrame();
        // Makes up for the silent choice above. Passing the same view as new and old tells it that
        // no other view lost the activation. With makeVisible FALSE this is not sent.
        if (m_pViewActive)
            m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
    }
    // Repeated because the initial updates may have changed the title or the number of windows.
    if (doc)
        doc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    (void)nCmdShow;
    show();
    raise();
    activateWindow();
}

void CFrameWnd::SetTitleText(const std::string& title)
{
    setWindowTitle(ToQString(title));
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    // With the string "Editor" and a document titled "Plan" the result is "Plan - Editor". Without
    // FWS_ADDTOTITLE, addToTitle or a document it is "Editor".
    std::string title = LoadString(m_nIDHelp);
    title = title.substr(0, title.find('\n'));
    CDocument* doc = GetActiveDocument();
    if (addToTitle && (m_dwStyle & FWS_ADDTOTITLE) && doc)
        title = doc->GetTitle() + " - " + title;
    SetTitleText(title);
}

// The first stop to return TRUE ends the route, so an active view can take over an id that the
// frame's map also handles.
BOOL CFrameWnd::OnCmdMsg(UINT id, int code, CCmdUI* pCmdUI)
{
    if (CView* view = GetActiveView())
        if (view->OnCmdMsg(id, code, pCmdUI))
            return TRUE;
    if (DispatchOwnCommand(id, code, pCmdUI))
        return TRUE;
    // The application ends the route, from the main window only.
    if (!parentWidget() && AfxGetApp())
        return AfxGetApp()->OnCmdMsg(id, code, pCmdUI);
    return FALSE;
}

BOOL CFrameWnd::OnCommand(UINT id)
{
    return ExecuteCommand(*this, id);
}

BOOL CFrameWnd::OnControlNotify(UINT id, int code)
{
    return OnCmdMsg(id, code, nullptr);
}

BOOL CFrameWnd::TranslateAccelerator(WORD vk, BYTE modifiers)
{
    const CAccelTable* table = GetActiveAccelTable();
    // Looked up again because the filter learned only that the table has the key. 0 stands for no
    // command, so the key then goes back to the caller unused.
    const WORD cmd = table ? table->Translate(vk, modifiers) : 0;
    if (!cmd)
        return FALSE;
    // A disabled command still takes its key; it just does not run.
    OnCommand(cmd);
    return TRUE;
}

UINT CFrameWnd::SysCommandOfKey(WORD, BYTE) const
{
    // An override that returns a nonzero command gets it back from the key filter through
    // OnSysCommand, so the two are overridden together.
    return 0;
}

void CFrameWnd::OnSysCommand(UINT) { }

void CFrameWnd::BuildMenu(QMenu* menu, const std::vector<CMenuItem>& items, CFrameWnd* target)
{
    for (const CMenuItem& item : items) {
        switch (item.kind) {
        case CMenuItem::Separator:
            menu->addSeparator();
            break;
        case CMenuItem::Popup: {
            QMenu* sub = menu->addMenu(ToQString(item.text));
            // The target is handed down, so the commands of a submenu reach the same frame as
            // those of its parent.
            BuildMenu(sub, item.items, target);
            break;
        }
        case CMenuItem::Command: {
            QAction* action = menu->addAction(ToQString(item.text));
            SetActionCommand(action, item.id);
            const UINT id = item.id;
            // The id is captured by value, so the action does not depend on the item. With target
            // as the context object, the connection ends when that frame is destroyed.
            connect(action, &QAction::triggered, target, [target, id] { target->OnCommand(id); });
            const std::string prompt = CommandPrompt(item.id);
            if (!prompt.empty())
                action->setStatusTip(ToQString(prompt));
            break;
        }
        }
    }
    // Each submenu is connected too, through the recursion, and so refreshes its items when it
    // opens itself.
    connect(menu, &QMenu::aboutToShow, target, [target, menu] { target->OnInitMenuPopup(menu); });
}

void CFrameWnd::ClearMergedMenus()
{
    // Deferred, because the change of menus may come from a command in one of them whose signal is
    // still being delivered.
    for (QMenu* m : m_mergedMenus)
        m->deleteLater();
    m_mergedMenus.clear();
}

void CFrameWnd::SetMenuTemplate(const CMenuTemplate* menu)
{
    // The template alone cannot decide this: with merged menus showing, m_pMenuShown holds the
    // container's template, yet the bar must still be rebuilt to show that template by itself.
    if (menu == m_pMenuShown && m_mergedMenus.empty())
        return;
    m_pMenuShown = menu;
    QMenuBar* bar = menuBar();
    // Only takes the menus off the bar. The built ones are children of the bar and live on for the
    // next time their template is shown.
    bar->clear();
    ClearMergedMenus();
    if (!menu)
        return;
    // Built menus are kept per template, so switching modes does not rebuild them.
    auto it = m_builtMenus.find(menu);
    if (it == m_builtMenus.end()) {
        std::vector<QMenu*> menus;
        for (const CMenuItem& popup : menu->popups) {
            // Empty entries only mark where another program's menus would merge.
            if (popup.kind != CMenuItem::Popup || popup.items.empty())
                continue;
            auto* m = new QMenu(ToQString(popup.text), bar);
            BuildMenu(m, popup.items, this);
            menus.push_back(m);
        }
        // The key is the template's address, so a template must stay where it is for as long as
        // the frame may show it.
        it = m_builtMenus.emplace(menu, std::move(menus)).first;
    }
    for (QMenu* m : it->second)
        bar->addMenu(m);
}

void CFrameWnd::SetMergedMenu(const CMenuTemplate* container, const CMenuTemplate* object, CFrameWnd* objectFrame)
{
    // With any of the three missing there is nothing to merge, and the container's menu stands
    // alone; a null container leaves the bar empty.
    if (!container || !object || !objectFrame) {
        SetMenuTemplate(container);
        return;
    }
    m_pMenuShown = container;
    QMenuBar* bar = menuBar();
    bar->clear();
    ClearMergedMenus();
    for (const CMergedPopup& popup : MergeMenus(*container, *object)) {
        // The target decides who answers: commands and state queries of the object's popups go to
        // its frame, the others to this one.
        CFrameWnd* target = popup.fromObject ? objectFrame : this;
        auto* m = new QMenu(ToQString(popup.popup->text), bar);
        BuildMenu(m, popup.popup->items, target);
        // Merged menus are built anew each time and listed here for ClearMergedMenus, apart from
        // the kept ones.
        m_mergedMenus.push_back(m);
        bar->addMenu(m);
    }
}

const CAccelTable* CFrameWnd::GetActiveAccelTable() const
{
    // While an object is active the container's table replaces the frame's even when it is null,
    // and then the frame has no accelerators.
    return m_pObjectFrame ? m_pContainerAccel : m_pAccelTable;
}

void CFrameWnd::SetInPlaceObject(
    CFrameWnd* objectFrame, const CMenuTemplate* containerMenu, const CAccelTable* containerAccel)
{
    // Only stores the three; the menu bar changes through SetMergedMenu or SetMenuTemplate. A null
    // frame brings the frame's own accelerator table back.
    m_pObjectFrame = objectFrame;
    m_pContainerMenu = containerMenu;
    m_pContainerAccel = containerAccel;
}

QMenu* CFrameWnd::FindTopMenu(const std::string& plainText) const
{
    if (!m_pMenuShown)
        return nullptr;
    for (QAction* a : menuBar()->actions())
        if (a->menu() && MenuTextPlain(FromQString(a->text()).value_or(std::string())) == plainText)
            return a->menu();
    return nullptr;
}

void CFrameWnd::OnInitMenuPopup(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        // A submenu is refreshed when it opens, and an action without a command id, skipped next,
        // has no handler to ask.
        if (action->isSeparator() || action->menu() || CActionCmdUI::IsListItem(action))
            continue;
        if (!ActionCommand(action))
            continue;
        CActionCmdUI ui(action, menu, [this](UINT id) { OnCommand(id); });
        UpdateCommandUI(*this, ui);
    }
}

void CFrameWnd::AddControlBar(UINT id, QWidget* bar)
{
    // Ids may repeat: GetControlBar then gives the first bar under the id that is not null, so the
    // order of adding matters.
    m_controlBars.emplace_back(id, bar);
}

QWidget* CFrameWnd::GetControlBar(UINT id) const
{
    for (const auto& [barId, bar] : m_controlBars)
        if (barId == id && bar)
            return bar;
    return nullptr;
}

std::vector<QWidget*> CFrameWnd::GetControlBars() const
{
    std::vector<QWidget*> bars;
    for (const auto& [id, bar] : m_controlBars)
        if (bar)
            bars.push_back(bar);
    return bars;
}

void CFrameWnd::DestroyControlBars()
{
    const std::vector<QWidget*> bars = GetControlBars();
    // Emptied before the bars are deleted, so code that runs during their destruction finds no
    // half-destroyed bar in the list.
    m_controlBars.clear();
    for (QWidget* bar : bars)
        delete bar;
}

void CFrameWnd::ShowControlBar(QWidget* bar, BOOL show, BOOL)
{
    if (bar)
        bar->setVisible(show != FALSE);
}

BOOL CFrameWnd::OnBarCheck(UINT id)
{
    QWidget* bar = GetCommandBar(id);
    // FALSE leaves the command unhandled, so that the route can go on to a target that has the
    // bar.
    if (!bar)
        return FALSE;
    ShowControlBar(bar, bar->isHidden() ? TRUE : FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    QWidget* bar = GetCommandBar(pCmdUI->m_nID);
    if (!bar) {
        // A child frame has no bars of its own: the frame around it answers.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(bar->isHidden() ? 0 : 1);
    pCmdUI->Enable(TRUE);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    WORD vk = 0;
    switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS:
        vk = VK_CAPITAL;
        break;
    case ID_INDICATOR_NUM:
        vk = VK_NUMLOCK;
        break;
    case ID_INDICATOR_SCRL:
        vk = VK_SCROLL;
        break;
    default:
        pCmdUI->Enable(FALSE);
        return;
    }
    // The enabled state carries the state of the key: with Caps Lock on, ID_INDICATOR_CAPS is
    // enabled. An id that is none of the three was disabled above.
    pCmdUI->Enable(IsLockKeyOn(vk) ? TRUE : FALSE);
}

void CFrameWnd::SetMessageText(const std::string& text)
{
    // Stored even when no status bar exists yet. Pane 0 takes the text only if its id is
    // ID_SEPARATOR; a bar that starts with an indicator is left alone.
    m_strMessage = text;
    if (auto* bar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR)))
        if (bar->GetCount() > 0 && bar->GetItemID(0) == ID_SEPARATOR)
            bar->SetPaneText(0, text);
}

// Runs each time the event loop is about to wait, so the update handlers it reaches must be quick.
// An object frame equal to this one is left out, since the call would otherwise repeat without
// end.
void CFrameWnd::OnIdleUpdateCmdUI()
{
    // A handler may take a bar away (the preview's Close): the list is walked as it was.
    const auto bars = m_controlBars;
    for (const auto& [id, bar] : bars) {
        // An entry turns null when an earlier handler deletes its bar, and a hidden bar has no
        // state to show.
        if (!bar || bar->isHidden())
            continue;
        if (auto* tb = dynamic_cast<CToolBar*>(bar.data()))
            tb->OnUpdateCmdUI(*this);
        else if (auto* sb = dynamic_cast<CStatusBar*>(bar.data()))
            sb->OnUpdateCmdUI(*this);
        else if (auto* db = dynamic_cast<CDialogBar*>(bar.data()))
            db->OnUpdateCmdUI(*this);
    }
    // The bars of an object active in place stand here but update through the object's frame.
    if (CFrameWnd* object = GetActiveObjectFrame(); object && object != this)
        object->OnIdleUpdateCmdUI();
}

bool CFrameWnd::event(QEvent* event)
{
    // An empty tip arrives when the pointer leaves an item and brings the idle message back.
    // Returning true keeps QMainWindow from handling the tip as well.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        SetMessageText(tip.isEmpty() ? LoadString(AFX_IDS_IDLEMESSAGE) : FromQString(tip).value_or(std::string()));
        return true;
    }
    return QMainWindow::event(event);
}

void CFrameWnd::timerEvent(QTimerEvent* event)
{
    // Find turns Qt's timer id into the frame's own. 0 means the timer is not one of the frame's,
    // and the event goes on to the base class.
    if (const UINT id = m_timers.Find(event->timerId())) {
        OnTimer(id);
        return;
    }
    QMainWindow::timerEvent(event);
}

void CFrameWnd::closeEvent(QCloseEvent* event)
{
    // Refused to begin with, and accepted only if DestroyFrame has set m_bAcceptClose by the end.
    // m_bInClose turns away a second close that arrives while a prompt of the first is still open.
    event->ignore();
    if (m_bInClose)
        return;
    m_bInClose = true;
    m_bAcceptClose = false;
    // While previewing, closing the frame is the preview's to answer.
    if (m_pPreviewState && m_pPreviewState->lpfnCloseProc && !m_pPreviewState->lpfnCloseProc(this)) {
        // Taken back here too, or the frame would ignore every later request to close.
        m_bInClose = false;
        return;
    }
    OnClose();
    m_bInClose = false;
    if (m_bAcceptClose)
        event->accept();
}

void CFrameWnd::OnClose()
{
    CDocument* doc = GetActiveDocument();
    // Any prompt to save happens in this call, before anything is torn down, so a cancel leaves
    // document and frame as they were.
    if (doc && !doc->CanCloseFrame(this))
        return;
    // A document with m_bAutoDelete off outlives its windows, so only the frame goes.
    if (doc && doc->m_bAutoDelete) {
        bool last = true;
        // A single view in another frame clears last. This frame is then destroyed alone, and its
        // destructor takes its views out of the document.
        for (CView* v : doc->GetViews())
            if (v->GetParentFrame() != this)
                last = false;
        if (last) {
            // The document closes every frame that shows it, this one included.
            doc->OnCloseDocument();
            return;
        }
    }
    DestroyFrame();
}

void CFrameWnd::DestroyFrame()
{
    // Lets closeEvent accept. A frame with a parent is also deleted once the current event is
    // done; for one without, deletion is left to its owner.
    m_bAcceptClose = true;
    if (parentWidget())
        deleteLater();
}

void CFrameWnd::OnHelpIndex()
{
    if (AfxGetApp())
        AfxGetApp()->WinHelp(0, HELP_CONTENTS);
}

void CFrameWnd::OnHelp()
{
    if (AfxGetApp())
        AfxGetApp()->WinHelp(m_nIDHelp, HELP_CONTEXT);
}

void CFrameWnd::OnContextHelp()
{
    // Help on whatever is picked next: with no help file to show, the request for this frame's topic.
    if (AfxGetApp())
        AfxGetApp()->WinHelp(m_nIDHelp, HELP_CONTEXT);
}

const CCommandMap& CFrameWnd::GetCommandMap() const
{
    using C = CommandsOf<CFrameWnd>;
    // Built on the first call and shared by all frames. The handlers for the two view commands
    // find the bar by its id, so one entry serves both, while the indicators have a state to
    // update but nothing to run.
    static const CCommandMap map(&CCmdTarget::GetCommandMap(),
        {
            C::OnEx(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck, &CFrameWnd::OnUpdateControlBarMenu),
            C::OnUpdate(ID_INDICATOR_CAPS, &CFrameWnd::OnUpdateKeyIndicator),
            C::OnUpdate(ID_INDICATOR_NUM, &CFrameWnd::OnUpdateKeyIndicator),
            C::OnUpdate(ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator),
            C::On(ID_HELP_INDEX, &CFrameWnd::OnHelpIndex),
            C::On(ID_DEFAULT_HELP, &CFrameWnd::OnHelpIndex),
            C::On(ID_HELP, &CFrameWnd::OnHelp),
            C::On(ID_CONTEXT_HELP, &CFrameWnd::OnContextHelp),
        });
    return map;
}
