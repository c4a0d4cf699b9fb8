// Cost of the Paginate command on generated diagrams of 1,000 to 100,000 statements with the real fonts, in a
// view as the program shows it, on a page body of 8 x 10.5 inches. Automatic pagination measures a subdiagram
// again after every candidate page break; it remembers what a flag change cannot alter, so 10,000 statements
// should paginate in well under a second and ten times the statements cost little more than ten times the
// time. The engine alone is measured both ways, remembering and measuring anew at every step, to show what
// the remembering saves. Two shapes: the diagrams the other benchmarks use (shape 0), whose large expansions
// of leaves no page break can divide, and outlines of at most six children a statement (shape 1), which
// paginate into many pages.

#include "bench/bench_main.h"
#include "bench/generated_tree.h"
#include "editing/diagram_document.h"
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "platform/commands/cmd_target.h"
#include "platform/docview/document.h"
#include "printing/pager.h"
#include "resources/resource.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

// 8 x 10.5 inches of logical units.
constexpr int kPageWidth = 2400;
constexpr int kPageHeight = 3150;

// A document of one generated diagram, shown in a view.
class CBenchDocument : public CDocument, public IDiagramDocument {
public:
    CBenchDocument(int n, bool outline)
    {
        m_diagram.m_pRoot = outline ? MakeOutlineTree(n, *GetAppFontTable()) : MakeGeneratedTree(n, *GetAppFontTable());
        m_diagram.m_sizePage = CSize(kPageWidth, kPageHeight);
        m_view.resize(1200, 800);
        AddView(&m_view);
        m_view.OnInitialUpdate();
    }
    ~CBenchDocument() override
    {
        RemoveView(&m_view);
        CDiagram::DeleteChain(m_diagram.m_pRoot);
        m_diagram.m_pRoot = nullptr;
    }
    CDiagram* GetDiagram() const override { return &m_diagram; }
    void SetExtent(int, int) override { }

    int CountBreaks() const
    {
        int breaks = 0;
        WalkStatements(
            m_diagram.m_pRoot, false, [&](const SCB& s, int) { breaks += (s.m_flags & SCB_PAGEBREAK) != 0; });
        return breaks;
    }

    mutable CDiagram m_diagram;
    CTezomaView m_view;
};

// Each size and shape is built once, and freed before the font table and the toolkit go.
struct CMade {
    int n;
    bool outline;
    std::unique_ptr<CBenchDocument> doc;
};
std::vector<CMade> made;

CBenchDocument& Document(const benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool outline = state.range(1) != 0;
    for (CMade& m : made)
        if (m.n == n && m.outline == outline)
            return *m.doc;
    made.push_back({ n, outline, std::make_unique<CBenchDocument>(n, outline) });
    return *made.back().doc;
}

void PerStatement(benchmark::State& state, int n, const CBenchDocument& doc)
{
    state.counters["per_statement"]
        = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["page_breaks"] = doc.CountBreaks();
}

// The command as the menu runs it: the pager, the automatic breaks, the layout and the caret at home. From the
// second run on the diagram brings the breaks of the first, as a diagram paginated before does.
void BM_Paginate(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CBenchDocument& doc = Document(state);
    for (auto _ : state)
        ExecuteCommand(doc.m_view, ID_PAGINATE);
    PerStatement(state, n, doc);
}

// The engine alone on a diagram without page breaks: placing it, then the automatic breaks; range(2) 0
// measures each subdiagram anew after every step.
void BM_AutoPaginate(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool remember = state.range(2) != 0;
    CBenchDocument& doc = Document(state);
    CDC& dc = doc.m_view.PrepareClientDC();
    for (auto _ : state) {
        state.PauseTiming();
        doc.m_diagram.ClearPageBreaks();
        state.ResumeTiming();
        CPager pager(&doc.m_view, &dc, kPageWidth, kPageHeight, FALSE, TRUE, remember);
        pager.AutoPaginate(&dc);
    }
    doc.m_diagram.m_pRoot->m_flags &= ~SCB_PAGEBREAK;
    PerStatement(state, n, doc);
}

} // namespace

BENCHMARK(BM_Paginate)
    ->ArgsProduct({ { 1000, 10000, 100000 }, { 0, 1 } })
    ->ArgNames({ "n", "outline" })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoPaginate)
    ->ArgsProduct({ { 1000, 10000, 100000 }, { 0, 1 }, { 1 } })
    ->Args({ 1000, 0, 0 })
    ->Args({ 1000, 1, 0 })
    ->Args({ 10000, 0, 0 })
    ->Args({ 10000, 1, 0 })
    ->ArgNames({ "n", "outline", "remember" })
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv, [] { made.clear(); });
}
