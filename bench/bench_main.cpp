/*
 * Runs the benchmarks with a font table local to the function, which leaves the process before the
 * table is destroyed.
 */
#include "bench/bench_main.h"

#include "model/font_table.h"

#include <benchmark/benchmark.h>

int RunBenchmarks(int argc, char** argv, const std::function<void()>& release)
{
    CFontTable table;
    SetAppFontTable(&table);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    release();
    SetAppFontTable(nullptr);
    return 0;
}
