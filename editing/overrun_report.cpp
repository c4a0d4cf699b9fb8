/*
 * Turns page numbers into report text, with a line break before the entries at 0, 10, 20.
 */
#include "editing/overrun_report.h"

std::string OverrunReport(const std::vector<int>& pages)
{
    if (pages.empty())
        return {};
    std::string text = "Page Overruns:";
    for (std::size_t i = 0; i < pages.size(); ++i) {
        text += i % 10 == 0 ? "\r" : ", ";
        text += std::to_string(pages[i]);
    }
    return text;
}
