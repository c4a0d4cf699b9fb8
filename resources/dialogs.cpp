/*
 * Describes the program's dialogs as plain data: one function per dialog fills a template with its
 * size and control list, using small helpers that set the fields a kind of control needs.
 * DialogTemplates gathers the templates on first use and returns the same vector afterwards. Page
 * Setup is partly generated from the id table of PageSetupRows, one line of controls per row, so
 * that table and the row positions have to agree. Buttons with ids 1 and 2 are the Windows IDOK
 * and IDCANCEL.
 */
#include "resources/dialogs.h"

#include "resources/resource.h"

namespace {

using K = CDialogControl;

// Fields without a parameter here, such as group, image and maxChars, keep the defaults of
// CDialogControl; Picture, Edit and Radio start from this result and set the ones they need. The
// id -1 goes to labels, frames and pictures alike, so it does not tell one control from another.
CDialogControl Ctl(K::Kind kind, int id, const char* text, int x, int y, int cx, int cy)
{
    CDialogControl c;
    c.kind = kind;
    c.id = id;
    c.text = text;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    return c;
}

CDialogControl Picture(K::Kind kind, UINT image, int x, int y, int cx, int cy)
{
    CDialogControl c = Ctl(kind, -1, "", x, y, cx, cy);
    c.image = image;
    return c;
}

// maxChars limits the length of the text, and 0 sets no limit. With autoScroll the text can run on
// past the edge of the box; Page Setup turns it off for its text rows, so there the width of the
// box is a limit too.
CDialogControl Edit(int id, int x, int y, int cx, int cy, int maxChars, bool autoScroll = true)
{
    CDialogControl c = Ctl(K::Edit, id, "", x, y, cx, cy);
    c.maxChars = maxChars;
    c.autoScroll = autoScroll;
    return c;
}

// Pass group as true for the first button of a set and false for the ones right after it; that is
// how Windows tells which radio buttons exclude each other.
CDialogControl Radio(int id, const char* text, int x, int y, int cx, bool group)
{
    CDialogControl c = Ctl(K::Radio, id, text, x, y, cx, 10);
    c.group = group;
    return c;
}

CDialogTemplate About()
{
    CDialogTemplate t;
    t.id = IDD_ABOUTBOX;
    t.caption = "About Tezoma";
    t.cx = 227;
    t.cy = 210;
    t.controls = {
        Picture(K::Icon, IDR_MAINFRAME, 11, 17, 18, 20),
        Ctl(K::Static, -1, "Tezoma Version 1.5", 40, 9, 62, 8),
        Ctl(K::Static, -1, "build 693", 107, 9, 31, 8),
        Ctl(K::DefButton, 1, "OK", 176, 6, 32, 14),
        Ctl(K::Static, -1, "Available Memory:", 16, 134, 60, 8),
        Ctl(K::Static, IDC_MEMORY, "", 79, 134, 63, 8),
        Ctl(K::Static, -1, "Free Disk Space:", 15, 151, 57, 8),
        // Wide enough for a 64-bit count of kilobytes and a mount point.
        Ctl(K::Static, IDC_DISK_SPACE, "", 73, 150, 148, 9),
        Picture(K::Picture, IDB_ABOUT, 12, 164, 190, 40),
    };
    return t;
}

CDialogTemplate Splash()
{
    CDialogTemplate t;
    t.id = IDD_SPLASH;
    t.hasCaption = false;
    t.cx = 347;
    t.cy = 195;
    t.controls = { Picture(K::Picture, IDB_SPLASH, 1, 1, 346, 194) };
    return t;
}

CDialogTemplate Footnote()
{
    CDialogTemplate t;
    t.id = IDD_FOOTNOTE;
    t.caption = "Footnote";
    t.cx = 217;
    t.cy = 43;
    t.controls = {
        Edit(IDC_FOOTNOTE_TEXT, 2, 4, 211, 13, 90),
        Ctl(K::DefButton, 1, "OK", 2, 23, 50, 14),
        Ctl(K::Button, 2, "Cancel", 56, 23, 50, 14),
        Ctl(K::Button, IDC_FOOTNOTE_DELETE, "Delete", 110, 23, 50, 14),
        Ctl(K::Button, IDC_FOOTNOTE_HELP, "Help", 164, 23, 50, 14),
    };
    return t;
}

CDialogTemplate Find()
{
    CDialogTemplate t;
    t.id = IDD_FIND;
    t.caption = "Find";
    t.cx = 246;
    t.cy = 88;
    t.controls = {
        Ctl(K::Static, -1, "Find What", 7, 10, 38, 8),
        Edit(IDC_FIND_WHAT, 48, 8, 132, 13, 50),
        // The check boxes leave room for a face wider than the template's.
        Ctl(K::GroupBox, -1, "Start", 7, 26, 94, 44),
        Radio(IDC_FIND_FROM_CURRENT, "Current Statement", 14, 38, 84, true),
        Radio(IDC_FIND_FROM_BEGINNING, "Diagram Beginning", 14, 53, 84, false),
        Ctl(K::CheckBox, IDC_SEARCH_HIDDEN, "Search Hidden", 106, 38, 76, 10),
        Ctl(K::CheckBox, IDC_FIND_MATCH_CASE, "Match Case", 106, 53, 76, 10),
        Ctl(K::DefButton, IDC_FIND_NEXT, "Find Next", 189, 7, 50, 14),
        Ctl(K::Button, 2, "Cancel", 189, 25, 50, 14),
        Ctl(K::Button, IDC_FIND_HELP, "Help", 189, 43, 50, 14),
        // The end of the diagram is told here in red.
        Ctl(K::Static, IDC_FIND_NOTICE, "", 7, 75, 232, 9),
    };
    return t;
}

// The layout is that of Find with a second text row, so the Start group and the check boxes sit 20
// lower. IDC_SEARCH_HIDDEN is the same id in both dialogs, so code that handles it has to know
// which dialog it came from.
CDialogTemplate Replace()
{
    CDialogTemplate t;
    t.id = IDD_REPLACE;
    t.caption = "Replace";
    t.cx = 246;
    t.cy = 112;
    t.controls = {
        Ctl(K::Static, -1, "Find What:", 7, 10, 46, 8),
        Edit(IDC_REPLACE_FIND_WHAT, 55, 8, 122, 13, 50),
        Ctl(K::Static, -1, "Replace With:", 7, 28, 46, 8),
        Edit(IDC_REPLACE_WITH, 55, 26, 122, 13, 50),
        Ctl(K::GroupBox, -1, "Start", 7, 46, 94, 44),
        Radio(IDC_REPLACE_FROM_CURRENT, "Current Statement", 14, 58, 84, true),
        Radio(IDC_REPLACE_FROM_BEGINNING, "Diagram Beginning", 14, 73, 84, false),
        Ctl(K::CheckBox, IDC_SEARCH_HIDDEN, "Search Hidden", 106, 58, 76, 10),
        Ctl(K::CheckBox, IDC_REPLACE_MATCH_CASE, "Match Case", 106, 73, 76, 10),
        Ctl(K::DefButton, IDC_REPLACE_FIND_NEXT, "Find Next", 184, 7, 55, 14),
        Ctl(K::Button, IDC_REPLACE, "Replace", 184, 25, 55, 14),
        Ctl(K::Button, IDC_REPLACE_ALL, "Replace All", 184, 43, 55, 14),
        Ctl(K::Button, 2, "Cancel", 184, 61, 55, 14),
        Ctl(K::Button, IDC_REPLACE_HELP, "Help", 184, 79, 55, 14),
        Ctl(K::Static, IDC_REPLACE_NOTICE, "", 7, 97, 170, 9),
    };
    return t;
}

CDialogTemplate SelectPage()
{
    CDialogTemplate t;
    t.id = IDD_SELECT_PAGE;
    t.caption = "Select Page";
    t.cx = 123;
    t.cy = 66;
    t.controls = {
        Ctl(K::Static, -1, "Page Number", 7, 15, 48, 8),
        Edit(IDC_PAGE_NUMBER, 12, 30, 33, 13, 0),
        Ctl(K::DefButton, 1, "OK", 63, 9, 50, 14),
        Ctl(K::Button, 2, "Cancel", 63, 27, 50, 14),
        Ctl(K::Button, IDC_SELECT_PAGE_HELP, "Help", 63, 45, 50, 14),
    };
    return t;
}

CDialogTemplate PreviewBar()
{
    CDialogTemplate t;
    t.id = IDD_PREVIEW_BAR;
    t.hasCaption = false;
    t.cx = 470;
    t.cy = 18;
    struct Button {
        int id;
        const char* text;
        int width;
    };
    const Button buttons[] = {
        { IDC_PREVIEW_PRINT, "&Print...", 44 },
        { IDC_PREVIEW_ZOOMIN, "Zoom &In", 44 },
        { IDC_PREVIEW_ZOOMOUT, "Zoom &Out", 44 },
        { IDC_PREVIEW_NUMPAGE, "&Two Page", 44 },
        { IDC_PREVIEW_PREV, "Pre&v Page", 44 },
        { IDC_PREVIEW_NEXT, "&Next Page", 44 },
        { IDC_PREVIEW_SELECT_PAGE, "Select Page...", 56 },
        { IDC_PREVIEW_CLOSE, "&Close", 44 },
        { IDC_PREVIEW_HELP, "Help", 44 },
    };
    // Each button starts 4 after the end of the one before it. Six buttons of 44 put Select Page
    // at 2 + 6 * 48 = 290, its width of 56 puts Close at 350, and Help runs from 398 to 442. A new
    // or wider button has to keep that end within cx, 470.
    int x = 2;
    for (const Button& b : buttons) {
        t.controls.push_back(Ctl(K::Button, b.id, b.text, x, 2, b.width, 14));
        x += b.width + 4;
    }
    return t;
}

CDialogTemplate PageSetup()
{
    CDialogTemplate t;
    t.id = IDD_PAGE_SETUP;
    t.caption = "Page Setup";
    t.cx = 330;
    t.cy = 273;
    auto& c = t.controls;
    c = {
        Ctl(K::GroupBox, -1, "Page", 9, 2, 82, 26),
        Radio(IDC_LAYOUT_TREE, "Tree", 14, 15, 32, true),
        Radio(IDC_LAYOUT_TILE, "Tile", 53, 15, 32, false),
        Ctl(K::CheckBox, IDC_PRINT_HIDDEN, "Print Hidden Expansions", 101, 11, 94, 10),
        Ctl(K::CheckBox, IDC_MULTIPLE_SUBDIAGRAMS, "Multiple Subdiagrams per Page", 199, 12, 118, 10),
        Ctl(K::GroupBox, -1, "Header/Footer", 1, 28, 327, 242),
        Ctl(K::Static, -1, "Header", 129, 47, 24, 8),
        Ctl(K::Static, -1, "Footer", 154, 47, 24, 8),
        Ctl(K::Static, -1, "Line", 179, 39, 16, 8),
        Ctl(K::Static, -1, "1-4", 182, 47, 14, 8),
        Ctl(K::Static, -1, "Left", 201, 33, 16, 8),
        Ctl(K::Static, -1, "Center", 209, 39, 24, 8),
        Ctl(K::Static, -1, "Right", 223, 47, 20, 8),
        Ctl(K::Static, -1, "Point ", 245, 34, 22, 8),
        Ctl(K::Static, -1, "Size", 245, 41, 18, 8),
        Ctl(K::Static, -1, "6-30", 246, 50, 18, 8),
        Ctl(K::Static, -1, "Bold", 273, 45, 18, 8),
        Ctl(K::Static, -1, "UnderLine", 293, 46, 34, 8),
        Ctl(K::Static, -1, "Enter Text:", 11, 102, 40, 8),
        Ctl(K::Frame, -1, "", 138, 55, 36, 182),
        Ctl(K::Frame, -1, "", 200, 55, 44, 182),
        Ctl(K::Frame, -1, "", 272, 55, 50, 182),
    };
    // One y per row, read with the same index as PageSetupRows; a longer id table would read past
    // the end of this array. The last row, at 221 and 10 high, ends at 231, above the lower edge
    // of the three frames at 55 + 182 = 237.
    const int rowY[] = { 58, 74, 90, 114, 133, 149, 167, 186, 205, 221 };
    const char* checkText[] = { "Date", "Time", "Page Number" };
    const int checkX[] = { 103, 103, 77 };
    const int checkWidth[] = { 30, 30, 56 };
    const std::vector<CPageSetupRowIds>& rows = PageSetupRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CPageSetupRowIds& r = rows[i];
        const int y = rowY[i];
        // Items 0 to 2 index the three check arrays. Page Number starts at 77 and is 56 wide, so
        // it ends at 133 like Date and Time, which start at 103 and are 30 wide. Higher items get
        // a text box, set 1 higher because it is 12 high instead of 10.
        if (r.item < 3) {
            c.push_back(Ctl(K::CheckBox, r.shownOrText, checkText[r.item], checkX[r.item], y, checkWidth[r.item], 10));
        } else {
            // Rows 1 to 6 take 30 characters; row 7 any number. The text boxes stop at their edge.
            c.push_back(Edit(r.shownOrText, 6, y - 1, 128, 12, r.item < 9 ? 30 : 0, false));
        }
        // A row has two radio sets: header or footer, then left, center or right. The group flags
        // on header and left keep them apart; without the one on left, choosing an alignment would
        // clear the header or footer choice.
        c.push_back(Radio(r.header, "", 142, y, 10, true));
        c.push_back(Radio(r.footer, "", 160, y, 10, false));
        c.push_back(Edit(r.line, 180, y - 1, 16, 12, 0));
        c.push_back(Radio(r.left, "", 205, y, 10, true));
        c.push_back(Radio(r.center, "", 218, y, 10, false));
        c.push_back(Radio(r.right, "", 231, y, 10, false));
        c.push_back(Edit(r.size, 247, y - 1, 14, 12, 0));
        c.push_back(Ctl(K::CheckBox, r.bold, "", 277, y, 10, 10));
        c.push_back(Ctl(K::CheckBox, r.underline, "", 306, y, 10, 10));
    }
    c.push_back(Ctl(K::CheckBox, IDC_HEADER_DIVIDER, "Header Divider", 22, 239, 70, 10));
    c.push_back(Ctl(K::CheckBox, IDC_FOOTER_DIVIDER, "Footer Divider", 22, 255, 70, 10));
    c.push_back(Ctl(K::DefButton, 1, "OK", 146, 249, 50, 14));
    c.push_back(Ctl(K::Button, 2, "Cancel", 208, 249, 50, 14));
    c.push_back(Ctl(K::Button, IDC_PAGE_SETUP_HELP, "Help", 267, 249, 50, 14));
    return t;
}

} // namespace

