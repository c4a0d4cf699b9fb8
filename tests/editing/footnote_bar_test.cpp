/*
 * Checks that a view writes the footnote of the caret's statement to the bar of the frame it is
 * placed in, and finds the bar again after the frame has replaced it. ViewIn places a view, MoveTo
 * sets its caret, which brings the footnote text to the bar, and Text reads it back from pane 0.
 */
#include "editing/view_frame.h"
#include "editing_fixture.h"
#include "model/scb.h"
#include "platform/commands/framework_ids.h"
#include "platform/docview/control_bars.h"
#include "resources/resource.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A frame of its own footnote bar, which it may replace at any time.
class CBarFrame : public QWidget, public IViewFrame {
public:
    CBarFrame() { NewBar(); }
    IComboBox* GetCombo(UINT) override { return nullptr; }
    CStatusBar* GetFootnoteBar() override { return m_pBar; }
    CTezomaView* GetDragSourceView() const override { return nullptr; }
    void SetDragSourceView(CTezomaView*) override { }
    // The new bar is made before the old one goes, so it never takes the old one's address.
    void NewBar()
    {
        auto* bar = new CStatusBar;
        delete m_pBar;
        m_pBar = bar;
        m_pBar->setParent(this);
        const UINT pane = ID_SEPARATOR;
        m_pBar->SetIndicators(&pane, 1);
    }
    std::string Text() const { return m_pBar->GetPaneText(0); }

    CStatusBar* m_pBar = nullptr; // a child of the frame
};

class FootnoteBarTest : public EditingTest {
protected:
    // A view placed in the frame; it leaves the frame again before the fixture frees it.
    CTezomaView* ViewIn(CBarFrame& frame)
    {
        CTezomaView* view = NewView();
        view->setParent(&frame);
        m_placed.push_back(view);
        return view;
    }
    // A placed view has two owners: the fixture's unique_ptr and, as a Qt child, the frame. The
    // frames are members of this class and are destroyed before the base destructor clears
    // m_views, so a view still inside one would be deleted twice.
    void TearDown() override
    {
        for (CTezomaView* v : m_placed)
            v->setParent(nullptr);
    }
    void MoveTo(CTezomaView* view, SCB* s)
    {
        CEditor& e = Editor(view);
        // Only the statement is filled in; PlaceCaret gets the position from CARET_TEXT_START.
        e.m_caretInsert = CARET();
        e.m_caretInsert.m_pStatement = s;
        view->PlaceCaret(&view->PrepareClientDC(), CARET_TEXT_START);
    }

    std::vector<CTezomaView*> m_placed;
    CBarFrame m_one;
    CBarFrame m_two;
};

} // namespace

TEST_F(FootnoteBarTest, EachViewWritesTheBarOfItsOwnFrame)
{
    m_tree["alpha"]->m_footnote = "first";
    m_tree["gamma"]->m_footnote = "second";
    CBarFrame& one = m_one;
    CBarFrame& two = m_two;
    CTezomaView* a = ViewIn(one);
    CTezomaView* b = ViewIn(two);
    MoveTo(a, m_tree["alpha"]);
    MoveTo(b, m_tree["gamma"]);
    EXPECT_EQ(one.Text(), "Footnote:  first");
    EXPECT_EQ(two.Text(), "Footnote:  second");
    // omega has no footnote, so the old text must give way to the bare label, and only in the
    // second frame.
    MoveTo(b, m_tree["omega"]);
    EXPECT_EQ(one.Text(), "Footnote:  first");
    EXPECT_EQ(two.Text(), "Footnote:  ");
}

TEST_F(FootnoteBarTest, ABarThatWentIsNeverWrittenAndItsSuccessorIsFound)
{
    m_tree["alpha"]->m_footnote = "first";
    CBarFrame& frame = m_one;
    CTezomaView* view = ViewIn(frame);
    MoveTo(view, m_tree["alpha"]);
    ASSERT_EQ(view->GetFootnoteBar(), frame.m_pBar);
    frame.NewBar();
    // Going to omega and back makes the view write twice after the exchange, so the text checked
    // below has to be in the new bar.
    MoveTo(view, m_tree["omega"]);
    MoveTo(view, m_tree["alpha"]);
    EXPECT_EQ(view->GetFootnoteBar(), frame.m_pBar);
    EXPECT_EQ(frame.Text(), "Footnote:  first");
}

TEST_F(FootnoteBarTest, AViewOutsideAFrameHasNoBar)
{
    CTezomaView* view = NewView();
    EXPECT_EQ(view->GetFootnoteBar(), nullptr);
    MoveTo(view, m_tree["alpha"]);
    CCmdUI ui;
    ui.m_nID = ID_VIEW_FOOTNOTE_BAR;
    UpdateCommandUI(*view, ui);
    EXPECT_FALSE(ui.m_bEnabled);
}
