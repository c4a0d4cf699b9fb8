/*
 * Carries what an update handler decides about a command over to the widget or action that shows
 * it. The id travels as a dynamic property on the action, so the constructor can read back what
 * SetActionCommand stored. Enabling and checking pass through CCmdUI first and then reach the
 * screen. For a list command, SetMenuItems replaces the items following a placeholder action, and
 * each new item runs its own id through the dispatch function.
 */
#include "platform/qt/qt_cmd_ui.h"

#include "platform/docview/combo_box.h"
#include "platform/qt/qt_text.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QVariant>

namespace {

constexpr const char* kCommandProperty = "tezomaCommand";
constexpr const char* kListProperty = "tezomaListItem";

} // namespace

void SetActionCommand(QAction* action, UINT id)
{
    action->setProperty(kCommandProperty, static_cast<uint>(id));
}

// A null action and an action without the property both give 0, as an invalid variant converts to
// 0.
UINT ActionCommand(const QAction* action)
{
    return action ? action->property(kCommandProperty).toUInt() : 0;
}

CActionCmdUI::CActionCmdUI(QAction* action, QMenu* menu, std::function<void(UINT)> dispatch)
    : m_pAction(action)
    , m_pMenu(menu)
    , m_dispatch(std::move(dispatch))
{
    m_nID = ActionCommand(action);
}

void CActionCmdUI::Enable(BOOL on)
{
    CCmdUI::Enable(on);
    m_pAction->setEnabled(on != FALSE);
}

void CActionCmdUI::SetCheck(int check)
{
    CCmdUI::SetCheck(check);
    // An action ignores setChecked until it is checkable, so it becomes so at the first check
    // state it gets.
    if (!m_pAction->isCheckable())
        m_pAction->setCheckable(true);
    // Every nonzero state shows as checked; an action has no third state.
    m_pAction->setChecked(check != 0);
}

void CActionCmdUI::SetText(const std::string& text)
{
    m_pAction->setText(ToQString(text));
}

bool CActionCmdUI::IsListItem(const QAction* action)
{
    return action->property(kListProperty).toBool();
}

// Can run again on each update. The owner property ties items to their placeholder, so two lists
// in one menu do not remove each other's items.
void CActionCmdUI::SetMenuItems(const std::vector<std::pair<UINT, std::string>>& items)
{
    if (!m_pMenu)
        return;
    // The list stands right after the placeholder; the old list goes first.
    for (QAction* a : m_pMenu->actions())
        if (IsListItem(a) && a->property("tezomaListOwner").value<QObject*>() == m_pAction) {
            // The loop walks the copy that actions() returned, so removing from the menu does not
            // disturb it.
            m_pMenu->removeAction(a);
            // Deletion waits for the event loop, because the item may be the very one whose
            // triggered signal is still being handled.
            a->deleteLater();
        }
    // The placeholder shows only while the list is empty. It stays in the menu when hidden, as it
    // marks where the next list goes.
    m_pAction->setVisible(items.empty());
    const QList<QAction*> actions = m_pMenu->actions();
    const qsizetype at = actions.indexOf(m_pAction);
    // Read after the old items are gone, so it is the first foreign action behind the list. Null,
    // when the placeholder is last or not in the menu, makes insertAction append.
    QAction* before = at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr;
    // Each item goes in before the same action, which keeps the given order.
    for (const auto& [id, text] : items) {
        auto* a = new QAction(QString::fromStdString(text), m_pMenu);
        SetActionCommand(a, id);
        a->setProperty(kListProperty, true);
        a->setProperty("tezomaListOwner", QVariant::fromValue<QObject*>(m_pAction));
        // The connection captures copies of the function and the id, so the item still works once
        // this object is gone.
        if (m_dispatch)
            QObject::connect(a, &QAction::triggered, a, [dispatch = m_dispatch, id = id] { dispatch(id); });
        m_pMenu->insertAction(before, a);
    }
}

CWidgetCmdUI::CWidgetCmdUI(QWidget* widget, UINT id)
    : m_pWidget(widget)
{
    m_nID = id;
}

void CWidgetCmdUI::Enable(BOOL on)
{
    CCmdUI::Enable(on);
    // A combo box closes its list as it is disabled, and keeps the focus where it is.
    if (auto* combo = dynamic_cast<IComboBox*>(m_pWidget))
        combo->EnableWindow(on);
    else
        m_pWidget->setEnabled(on != FALSE);
}

void CWidgetCmdUI::SetText(const std::string& text)
{
    // Widgets that are not buttons ignore the text.
    if (auto* button = qobject_cast<QAbstractButton*>(m_pWidget))
        button->setText(ToQString(text));
}