const std::vector<CPageSetupRowIds>& PageSetupRows()
{
    // Take the ids from this table instead of computing them: the header ids of text rows 1 to 3
    // are 1024, 1040 and 1032, and bold and underline come from separate ranges. The order of the
    // rows is the order on screen.
    static const std::vector<CPageSetupRowIds> rows {
        { 0, 1087, 1080, 1081, 1085, 1082, 1083, 1084, 1086, 1104, 1105 },
        { 1, 1095, 1096, 1097, 1101, 1098, 1099, 1100, 1102, 1134, 1135 },
        { 2, 1103, 1088, 1089, 1093, 1090, 1091, 1092, 1094, 1136, 1137 },
        { 3, 1031, 1024, 1025, 1029, 1026, 1027, 1028, 1030, 1138, 1139 },
        { 4, 1047, 1040, 1041, 1045, 1042, 1043, 1044, 1046, 1140, 1141 },
        { 5, 1039, 1032, 1033, 1037, 1034, 1035, 1036, 1038, 1142, 1143 },
        { 6, 1055, 1048, 1049, 1053, 1050, 1051, 1052, 1054, 1144, 1145 },
        { 7, 1063, 1056, 1057, 1061, 1058, 1059, 1060, 1062, 1146, 1147 },
        { 8, 1079, 1072, 1073, 1077, 1074, 1075, 1076, 1078, 1148, 1149 },
        { 9, 1071, 1064, 1065, 1069, 1066, 1067, 1068, 1070, 1150, 1151 },
    };
    return rows;
}

const std::vector<CDialogTemplate>& DialogTemplates()
{
    // PageSetup() reads PageSetupRows() while this list is built. That table is a function static
    // too, so it is made on demand and does not depend on the order in which source files are
    // initialised.
    static const std::vector<CDialogTemplate> dialogs { About(), PageSetup(), Find(), Replace(), SelectPage(),
        PreviewBar(), Footnote(), Splash() };
    return dialogs;
}
