#include "editing/app_state.h"
#include "editing_fixture.h"
#include "model/header.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "platform/commands/resource_provider.h"
#include "platform/core/service_slot.h"
#include "platform/docview/dialog.h"
#include "platform/io/archive.h"
#include "resources/resource.h"
#include "resources/texts.h"
#include "resources/tezoma_resources.h"
#include "support/failing_measurer.h"
#include "support/fake_services.h"
#include "support/when_modal.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Statements carry their names as text in the fake metrics: 35 high, 17 units a character. A leaf is 35 high, a
// collapsed page break 3I = 132; the body of a page must hold a subdiagram less one indent (44).

namespace {

class PageCommandsTest : public EditingTest {
protected:
    PageCommandsTest() { m_view = NewView(); }

    BOOL Run(UINT id) { return ExecuteCommand(*m_view, id); }
    CDiagram& Diagram() { return m_diagramDoc.m_diagram; }
    SCB* Root() { return Diagram().m_pRoot; }
    void Rebuild(const std::string& outline) { m_view = RebuildNamed(outline); }
    void SetPage(int width, int height)
    {
        Diagram().m_sizePage = CSize(width, height);
        Diagram().m_nPageGeneration = m_app.m_nPrinterGeneration;
    }
    std::string Name(const SCB* s) const
    {
        for (const auto& [name, statement] : m_tree.m_names)
            if (statement == s)
                return name;
        return "?";
    }
    // The page-break statements in document order, and the page numbers that are not 0.
    std::string Flagged()
    {
        std::string text;
        WalkStatements(Root(), false, [&](const SCB& s, int) {
            if (s.m_flags & SCB_PAGEBREAK)
                text += (text.empty() ? "" : " ") + Name(&s);
        });
        return text;
    }
    std::string PageNumbers()
    {
        std::string text;
        WalkStatements(Root(), false, [&](const SCB& s, int) {
            if (s.m_nPage)
                text += (text.empty() ? "" : " ") + Name(&s) + std::to_string(s.m_nPage);
        });
        return text;
    }
    void MoveTo(SCB* s)
    {
        CEditor& e = Editor();
        e.m_caretInsert = CaretAt(*s, 0, 0, 1);
        m_view->PlaceCaret(&m_view->PrepareClientDC(), CARET_CURRENT);
    }
    CTezomaView* SecondView()
    {
        CTezomaView* other = NewView();
        // A caret point no placing gives, to see whether the view places its caret again.
        other->GetEditor()->m_caretInsert.m_point = CPoint(-7, 7);
        return other;
    }

    CTestPrinter m_printer;
    CTezomaAppState m_app;
    CTezomaView* m_view = nullptr;
};

} // namespace

