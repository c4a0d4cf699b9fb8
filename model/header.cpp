/*
 * Places ten text items in header and footer lines, and measures, draws and stores them. Each draw
 * begins with GetExtent, which fills the line tables from the items' places and lets MeasureItems
 * give every shown item a font reference and a size; only then do the lines go out through CField.
 * The references stay in the table remembered in m_pItemFontTable until the next measurement or
 * the destructor, so that table must outlive them. The dialog and archive methods copy settings
 * and texts without measuring, so a changed setting affects the sizes from the next GetExtent on.
 */
#include "model/header.h"

#include "model/field.h"
#include "model/font_table.h"
#include "model/page_setup_data.h"
#include "platform/draw/dc.h"
#include "platform/draw/pen.h"
#include "platform/io/archive.h"

#include <algorithm>
#include <cstdio>

namespace {

// Serialize writes this byte but discards it on reading, so raising the number alone does not make
// older and newer blocks read differently.
constexpr BYTE kBlockVersion = 1;

struct ItemDefault {
    BOOL enabled;
    int position;
    int align;
    BOOL bold;
    int line;
    int points;
};
// Date, time and page number in the footer's first line; seven empty texts around the page.
constexpr ItemDefault kDefaults[CHeader::kItems] = {
    { FALSE, 1, 0, FALSE, 1, 8 },
    { FALSE, 1, 0, FALSE, 1, 8 },
    { FALSE, 1, 2, FALSE, 1, 8 },
    { TRUE, 0, 1, TRUE, 1, 16 },
    { TRUE, 0, 1, FALSE, 2, 12 },
    { TRUE, 0, 0, FALSE, 1, 12 },
    { TRUE, 0, 2, FALSE, 1, 12 },
    { TRUE, 1, 0, FALSE, 1, 12 },
    { TRUE, 1, 2, FALSE, 1, 12 },
    { TRUE, 1, 1, FALSE, 1, 12 },
};

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    // localtime_r fills the caller's own struct, not a static buffer shared with other callers.
    localtime_r(&now, &local);
    return local;
}

} // namespace

CHeader::CHeader()
    : m_clock(LocalNow)
{
    for (int i = 0; i < kItems; ++i) {
        CHeaderItem& item = m_items[static_cast<std::size_t>(i)];
        const ItemDefault& d = kDefaults[i];
        // Text items start enabled yet stay out of sight, because IsShown goes by their text,
        // which is still empty here.
        item.m_bEnabled = d.enabled;
        item.m_nPosition = d.position;
        item.m_nAlign = d.align;
        item.m_bBold = d.bold;
        item.m_bUnderline = FALSE;
        item.m_nLine = d.line;
        item.m_nPointSize = d.points;
    }
}

CHeader::~CHeader()
{
    ReleaseItemFonts();
}

BOOL CHeader::IsShown(int item) const
{
    const CHeaderItem& it = m_items[static_cast<std::size_t>(item)];
    return item < 3 ? it.m_bEnabled : !it.m_strText.empty();
}

void CHeader::GetToDialog(CPageSetupData* dialog) const
{
    dialog->m_nLayout = m_nLayout;
    dialog->m_bMultiplePerPage = m_bMultiplePerPage;
    dialog->m_bPrintHidden = m_bPrintHidden;
    dialog->m_bFooterDivider = m_bFooterDivider;
    dialog->m_bHeaderDivider = m_bHeaderDivider;
    for (int i = 0; i < kItems; ++i) {
        const CHeaderItem& item = m_items[static_cast<std::size_t>(i)];
        CPageSetupData::Row& row = dialog->m_rows[static_cast<std::size_t>(i)];
        // Each row gets either the flag or the text, by the same split at item 3 that IsShown
        // uses; the other field of the row keeps whatever the dialog data already held.
        if (i < 3)
            row.m_bShown = item.m_bEnabled;
        else
            row.m_strText = item.m_strText;
        row.m_nPosition = item.m_nPosition;
        row.m_nAlign = item.m_nAlign;
        row.m_nLine = item.m_nLine;
        row.m_nPointSize = item.m_nPointSize;
        row.m_bBold = item.m_bBold;
        row.m_bUnderline = item.m_bUnderline;
    }
}

void CHeader::SetFromDialog(const CPageSetupData* dialog)
{
    auto choice = [](int& stored, int chosen) {
        if (chosen >= 0)
            stored = chosen;
    };
    choice(m_nLayout, dialog->m_nLayout);
    m_bMultiplePerPage = dialog->m_bMultiplePerPage;
    m_bPrintHidden = dialog->m_bPrintHidden;
    m_bFooterDivider = dialog->m_bFooterDivider;
    m_bHeaderDivider = dialog->m_bHeaderDivider;
    for (int i = 0; i < kItems; ++i) {
        CHeaderItem& item = m_items[static_cast<std::size_t>(i)];
        const CPageSetupData::Row& row = dialog->m_rows[static_cast<std::size_t>(i)];
        if (i < 3) {
            item.m_bEnabled = row.m_bShown;
        } else {
            item.m_strText = row.m_strText;
            item.m_bEnabled = TRUE;
        }
        choice(item.m_nPosition, row.m_nPosition);
        choice(item.m_nAlign, row.m_nAlign);
        // Unlike the two radio choices, line and size are taken as given. A line outside 1 to 4 is
        // stored too, and BuildLineTables then leaves the item out.
        item.m_nLine = row.m_nLine;
        item.m_nPointSize = row.m_nPointSize;
        item.m_bBold = row.m_bBold;
        item.m_bUnderline = row.m_bUnderline;
    }
}

