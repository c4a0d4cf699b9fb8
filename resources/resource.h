#pragma once

#include "platform/commands/framework_ids.h"
#include "platform/core/geometry.h"

// The program's resource ids: menus, accelerator tables, icons, bitmaps, dialogs, strings and commands, with
// the numbers stored resources and the string table use. The framework's own ids are in
// platform/commands/framework_ids.h.

// Menus, accelerator tables, icons and document strings of the modes.
constexpr UINT IDR_MAINFRAME = 128; // main frame alone; also its icon, title and accelerator table
constexpr UINT IDR_TEZOMATYPE = 129; // a diagram in an MDI child; also the document icon and string
constexpr UINT IDR_SRVR_INPLACE = 4; // a diagram edited in place inside a container
constexpr UINT IDR_SRVR_EMBEDDED = 5; // an embedded diagram opened in its own window
constexpr UINT IDR_CNTR_INPLACE = 6; // an object embedded in a diagram, active in place

// Toolbar bitmaps (and their layouts).
constexpr UINT IDR_MAINBAR = 2;
constexpr UINT IDR_FORMATBAR = 120;
constexpr UINT IDR_INPLACEBAR = 121;

// Pictures.
constexpr UINT IDB_SPLASH = 178; // 519 x 315
constexpr UINT IDB_ABOUT = 155; // 285 x 65

// Pointer shapes of the diagram view, 32 x 32, with the hot spot in pixels from the top left.
constexpr UINT IDC_ARROW_CURSOR = 126; // an arrow with a hatched body, hot spot at its tip (0, 0)
constexpr UINT IDC_HANDLE_CURSOR = 103; // a ring with four short spokes, (17, 14)
constexpr UINT IDC_TEXT_CURSOR = 107; // an I-beam, (7, 7)
constexpr UINT IDC_BETWEEN_CURSOR = 104; // two bars, an arrow up above them and one down below, (16, 16)

// Dialogs.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_PAGE_SETUP = 110;
constexpr UINT IDD_FIND = 131;
constexpr UINT IDD_REPLACE = 132;
constexpr UINT IDD_SELECT_PAGE = 134;
constexpr UINT IDD_PREVIEW_BAR = 135;
constexpr UINT IDD_FOOTNOTE = 139;
constexpr UINT IDD_SPLASH = 163;

// Strings.
constexpr UINT IDP_OLE_INIT_FAILED = 100;
// An embedded object no server of this program's can run.
constexpr UINT IDP_CANNOT_OPEN_OBJECT = 101;
constexpr UINT IDS_MEMORY_KB = 118;
constexpr UINT IDS_DISK_FREE = 119;
constexpr UINT IDS_UNAVAILABLE = 122;
constexpr UINT IDS_TWO_PAGE = 0xF010;
constexpr UINT IDS_ONE_PAGE = 0xF011;

// About box controls.
constexpr int IDC_MEMORY = 1010;
constexpr int IDC_DISK_SPACE = 1011;

// Footnote dialog controls.
constexpr int IDC_FOOTNOTE_TEXT = 1004;
constexpr int IDC_FOOTNOTE_DELETE = 3;
constexpr int IDC_FOOTNOTE_HELP = 4;

// Find and Replace dialog controls.
constexpr int IDC_FIND_WHAT = 1114;
constexpr int IDC_FIND_FROM_CURRENT = 1120;
constexpr int IDC_FIND_FROM_BEGINNING = 1121;
constexpr int IDC_SEARCH_HIDDEN = 1007;
constexpr int IDC_FIND_MATCH_CASE = 1116;
constexpr int IDC_FIND_NEXT = 1115;
constexpr int IDC_FIND_HELP = 1117;
constexpr int IDC_FIND_NOTICE = 1118; // the end-of-diagram notice
constexpr int IDC_REPLACE_FIND_WHAT = 1123;
constexpr int IDC_REPLACE_WITH = 1122;
constexpr int IDC_REPLACE_FROM_CURRENT = 1131;
constexpr int IDC_REPLACE_FROM_BEGINNING = 1132;
constexpr int IDC_REPLACE_MATCH_CASE = 1128;
constexpr int IDC_REPLACE_FIND_NEXT = 1127;
constexpr int IDC_REPLACE = 1124;
constexpr int IDC_REPLACE_ALL = 1125;
constexpr int IDC_REPLACE_HELP = 1126;
constexpr int IDC_REPLACE_NOTICE = 1129;

// Page Setup dialog controls beyond the header and footer rows (see PageSetupRowIds).
constexpr int IDC_LAYOUT_TREE = 1111;
constexpr int IDC_LAYOUT_TILE = 1112;
constexpr int IDC_PRINT_HIDDEN = 1109;
constexpr int IDC_MULTIPLE_SUBDIAGRAMS = 1108;
constexpr int IDC_HEADER_DIVIDER = 1106;
constexpr int IDC_FOOTER_DIVIDER = 1107;
constexpr int IDC_PAGE_SETUP_HELP = 3;

// Select Page dialog controls.
constexpr int IDC_PAGE_NUMBER = 1156;
constexpr int IDC_SELECT_PAGE_HELP = 1155;

// Print preview bar controls.
constexpr int IDC_PREVIEW_PRINT = 1148;
constexpr int IDC_PREVIEW_NEXT = 1149;
constexpr int IDC_PREVIEW_PREV = 1150;
constexpr int IDC_PREVIEW_NUMPAGE = 1151;
constexpr int IDC_PREVIEW_ZOOMIN = 1152;
constexpr int IDC_PREVIEW_ZOOMOUT = 1153;
constexpr int IDC_PREVIEW_CLOSE = 1154;
constexpr int IDC_PREVIEW_SELECT_PAGE = 1155;
constexpr int IDC_PREVIEW_HELP = 1156;

