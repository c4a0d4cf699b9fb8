/*
 * Builds a frame's toolbars and status bars from lists of command ids and keeps their state
 * current through update handlers. Both bars hold vectors that run parallel to the id list, so a
 * position means the same in each. The toolbar rebuilds its actions from those vectors whenever
 * ids, widgets or style change, and a click goes to the owner frame as a command. On an update
 * pass each bar wraps its items in small update objects and offers them to the target, whose
 * handlers change the button, widget or pane through them.
 */
#include "platform/docview/control_bars.h"

#include "platform/commands/framework_ids.h"
#include "platform/commands/resource_provider.h"
#include "platform/docview/combo_box.h"
#include "platform/docview/frame_wnd.h"
#include "platform/qt/qt_cmd_ui.h"
#include "platform/qt/qt_resources.h"
#include "platform/qt/qt_text.h"

#include <QAction>
#include <QLabel>
#include <QWidgetAction>

namespace {

// The update interface of a status pane: disabled shows no text.
class CPaneCmdUI : public CCmdUI {
public:
    CPaneCmdUI(CStatusBar& bar, int index)
        : m_bar(bar)
        , m_nIndex(index)
    {
        m_nID = bar.GetItemID(index);
    }
    void Enable(BOOL on = TRUE) override
    {
        CCmdUI::Enable(on);
        // Enabling writes the string resource over whatever the pane shows, so a handler with a
        // text of its own has to call SetText after Enable.
        m_bar.SetPaneText(m_nIndex, on ? LoadString(m_nID) : std::string());
    }
    void SetText(const std::string& text) override { m_bar.SetPaneText(m_nIndex, text); }

private:
    CStatusBar& m_bar;
    int m_nIndex;
};

constexpr const char* kWidgetIdProperty = "tezomaWidgetCommand";

} // namespace

CToolBar::CToolBar()
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(16, 15));
}

