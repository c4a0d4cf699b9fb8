#include "platform/docview/doc_template.h"
#include "platform/docview/document.h"
#include "platform/docview/frame_wnd.h"
#include "platform/docview/splitter_wnd.h"
#include "platform/docview/view.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class CPlainView : public CView {
public:
    void OnDraw(CDC*) override { }
};

} // namespace

TEST(SplitterWnd, ASplitWhosePaneCannotBeMadeLeavesNoPaneOfItBehind)
{
    struct Case {
        const char* name;
        bool rows; // the failing split: a second row (below two columns) or a second column (right of two rows)
    } cases[] = { { "row", true }, { "column", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDocument doc;
        CFrameWnd frame;
        frame.resize(400, 300);
        int made = 0;
        int failing = 0;
        CCreateContext context;
        context.m_pCurrentDoc = &doc;
        context.m_newView = [&]() -> CView* { return ++made == failing ? nullptr : new CPlainView; };
        CSplitterWnd splitter;
        ASSERT_TRUE(splitter.Create(&frame, 2, 2, CSize(10, 10), &context));
        frame.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(c.rows ? splitter.SplitColumn(150) : splitter.SplitRow(100));
        ASSERT_EQ(doc.GetViews().size(), 2u);

        // The first pane of the new row or column is made, the second is not.
        failing = made + 2;
        EXPECT_FALSE(c.rows ? splitter.SplitRow(100) : splitter.SplitColumn(150));
        EXPECT_EQ(splitter.GetRowCount() * splitter.GetColumnCount(), 2);
        EXPECT_EQ(doc.GetViews().size(), 2u);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(splitter.findChildren<CView*>().size(), 2u);

        // The next try makes the whole row or column.
        EXPECT_TRUE(c.rows ? splitter.SplitRow(100) : splitter.SplitColumn(150));
        EXPECT_EQ(doc.GetViews().size(), 4u);
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 2; ++col)
                EXPECT_TRUE(splitter.GetPane(r, col));
    }
}
