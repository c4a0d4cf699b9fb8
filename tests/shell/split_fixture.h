#pragma once

#include "gui_fixture.h"

#include <QPoint>
#include <string>
#include <vector>

class CChildFrame;
class CSplitterWnd;
class CTezomaView;

// A diagram window restored to a size of its own, so that the places of its panes are known, and the user's
// drags of its split boxes and split bars.
class SplitWindowTest : public GuiTest {
protected:
    // Starts the program with the command line given; its diagram window is 700 x 500 and not maximised.
    void StartRestored(std::vector<std::string> args = {});
    CSplitterWnd& Splitter() const;
    CTezomaView* Pane(int row, int col) const;
    // Drags the split box of the orientation out to the splitter position; FALSE when there is no such box.
    BOOL DragSplitBox(Qt::Orientation orientation, QPoint to);
    // Drags the bar between the rows (Qt::Vertical) or the columns from its middle until the pointer stands at
    // the position along the splitter; FALSE while the window is not split that way.
    BOOL DragSplitBar(Qt::Orientation orientation, int pointer);

    CChildFrame* m_pChild = nullptr;
};
