// Cost of reading a compound file whose root holds many streams, up to the most entries a file may hold. Our
// own lookups cost the same for every entry; libgsf sorts a storage's children as it reads them and walks its
// list to reach each one, so the whole grows with the square of the children of one storage.

#include "platform/io/storage.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

void BM_ReadManyEntries(benchmark::State& state)
{
    CStorage root;
    for (int i = 0; i < state.range(0); ++i)
        root.SetStream("S" + std::to_string(i), {});
    const std::vector<BYTE> file = WriteCompoundFile(root);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadCompoundFile(file));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadManyEntries)
    ->RangeMultiplier(2)
    ->Range(256, CStorage::kMaxFileEntries - 1)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
