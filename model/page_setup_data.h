#pragma once

#include "platform/core/geometry.h"

#include <array>
#include <string>

// The values the Page Setup dialog edits: one row per header and footer item, in item order (Date, Time, Page
// Number, then text rows 1 to 7), and the print options. The dialog holds them; the header block copies
// itself in and out (CHeader::GetToDialog, CHeader::SetFromDialog). A radio group left with no button
// checked gives -1.
struct CPageSetupData {
    struct Row {
        BOOL m_bShown = FALSE; // Date, Time and Page Number
        std::string m_strText; // text rows, Windows-1252
        int m_nPosition = 0; // 0 header, 1 footer
        int m_nAlign = 0; // 0 left, 1 centre, 2 right
        int m_nLine = 1;
        int m_nPointSize = 12;
        BOOL m_bBold = FALSE;
        BOOL m_bUnderline = FALSE;
    };
    static constexpr int kRows = 10;

    std::array<Row, kRows> m_rows;
    int m_nLayout = 0; // 0 Tree, 1 Tile
    BOOL m_bMultiplePerPage = TRUE;
    BOOL m_bFooterDivider = FALSE;
    BOOL m_bHeaderDivider = FALSE;
    BOOL m_bPrintHidden = FALSE;
};
