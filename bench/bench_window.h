#pragma once

#include "editing/diagram_document.h"
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "platform/docview/document.h"

// A diagram in a document of its own, shown in a window-sized diagram view, for the benchmarks that drive the
// view from its events and commands. It owns the tree it is given.
class CBenchWindow {
public:
    explicit CBenchWindow(SCB* root)
    {
        m_doc.m_diagram.m_pRoot = root;
        m_view.resize(1600, 1000);
        m_view.show();
        m_doc.AddView(&m_view);
        m_view.OnInitialUpdate();
    }
    ~CBenchWindow()
    {
        m_doc.RemoveView(&m_view);
        CDiagram::DeleteChain(m_doc.m_diagram.m_pRoot);
        m_doc.m_diagram.m_pRoot = nullptr;
    }
    CBenchWindow(const CBenchWindow&) = delete;
    CBenchWindow& operator=(const CBenchWindow&) = delete;

    class CDocumentOfOne : public CDocument, public IDiagramDocument {
    public:
        CDiagram* GetDiagram() const override { return &m_diagram; }
        void SetExtent(int, int) override { }

        mutable CDiagram m_diagram;
    };

    CDocumentOfOne m_doc;
    CTezomaView m_view;
};
