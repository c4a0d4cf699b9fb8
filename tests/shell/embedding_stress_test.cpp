#include "diagram_object_fixture.h"
#include "editing/editor.h"
#include "editing/tezoma_view.h"
#include "embedding_fixture.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "model/string_block.h"
#include "platform/commands/framework_ids.h"
#include "platform/docview/mdi_child_wnd.h"
#include "platform/docview/ole_server_doc.h"
#include "resources/resource.h"
#include "shell/child_frame.h"
#include "shell/in_place_frame.h"
#include "shell/tezoma_cntr_item.h"
#include "shell/tezoma_doc.h"
#include "support/shell_fixture.h"

#include <QTest>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// The items of the diagram's text, in document order.
std::vector<CTezomaCntrItem*> ItemsInText(const CTezomaDoc& doc)
{
    std::vector<CTezomaCntrItem*> items;
    std::vector<SCB*> pending { doc.GetDiagram()->m_pRoot };
    while (!pending.empty()) {
        SCB* s = pending.back();
        pending.pop_back();
        if (!s)
            continue;
        // Later siblings after the expansion, so that the walk keeps the document's order.
        pending.push_back(s->m_pNext);
        pending.push_back(s->m_pChild);
        for (const CRunLine& line : s->m_lines)
            for (const CStringBlock& run : line)
                if (run.IsObject() && run.m_pHolder)
                    if (auto* item = dynamic_cast<CTezomaCntrItem*>(run.m_pHolder->m_pItem.get()))
                        items.push_back(item);
    }
    return items;
}

} // namespace

// Random orders of what a user does with embedded objects: select, edit in place, open in a window of its
// own, type into it, end it every way, delete and undelete the statement holding it, split the window and
// close panes, open and close further windows, zoom. After every step the file saved and read back holds
// each object of the diagram's text with the data it shows; the sanitizer build sees that nothing freed is
// touched.
class EmbeddingStressTest : public EmbeddingGuiTest {
protected:
    std::vector<CTezomaView*> ContainerViews() const
    {
        std::vector<CTezomaView*> views;
        for (CView* v : Doc()->GetViews())
            if (auto* view = dynamic_cast<CTezomaView*>(v))
                views.push_back(view);
        return views;
    }

    template <typename T> T& Pick(std::vector<T>& from) { return from[m_random() % from.size()]; }

    CTezomaCntrItem* AnyItem()
    {
        std::vector<CTezomaCntrItem*> items = ItemsInText(*Doc());
        return items.empty() ? nullptr : Pick(items);
    }

    CTezomaView* AnyView()
    {
        std::vector<CTezomaView*> views = ContainerViews();
        return Pick(views);
    }

    CTezomaCntrItem* RunningItem() const
    {
        for (CTezomaCntrItem* item : Doc()->GetItems())
            if (item->GetServerDoc())
                return item;
        return nullptr;
    }

    // The statement whose text holds an object, or null.
    SCB* StatementHoldingObjects() const
    {
        for (SCB* s = Doc()->GetDiagram()->m_pRoot->m_pChild; s; s = s->m_pNext)
            for (const CRunLine& line : s->m_lines)
                for (const CStringBlock& run : line)
                    if (run.IsObject())
                        return s;
        return nullptr;
    }

    // Objects come back into the text as a new last statement when none are left anywhere.
    void AddObjectsAgain()
    {
        SCB* root = Doc()->GetDiagram()->m_pRoot;
        auto* s = new SCB(FALSE);
        CRunLine line = TextRunLine("Again ");
        AddObjectRun(line, *Doc(), DiagramObjectStorage("Inner", "Innermost"));
        AddObjectRun(line, *Doc(), SampleObjectStorage("Paintbrush Picture", DibPresentation()));
        SetStatementText(*s, std::move(line));
        SCB** last = &root->m_pChild;
        while (*last)
            last = &(*last)->m_pNext;
        *last = s;
        CDiagram::Relink(root, nullptr, nullptr);
        for (CTezomaView* view : ContainerViews())
            view->ReportChange(HINT_PLACE_CARET);
    }

