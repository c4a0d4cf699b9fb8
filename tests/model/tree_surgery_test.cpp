/*
 * Checks that a temporary rearrangement of a statement tree is undone completely, by an explicit
 * Restore, at the end of a scope or when an exception passes through. Changes go through a
 * CTreeSurgery, which remembers the old values, and a textual snapshot of links, marks and root is
 * compared from before and after.
 */
#include "model/diagram.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "model/tree_surgery.h"
#include "support/model_fixture.h"
#include "support/tree_builder.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

class TreeSurgeryTest : public ModelTest {
protected:
    TreeSurgeryTest()
    {
        m_diagram.m_pRoot = m_tree.Build("r(a(x) b c d)");
        m_tree["b"]->m_bSelected = TRUE;
        m_tree["c"]->m_bSelected = TRUE;
    }
    ~TreeSurgeryTest() override
    {
        // The statements are freed here, and the root is cleared so that the diagram, destroyed
        // later, holds no pointer to them.
        CDiagram::DeleteChain(m_diagram.m_pRoot);
        m_diagram.m_pRoot = nullptr;
    }

    // Every link and mark of the tree, in document order.
    std::string Snapshot() const
    {
        std::string out;
        const auto name = [this](const SCB* s) -> std::string {
            for (const auto& [n, p] : m_tree.m_names)
                if (p == s)
                    return n;
            return s ? "?" : "-";
        };
        WalkStatements(m_diagram.m_pRoot, true, [&](const SCB& s, int) {
            out += name(&s) + "[" + name(s.m_pParent) + " " + name(s.m_pPrev) + " " + name(s.m_pNext) + " "
                + name(s.m_pChild) + (s.m_bSelected ? " sel" : "") + "] ";
        });
        return out + "root " + name(m_diagram.m_pRoot);
    }

    // The changes of a picture of b and c: under a stand-in root of their own, the root of the diagram.
    void HangUnderStandIn(CTreeSurgery& surgery)
    {
        SCB* b = m_tree["b"];
        SCB* c = m_tree["c"];
        SCB* standIn = surgery.AdoptStandIn(std::make_unique<SCB>());
        standIn->m_pChild = b;
        surgery.CutPrev(b);
        surgery.SetParent(b, standIn);
        surgery.SetParent(c, standIn);
        surgery.CutNext(c);
        surgery.ClearSelected(b);
        surgery.ClearSelected(c);
        // The rectangle has to be remembered before SetRect overwrites it.
        surgery.KeepItemRect(&m_item);
        m_item.SetRect({ 1, 2, 3, 4 });
        surgery.SetRoot(standIn);
    }

    CDiagram m_diagram;
    CTreeBuilder m_tree;
    CFakeItem m_item { m_doc };
};

} // namespace

TEST_F(TreeSurgeryTest, RestoreUndoesEveryChangeAndFreesTheStandInWithoutItsStatements)
{
    const std::string before = Snapshot();
    const CRect rect = m_item.GetRect();
    CTreeSurgery surgery(m_diagram);
    HangUnderStandIn(surgery);
    // These checks show that the tree really was changed; otherwise an unchanged snapshot would
    // prove nothing.
    EXPECT_EQ(m_tree["b"]->m_pPrev, nullptr);
    EXPECT_EQ(m_tree["c"]->m_pNext, nullptr);
    EXPECT_EQ(m_diagram.m_pRoot->m_pChild, m_tree["b"]);
    EXPECT_FALSE(m_tree["b"]->m_bSelected);

    surgery.Restore();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(m_item.GetRect(), rect);
    // A second restore finds nothing more to undo.
    surgery.Restore();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(TreeSurgeryTest, AnExceptionHalfWayLeavesTheTreeAsItWas)
{
    const std::string before = Snapshot();
    // No Restore is called here: unwinding destroys the surgery, and its destructor has to put the
    // tree back.
    const auto picture = [this] {
        CTreeSurgery surgery(m_diagram);
        HangUnderStandIn(surgery);
        throw std::runtime_error("the font writer failed");
    };
    EXPECT_THROW(picture(), std::runtime_error);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(m_item.GetRect(), CRect(0, 0, 200, 130));
}

TEST_F(TreeSurgeryTest, ACutOfOneLinkTwiceComesBackToTheFirstState)
{
    const std::string before = Snapshot();
    {
        CTreeSurgery surgery(m_diagram);
        // The second cut finds a null link already. Undoing has to run from the newest change to
        // the oldest, or a's next link would end up null instead of b.
        surgery.CutNext(m_tree["a"]);
        surgery.CutNext(m_tree["a"]);
        surgery.SetParent(m_tree["x"], m_tree["d"]);
        surgery.SetParent(m_tree["x"], nullptr);
    }
    EXPECT_EQ(Snapshot(), before);
}
