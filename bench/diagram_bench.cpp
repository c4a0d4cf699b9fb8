// Cost of measuring, laying out, drawing and hit testing generated diagrams of 1,000 to 100,000 statements with
// the real fonts. The per-statement figures must stay flat as the diagram grows; the positioning pass that
// typing triggers should take well under a 60 Hz frame for 10,000 statements.

#include "bench/bench_support.h"
#include "bench/generated_tree.h"
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/hit_host.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "platform/draw/dc.h"
#include "platform/qt/painter_dc.h"
#include "platform/testing/recording_dc.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int DPI = 96;

void PrepareViewMapping(CDC& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(300, 300);
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), -dc.GetDeviceCaps(LOGPIXELSY));
}

// A view that is not typing and has nothing selected.
class CBenchHost : public IHitHost {
public:
    explicit CBenchHost(CDiagram* diagram)
        : m_pDiagram(diagram)
    {
        PrepareViewMapping(m_dc);
    }
    BOOL HasEditor() const override { return TRUE; }
    CDiagram* GetDiagram() const override { return m_pDiagram; }
    const CARET& GetInsertionCaret() const override { return m_caret; }
    int GetTypingReserve() const override { return 0; }
    int GetLastCharWidth() const override { return 0; }
    BOOL IsInUpdate() const override { return FALSE; }
    const CEmbeddedItem* GetSelectedItem() const override { return nullptr; }
    CDC& GetMeasuringDC() override { return m_dc; }
    int GetHitRequest() const override { return HITREQ_CLICK; }
    void SetHitCode(int code) override { m_nHitCode = code; }
    CARET& GetHitCaret() override { return m_caretHit; }
    void SetCaretPlaced(BOOL) override { }
    void EndTypingReserve() override { }

    int m_nHitCode = HIT_NONE;
    CARET m_caretHit;

private:
    CDiagram* m_pDiagram;
    CARET m_caret;
    CDC m_dc;
};

// A generated diagram of n statements (see MakeGeneratedTree) with a host and a measuring context.
class CGeneratedDiagram {
public:
    explicit CGeneratedDiagram(int n)
        : m_host(&m_diagram)
    {
        m_diagram.m_pRoot = MakeGeneratedTree(n, m_table);
        PrepareViewMapping(m_measure);
    }
    ~CGeneratedDiagram()
    {
        CDiagram::DeleteChain(m_diagram.m_pRoot);
        m_diagram.m_pRoot = nullptr;
    }

    void Measure() { m_diagram.m_pRoot->MeasureText(&m_measure); }
    void Layout() { m_diagram.Layout(nullptr, &m_host); }

    CFontTable& m_table = *GetAppFontTable();
    CDiagram m_diagram;
    CBenchHost m_host;
    CDC m_measure;
};

CMadeBySize<CGeneratedDiagram> made;

CGeneratedDiagram& Diagram(int n)
{
    return made.Get(n);
}

// Measuring every run and laying out the whole tree, as after opening a file or a zoom change.
void BM_MeasureAndLayout(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CGeneratedDiagram& d = Diagram(n);
    for (auto _ : state) {
        d.Measure();
        d.Layout();
        benchmark::DoNotOptimize(d.m_diagram.m_pRoot->m_nAbove);
    }
    PerStatement(state, n);
}

// Extents and positions of the whole tree with the text already measured: what a keystroke that changes a
// text's height costs.
void BM_PositioningPass(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CGeneratedDiagram& d = Diagram(n);
    d.Measure();
    for (auto _ : state) {
        d.Layout();
        benchmark::DoNotOptimize(d.m_diagram.m_pRoot->m_nAbove);
    }
    PerStatement(state, n);
}

// The floor under the passes above: visiting every statement once in document order and reading its text
// extent, which shows what the memory of a tree of that size costs by itself.
void BM_TreeWalk(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CGeneratedDiagram& d = Diagram(n);
    for (auto _ : state) {
        long sum = 0;
        WalkStatements(d.m_diagram.m_pRoot, false, [&](const SCB& s, int) { sum += s.m_sizeText.cy; });
        benchmark::DoNotOptimize(sum);
    }
    PerStatement(state, n);
}

// One window-sized paint (1600 x 1000 pixels) of the largest diagram, around the statement in the middle of
// the document.
void BM_DrawWindowClip(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CGeneratedDiagram& d = Diagram(n);
    d.Measure();
    d.Layout();
    std::vector<SCB*> order;
    WalkStatements(d.m_diagram.m_pRoot, false, [&](SCB& s, int) { order.push_back(&s); });
    const SCB* middle = order[order.size() / 2];
    const int width = MulDiv(1600, 300, DPI);
    const int height = MulDiv(1000, 300, DPI);
    const CRect clip(middle->m_x - width / 4, middle->m_y + height / 2, middle->m_x - width / 4 + width,
        middle->m_y + height / 2 - height);
    QImage image(1600, 1000, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    CRecordingDC counting(RealTextMeasurer());
    PrepareViewMapping(counting);
    d.m_diagram.Draw(&counting, clip, &d.m_host);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        CPainterDC dc(painter);
        PrepareViewMapping(dc);
        // The clip's top-left corner at the image's.
        dc.SetViewportOrg(-MulDiv(clip.left, DPI, 300), MulDiv(clip.top, DPI, 300));
        d.m_diagram.Draw(&dc, clip, &d.m_host);
    }
    state.counters["texts_drawn"] = static_cast<double>(counting.Get<CRecordedText>().size());
}

// A click on the text of one statement: the walk tests every shown statement before it in document order, so
// the cost per statement tested must stay flat. "first" is the root's first child (a walk of two), "middle"
// and "last" the statements in the middle and at the end of the shown document order.
void HitTestAt(benchmark::State& state, double where)
{
    const int n = static_cast<int>(state.range(0));
    CGeneratedDiagram& d = Diagram(n);
    d.Measure();
    d.Layout();
    CDiagram& diagram = d.m_diagram;
    std::vector<SCB*> shown;
    WalkStatements(
        diagram.m_pRoot, false, [&](SCB& s, int) { shown.push_back(&s); },
        [&](SCB& s, int) { return !(s.m_flags & SCB_HIDDEN) || !diagram.IsHidden(&s); });
    const std::size_t index
        = where < 0 ? 1 : std::min(shown.size() - 1, static_cast<std::size_t>(where * shown.size()));
    const SCB* target = shown[index];
    const CPoint pt(target->m_x + 1, target->m_y);
    for (auto _ : state) {
        diagram.HitTest(&d.m_measure, pt, &d.m_host);
        benchmark::DoNotOptimize(d.m_host.m_caretHit.m_nOffset);
    }
    if (d.m_host.m_nHitCode != HIT_TEXT || d.m_host.m_caretHit.m_pStatement != target)
        state.SkipWithError("the point does not hit its statement's text");
    const auto tested = static_cast<double>(index + 1);
    state.counters["tested"] = tested;
    state.counters["per_tested"]
        = benchmark::Counter(tested, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HitTestFirst(benchmark::State& state)
{
    HitTestAt(state, -1);
}

void BM_HitTestMiddle(benchmark::State& state)
{
    HitTestAt(state, 0.5);
}

void BM_HitTestLast(benchmark::State& state)
{
    HitTestAt(state, 1.0);
}

} // namespace

BENCHMARK(BM_MeasureAndLayout)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PositioningPass)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawWindowClip)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitTestFirst)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitTestMiddle)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitTestLast)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarks(
        argc, argv, [](CFontTable&) {}, [] { made.Clear(); });
}