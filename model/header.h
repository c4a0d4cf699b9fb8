#pragma once

#include "platform/geometry.h"

constexpr int PRINT_LAYOUT_TREE = 0;
constexpr int PRINT_LAYOUT_TILE = 1;

// The header and footer block of one diagram with the diagram's print options; owned by the diagram.
// Layout and drawing read only the print options.
class CHeader {
public:
    BOOL m_bPrintHidden = FALSE;
    BOOL m_bMultiplePerPage = TRUE;
    int m_nLayout = PRINT_LAYOUT_TREE;
};
