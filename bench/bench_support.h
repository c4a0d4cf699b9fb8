#pragma once

#include "model/font_table.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Things too large to make for every run of a benchmark, such as generated diagrams: one for each size n, made
// on first use from n and the arguments given, kept until Clear, which main calls before the font table and
// the toolkit go.
template <class T> class CMadeBySize {
public:
    template <class... Args> T& Get(int n, Args&&... args)
    {
        for (auto& [size, made] : m_made)
            if (size == n)
                return *made;
        m_made.emplace_back(n, std::make_unique<T>(n, std::forward<Args>(args)...));
        return *m_made.back().second;
    }
    void Clear() { m_made.clear(); }

private:
    std::vector<std::pair<int, std::unique_ptr<T>>> m_made;
};

// Reports a benchmark over n statements as items per second and the time per statement.
inline void PerStatement(benchmark::State& state, int n)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
    state.counters["per_statement"]
        = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The benchmarks' main once the toolkit is up: a font table installed as the process's, as the application
// owns it, for everything the benchmarks make; prepare(table) for what else they need; the benchmarks of the
// command line; then clear, which frees what they made before the table goes.
template <class Prepare, class Clear> int RunBenchmarks(int argc, char** argv, Prepare prepare, Clear clear)
{
    CFontTable table;
    SetAppFontTable(&table);
    prepare(table);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    clear();
    SetAppFontTable(nullptr);
    return 0;
}
