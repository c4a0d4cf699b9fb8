#pragma once

#include "platform/commands/cmd_target.h"

#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <vector>

class CFrameWnd;
class QAction;
class QLabel;
class QWidgetAction;

// A toolbar of buttons and separators laid out from a list of command ids (0 for a separator). A run of
// separators shows as one gap; a widget (a combo box) can take the place of a separator position. Buttons
// send their command to the owner frame; their states come from the update handlers at idle.
class CToolBar : public QToolBar {
public:
    CToolBar();

    // The bar stands in parent; owner (parent when null) takes its commands and counts it among its bars.
    BOOL CreateEx(CFrameWnd* parent, DWORD style, UINT id, CFrameWnd* owner = nullptr);
    // The button images, one per button in layout order.
    BOOL LoadBitmap(UINT bitmapId);
    BOOL SetButtons(const UINT* ids, int count);
    BOOL SetButtons(const std::vector<UINT>& ids) { return SetButtons(ids.data(), static_cast<int>(ids.size())); }
    int GetCount() const { return static_cast<int>(m_ids.size()); }
    UINT GetItemID(int index) const { return m_ids.at(index); }
    int CommandToIndex(UINT id) const;
    // The action of a button position; null for separators.
    QAction* GetButtonAction(int index) const;
    // Puts widget (a control with the command id) where the separator at index stands; its update handler
    // runs with the bar's buttons.
    BOOL SetPositionWidget(int index, QWidget* widget, UINT id);
    QWidget* GetPositionWidget(int index) const;
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style);

    void OnUpdateCmdUI(CCmdTarget& target);

private:
    void Relayout();

    QPointer<CFrameWnd> m_pOwner; // a bar may stand in another frame than its owner, which can go first
    DWORD m_dwStyle = 0;
    std::vector<UINT> m_ids;
    std::vector<QIcon> m_images;
    std::vector<QAction*> m_actions; // per position: a button, a separator, or a widget action
    std::vector<QWidget*> m_widgets; // per position: the widget standing in a separator's place, or null
    std::vector<QWidgetAction*> m_widgetActions; // the holders of those widgets, owned by the bar
};

// A status bar of panes: a separator id is a stretching message pane, any other id an indicator whose text
// is its string (shown while its update handler enables it).
class CStatusBar : public QStatusBar {
public:
    CStatusBar();

    // The bar stands in parent; owner (parent when null) counts it among its bars.
    BOOL Create(CFrameWnd* parent, DWORD style, UINT id, CFrameWnd* owner = nullptr);
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style; }
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const { return static_cast<int>(m_ids.size()); }
    UINT GetItemID(int index) const { return m_ids.at(index); }
    int CommandToIndex(UINT id) const;
    BOOL SetPaneText(int index, const std::string& text);
    std::string GetPaneText(int index) const;
    QLabel* GetPane(int index) const { return m_panes.at(index); }

    void OnUpdateCmdUI(CCmdTarget& target);

private:
    DWORD m_dwStyle = 0;
    std::vector<UINT> m_ids;
    std::vector<QLabel*> m_panes;
};