// Help contexts of the dialogs.
constexpr DWORD HELPCTX_PAGE_SETUP = 0x1001;
constexpr DWORD HELPCTX_FIND = 0x1002;
constexpr DWORD HELPCTX_SELECT_PAGE = 0x1003;
constexpr DWORD HELPCTX_REPLACE = 0x1004;
constexpr DWORD HELPCTX_PREVIEW = 0x1005;
constexpr DWORD HELPCTX_FOOTNOTE = 0x1006;

// Commands.
constexpr UINT ID_CANCEL_EDIT_CNTR = 32768;
constexpr UINT ID_HELP_SEARCH = 32771;
constexpr UINT ID_ALIGN_LEFT = 32772;
constexpr UINT ID_ALIGN_CENTER = 32773;
constexpr UINT ID_ALIGN_RIGHT = 32774;
constexpr UINT ID_NEW_STATEMENT = 32776;
constexpr UINT ID_EXPAND_STATEMENT = 32777;
constexpr UINT ID_VIEW_FOOTNOTE_BAR = 32778;
constexpr UINT ID_FOOTNOTE = 32779;
constexpr UINT ID_COMBO_SCALE = 32780;
constexpr UINT ID_COMPLEMENT = 32785;
constexpr UINT ID_DELETE_SELECTION = 32786;
constexpr UINT ID_COMBO_SIZE = 32788;
constexpr UINT ID_COMBO_COLOR = 32789;
constexpr UINT ID_COMBO_FACE = 32790;
constexpr UINT ID_INSERT_OR = 32791;
constexpr UINT ID_BOLD_SQUARE_BRACKETS = 32793;
constexpr UINT ID_ROUND_BRACKETS = 32794;
constexpr UINT ID_OR_TEXT = 32795;
constexpr UINT ID_FORMAT_BOLD = 32799;
constexpr UINT ID_FORMAT_ITALIC = 32800;
constexpr UINT ID_FORMAT_UNDERLINE = 32801;
constexpr UINT ID_FORMAT_STRIKETHROUGH = 32802;
constexpr UINT ID_HELP_TUTORIAL = 32803;
constexpr UINT ID_SELECT_EXPANSION = 32804;
constexpr UINT ID_SQUARE_BRACKETS = 32806;
constexpr UINT ID_OR_SYMBOL = 32808;
constexpr UINT ID_AND_TEXT = 32809;
constexpr UINT ID_AND_SYMBOL = 32810;
constexpr UINT ID_BOLD_ROUND_BRACKETS = 32811;
constexpr UINT ID_OPERATOR_LEFT = 32812;
constexpr UINT ID_OPERATOR_CENTER = 32813;
constexpr UINT ID_GO_HOME = 32814;
constexpr UINT ID_SELECT_LEVEL = 32815;
constexpr UINT ID_INSERT_AND = 32816;
constexpr UINT ID_SCALE_200 = 32817;
constexpr UINT ID_SCALE_150 = 32818;
constexpr UINT ID_SCALE_100 = 32819;
constexpr UINT ID_SCALE_75 = 32820;
constexpr UINT ID_SCALE_50 = 32821;
constexpr UINT ID_SCALE_10 = 32822;
constexpr UINT ID_SCALE_25 = 32823;
constexpr UINT ID_PASTE_STATEMENT = 32825;
constexpr UINT ID_PAGINATE = 32828;
constexpr UINT ID_PAGE_SETUP = 32834;
constexpr UINT ID_LINE_UP = 32837;
constexpr UINT ID_PREV_STATEMENT = 32839;
constexpr UINT ID_LINE_DOWN = 32840;
constexpr UINT ID_NEXT_STATEMENT = 32841;
constexpr UINT ID_CHAR_RIGHT = 32842;
constexpr UINT ID_CHILD_STATEMENT = 32843;
constexpr UINT ID_CHAR_LEFT = 32844;
constexpr UINT ID_PARENT_STATEMENT = 32845;
constexpr UINT ID_TEXT_END = 32846;
constexpr UINT ID_SHIFT_END = 32847;
constexpr UINT ID_TEXT_START = 32848;
constexpr UINT ID_FIRST_STATEMENT = 32849;
constexpr UINT ID_PAGE_DOWN = 32850;
constexpr UINT ID_LAST_OF_LEVEL = 32851;
constexpr UINT ID_PAGE_UP = 32852;
constexpr UINT ID_FIRST_OF_LEVEL = 32853;
constexpr UINT ID_NEW_STATEMENT_BELOW = 32854;
constexpr UINT ID_NEW_STATEMENT_ABOVE = 32855;
constexpr UINT ID_LINE_END = 32856;
constexpr UINT ID_LINE_START = 32857;
constexpr UINT ID_CLEAR_ALL_PAGE_BREAKS = 32859;
constexpr UINT ID_SELECT_ALL = 32861;
constexpr UINT ID_DISPLAY_HIDDEN_EXPANSIONS = 32863;
constexpr UINT ID_HIDE_HIDDEN_EXPANSIONS = 32864;
constexpr UINT ID_SCROLL_PAGE_UP = 110;
constexpr UINT ID_SCROLL_PAGE_DOWN = 111;
constexpr UINT ID_SCROLL_PAGE_RIGHT = 112;
constexpr UINT ID_SCROLL_PAGE_LEFT = 113;
constexpr UINT ID_PASTE_TO_NEW_FILE = 116;
constexpr UINT ID_CREATE_BRACKET_LEFT = 117;
constexpr UINT ID_PASTE_TO_TEMPLATE = 134;
constexpr UINT ID_INSERT_TEMPLATE = 135;
