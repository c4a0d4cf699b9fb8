// Cost of one keystroke through the whole road of a typed character: the key event at the diagram view, the
// editor's insert, the relayout when the text height changed, the scroll sizes, the caret and the view's
// invalidation, in generated diagrams of 10,000 and 100,000 statements with the real fonts; and of a new
// statement in a level of 100,000 siblings. A keystroke should stay under 2 ms at 10,000 statements, and
// the per-statement cost of what grows with the diagram should stay flat up to 100,000.

#include "bench/bench_support.h"
#include "bench/bench_window.h"
#include "bench/generated_tree.h"
#include "editing/app_state.h"
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "resources/resource.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// A diagram shown in a window-sized view with the insertion point in a statement in the middle of it.
class CTypingSetup : public CBenchWindow {
public:
    explicit CTypingSetup(SCB* root)
        : CBenchWindow(root)
    {
        std::vector<SCB*> order;
        WalkStatements(root, false, [&](SCB& s, int) { order.push_back(&s); });
        SCB* middle = order[order.size() / 2];
        CEditor& e = *m_view.GetEditor();
        e.m_caretInsert = CARET();
        e.m_caretInsert.m_pStatement = middle;
        e.m_bCaretPlaced = TRUE;
        m_view.PlaceCaret(&m_view.PrepareClientDC(), CARET_TEXT_END);
    }

    void Press(int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&m_view, &press);
    }
};

// n statements in one level under the root, each with a short text.
SCB* MakeWideLevel(int n)
{
    SCB* root = new SCB();
    SCB* previous = nullptr;
    for (int i = 0; i < n; ++i) {
        SCB* s = new SCB();
        s->m_lines.front().front().m_text = "statement " + std::to_string(i);
        s->m_pParent = root;
        s->m_pPrev = previous;
        if (previous)
            previous->m_pNext = s;
        else
            root->m_pChild = s;
        previous = s;
    }
    return root;
}

void PerKeystroke(benchmark::State& state, int keystrokes)
{
    state.counters["per_keystroke"]
        = benchmark::Counter(keystrokes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void PerStatement(benchmark::State& state, int n, int operations)
{
    state.counters["per_statement"] = benchmark::Counter(static_cast<double>(n) * operations,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A key and the Backspace that takes its character again, in the middle statement of a generated diagram.
void TypeAndTakeBack(benchmark::State& state, int key, const QString& text)
{
    const int n = static_cast<int>(state.range(0));
    CTypingSetup setup(MakeGeneratedTree(n, *GetAppFontTable()));
    for (auto _ : state) {
        setup.Press(key, text);
        setup.Press(Qt::Key_Backspace, "\b");
    }
    PerKeystroke(state, 2);
    PerStatement(state, n, 2);
}

// Two keystrokes that leave the text height alone.
void BM_TypeCharacter(benchmark::State& state)
{
    TypeAndTakeBack(state, Qt::Key_A, "a");
}

// A line break and the Backspace that joins the lines again: each changes the text height, so each lays the
// diagram out again.
void BM_TypeLineBreak(benchmark::State& state)
{
    TypeAndTakeBack(state, Qt::Key_Return, "\r");
}

// Create Statement below the middle one of a level of n siblings, and Backspace in the new empty statement,
// which deletes it again.
void BM_InsertStatementAmongSiblings(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CTypingSetup setup(MakeWideLevel(n));
    for (auto _ : state) {
        ExecuteCommand(setup.m_view, ID_NEW_STATEMENT_BELOW);
        setup.Press(Qt::Key_Backspace, "\b");
    }
    PerStatement(state, n, 2);
}

} // namespace

BENCHMARK(BM_TypeCharacter)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeLineBreak)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertStatementAmongSiblings)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The application state the views find, as the application owns it.
    CTezomaAppState state;
    return RunBenchmarks(
        argc, argv, [&state](CFontTable& table) { state.m_pFontTable = &table; }, [] {});
}
