// Writes the diagram of tests/data that holds embedded objects: a statement with an object whose data caches
// a picture, and an expansion with one whose data caches none (drawn as its framed placeholder).
//   tezoma_make_objects <file.tzd>
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/run_measure.h"
#include "model/scb.h"
#include "platform/draw/dc.h"
#include "shell/tezoma_cntr_item.h"
#include "shell/tezoma_doc.h"
#include "support/shell_fixture.h"
#include "support/tree_builder.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

CStringBlock Text(CFontTable& table, CDC& dc, const std::string& text)
{
    CStringBlock run = CStringBlock::MakeText(text);
    run.SetFormat(0, &table);
    // The format is set before this, because the measured size depends on the font.
    MeasureRun(dc, table, run, EmptyRunRule::ZeroWidthFontHeight, AscentRule::Measure);
    return run;
}

// Ownership nests: the run takes the holder, which takes the item; the item is only given the
// address of doc.
CStringBlock Object(CTezomaDoc& doc, const std::string& userType, const std::vector<std::uint8_t>& presentation)
{
    auto holder = std::make_unique<CObjectHolder>();
    auto item = std::make_unique<CTezomaCntrItem>(&doc);
    item->m_storage = SampleObjectStorage(userType, presentation);
    holder->m_pItem = std::move(item);
    CStringBlock run = CStringBlock::MakeObject(std::move(holder));
    // The size is set by hand instead of by MeasureRun, and an ascent equal to the height of 130
    // leaves nothing below the baseline.
    run.m_size = { 200, 130 };
    run.m_nAscent = 130;
    return run;
}

// Replaces whatever lines the statement has, such as the empty one a new statement starts with,
// then recomputes the text extent, which would otherwise still describe the old lines.
void SetLine(SCB* s, CRunLine line)
{
    s->m_lines.clear();
    s->m_lines.push_back(std::move(line));
    s->RecalcTextSize();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.tzd>\n", argv[0]);
        return 2;
    }
    CFontTable table;
    SetAppFontTable(&table);
    {
        // The document is destroyed at the end of this block, while the font table is still alive
        // and installed.
        CDC dc;
        CTezomaDoc doc;
        doc.OnNewDocument();
        CDiagram* diagram = doc.GetDiagram();
        CTreeBuilder tree;
        SCB* root = tree.Build("site(plan)");
        CRunLine first;
        first.push_back(Text(table, dc, "Site photo "));
        first.push_back(Object(doc, "Paintbrush Picture", DibPresentation()));
        SetLine(tree["site"], std::move(first));
        CRunLine second;
        second.push_back(Text(table, dc, "Floor plan "));
        second.push_back(Object(doc, "Drawing", MetafilePresentation()));
        SetLine(tree["plan"], std::move(second));
        // The root the diagram already has is deleted first, as the next line overwrites the
        // pointer to it.
        CDiagram::DeleteChain(diagram->m_pRoot);
        // The builder keeps only plain pointers, so the tree now belongs to the diagram.
        diagram->m_pRoot = root;
        CDiagram::Relink(root, nullptr, nullptr);
        if (!doc.OnSaveDocument(argv[1]))
            return 1;
    }
    SetAppFontTable(nullptr);
    return 0;
}
