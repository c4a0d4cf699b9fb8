#pragma once

#include <string>

// The process's side of every fuzz target. Its source also defines the fuzzer's one-time set-up
// (LLVMFuzzerInitialize): the toolkit's application object on the offscreen platform (fonts need one), the
// text colours as the application sets them, and the program's log kept quiet, since a campaign feeds it
// millions of damaged files; the last message is kept for a failure's report.

// Reports a broken promise of the program (a saved file that does not open, a save that changes what it
// saved) with the last logged message, and aborts so that the fuzzer keeps the input.
[[noreturn]] void FuzzFailure(const std::string& what);
