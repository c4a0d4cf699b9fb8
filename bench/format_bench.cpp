// Cost of a zoom change and of a format change over a whole-diagram selection in a diagram window, with the
// real fonts, at 10,000 and 100,000 statements: everything the command does from the user's choice to the
// repaint request (re-fonting, measuring, layout, caret, selection region).

#include "bench/bench_support.h"
#include "bench/bench_window.h"
#include "bench/generated_tree.h"
#include "editing/tezoma_view.h"
#include "model/color_table.h"
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/scb.h"
#include "resources/resource.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// A generated diagram of n statements in a window.
class CGeneratedWindow : public CBenchWindow {
public:
    CGeneratedWindow(int n, CFontTable& table)
        : CBenchWindow(MakeGeneratedTree(n, table))
    {
    }
};

CMadeBySize<CGeneratedWindow> made;

CGeneratedWindow& Window(int n)
{
    return made.Get(n, *GetAppFontTable());
}

// One change of scale, 100 % and 50 % in turn, as the scale combo box or the View menu asks for it.
void BM_ZoomChange(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CGeneratedWindow& window = Window(n);
    bool half = false;
    for (auto _ : state) {
        half = !half;
        ExecuteCommand(window.m_view, half ? ID_SCALE_50 : ID_SCALE_100);
        benchmark::DoNotOptimize(window.m_doc.m_diagram.m_pRoot->m_nAbove);
    }
    if (half)
        ExecuteCommand(window.m_view, ID_SCALE_100);
    PerStatement(state, n);
}

// Bold set and cleared in turn over Select All (every statement with its expansions, hidden ones too), as the
// format toolbar's button does it.
void BM_FormatWholeDiagram(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CGeneratedWindow& window = Window(n);
    ExecuteCommand(window.m_view, ID_SELECT_ALL);
    for (auto _ : state) {
        ExecuteCommand(window.m_view, ID_FORMAT_BOLD);
        benchmark::DoNotOptimize(window.m_doc.m_diagram.m_pRoot->m_nAbove);
    }
    window.m_view.ClearSelection();
    PerStatement(state, n);
}

} // namespace

BENCHMARK(BM_ZoomChange)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatWholeDiagram)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunBenchmarks(
        argc, argv, [](CFontTable&) { InitColorTable(); }, [] { made.Clear(); });
}