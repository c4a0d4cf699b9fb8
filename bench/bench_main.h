#pragma once

#include <functional>

// Runs the benchmarks the command line names with a font table installed as the process's, as the application
// owns one; release then frees what the benchmarks built, before the table goes. The caller has made the
// toolkit's application object.
int RunBenchmarks(int argc, char** argv, const std::function<void()>& release);
