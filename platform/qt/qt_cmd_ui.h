#pragma once

#include "platform/commands/cmd_target.h"

#include <functional>

class QAction;
class QMenu;
class QWidget;

// The command id an action stands for (0 for none), kept on the action itself.
void SetActionCommand(QAction* action, UINT id);
UINT ActionCommand(const QAction* action);

// The update interface of a menu item or toolbar button: its action shows what the update handler says.
class CActionCmdUI : public CCmdUI {
public:
    // dispatch runs the command of an item that SetMenuItems adds.
    CActionCmdUI(QAction* action, QMenu* menu = nullptr, std::function<void(UINT)> dispatch = {});

    void Enable(BOOL on = TRUE) override;
    void SetCheck(int check = 1) override;
    void SetText(const std::string& text) override;
    void SetMenuItems(const std::vector<std::pair<UINT, std::string>>& items) override;

    // Items shown in place of a list item are marked so updates pass over them.
    static bool IsListItem(const QAction* action);

private:
    QAction* m_pAction;
    QMenu* m_pMenu;
    std::function<void(UINT)> m_dispatch;
};

// The update interface of a control standing in a bar (a combo box, a dialog bar's button): it is enabled
// or not, and a button shows the text it is given.
class CWidgetCmdUI : public CCmdUI {
public:
    CWidgetCmdUI(QWidget* widget, UINT id);

    void Enable(BOOL on = TRUE) override;
    void SetText(const std::string& text) override;

private:
    QWidget* m_pWidget;
};