// The reading half mirrors the writing half in field order and width. Changing one without the
// other shifts everything after the changed field, in this block and in whatever follows it in the
// archive.
void CHeader::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kBlockVersion << static_cast<WORD>(m_nLayout) << static_cast<BYTE>(m_bMultiplePerPage)
           << static_cast<BYTE>(m_bPrintHidden) << static_cast<BYTE>(m_bFooterDivider)
           << static_cast<BYTE>(m_bHeaderDivider);
        for (const CHeaderItem& item : m_items) {
            ar << static_cast<BYTE>(item.m_bEnabled) << static_cast<BYTE>(item.m_nPosition)
               << static_cast<WORD>(item.m_nAlign) << static_cast<BYTE>(item.m_bBold)
               << static_cast<WORD>(item.m_bUnderline) << static_cast<WORD>(item.m_nLine)
               << static_cast<WORD>(item.m_nPointSize);
            ar.WriteString(item.m_strText);
        }
        return;
    }
    ar.ReadByte(); // the block's version: every version reads alike
    m_nLayout = ar.ReadWord();
    m_bMultiplePerPage = ar.ReadByte();
    m_bPrintHidden = ar.ReadByte();
    m_bFooterDivider = ar.ReadByte();
    m_bHeaderDivider = ar.ReadByte();
    for (CHeaderItem& item : m_items) {
        item.m_bEnabled = ar.ReadByte();
        item.m_nPosition = ar.ReadByte();
        item.m_nAlign = ar.ReadWord();
        item.m_bBold = ar.ReadByte();
        // The flag takes a whole word in the archive but only its low byte counts: 0x0101 reads as
        // 1 and 0x0100 as 0.
        item.m_bUnderline = ar.ReadWord() & 0xFF;
        item.m_nLine = ar.ReadWord();
        item.m_nPointSize = ar.ReadWord();
        item.m_strText = ar.ReadString();
    }
}

void CHeader::BuildLineTables()
{
    std::fill(&m_headerLines[0][0], &m_headerLines[0][0] + kLines * kItems, 0);
    std::fill(&m_footerLines[0][0], &m_footerLines[0][0] + kLines * kItems, 0);
    for (int i = 0; i < kItems; ++i) {
        const int line = m_items[static_cast<std::size_t>(i)].m_nLine;
        // A line a damaged file gives outside 1..4 has no row: the item stays stored but is placed nowhere.
        if (line < 1 || line > kLines)
            continue;
        auto& table = m_items[static_cast<std::size_t>(i)].m_nPosition == 0 ? m_headerLines : m_footerLines;
        table[line - 1][i] = i + 1;
    }
}

int CHeader::GetItemFont(int item, int /*zoom*/)
{
    // Item heights are the 100 % heights at every zoom, so the font is found and registered as a zoom-100
    // font: registered under the diagram's zoom it would be confused with zoomed text of the same size.
    constexpr int zoom = 100;
    CFontTable& table = *GetAppFontTable();
    m_pItemFontTable = &table;
    const CHeaderItem& it = m_items[static_cast<std::size_t>(item)];
    LOGFONT lf = *table.GetLogFont(0);
    // A negative lfHeight asks for a character height rather than a cell height. The integer
    // arithmetic multiplies first: 12 points give 420 / 10 = 42, so -42, and 9 points give 315 /
    // 10 = 31.
    lf.lfHeight = -(it.m_nPointSize * 35 / 10);
    const int style = (it.m_bBold ? FS_BOLD : 0) + (it.m_bUnderline ? FS_UNDERLINE : 0);
    const int size = it.m_nPointSize * 10;
    int id = table.FindFont(lf.lfFaceName, style, 0, size, zoom);
    if (id < 0) {
        // AddFont supplies the plain base font, and its style variants sit in the slots just after
        // it. For bold and underline the style is 1 + 4 = 5, so base 32 leads to id 37; the
        // GetFont call creates that variant before a reference is taken on it.
        id = table.AddFont(&lf, 0, size, zoom);
        if (style) {
            table.GetFont(id + style);
            id += style;
        }
    }
    table.AddRef(id);
    return id;
}

// Gives the references back to the table they were taken from, even if another application table
// has been installed since. Ids are reset to -1 and the table pointer to null, so a second call
// releases nothing.
void CHeader::ReleaseItemFonts()
{
    for (CHeaderItem& item : m_items) {
        if (item.m_nFontId >= 0 && m_pItemFontTable)
            m_pItemFontTable->Release(item.m_nFontId);
        item.m_nFontId = -1;
    }
    m_pItemFontTable = nullptr;
}

