#pragma once

#include "platform/core/geometry.h"

#include <array>
#include <ctime>
#include <functional>
#include <string>

class CArchive;
class CDC;
class CFontTable;
struct CPageSetupData;

constexpr int PRINT_LAYOUT_TREE = 0;
constexpr int PRINT_LAYOUT_TILE = 1;

// One of the ten items of a header or footer. Items 0-2 are the date, the time and the page number, whose texts
// the block fills in itself; items 3-9 are texts the user gives.
struct CHeaderItem {
    BOOL m_bEnabled = FALSE; // consulted for items 0-2 only
    int m_nPosition = 0; // 0 header, 1 footer
    int m_nAlign = 0; // slot: 0 left, 1 centre, 2 right
    BOOL m_bBold = FALSE;
    BOOL m_bUnderline = FALSE;
    int m_nLine = 1; // 1 to 4; another stored value is kept but shown nowhere
    int m_nPointSize = 12;
    std::string m_strText; // Windows-1252
    // Measured for the last device context; 0 when not shown.
    int m_nTextWidth = 0;
    int m_nAscent = 0;
    int m_nTextHeight = 0;
    int m_nFontId = -1; // the font reference the item holds, -1 for none
};

// The header and footer block of one diagram with its print options: ten items placed in the slots of four
// header and four footer lines, measured and drawn on any device context, and stored with the diagram.
// Owned by the diagram. Item fonts are held in the application's font table from a measurement until the
// next one or the block's end.
class CHeader {
public:
    static constexpr int kItems = 10;
    static constexpr int kLines = 4;

    CHeader();
    ~CHeader();
    CHeader(const CHeader&) = delete;
    CHeader& operator=(const CHeader&) = delete;

    void Serialize(CArchive& ar);

    // (header height, footer height) for dc.
    CSize GetExtent(CDC* dc, int zoom);
    void DrawHeader(CDC* dc, int width, int height, int zoom, const CRect* page, int pageNumber);
    void DrawFooter(CDC* dc, int width, int height, int zoom, const CRect* page, int pageNumber);

    // Copies the options and the items into the Page Setup dialog's values: for Date, Time and Page Number
    // whether they are shown, for the text rows their texts, and for every row its place, line, size and style.
    void GetToDialog(CPageSetupData* dialog) const;
    // Copies them back; the text items become enabled. A radio group with nothing checked keeps the value it
    // had, so that a value from a damaged file is not made worse.
    void SetFromDialog(const CPageSetupData* dialog);

    void BuildLineTables();
    void MeasureItems(CDC* dc, int zoom);
    // Finds or makes the item's font and takes a reference on it.
    int GetItemFont(int item, int zoom);
    void ReleaseItemFonts();

    // Items 0-2 count as shown when enabled, the others when they have text.
    BOOL IsShown(int item) const;

    BOOL m_bFooterDivider = FALSE;
    BOOL m_bHeaderDivider = FALSE;
    std::array<CHeaderItem, kItems> m_items;
    int m_headerLines[kLines][kItems] = {};
    int m_footerLines[kLines][kItems] = {};
    BOOL m_bPrintHidden = FALSE;
    BOOL m_bMultiplePerPage = TRUE;
    int m_nLayout = PRINT_LAYOUT_TREE;

    // Where the date and time of a measurement come from; the local time unless a test sets another.
    std::function<std::tm()> m_clock;

private:
    // The table the item fonts' references are held in, from the measurement that took them.
    CFontTable* m_pItemFontTable = nullptr;

    void DrawLines(CDC* dc, BOOL header, const CRect& page, int y);
    static void DrawDivider(CDC* dc, int left, int right, int y);
};
