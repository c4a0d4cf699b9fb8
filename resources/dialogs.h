#pragma once

#include "platform/commands/dialog_template.h"

#include <vector>

// The dialog templates: About 100, Page Setup 110, Find 131, Replace 132, Select Page 134, the print preview
// bar 135, Footnote 139 and the splash 163.
const std::vector<CDialogTemplate>& DialogTemplates();

// The control ids of one header or footer row of the Page Setup dialog.
struct CPageSetupRowIds {
    int item; // the header item it edits: 0 Date, 1 Time, 2 Page Number, 3 to 9 text rows 1 to 7
    int shownOrText; // the check box (Date, Time, Page Number) or the text box
    int header, footer;
    int line;
    int left, center, right;
    int size;
    int bold;
    int underline;
};
// Top to bottom: Date, Time, Page Number, text rows 1 to 7.
const std::vector<CPageSetupRowIds>& PageSetupRows();