void CHeader::MeasureItems(CDC* dc, int zoom)
{
    // The old references must go first: the loop below overwrites each m_nFontId, and an id lost
    // that way could no longer be released.
    ReleaseItemFonts();
    const std::tm now = m_clock();
    char text[32];
    // tm_mon counts from 0 and tm_year from 1900, hence the + 1 and the % 100: a tm_year of 124
    // prints as 24. The two trailing spaces are measured as part of the text.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d  ", now.tm_mon + 1, now.tm_mday, now.tm_year % 100);
    m_items[0].m_strText = text;
    std::snprintf(text, sizeof text, "%02d:%02d:%02d  ", now.tm_hour, now.tm_min, now.tm_sec);
    m_items[1].m_strText = text;
    // The page number is placed by the width of this sample, whatever number is drawn.
    m_items[2].m_strText = "Page  1  ";

    CFontTable& table = *GetAppFontTable();
    for (int i = 0; i < kItems; ++i) {
        CHeaderItem& item = m_items[static_cast<std::size_t>(i)];
        if (!IsShown(i)) {
            item.m_nTextWidth = item.m_nAscent = item.m_nTextHeight = 0;
            item.m_nFontId = -1;
            continue;
        }
        item.m_nFontId = GetItemFont(i, zoom);
        CFont* old = dc->SelectObject(table.GetFont(item.m_nFontId));
        TEXTMETRIC tm;
        dc->GetTextMetrics(&tm);
        item.m_nAscent = tm.tmAscent;
        const CSize extent = dc->GetTextExtent(item.m_strText);
        item.m_nTextWidth = extent.cx;
        item.m_nTextHeight = extent.cy;
        // Putting the old font back keeps the context from holding an item font after its
        // reference has been released.
        dc->SelectObject(old);
    }
}

CSize CHeader::GetExtent(CDC* dc, int zoom)
{
    BuildLineTables();
    MeasureItems(dc, zoom);
    auto height = [this](const int(&lines)[kLines][kItems]) {
        int total = 0;
        for (const auto& line : lines) {
            int tallest = 0;
            for (int i = 0; i < kItems; ++i) {
                if (line[i])
                    tallest = std::max(tallest, m_items[static_cast<std::size_t>(i)].m_nTextHeight);
            }
            total += tallest;
        }
        return total;
    };
    return { height(m_headerLines), height(m_footerLines) };
}

// Draws the four lines downward from y, which shrinks because y grows upward. The largest ascent
// of the three slots goes to each Draw, so texts of different sizes can share a baseline, and the
// largest height sets the step to the next line. A centred text 200 wide on a page from 0 to 1000
// starts at 500 - 100 = 400.
void CHeader::DrawLines(CDC* dc, BOOL header, const CRect& page, int y)
{
    for (int line = 1; line <= kLines; ++line) {
        CField left(this, header, line, 0, 0, 0);
        CField centre(this, header, line, 1, 0, 0);
        CField right(this, header, line, 2, 0, 0);
        const int a = std::max({ left.GetAscent(), centre.GetAscent(), right.GetAscent() });
        const int h = std::max({ left.GetHeight(), centre.GetHeight(), right.GetHeight() });
        left.Draw(dc, page.left, y, a);
        centre.Draw(dc, page.left + page.Width() / 2 - centre.GetWidth() / 2, y, a);
        right.Draw(dc, page.right - right.GetWidth(), y, a);
        y -= h;
    }
}

void CHeader::DrawHeader(CDC* dc, int /*width*/, int /*height*/, int zoom, const CRect* page, int pageNumber)
{
    const int y = page->top;
    const CSize extent = GetExtent(dc, zoom);
    // This has to follow GetExtent, which puts the sample text back into the item. The measured
    // width remains that of the sample.
    m_items[2].m_strText = "Page " + std::to_string(pageNumber);
    DrawLines(dc, TRUE, *page, y);
    if (m_bHeaderDivider)
        DrawDivider(dc, page->left, page->right, page->top - extent.cx);
}

void CHeader::DrawFooter(CDC* dc, int /*width*/, int /*height*/, int zoom, const CRect* page, int pageNumber)
{
    const CSize extent = GetExtent(dc, zoom);
    m_items[2].m_strText = "Page " + std::to_string(pageNumber);
    // The bottom is taken as a distance down the page and negated, then raised by the footer's
    // height: bottom 2000 and height 100 give -1900. The divider and the top of the first footer
    // line both use this y.
    const int y = -page->bottom + extent.cy;
    if (m_bFooterDivider)
        DrawDivider(dc, page->left, page->right, y);
    DrawLines(dc, FALSE, *page, y);
}

void CHeader::DrawDivider(CDC* dc, int left, int right, int y)
{
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(left, y);
    dc->LineTo(right, y);
    // The local pen must be out of the context before it is destroyed at the end of the method.
    dc->SelectObject(old);
}
