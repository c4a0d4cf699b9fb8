/*
 * Builds a toolbar row of push buttons from a dialog template and ties them to a frame. Create has
 * to succeed before the bar is of use: it sets the owner, makes the buttons and docks the bar.
 * From then on clicks go to the owner's OnCommand with the control id, while OnUpdateCmdUI runs
 * the command update of the target it is given over the same buttons.
 */
#include "platform/docview/dialog_bar.h"

#include "platform/commands/resource_provider.h"
#include "platform/docview/frame_wnd.h"
#include "platform/qt/qt_cmd_ui.h"
#include "platform/qt/qt_text.h"

#include <QPushButton>
#include <cmath>

namespace {

// Pixels of one dialog unit across and down for the template font at 96 dots per inch, as dialogs have them.
constexpr double kUnitX = 6.0 / 4.0;
constexpr double kUnitY = 13.0 / 8.0;

} // namespace

CDialogBar::CDialogBar()
{
    setMovable(false);
    setFloatable(false);
}

BOOL CDialogBar::Create(CFrameWnd* parent, UINT nIDTemplate, DWORD style, UINT id)
{
    const CDialogTemplate* t = Resources().FindDialog(nIDTemplate);
    if (!parent || !t)
        return FALSE;
    m_pOwner = parent;
    setObjectName(QString("dialogbar%1").arg(id));
    for (const CDialogControl& c : t->controls) {
        if (c.kind != CDialogControl::Button && c.kind != CDialogControl::DefButton)
            continue;
        auto* button = new QPushButton(ToQString(c.text), this);
        button->setAutoDefault(false);
        // The keyboard stays with the frame's view; the buttons answer clicks and their mnemonics.
        button->setFocusPolicy(Qt::NoFocus);
        // Template sizes become whole pixels by rounding: 50 by 14 units give 75 by 22.75, so 75
        // by 23.
        button->setFixedSize(
            static_cast<int>(std::lround(c.cx * kUnitX)), static_cast<int>(std::lround(c.cy * kUnitY)));
        const int control = c.id;
        connect(button, &QPushButton::clicked, this, [this, control] {
            if (m_pOwner)
                m_pOwner->OnCommand(static_cast<UINT>(control));
        });
        addWidget(button);
        // Where two buttons share an id, the later one takes the entry, though both stand on the
        // bar.
        m_buttons[control] = button;
    }
    const Qt::ToolBarArea area = (style & CBRS_BOTTOM) ? Qt::BottomToolBarArea : Qt::TopToolBarArea;
    // The break comes first so that the bar starts a row of its own.
    parent->addToolBarBreak(area);
    parent->addToolBar(area, this);
    parent->AddControlBar(id, this);
    return TRUE;
}

QPushButton* CDialogBar::GetButton(int id) const
{
    auto it = m_buttons.find(id);
    return it == m_buttons.end() ? nullptr : it->second;
}

void CDialogBar::OnUpdateCmdUI(CCmdTarget& target)
{
    for (const auto& [id, button] : m_buttons) {
        CWidgetCmdUI ui(button, static_cast<UINT>(id));
        UpdateCommandUI(target, ui);
    }
}