TEST_F(PageCommandsTest, PaginateOfADiagramThatFitsClearsEveryBreakAndGoesHome)
{
    Rebuild("root(a(x) b(y(z)) h(k(w)))");
    for (const char* name : { "a", "y", "k" })
        m_tree[name]->m_flags |= SCB_PAGEBREAK;
    m_tree["h"]->m_flags |= SCB_HIDDEN;
    m_tree["a"]->m_nPage = 3;
    m_tree["y"]->m_nPage = 4;
    m_tree["k"]->m_nPage = 5;
    SetPage(5000, 5000);
    MoveTo(m_tree["z"]);
    Editor().m_nTypingReserve = 51;
    CTezomaView* other = SecondView();
    ASSERT_FALSE(m_diagramDoc.IsModified());

    ASSERT_TRUE(Run(ID_PAGINATE));
    EXPECT_EQ(Flagged(), "");
    EXPECT_EQ(PageNumbers(), "");
    CEditor& e = Editor();
    EXPECT_EQ(e.m_caretInsert.m_pStatement, Root());
    EXPECT_EQ(Where(e.m_caretInsert), "0,0,0");
    EXPECT_EQ(e.m_nTypingReserve, 0);
    // The breaks are stored with the diagram; the other views see them at their next paint.
    EXPECT_TRUE(m_diagramDoc.IsModified());
    EXPECT_EQ(other->GetEditor()->m_caretInsert.m_point, CPoint(-7, 7));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// a1 with four leaves is 230 high, a2 with three 165; the root 230 + 30 + 165 + I = 469, 392 with a2 collapsed,
// 327 with a1 collapsed, 294 with both. The header's and footer's heights come off the page.
TEST_F(PageCommandsTest, PaginateBreaksForTheBodyBetweenHeaderAndFooter)
{
    struct Case {
        const char* what;
        int height;
        int headerPoints; // 0: no header; a 16-point line is 56 high, a 12-point one 42
        int footerPoints;
        const char* flagged;
    } cases[] = {
        { "fits", 520, 0, 0, "" },
        { "the last expansion", 460, 0, 0, "a2" },
        { "a1, and a2 no longer", 400, 0, 0, "a1" },
        { "a header takes its height", 456, 16, 0, "a1" },
        { "a footer too", 442, 0, 12, "a1" },
        { "both", 498, 16, 12, "a1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild("root(a1(x y z w) a2(u v t))");
        SetPage(5000, c.height);
        CHeader& h = *Diagram().m_pHeader;
        h.m_items[3].m_strText = c.headerPoints ? "Title" : "";
        h.m_items[3].m_nPointSize = c.headerPoints;
        h.m_items[9].m_strText = c.footerPoints ? "Confidential" : "";
        h.m_items[9].m_nPointSize = c.footerPoints;
        ASSERT_TRUE(Run(ID_PAGINATE));
        EXPECT_EQ(Flagged(), c.flagged);
        EXPECT_EQ(PageNumbers(), "");
    }
}

// A header and footer of 30 points are 105 high each: on a page 200 high nothing is left for the body. A body
// of exactly 0 is paginated.
TEST_F(PageCommandsTest, AHeaderAndFooterTallerThanThePageChangeNothing)
{
    struct Case {
        int height;
        bool refused;
    } cases[] = { { 200, true }, { 209, true }, { 210, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Rebuild("root(a(x) b(y))");
        m_tree["a"]->m_flags |= SCB_PAGEBREAK;
        m_tree["a"]->m_nPage = 3;
        SetPage(5000, c.height);
        CHeader& h = *Diagram().m_pHeader;
        h.m_items[3].m_strText = "Title";
        h.m_items[3].m_nPointSize = 30;
        h.m_items[9].m_strText = "Confidential";
        h.m_items[9].m_nPointSize = 30;
        MoveTo(m_tree["y"]);
        m_services.m_messages.clear();
        m_diagramDoc.SetModifiedFlag(FALSE);
        ASSERT_TRUE(Run(ID_PAGINATE));
        if (!c.refused) {
            EXPECT_TRUE(m_services.m_messages.empty());
            EXPECT_EQ(Flagged(), "a b");
            continue;
        }
        ASSERT_EQ(m_services.m_messages.size(), 1u);
        EXPECT_EQ(m_services.m_messages[0].text, "Memory Exhausted. Suggest closing other programs or diagrams");
        EXPECT_EQ(m_services.m_messages[0].caption, "Paginate Failure");
        EXPECT_EQ(m_services.m_messages[0].style, MB_OK | MB_ICONINFORMATION);
        EXPECT_EQ(Flagged(), "a");
        EXPECT_EQ(PageNumbers(), "a3");
        EXPECT_EQ(Editor().m_caretInsert.m_pStatement, m_tree["y"]);
        EXPECT_FALSE(m_diagramDoc.IsModified());
    }
}

// Memory running out at any measurement of the command: the message, the switches and the revealed expansion
// back, the root unflagged, nothing laid out again and the caret where it was. The wait cursor shows while the
// command works.
TEST_F(PageCommandsTest, MemoryRunningOutWhilePaginatingLeavesTheDiagramAsItWas)
{
    CFailingMeasurer failing;
    // Shows a diagram in a view that measures with the failing measurer, the caret in the revealed expansion
    // of h; returns the statements' places.
    auto show = [&] {
        m_views.clear();
        // The last run's revealed expansion goes with its tree.
        Diagram().m_pRevealed = nullptr;
        Build("root(a(b c(d e) f) g(h(i j) k) l)");
        for (const auto& [name, s] : m_tree.m_names) {
            SetLines(*s, MakeLine({ { name } }));
            s->m_flags |= SCB_OR;
        }
        m_tree["h"]->m_flags |= SCB_HIDDEN;
        m_view = NewView(&failing);
        SetPage(5000, 300);
        Diagram().m_pHeader->m_bPrintHidden = TRUE;
        MoveTo(m_tree["i"]);
        // As the way into h's expansion reveals it.
        Diagram().m_pRevealed = m_tree["h"];
        m_services.m_messages.clear();
        m_diagramDoc.SetModifiedFlag(FALSE);
        std::vector<int> places;
        WalkStatements(Root(), false, [&](const SCB& s, int) { places.push_back(s.m_y); });
        return places;
    };
    // The command's measurements up to the last of automatic pagination; the layout after it is no step of
    // the pagination.
    show();
    const int before = failing.m_nMeasurements;
    int measurements = 0;
    failing.m_onMeasurement = [&] {
        if (Diagram().m_bPageMode)
            measurements = failing.m_nMeasurements - before;
    };
    ASSERT_TRUE(Run(ID_PAGINATE));
    failing.m_onMeasurement = nullptr;
    ASSERT_TRUE(m_services.m_messages.empty());
    ASSERT_GT(measurements, 10);

    int insidePagination = 0;
    for (int after = 0; after < measurements; ++after) {
        SCOPED_TRACE(after);
        const std::vector<int> places = show();
        bool waiting = false;
        failing.m_onFailure = [&] {
            waiting = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
            insidePagination += Diagram().m_bPageMode ? 1 : 0;
        };
        failing.m_nLeft = after;
        ASSERT_TRUE(Run(ID_PAGINATE));
        failing.m_onFailure = nullptr;
        ASSERT_EQ(failing.m_nLeft, -1);
        EXPECT_TRUE(waiting);
        ASSERT_EQ(m_services.m_messages.size(), 1u);
        EXPECT_EQ(m_services.m_messages[0].text, kMsgMemoryExhausted);
        EXPECT_EQ(m_services.m_messages[0].caption, kCaptionPaginateFailure);
        EXPECT_FALSE(Diagram().m_bPageMode);
        EXPECT_FALSE(Diagram().m_bShowHidden);
        EXPECT_EQ(Diagram().m_pRevealed, m_tree["h"]);
        EXPECT_FALSE(Root()->m_flags & SCB_PAGEBREAK);
        std::vector<int> placesAfter;
        WalkStatements(Root(), false, [&](const SCB& s, int) { placesAfter.push_back(s.m_y); });
        EXPECT_EQ(placesAfter, places);
        EXPECT_EQ(Editor().m_caretInsert.m_pStatement, m_tree["i"]);
        EXPECT_FALSE(m_diagramDoc.IsModified());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // Most failures come while the page breaks are being set.
    EXPECT_GT(insidePagination, measurements / 2);
    m_views.clear();
}

TEST_F(PageCommandsTest, ClearAllPageBreaksKeepsThePageNumbersAndTellsTheOtherViews)
{
    Rebuild("root(a(x) b(y(z)) h(k(w)))");
    for (const char* name : { "a", "y", "k" })
        m_tree[name]->m_flags |= SCB_PAGEBREAK;
    m_tree["h"]->m_flags |= SCB_HIDDEN;
    m_tree["a"]->m_nPage = 3;
    m_tree["k"]->m_nPage = 5;
    MoveTo(m_tree["z"]);
    CTezomaView* other = SecondView();
    ASSERT_TRUE(Run(ID_CLEAR_ALL_PAGE_BREAKS));
    EXPECT_EQ(Flagged(), "");
    EXPECT_EQ(PageNumbers(), "a3 k5");
    EXPECT_EQ(Editor().m_caretInsert.m_pStatement, m_tree["z"]);
    EXPECT_EQ(Where(Editor().m_caretInsert), "0,0,1");
    EXPECT_TRUE(m_diagramDoc.IsModified());
    EXPECT_NE(other->GetEditor()->m_caretInsert.m_point, CPoint(-7, 7));
}

namespace {

std::vector<std::uint8_t> Stored(CHeader& h)
{
    CArchive ar;
    h.Serialize(ar);
    return ar.TakeBuffer();
}

} // namespace

TEST_F(PageCommandsTest, PageSetupStoresItsValuesOnOkOnly)
{
    const CScopedService<const CResourceProvider> resources(SetResources, &TezomaResources());
    CHeader& h = *Diagram().m_pHeader;
    const std::vector<std::uint8_t> before = Stored(h);

    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Page Setup");
        QTest::keyClicks(dialog->findChildren<QLineEdit*>().front(), "ignored");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    ASSERT_TRUE(Run(ID_PAGE_SETUP));
    EXPECT_EQ(Stored(h), before);
    EXPECT_FALSE(m_diagramDoc.IsModified());

    // OK without a change still marks the diagram modified.
    WhenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    ASSERT_TRUE(Run(ID_PAGE_SETUP));
    EXPECT_EQ(Stored(h), before);
    EXPECT_TRUE(m_diagramDoc.IsModified());

    m_diagramDoc.SetModifiedFlag(FALSE);
    WhenModal([](QWidget* dialog) {
        auto* title = dynamic_cast<CDialog*>(dialog)->GetDlgItem(1031);
        QTest::keyClicks(title, "Quarterly plan");
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    ASSERT_TRUE(Run(ID_PAGE_SETUP));
    EXPECT_EQ(h.m_items[3].m_strText, "Quarterly plan");
    EXPECT_TRUE(m_diagramDoc.IsModified());
}
