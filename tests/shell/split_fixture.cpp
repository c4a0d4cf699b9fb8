/*
 * Starts the program with one diagram window of fixed size and turns split positions into mouse
 * press, move and release on the splitter's widgets. StartRestored has to run first, since
 * Splitter and Pane go through m_pChild, which is null until then. Both drags end with Flush, so
 * callers read the layout that results.
 */
#include "split_fixture.h"

#include "editing/tezoma_view.h"
#include "platform/docview/splitter_wnd.h"
#include "shell/child_frame.h"

#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

void SplitWindowTest::StartRestored(std::vector<std::string> args)
{
    ASSERT_TRUE(Start(std::move(args)));
    m_pChild = dynamic_cast<CChildFrame*>(Frame()->MDIGetActive());
    ASSERT_TRUE(m_pChild);
    m_pChild->MDIRestore();
    m_pChild->GetSubWindow()->resize(700, 500);
    Flush();
}

CSplitterWnd& SplitWindowTest::Splitter() const
{
    return m_pChild->m_wndSplitter;
}

CTezomaView* SplitWindowTest::Pane(int row, int col) const
{
    return dynamic_cast<CTezomaView*>(Splitter().GetPane(row, col));
}

BOOL SplitWindowTest::DragSplitBox(Qt::Orientation orientation, QPoint to)
{
    QWidget* box = Splitter().GetSplitBox(orientation);
    if (!box)
        return FALSE;
    // The events go to the box, so the splitter position is turned into the box's own coordinates.
    const QPoint local = box->mapFrom(&Splitter(), to);
    QTest::mousePress(box, Qt::LeftButton, {}, box->rect().center());
    QTest::mouseMove(box, local);
    QTest::mouseRelease(box, Qt::LeftButton, {}, local);
    Flush();
    return TRUE;
}

BOOL SplitWindowTest::DragSplitBar(Qt::Orientation orientation, int pointer)
{
    const QRect bar = Splitter().GetSplitterBarRect(orientation);
    if (bar.isEmpty())
        return FALSE;
    const QPoint from = bar.center();
    // A bar between rows moves in y and keeps its x.
    const QPoint to = orientation == Qt::Vertical ? QPoint(from.x(), pointer) : QPoint(pointer, from.y());
    QTest::mousePress(&Splitter(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&Splitter(), to);
    QTest::mouseRelease(&Splitter(), Qt::LeftButton, {}, to);
    Flush();
    return TRUE;
}
