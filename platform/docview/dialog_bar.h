#pragma once

#include "platform/commands/cmd_target.h"

#include <QToolBar>
#include <map>

class CFrameWnd;
class QPushButton;

// A control bar made from a dialog template (the print preview's toolbar): its buttons, with their &
// labels and their widths, in a row along the top of the frame. A button sends its control id to the frame
// as a command; the update handlers enable the buttons and may set their texts at idle. The frame's window
// tree owns it.
class CDialogBar : public QToolBar {
public:
    CDialogBar();

    // FALSE when the frame or the template is missing.
    BOOL Create(CFrameWnd* parent, UINT nIDTemplate, DWORD style, UINT id);
    QPushButton* GetButton(int id) const;
    void OnUpdateCmdUI(CCmdTarget& target);

private:
    CFrameWnd* m_pOwner = nullptr;
    std::map<int, QPushButton*> m_buttons;
};