BOOL CToolBar::CreateEx(CFrameWnd* parent, DWORD style, UINT id, CFrameWnd* owner)
{
    if (!parent)
        return FALSE;
    m_pOwner = owner ? owner : parent;
    m_dwStyle = style;
    setObjectName(QString("toolbar%1").arg(id));
    // Bars stand in the order they were made, each on a line of its own.
    const Qt::ToolBarArea area = (style & CBRS_BOTTOM) ? Qt::BottomToolBarArea : Qt::TopToolBarArea;
    bool first = true;
    for (QToolBar* other : parent->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (other != this && parent->toolBarArea(other) == area)
            first = false;
    if (!first)
        parent->addToolBarBreak(area);
    parent->addToolBar(area, this);
    m_pOwner->AddControlBar(id, this);
    return TRUE;
}

BOOL CToolBar::LoadBitmap(UINT bitmapId)
{
    // The images are only stored here; buttons pick them up at the next Relayout, so load them
    // before SetButtons.
    m_images = Pictures().ToolbarImages(bitmapId);
    return m_images.empty() ? FALSE : TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count)
{
    if (count < 0)
        return FALSE;
    m_ids.assign(ids, ids + count);
    // The new list starts with no widgets in place, so SetPositionWidget has to come after
    // SetButtons and be repeated when the ids are set again.
    m_widgets.assign(m_ids.size(), nullptr);
    Relayout();
    return TRUE;
}

int CToolBar::CommandToIndex(UINT id) const
{
    for (std::size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id && id != ID_SEPARATOR)
            return static_cast<int>(i);
    // A widget's position still holds the separator id in m_ids, so its command is found through
    // the property set on the widget.
    for (std::size_t i = 0; i < m_widgets.size(); ++i)
        if (m_widgets[i] && m_widgets[i]->property(kWidgetIdProperty).toUInt() == id)
            return static_cast<int>(i);
    return -1;
}

QAction* CToolBar::GetButtonAction(int index) const
{
    // A widget's position gives null too, as its id is the separator's. A returned button action
    // is deleted by the next Relayout, so don't keep the pointer.
    if (index < 0 || index >= static_cast<int>(m_ids.size()) || m_ids[index] == ID_SEPARATOR)
        return nullptr;
    return m_actions[index];
}

BOOL CToolBar::SetPositionWidget(int index, QWidget* widget, UINT id)
{
    if (index < 0 || index >= static_cast<int>(m_ids.size()) || m_ids[index] != ID_SEPARATOR)
        return FALSE;
    m_widgets[index] = widget;
    if (widget) {
        widget->setProperty(kWidgetIdProperty, static_cast<uint>(id));
        // One action per widget for the bar's life, so laying out again never hands the widget to a second
        // owner.
        auto* holder = new QWidgetAction(this);
        holder->setDefaultWidget(widget);
        m_widgetActions.push_back(holder);
    }
    Relayout();
    return TRUE;
}

QWidget* CToolBar::GetPositionWidget(int index) const
{
    return index >= 0 && index < static_cast<int>(m_widgets.size()) ? m_widgets[index] : nullptr;
}

void CToolBar::SetBarStyle(DWORD style)
{
    m_dwStyle = style;
    Relayout();
}

void CToolBar::Relayout()
{
    // Buttons and separators are deleted and made anew. Widget holders are only taken off the bar,
    // because a holder owns its widget and would delete it as well.
    for (QAction* a : actions()) {
        removeAction(a);
        if (!qobject_cast<QWidgetAction*>(a))
            delete a;
    }
    m_actions.assign(m_ids.size(), nullptr);
    std::size_t image = 0;
    // A gap is drawn only when something follows it and something stands before it. Ids 0, 10, 0,
    // 0, 11, 0 give button 10, one separator and button 11; the first and last zeros show nothing.
    bool gapPending = false;
    bool anyShown = false;
    for (std::size_t i = 0; i < m_ids.size(); ++i) {
        const UINT id = m_ids[i];
        if (id == ID_SEPARATOR) {
            if (QWidget* w = m_widgets[i]) {
                if (gapPending && anyShown)
                    addSeparator();
                // The gap stays pending after a widget, so the next item is set off from it.
                // Before the widget a gap needs a separator of its own: 10, 0 (widget), 11 puts
                // the widget right beside 10, with a separator only before 11.
                gapPending = true;
                for (QWidgetAction* holder : m_widgetActions)
                    if (holder->defaultWidget() == w) {
                        addAction(holder);
                        m_actions[i] = holder;
                    }
                anyShown = true;
            } else {
                gapPending = true;
            }
            continue;
        }
        if (gapPending && anyShown)
            addSeparator();
        gapPending = false;
        QAction* action = addAction(image < m_images.size() ? m_images[image] : QIcon(), QString());
        // Only buttons use up an image: with ids 10, 0, 11 button 11 takes the second one. Buttons
        // beyond the last image get an empty icon.
        ++image;
        SetActionCommand(action, id);
        const QString tooltip = ToQString(CommandTooltip(id));
        action->setText(tooltip.isEmpty() ? QString::number(id) : tooltip);
        action->setToolTip((m_dwStyle & CBRS_TOOLTIPS) ? tooltip : QString());
        action->setStatusTip((m_dwStyle & CBRS_FLYBY) ? ToQString(CommandPrompt(id)) : QString());
        connect(action, &QAction::triggered, this, [this, id] {
            if (m_pOwner)
                m_pOwner->OnCommand(id);
        });
        m_actions[i] = action;
        anyShown = true;
    }
}

void CToolBar::OnUpdateCmdUI(CCmdTarget& target)
{
    for (std::size_t i = 0; i < m_ids.size(); ++i) {
        if (m_ids[i] != ID_SEPARATOR && m_actions[i]) {
            CActionCmdUI ui(m_actions[i]);
            UpdateCommandUI(target, ui);
        } else if (QWidget* w = m_widgets[i]) {
            // Controls on the bar update by their own ids, as dialog controls do.
            if (const UINT id = w->property(kWidgetIdProperty).toUInt()) {
                CWidgetCmdUI ui(w, id);
                UpdateCommandUI(target, ui);
            }
        }
    }
}

CStatusBar::CStatusBar()
{
    setSizeGripEnabled(false);
}

BOOL CStatusBar::Create(CFrameWnd* parent, DWORD style, UINT id, CFrameWnd* owner)
{
    if (!parent)
        return FALSE;
    m_dwStyle = style;
    setObjectName(QString("statusbar%1").arg(id));
    // The children are searched because QMainWindow::statusBar() would create a bar where there is
    // none. The first bottom bar becomes the frame's own and gets the size grip; others are docked
    // without one.
    if ((style & CBRS_BOTTOM) && !parent->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        parent->setStatusBar(this);
        setSizeGripEnabled(true);
    } else {
        parent->DockBottomBar(this);
    }
    (owner ? owner : parent)->AddControlBar(id, this);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    for (QLabel* pane : m_panes) {
        removeWidget(pane);
        delete pane;
    }
    m_panes.clear();
    m_ids.assign(ids, ids + count);
    for (UINT id : m_ids) {
        auto* pane = new QLabel(this);
        pane->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        pane->setContentsMargins(2, 0, 2, 0);
        if (id == ID_SEPARATOR) {
            pane->setMinimumWidth(1);
            // The ignored width keeps a long message from widening the frame; the stretch of 1
            // gives this pane the space left over.
            pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            addWidget(pane, 1);
        } else {
            const QString text = ToQString(LoadString(id));
            pane->setText(text);
            pane->setAlignment(Qt::AlignCenter);
            // The width is fixed from the indicator's full text, so the pane does not shrink when
            // disabling it blanks the text: a text 30 pixels wide gives at least 42.
            pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) + 12);
            // Permanent widgets stay visible while a temporary message, such as a button's status
            // tip, covers the panes added with addWidget.
            addPermanentWidget(pane);
        }
        m_panes.push_back(pane);
    }
    return TRUE;
}

// Unlike the toolbar's search this one accepts the separator id, which finds the first message
// pane.
int CStatusBar::CommandToIndex(UINT id) const
{
    for (std::size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id)
            return static_cast<int>(i);
    return -1;
}

BOOL CStatusBar::SetPaneText(int index, const std::string& text)
{
    if (index < 0 || index >= static_cast<int>(m_panes.size()))
        return FALSE;
    m_panes[index]->setText(ToQString(text));
    return TRUE;
}

std::string CStatusBar::GetPaneText(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_panes.size()))
        return {};
    // A text that cannot be converted back comes out empty, the same as a blank pane or a bad
    // index.
    return FromQString(m_panes[index]->text()).value_or(std::string());
}

void CStatusBar::OnUpdateCmdUI(CCmdTarget& target)
{
    for (std::size_t i = 0; i < m_ids.size(); ++i) {
        if (m_ids[i] == ID_SEPARATOR)
            continue;
        CPaneCmdUI ui(*this, static_cast<int>(i));
        UpdateCommandUI(target, ui, false);
    }
}
