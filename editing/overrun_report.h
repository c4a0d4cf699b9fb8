#pragma once

#include <string>
#include <vector>

// The text that reports the Tree pages whose content is larger than the page body: "Page Overruns:", then the
// page numbers ten to a line, each line started by a lone carriage return and its numbers separated by ", ".
// Empty when no page overruns.
std::string OverrunReport(const std::vector<int>& pages);
