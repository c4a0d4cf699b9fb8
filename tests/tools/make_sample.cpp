// Writes the diagrams of tests/data:
//   sample   a statement with a bracket of three (joined by AND and OR, the last complemented, one with a
//            footnote, one in bold red 14 pt with a second line) and a hidden expansion;
//   objects  a statement holding an embedded object whose data caches a picture, and an expansion holding
//            one whose data caches none (drawn as its framed placeholder);
//   footnote a statement whose footnote of 500 characters is longer than the Footnote dialog makes them,
//            with an expansion of one statement with a short footnote;
//   chapters a plan of twelve chapters of eight steps each, taller than a page, without page breaks;
//   diagram_objects  a statement whose text starts with a diagram object of the program's own class (its
//            diagram reads "Inner") and goes on with another program's picture.
//   tezoma_make_sample sample|objects|footnote|chapters|diagram_objects <file.tzd>
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/run_measure.h"
#include "model/scb.h"
#include "platform/draw/dc.h"
#include "shell/diagram_object_fixture.h"
#include "shell/tezoma_cntr_item.h"
#include "shell/tezoma_doc.h"
#include "support/shell_fixture.h"
#include "support/tree_builder.h"

#include <QGuiApplication>
#include <cstdio>
#include <string_view>

namespace {

CStringBlock Run(CFontTable& table, CDC& dc, const std::string& text, int format)
{
    CStringBlock run = CStringBlock::MakeText(text);
    table.GetFont(format);
    run.SetFormat(format, &table);
    MeasureRun(dc, table, run, EmptyRunRule::ZeroWidthFontHeight, AscentRule::Measure);
    return run;
}

CStringBlock Object(CTezomaDoc& doc, const std::string& userType, const std::vector<std::uint8_t>& presentation)
{
    auto holder = std::make_unique<CObjectHolder>();
    auto item = std::make_unique<CTezomaCntrItem>(&doc);
    item->m_storage = SampleObjectStorage(userType, presentation);
    holder->m_pItem = std::move(item);
    CStringBlock run = CStringBlock::MakeObject(std::move(holder));
    run.m_size = { 200, 130 };
    run.m_nAscent = 130;
    return run;
}

void SetLines(SCB* s, CRunLine first, CRunLine second = {})
{
    s->m_lines.clear();
    s->m_lines.push_back(std::move(first));
    if (!second.empty())
        s->m_lines.push_back(std::move(second));
    s->RecalcTextSize();
}

SCB* BuildSample(CFontTable& table, CDC& dc)
{
    LOGFONT lf;
    lf.lfHeight = -(140 * 35 / 100);
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lf.SetFace("Arial");
    const int red14 = table.AddFont(&lf, 3, 140, 100);
    lf.lfHeight = -(120 * 35 / 100);
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    lf.SetFace("Times New Roman");
    const int blue12 = table.AddFont(&lf, 1, 120, 100);

    CTreeBuilder tree;
    SCB* root = tree.Build("order(stock payment hold(review) ship)");
    auto line = [&](std::initializer_list<std::pair<std::string, int>> runs) {
        CRunLine l;
        for (const auto& [text, format] : runs)
            l.push_back(Run(table, dc, text, format));
        return l;
    };
    SetLines(tree["order"], line({ { "Ship the order", 0 } }));
    SetLines(tree["stock"], line({ { "Stock is ", 0 }, { "on hand", FS_BOLD } }));
    SetLines(tree["payment"], line({ { "Payment ", blue12 }, { "cleared", blue12 | FS_ITALIC } }),
        line({ { "by the bank", 0 } }));
    SetLines(tree["hold"], line({ { "Account on hold", red14 | FS_BOLD } }));
    SetLines(tree["review"], line({ { "Credit review pending", 0 } }));
    SetLines(tree["ship"], line({ { "Carrier booked", FS_UNDERLINE } }));
    tree["stock"]->m_flags |= SCB_AND;
    tree["payment"]->m_flags |= SCB_OR;
    tree["hold"]->m_flags |= SCB_COMPLEMENT | SCB_HIDDEN;
    tree["payment"]->m_footnote = "Cleared funds only";
    return root;
}

SCB* BuildObjects(CTezomaDoc& doc, CFontTable& table, CDC& dc)
{
    CTreeBuilder tree;
    SCB* root = tree.Build("site(plan)");
    CRunLine site;
    site.push_back(Run(table, dc, "Site photo ", 0));
    site.push_back(Object(doc, "Paintbrush Picture", DibPresentation()));
    SetLines(tree["site"], std::move(site));
    CRunLine plan;
    plan.push_back(Run(table, dc, "Floor plan ", 0));
    plan.push_back(Object(doc, "Drawing", MetafilePresentation()));
    SetLines(tree["plan"], std::move(plan));
    return root;
}

SCB* BuildLongFootnote(CFontTable& table, CDC& dc)
{
    CTreeBuilder tree;
    SCB* root = tree.Build("notes(short)");
    CRunLine notes;
    notes.push_back(Run(table, dc, "Read the notes", 0));
    SetLines(tree["notes"], std::move(notes));
    CRunLine brief;
    brief.push_back(Run(table, dc, "A brief one", 0));
    SetLines(tree["short"], std::move(brief));
    std::string note;
    for (int i = 0; i < 49; ++i)
        note += "0123456789";
    tree["notes"]->m_footnote = note + "the end.. ";
    tree["short"]->m_footnote = "Brief";
    return root;
}

SCB* BuildChapters(CFontTable& table, CDC& dc)
{
    CTreeBuilder tree;
    std::string outline = "plan(";
    for (int c = 1; c <= 12; ++c) {
        outline += " c" + std::to_string(c) + "(";
        for (int s = 1; s <= 8; ++s)
            outline += " s" + std::to_string(c) + "." + std::to_string(s);
        outline += ")";
    }
    SCB* root = tree.Build(outline + ")");
    for (const auto& [name, statement] : tree.m_names) {
        std::string text = "The plan";
        if (name[0] == 'c')
            text = "Chapter " + name.substr(1);
        else if (name[0] == 's')
            text = "Step " + name.substr(1);
        SetLines(statement, [&] {
            CRunLine l;
            l.push_back(Run(table, dc, text, 0));
            return l;
        }());
    }
    return root;
}

SCB* BuildDiagramObjects(CTezomaDoc& doc, CFontTable& table, CDC& dc)
{
    CTreeBuilder tree;
    SCB* root = tree.Build("objects");
    CRunLine line;
    AddObjectRun(line, doc, DiagramObjectStorage("Inner"));
    line.push_back(Run(table, dc, " and a picture ", 0));
    line.push_back(Object(doc, "Paintbrush Picture", DibPresentation()));
    SetLines(root, std::move(line));
    return root;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::string_view kind = argc == 3 ? argv[1] : "";
    if (kind != "sample" && kind != "objects" && kind != "footnote" && kind != "chapters"
        && kind != "diagram_objects") {
        std::fprintf(stderr, "usage: %s sample|objects|footnote|chapters|diagram_objects <file.tzd>\n", argv[0]);
        return 2;
    }
    CFontTable table;
    SetAppFontTable(&table);
    {
        CDC dc;
        CTezomaDoc doc;
        doc.OnNewDocument();
        SCB* root = kind == "sample" ? BuildSample(table, dc)
            : kind == "objects"      ? BuildObjects(doc, table, dc)
            : kind == "footnote"     ? BuildLongFootnote(table, dc)
            : kind == "chapters"     ? BuildChapters(table, dc)
                                     : BuildDiagramObjects(doc, table, dc);
        CDiagram* diagram = doc.GetDiagram();
        CDiagram::DeleteChain(diagram->m_pRoot);
        diagram->m_pRoot = root;
        CDiagram::Relink(root, nullptr, nullptr);
        if (!doc.OnSaveDocument(argv[2]))
            return 1;
    }
    SetAppFontTable(nullptr);
    return 0;
}
