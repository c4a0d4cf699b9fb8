#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "platform/docview/splitter_wnd.h"
#include "platform/qt/widget_dc.h"
#include "platform/testing/recording_dc.h"
#include "resources/resource.h"
#include "shell/child_frame.h"
#include "shell/tezoma_doc.h"
#include "split_fixture.h"
#include "support/tree_check.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace {

// A text a pane drew: where (logical units), what, in which font height and colour.
using CDrawnText = std::tuple<int, int, std::string, int, COLORREF>;

// Splits, unsplits, moves bars, switches panes and edits in random order through the widgets' own events, and
// after each step checks that the panes are the document's views and agree on what they show.
class SplitStressTest : public SplitWindowTest {
protected:
    void SetUp() override { StartRestored({ Sample() }); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    std::vector<CTezomaView*> Panes() const
    {
        std::vector<CTezomaView*> panes;
        for (int r = 0; r < Splitter().GetRowCount(); ++r)
            for (int c = 0; c < Splitter().GetColumnCount(); ++c)
                panes.push_back(Pane(r, c));
        return panes;
    }
    // Where the keyboard goes, as the user's keys would.
    static QWidget* Focused() { return QApplication::focusWidget(); }

    // Where a bar is dragged to: as often near an edge, where a pane goes, as anywhere.
    int BarTarget(int extent)
    {
        const int near = Pick(20);
        switch (Pick(3)) {
        case 0:
            return near;
        case 1:
            return extent - near;
        default:
            return Pick(std::max(1, extent));
        }
    }

    // One random step; its name for the trace.
    std::string Step()
    {
        const int w = Splitter().width();
        const int h = Splitter().height();
        switch (Pick(15)) {
        case 0:
            DragSplitBox(Qt::Vertical, QPoint(10, Pick(std::max(1, h))));
            return "split rows";
        case 1:
            DragSplitBox(Qt::Horizontal, QPoint(Pick(std::max(1, w)), 10));
            return "split columns";
        case 2:
            DragSplitBar(Qt::Vertical, BarTarget(h));
            return "move the row bar";
        case 3:
            DragSplitBar(Qt::Horizontal, BarTarget(w));
            return "move the column bar";
        case 4:
            QTest::keyClick(Focused(), Qt::Key_F6, Pick(2) ? Qt::ShiftModifier : Qt::NoModifier);
            return "next or previous pane";
        case 5: {
            const std::vector<CTezomaView*> panes = Panes();
            CTezomaView* pane = panes[static_cast<std::size_t>(Pick(static_cast<int>(panes.size())))];
            const QSize size = pane->viewport()->size();
            if (size.width() > 0 && size.height() > 0)
                QTest::mouseClick(pane->viewport(), Qt::LeftButton, {},
                    QPoint(Pick(std::min(size.width(), 400)), Pick(std::min(size.height(), 300))));
            return "click into a pane";
        }
        case 6:
        case 7:
            QTest::keyClicks(Focused(), Pick(2) ? "ab" : "Zq x");
            return "type";
        case 8:
            QTest::keyClick(Focused(), Qt::Key_Delete);
            return "delete";
        case 9:
            QTest::keyClick(Focused(), Qt::Key_Z, Qt::ControlModifier);
            return "undelete";
        case 10:
            QTest::keyClick(Focused(), Qt::Key_Return, Qt::ControlModifier);
            return "new statement below";
        case 11: {
            const Qt::Key keys[] = { Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home };
            QTest::keyClick(Focused(), keys[Pick(5)], Pick(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
            return "move the caret";
        }
        case 12:
            QTest::keyClick(Focused(), Qt::Key_Backspace);
            return "backspace";
        case 13: {
            const UINT scales[] = { ID_SCALE_200, ID_SCALE_100, ID_SCALE_50 };
            Frame()->OnCommand(scales[Pick(3)]);
            return "zoom";
        }
        default:
            m_pChild->GetSubWindow()->resize(150 + Pick(700), 120 + Pick(500));
            return "resize the window";
        }
    }

    // What the pane draws of its visible part, and that part in logical units.
    std::vector<CDrawnText> Drawn(CTezomaView* pane, CRect* clip) const
    {
        CRecordingDC dc(pane->GetMeasurer());
        dc.SetDeviceCaps(DeviceCapsOf(*pane->viewport()));
        pane->OnPrepareDC(&dc);
        pane->GetClientRect(clip);
        dc.DPtoLP(clip);
        clip->NormalizeRect();
        pane->OnDraw(&dc);
        std::vector<CDrawnText> texts;
        for (const CRecordedText& t : dc.Get<CRecordedText>())
            texts.emplace_back(t.topLeft.x, t.topLeft.y, t.text, t.font.lfHeight, t.color);
        return texts;
    }
    static std::vector<CDrawnText> Inside(const std::vector<CDrawnText>& texts, const CRect& r)
    {
        std::vector<CDrawnText> in;
        for (const CDrawnText& t : texts)
            if (std::get<0>(t) > r.left && std::get<0>(t) < r.right && std::get<1>(t) > r.top
                && std::get<1>(t) < r.bottom)
                in.push_back(t);
        std::sort(in.begin(), in.end());
        return in;
    }

    void Check()
    {
        CTezomaDoc* doc = dynamic_cast<CTezomaDoc*>(Documents().front());
        ASSERT_TRUE(doc);
        SCB* root = doc->GetDiagram()->m_pRoot;
        ASSERT_TRUE(LinksConsistent(root));
        std::unordered_set<const SCB*> live;
        WalkStatements(static_cast<const SCB*>(root), true, [&](const SCB& s, int) { live.insert(&s); });

        const std::vector<CTezomaView*> panes = Panes();
        ASSERT_EQ(doc->GetViews().size(), panes.size());
        // Commands, the combo boxes and the footnote bar go to a pane of this window.
        CView* active = m_pChild->GetActiveView();
        ASSERT_TRUE(Splitter().IsChildPane(active, nullptr, nullptr));
        EXPECT_EQ(Frame()->GetActiveView(), active);
        ASSERT_EQ(QApplication::focusWidget(), active);
        for (CTezomaView* pane : panes) {
            ASSERT_TRUE(pane);
            const std::vector<CView*> views = doc->GetViews();
            EXPECT_NE(std::find(views.begin(), views.end(), pane), views.end());
            EXPECT_EQ(pane->GetDiagram(), doc->GetDiagram());
            ASSERT_TRUE(live.count(pane->GetEditor()->m_caretInsert.m_pStatement));
            // The typing reserve's five seconds are over: each pane lays the diagram out alike.
            if (pane->IsTimerRunning(TYPING_TIMER))
                pane->OnTimer(TYPING_TIMER);
        }
        std::vector<std::vector<CDrawnText>> drawn;
        std::vector<CRect> clips(panes.size());
        for (std::size_t i = 0; i < panes.size(); ++i)
            drawn.push_back(Drawn(panes[i], &clips[i]));
        for (CTezomaView* pane : panes) {
            // Each pane's caret and highlight stand where its text is drawn now, whichever pane edited.
            CEditor& e = *pane->GetEditor();
            CDC& dc = pane->PrepareClientDC();
            CARET fresh = e.m_caretInsert;
            fresh.m_pStatement->CaretToPoint(&dc, &fresh, CARET_CURRENT);
            EXPECT_EQ(e.m_caretInsert.m_point.x, fresh.m_point.x);
            EXPECT_EQ(e.m_caretInsert.m_point.y, fresh.m_point.y);
            if (pane == active && pane->HasCaret()) {
                CPoint shown = fresh.m_point;
                dc.LPtoDP(&shown);
                EXPECT_EQ(pane->GetCaretPos().x, shown.x);
                EXPECT_EQ(pane->GetCaretPos().y, shown.y);
            }
            if (e.m_pSelRgn) {
                CRect before;
                e.m_pSelRgn->GetRgnBox(&before);
                pane->RebuildSelectionRegion();
                CRect after;
                e.m_pSelRgn->GetRgnBox(&after);
                EXPECT_EQ(before, after);
            }
        }
        // The panes of a row scroll up and down together, the panes of a column sideways.
        for (int r = 0; r < Splitter().GetRowCount(); ++r)
            for (int c = 0; c < Splitter().GetColumnCount(); ++c) {
                EXPECT_EQ(Pane(r, c)->GetScrollPosition().y, Pane(r, 0)->GetScrollPosition().y);
                EXPECT_EQ(Pane(r, c)->GetScrollPosition().x, Pane(0, c)->GetScrollPosition().x);
            }
        // Where two panes see the same part of the diagram, they show the same texts there.
        for (std::size_t i = 0; i < panes.size(); ++i)
            for (std::size_t j = i + 1; j < panes.size(); ++j) {
                CRect both;
                if (!both.IntersectRect(clips[i], clips[j]))
                    continue;
                const std::vector<CDrawnText> seen = Inside(drawn[i], both);
                EXPECT_EQ(seen, Inside(drawn[j], both)) << "panes " << i << " and " << j;
                m_nComparedTexts += seen.size();
            }
    }

    std::mt19937 m_random;
    std::size_t m_nComparedTexts = 0;
};

} // namespace

TEST_F(SplitStressTest, RandomSplitsSwitchesAndEditsKeepEveryPaneShowingTheOneDiagram)
{
    for (const unsigned seed : { 1u, 17u, 2024u, 90210u }) {
        m_random.seed(seed);
        for (int step = 0; step < 250; ++step) {
            const std::string what = Step();
            Flush();
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step << ": " << what);
            Check();
            if (HasFailure())
                return;
        }
    }
    // The panes did share parts of the diagram to compare.
    EXPECT_GT(m_nComparedTexts, 1000u);
}
