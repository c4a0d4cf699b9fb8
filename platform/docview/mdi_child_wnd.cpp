#include "platform/docview/mdi_child_wnd.h"

#include "platform/docview/doc_template.h"
#include "platform/docview/document.h"
#include "platform/docview/mdi_frame_wnd.h"
#include "platform/docview/view.h"
#include "platform/docview/win_app.h"
#include "platform/qt/qt_resources.h"
#include "platform/qt/qt_text.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QWindowStateChangeEvent>
#include <algorithm>

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd() = default;

BOOL CMDIChildWnd::LoadFrame(UINT idResource, DWORD style, CFrameWnd* pParent, CCreateContext* pContext)
{
    m_dwStyle = style;
    m_nIDHelp = idResource;
    m_pMDIFramePtr = dynamic_cast<CMDIFrameWnd*>(pParent ? pParent : AfxGetMainWnd());
    if (!m_pMDIFramePtr || !m_pMDIFramePtr->GetMdiArea())
        return FALSE;
    m_pMDIFrameAlive = m_pMDIFramePtr;
    m_pTemplate = pContext ? pContext->m_pNewDocTemplate : nullptr;
    if (m_pTemplate)
        SetAccelTable(m_pTemplate->GetSharedAccel());
    // The sub-window goes with the frame, and the frame with it.
    m_pSubWindow = GetMDIFrame()->GetMdiArea()->addSubWindow(this);
    m_pSubWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    m_pSubWindow->installEventFilter(this);
    // After the area's own handling of the change, which puts back the geometry from before a maximise.
    connect(m_pSubWindow, &QMdiSubWindow::windowStateChanged, this, [this] { TakeDefaultPlace(); });
    SetUpWindowMenu();
    const QIcon icon = Pictures().Icon(idResource);
    if (!icon.isNull())
        m_pSubWindow->setWindowIcon(icon);
    if (OnCreate(pContext) == -1)
        return FALSE;
    return TRUE;
}

void CMDIChildWnd::SetUpWindowMenu()
{
    QMenu* menu = m_pSubWindow->systemMenu();
    if (!menu)
        return;
    for (QAction* action : menu->actions())
        if (action->isCheckable()) {
            // Stay on Top: no window of the framework's has it.
            menu->removeAction(action);
            m_pSubWindow->removeAction(action);
        }
    // Close comes last, with the main frame's key for it; the toolkit's own (Ctrl+W on some desktops) is
    // nobody's then.
    if (!menu->actions().isEmpty())
        menu->actions().back()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
}

void CMDIChildWnd::TakeDefaultPlace()
{
    if (!m_bPlaced && !IsMaximized() && !m_pSubWindow->isMinimized() && GetMDIFrame()) {
        // Maximised from its creation, the child had only the toolkit's small first size to come back to.
        const std::vector<CMDIChildWnd*> children = GetMDIFrame()->GetChildren();
        const auto at = std::find(children.begin(), children.end(), this);
        MDIPlace(GetMDIFrame()->GetDefaultChildRect(static_cast<int>(at - children.begin())));
    }
}

void CMDIChildWnd::MDIPlace(const QRect& rect)
{
    if (!m_pSubWindow || m_pSubWindow->isMaximized() || m_pSubWindow->isMinimized())
        return;
    m_bPlaced = true;
    m_pSubWindow->setGeometry(rect);
}

bool CMDIChildWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pSubWindow && event->type() == QEvent::WindowStateChange && GetMDIFrame()
        && GetMDIFrame()->MDIGetActive() == this) {
        // Maximised, the area puts the child's title after the main window's: that must be the frame's own
        // alone then. Restored, tiled or cascaded, the document goes back into the main window's title.
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool was = change->oldState() & Qt::WindowMaximized;
        if (m_pSubWindow->isMaximized() && !was)
            GetMDIFrame()->SetTitleText(GetMDIFrame()->GetBaseTitle());
        else if (!m_pSubWindow->isMaximized() && was)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (GetMDIFrame() && GetMDIFrame()->MDIGetActive() == this)
                        GetMDIFrame()->OnUpdateFrameTitle(TRUE);
                },
                Qt::QueuedConnection);
    }
    return CFrameWnd::eventFilter(watched, event);
}

void CMDIChildWnd::MDIActivate()
{
    if (GetMDIFrame())
        GetMDIFrame()->GetMdiArea()->setActiveSubWindow(m_pSubWindow);
}

void CMDIChildWnd::MDIMaximize()
{
    // The area puts a maximised child's title after the frame's own: the frame shows only its own first.
    if (GetMDIFrame() && !IsMaximized())
        GetMDIFrame()->SetTitleText(GetMDIFrame()->GetBaseTitle());
    if (m_pSubWindow)
        m_pSubWindow->showMaximized();
    if (GetMDIFrame())
        GetMDIFrame()->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::MDIRestore()
{
    if (m_pSubWindow)
        m_pSubWindow->showNormal();
    if (GetMDIFrame())
        GetMDIFrame()->OnUpdateFrameTitle(TRUE);
}

bool CMDIChildWnd::IsMaximized() const
{
    return m_pSubWindow && m_pSubWindow->isMaximized();
}

void CMDIChildWnd::MDIDestroy()
{
    if (!m_pSubWindow) {
        deleteLater();
        return;
    }
    QMdiSubWindow* window = m_pSubWindow;
    // The area's children share the maximised state: the child that comes forward keeps it.
    const bool maximized = IsMaximized() && GetMDIFrame() && GetMDIFrame()->MDIGetActive() == this;
    window->hide();
    if (GetMDIFrame() && GetMDIFrame()->GetMdiArea()) {
        // Another child becomes current at once, so commands and menus follow it.
        GetMDIFrame()->GetMdiArea()->removeSubWindow(window);
        window->setParent(nullptr);
        if (CMDIChildWnd* next = GetMDIFrame()->MDIGetActive(); next && maximized)
            next->MDIMaximize();
        GetMDIFrame()->OnUpdateFrameMenu();
        GetMDIFrame()->OnUpdateFrameTitle(TRUE);
    }
    window->deleteLater();
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    (void)nCmdShow;
    if (!m_pSubWindow)
        return;
    if (m_pSubWindow->isHidden()) {
        TakeDefaultPlace();
        m_pSubWindow->show();
    }
    MDIActivate();
    if (GetMDIFrame()) {
        GetMDIFrame()->OnUpdateFrameMenu();
        GetMDIFrame()->OnUpdateFrameTitle(TRUE);
    }
    if (CView* view = GetActiveView())
        view->setFocus(Qt::OtherFocusReason);
}

const CAccelTable* CMDIChildWnd::GetActiveAccelTable() const
{
    if (!GetActiveObjectFrame())
        if (const CDocument* doc = m_pViewActive ? m_pViewActive->GetDocument() : nullptr)
            if (const CAccelTable* table = doc->GetDefaultAccel())
                return table;
    return CFrameWnd::GetActiveAccelTable();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    CDocument* doc = GetActiveDocument();
    if (!doc && m_pViewActive)
        doc = m_pViewActive->GetDocument();
    if (addToTitle && doc) {
        std::string title = doc->GetTitle();
        if (m_nWindow > 0)
            title += ":" + std::to_string(m_nWindow);
        SetTitleText(title);
        if (m_pSubWindow)
            m_pSubWindow->setWindowTitle(ToQString(title));
    }
    if (GetMDIFrame() && GetMDIFrame()->MDIGetActive() == this)
        GetMDIFrame()->OnUpdateFrameTitle(TRUE);
}
