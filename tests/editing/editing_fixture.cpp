/*
 * Sets up the tree, the document and the views the editing tests work on, and stands in for the
 * mouse. The tree is built first and a view is then added over it. Drag works through the first
 * view's editor, so it needs at least one view.
 */
#include "editing_fixture.h"

#include "model/scb.h"

EditingTest::EditingTest()
{
    Build("root(alpha empty gamma omega)");
    SetLines(*m_tree["root"], MakeLine({ { "root" } }));
    SetLines(*m_tree["alpha"], MakeLine({ { "alpha" } }));
    SetLines(*m_tree["empty"], MakeLine({ { "" } }));
    SetLines(*m_tree["gamma"], MakeLine({ { "gamma" } }), MakeLine({ { "delta" } }));
    SetLines(*m_tree["omega"], MakeLine({ { "omega" } }));
}

EditingTest::~EditingTest()
{
    m_views.clear();
}

SCB* EditingTest::Build(const std::string& outline)
{
    CDiagram& d = m_diagramDoc.m_diagram;
    CDiagram::DeleteChain(d.m_pRoot);
    // The old builder's names lead to the statements just deleted, so it goes with them.
    m_tree = CTreeBuilder();
    d.m_pRoot = m_tree.Build(outline);
    CDiagram::Relink(d.m_pRoot, nullptr, nullptr);
    return d.m_pRoot;
}

CTezomaView* EditingTest::NewView()
{
    auto view = std::make_unique<CTezomaView>();
    view->SetMeasurer(&m_measurer);
    view->resize(800, 600);
    m_diagramDoc.AddView(view.get());
    view->OnInitialUpdate();
    m_views.push_back(std::move(view));
    return m_views.back().get();
}

CPoint EditingTest::InText(const SCB* s, int chars, int line)
{
    // The fake metrics advance 17 units a character at 10 pt; a line of it is 35 high.
    const int top = s->m_y + s->m_sizeText.cy / 2;
    return { s->m_x + chars * 17 + 3, top - line * 35 - 10 };
}

BOOL EditingTest::Drag(SCB* anchorStatement, CPoint anchor, CPoint active)
{
    CEditor& e = Editor();
    e.m_caretHit = CARET();
    e.m_caretHit.m_pStatement = anchorStatement;
    e.SetCaretFromPoint(anchor);
    CDC& dc = m_views.front()->PrepareClientDC();
    e.ExtendSelectionTo(&dc, active);
    return e.CommitSelection(&dc);
}
