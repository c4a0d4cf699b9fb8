#include "editing/select_page_dlg.h"
#include "editing/tezoma_view.h"
#include "gui_fixture.h"
#include "model/diagram.h"
#include "model/header.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "platform/docview/app_services.h"
#include "platform/docview/document.h"
#include "resources/resource.h"
#include "support/open_menu.h"
#include "support/tree_builder.h"
#include "support/when_modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

// The page commands as a person reaches them: Format > Paginate and Clear All Page Breaks, File > Page
// Setup..., and the Help buttons of the page dialogs, in the whole program with the real fonts.

namespace {

class PageMenuTest : public GuiTest {
protected:
    PageMenuTest() { EXPECT_TRUE(Start()); }

    CTezomaView* View() const { return dynamic_cast<CTezomaView*>(Frame()->GetActiveView()); }
    CDiagram& Diagram() const { return *View()->GetDiagram(); }
    // Clicks the item of the command in the named menu of the menu bar.
    void Choose(const std::string& menu, UINT id)
    {
        ASSERT_TRUE(ChooseMenuItem(*Frame(), { menu }, id));
        Flush();
    }
    // The new diagram's tree replaced by an outline of empty statements, shown again, on a page of the
    // given body.
    void Show(const std::string& outline, CSize page)
    {
        CDiagram& d = Diagram();
        CDiagram::DeleteChain(d.m_pRoot);
        m_tree = CTreeBuilder();
        d.m_pRoot = m_tree.Build(outline);
        CDiagram::Relink(d.m_pRoot, nullptr, nullptr);
        View()->OnInitialUpdate();
        Flush();
        // After the first paint has read the printer's page.
        d.m_sizePage = page;
        d.m_nPageGeneration = m_app.m_nPrinterGeneration;
        m_app.m_bPrinterChanged = FALSE;
    }
    std::string Flagged() const
    {
        std::string text;
        WalkStatements(Diagram().m_pRoot, false, [&](const SCB& s, int) {
            if (s.m_flags & SCB_PAGEBREAK)
                for (const auto& [name, statement] : m_tree.m_names)
                    if (statement == &s)
                        text += (text.empty() ? "" : " ") + name;
        });
        return text;
    }

    CTreeBuilder m_tree;
};

} // namespace

// Each of a and b is six statements high; the root fits a body of 350 only with both collapsed.
TEST_F(PageMenuTest, PaginateAndClearAllPageBreaksFromTheFormatMenu)
{
    Show("r(a(a1 a2 a3 a4 a5 a6) b(b1 b2 b3 b4 b5 b6))", CSize(3000, 350));
    m_tree["a3"]->m_flags |= SCB_PAGEBREAK;
    CDocument* doc = Frame()->GetActiveDocument();
    ASSERT_FALSE(doc->IsModified());

    Choose("Format", ID_PAGINATE);
    EXPECT_EQ(Flagged(), "a b");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(View()->GetEditor()->m_caretInsert.m_pStatement, m_tree["r"]);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(m_services.m_messages.empty());

    doc->SetModifiedFlag(FALSE);
    Choose("Format", ID_CLEAR_ALL_PAGE_BREAKS);
    EXPECT_EQ(Flagged(), "");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(PageMenuTest, PageSetupFromTheFileMenuWithItsHelp)
{
    CDocument* doc = Frame()->GetActiveDocument();
    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Page Setup");
        auto* setup = dynamic_cast<CDialog*>(dialog);
        ASSERT_TRUE(setup);
        QTest::mouseClick(qobject_cast<QAbstractButton*>(setup->GetDlgItem(IDC_PAGE_SETUP_HELP)), Qt::LeftButton);
        QTest::keyClicks(setup->GetDlgItem(1031), "Quarterly plan");
        qobject_cast<QAbstractButton*>(setup->GetDlgItem(IDC_FOOTER_DIVIDER))->click();
        QTest::mouseClick(qobject_cast<QAbstractButton*>(setup->GetDlgItem(IDOK)), Qt::LeftButton);
    });
    Choose("File", ID_PAGE_SETUP);
    ASSERT_EQ(m_help.m_requests.size(), 1u);
    EXPECT_EQ(m_help.m_requests[0].command, HELP_CONTEXT);
    EXPECT_EQ(m_help.m_requests[0].data, HELPCTX_PAGE_SETUP);
    const CHeader& h = *Diagram().m_pHeader;
    EXPECT_EQ(h.m_items[3].m_strText, "Quarterly plan");
    EXPECT_TRUE(h.m_bFooterDivider);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(PageMenuTest, SelectPageHelp)
{
    CSelectPageDlg dialog;
    WhenModal([](QWidget* shown) {
        auto* select = dynamic_cast<CDialog*>(shown);
        ASSERT_TRUE(select);
        QTest::mouseClick(qobject_cast<QAbstractButton*>(select->GetDlgItem(IDC_SELECT_PAGE_HELP)), Qt::LeftButton);
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(m_help.m_requests.size(), 1u);
    EXPECT_EQ(m_help.m_requests[0].command, HELP_CONTEXT);
    EXPECT_EQ(m_help.m_requests[0].data, HELPCTX_SELECT_PAGE);
}
