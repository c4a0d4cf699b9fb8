// Writes the sample diagram of tests/data: a statement with a bracket of three (joined by AND and OR, the
// last complemented, one with a footnote, one in bold red 14 pt with a second line) and a hidden expansion.
//   tezoma_make_sample <file.tzd>
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/run_measure.h"
#include "model/scb.h"
#include "platform/draw/dc.h"
#include "shell/tezoma_doc.h"
#include "support/tool_main.h"
#include "support/tree_builder.h"

namespace {

CStringBlock Run(CFontTable& table, CDC& dc, const std::string& text, int format)
{
    CStringBlock run = CStringBlock::MakeText(text);
    table.GetFont(format);
    run.SetFormat(format, &table);
    MeasureRun(dc, table, run, EmptyRunRule::ZeroWidthFontHeight, AscentRule::Measure);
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

} // namespace

int main(int argc, char** argv)
{
    return RunTool(argc, argv, "<file.tzd>", [](const std::string& path) {
        CFontTable& table = *GetAppFontTable();
        CDC dc;
        LOGFONT lf;
        lf.lfHeight = -(140 * 35 / 100);
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        lf.SetFace("Arial");
        const int red14 = table.AddFont(&lf, 3, 140, 100);
        lf.lfHeight = -(120 * 35 / 100);
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
        lf.SetFace("Times New Roman");
        const int blue12 = table.AddFont(&lf, 1, 120, 100);

        CTezomaDoc doc;
        doc.OnNewDocument();
        CDiagram* diagram = doc.GetDiagram();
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
        CDiagram::DeleteChain(diagram->m_pRoot);
        diagram->m_pRoot = root;
        CDiagram::Relink(root, nullptr, nullptr);
        return doc.OnSaveDocument(path) ? 0 : 1;
    });
}
