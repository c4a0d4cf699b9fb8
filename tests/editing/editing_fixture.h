#pragma once

#include "editing/diagram_document.h"
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "platform/docview/document.h"
#include "support/model_fixture.h"
#include "support/tree_builder.h"
#include "support/tree_check.h"

#include <memory>
#include <string>
#include <vector>

// A document of one diagram without files, as the view sees its document.
class CTestDiagramDoc : public CDocument, public IDiagramDocument {
public:
    CTestDiagramDoc() { m_diagram.CreateRoot(); }
    CDiagram* GetDiagram() const override { return &m_diagram; }
    void SetExtent(int cx, int cy) override { m_extent = { cx, cy }; }

    mutable CDiagram m_diagram;
    CSize m_extent;
};

// A diagram "root(alpha empty gamma/delta omega)" (the third statement with two lines) shown in views that
// measure with the fake metrics; views are shown offscreen at 800 x 600.
class EditingTest : public ModelTest {
protected:
    EditingTest();
    ~EditingTest() override;

    // Replaces the diagram's tree by the tree builder's outline ("root(a b(c))"); the statements are empty.
    SCB* Build(const std::string& outline);
    CTezomaView* NewView();
    CEditor& Editor(CTezomaView* view = nullptr) { return *(view ? view : m_views.front().get())->GetEditor(); }
    // A logical point inside a statement's text: so many characters in, on its first line.
    static CPoint InText(const SCB* s, int chars = 1, int line = 0);
    // A mouse selection from the anchor statement's point to the active point.
    BOOL Drag(SCB* anchorStatement, CPoint anchor, CPoint active);

    CTestDiagramDoc m_diagramDoc;
    CTreeBuilder m_tree;
    std::vector<std::unique_ptr<CTezomaView>> m_views;
};
