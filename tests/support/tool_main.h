#pragma once

#include <functional>
#include <string>

// The start every tool of tests/tools shares: the toolkit's application (offscreen unless a platform is
// named), exactly one argument, and a font table of its own installed as the process's while run works with
// that argument. Returns run's exit code, or 2 after a usage line when the argument is missing.
int RunTool(int argc, char** argv, const char* argumentName, const std::function<int(const std::string&)>& run);