    void Step(int op)
    {
        // Editing in place and typing come twice as often: most of the other steps end the editing.
        if (op >= 12)
            op = op % 2 ? 1 : 3;
        CTezomaView* view = AnyView();
        Paint(view);
        switch (op) {
        case 0: // select, or activate, in place or in a window of its own
        case 1:
        case 2:
            if (CTezomaCntrItem* item = AnyItem()) {
                if (op == 0)
                    Click(CentreOf(item, view), {}, view);
                else
                    DoubleClick(CentreOf(item, view), op == 2 ? Qt::ControlModifier : Qt::NoModifier, view);
            }
            break;
        case 3: // type into the running object
            if (CTezomaCntrItem* item = RunningItem())
                if (CTezomaView* object = ObjectView(item)) {
                    QTest::keyClick(object, static_cast<char>('a' + m_random() % 26));
                    Flush();
                }
            break;
        case 4: // Esc in the object, or in the container
            if (CTezomaCntrItem* item = RunningItem(); item && InnerView(item))
                QTest::keyClick(InnerView(item), Qt::Key_Escape);
            else
                QTest::keyClick(view, Qt::Key_Escape);
            Flush();
            break;
        case 5: // a click beside every object
            Click(QPoint(5, 5), {}, view);
            break;
        case 6: // File > Update, or the object's own window closed
            if (CTezomaCntrItem* item = RunningItem(); item && item->IsOpen())
                if (CTezomaView* object = ObjectView(item)) {
                    if (m_random() % 2)
                        item->GetServerDoc()->OnFileUpdate();
                    else
                        object->GetParentFrame()->close();
                    Flush();
                }
            break;
        case 7: // the statement holding the objects deleted, into the view's undelete buffer
            if (SCB* s = StatementHoldingObjects(); s && view->GetEditor()->DeleteStatement(s))
                view->ReportChange(HINT_PLACE_CARET);
            Flush();
            break;
        case 8:
            if (view->GetEditor()->Undelete())
                view->ReportChange(HINT_PLACE_CARET);
            Flush();
            break;
        case 9: { // split the window, or close a pane
            auto* child = dynamic_cast<CChildFrame*>(view->GetParentFrame());
            if (!child)
                break;
            CSplitterWnd& splitter = child->m_wndSplitter;
            const int way = static_cast<int>(m_random() % 4);
            if (way == 0 && splitter.GetRowCount() < 2)
                splitter.SplitRow(splitter.height() / 2);
            else if (way == 1 && splitter.GetColumnCount() < 2)
                splitter.SplitColumn(splitter.width() / 2);
            else if (way == 2 && splitter.GetRowCount() > 1)
                splitter.DeleteRow(static_cast<int>(m_random() % 2));
            else if (way == 3 && splitter.GetColumnCount() > 1)
                splitter.DeleteColumn(static_cast<int>(m_random() % 2));
            Flush();
            break;
        }
        case 10: // another window of the diagram, or one closed while another stays
            if (ContainerViews().size() < 4 && m_random() % 2) {
                Frame()->MDIActivate(static_cast<CMDIChildWnd*>(view->GetParentFrame()));
                Frame()->OnCommand(ID_WINDOW_NEW);
            } else {
                std::vector<CFrameWnd*> frames;
                for (CTezomaView* v : ContainerViews())
                    if (std::find(frames.begin(), frames.end(), v->GetParentFrame()) == frames.end())
                        frames.push_back(v->GetParentFrame());
                if (frames.size() > 1)
                    Pick(frames)->close();
            }
            Flush();
            break;
        case 11: { // zoom
            static const UINT scales[] = { ID_SCALE_50, ID_SCALE_100, ID_SCALE_150 };
            view->OnCmdMsg(scales[m_random() % 3], 0, nullptr);
            Flush();
            break;
        }
        default:
            break;
        }
        if (Doc()->GetItems().empty())
            AddObjectsAgain();
    }

    // The file written now holds every object of the text, each with the data it shows; an object edited in
    // place stands where its view shows it.
    void ExpectSavedFileHoldsEveryObject(int step)
    {
        SCOPED_TRACE(step);
        if (CTezomaCntrItem* item = RunningItem())
            ++(item->IsOpen() ? m_nOpenSteps : m_nInPlaceSteps);
        if (CTezomaCntrItem* item = RunningItem(); item && FrameOf(item)) {
            auto* view = dynamic_cast<CTezomaView*>(item->GetActiveView());
            ASSERT_TRUE(view);
            Paint(view);
            EXPECT_EQ(FrameOf(item)->GetItemRect(), view->LogicalToClient(item->GetRect()));
        }
        ASSERT_TRUE(Doc()->OnSaveDocument(m_saved));
        const std::vector<CTezomaCntrItem*> items = ItemsInText(*Doc());
        CTezomaDoc reread;
        ASSERT_TRUE(reread.OnOpenDocument(m_saved));
        const std::vector<CTezomaCntrItem*> read = ItemsInText(reread);
        ASSERT_EQ(read.size(), items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(read[i]->GetClassID(), items[i]->GetClassID());
            if (items[i]->GetClassID() != CLSID_TezomaDocument) {
                EXPECT_TRUE(read[i]->m_storage == items[i]->m_storage);
                continue;
            }
            const std::string shown = items[i]->GetServerDoc() ? InnerText(items[i]->GetServerDoc()->OnSaveEmbedding())
                                                               : InnerText(items[i]->m_storage);
            EXPECT_EQ(InnerText(read[i]->m_storage), shown);
        }
    }

    std::mt19937 m_random;
    std::string m_saved;
    // Steps after which an object ran in a window of its own, or in place.
    int m_nOpenSteps = 0;
    int m_nInPlaceSteps = 0;
};

TEST_F(EmbeddingStressTest, RandomUseOfEmbeddedObjectsKeepsEveryObjectInTheSavedFile)
{
    m_saved = Path("saved.tzd");
    for (unsigned seed : { 1u, 7u, 2024u }) {
        SCOPED_TRACE(seed);
        m_random.seed(seed);
        m_nOpenSteps = 0;
        m_nInPlaceSteps = 0;
        for (int step = 0; step < 300; ++step) {
            Step(static_cast<int>(m_random() % 16));
            ASSERT_TRUE(Doc());
            ASSERT_FALSE(ContainerViews().empty());
            ExpectSavedFileHoldsEveryObject(step);
            if (HasFatalFailure())
                return;
        }
        // The orders reached both ways of running an object.
        EXPECT_GT(m_nOpenSteps, 0);
        EXPECT_GT(m_nInPlaceSteps, 0);
        // Every object ends, and a closed object left its data in the storage.
        Doc()->CloseRunningItems(TRUE);
        Flush();
        for (CTezomaCntrItem* item : Doc()->GetItems())
            EXPECT_EQ(item->GetItemState(), COleClientItem::loadedState);
    }
}
