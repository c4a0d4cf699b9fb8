#include "support/open_menu.h"

#include "platform/docview/frame_wnd.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

QMenu* OpenMenu(CFrameWnd& frame, const std::string& title)
{
    QMenu* menu = frame.FindTopMenu(title);
    if (!menu)
        return nullptr;
    QMenuBar* bar = frame.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    return menu;
}
