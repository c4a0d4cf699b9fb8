/*
 * Builds the menu bar of each program mode as a tree of submenus, items and separators. Small
 * functions return the menus that several modes share, with a parameter where the modes differ,
 * and MenuTemplates puts them together under a resource id. The File menus are written out per
 * mode because their commands differ: the embedded window, for one, offers Update and Save Copy As
 * in place of Save and Save As. In the labels an ampersand marks the access key, and text after a
 * tab is a key hint. The list is made on the first call and shared from then on.
 */
#include "resources/menus.h"

#include "resources/resource.h"

namespace {

using I = CMenuItem;

// The four File menus take this item from here, so its label and id stay the same in each of them.
// The separators around it belong to the callers.
CMenuItem RecentFiles()
{
    return I::Item("Recent File", ID_FILE_MRU_FILE1);
}

CMenuItem HelpMenu()
{
    return I::Sub("&Help",
        {
            I::Item("&Contents", ID_HELP_INDEX),
            I::Item("Search for Help On ...", ID_HELP_SEARCH),
            I::Item("Interpreting Diagrams", ID_HELP_TUTORIAL),
            I::Sep(),
            I::Item("&About Tezoma...", ID_APP_ABOUT),
        });
}

// The Edit menu of the diagram modes; the in-place menu has no Paste to New File.
CMenuItem EditMenu(bool pasteToNewFile)
{
    // The menu is made in two halves because one entry in the middle is optional, and an
    // initialiser list cannot leave an entry out. The hints after the tabs bind no keys: the keys
    // are in the accelerator tables, so a changed key has to be changed in both places. Ctrl+Z,
    // for example, is bound there to ID_EDIT_UNDO, the id of Undelete here.
    std::vector<CMenuItem> items {
        I::Item("&Undelete\tCtrl+Z", ID_EDIT_UNDO),
        I::Sep(),
        I::Item("Cu&t\tCtrl+X", ID_EDIT_CUT),
        I::Item("&Copy\tCtrl+C", ID_EDIT_COPY),
        I::Item("&Paste Text\tCtrl+V", ID_EDIT_PASTE),
        I::Item("Paste Statement\tCtrl+Shft+V", ID_PASTE_STATEMENT),
    };
    // The item becomes the seventh entry, between Paste Statement and Paste to New Template.
    // Without it the later entries move up one place, so code that finds an entry by position has
    // to allow for both menus; a search by command id does not.
    if (pasteToNewFile)
        items.push_back(I::Item("Paste to New File", ID_PASTE_TO_NEW_FILE));
    // Insert Operator and Select are nested submenus and count as one entry each. This half has 15
    // entries, which after the 6 or 7 of the first half makes 21 or 22 in the whole menu.
    const std::vector<CMenuItem> rest {
        I::Item("Paste to New Template...", ID_PASTE_TO_TEMPLATE),
        I::Item("Insert Template...", ID_INSERT_TEMPLATE),
        I::Sep(),
        I::Item("Create Statement\tCtrl+Enter", ID_NEW_STATEMENT),
        I::Item("Create Bracket Right\tShift+R-Arrow", ID_EXPAND_STATEMENT),
        I::Item("Create Bracket Left", ID_CREATE_BRACKET_LEFT),
        // The key hints of the operators are aligned with blanks, not with a tab.
        I::Sub("Insert Operator",
            {
                I::Item("AND                  Alt+A", ID_INSERT_AND),
                I::Item("OR                    Alt+O", ID_INSERT_OR),
                I::Item("Complement     Alt+C", ID_COMPLEMENT),
            }),
        I::Sep(),
        I::Sub("Select",
            {
                I::Item("All", ID_SELECT_ALL),
                I::Item("Level", ID_SELECT_LEVEL),
                I::Item("Expansions", ID_SELECT_EXPANSION),
            }),
        I::Item("Go To Home Position", ID_GO_HOME),
        I::Sep(),
        I::Item("Footnote...", ID_FOOTNOTE),
        I::Sep(),
        I::Item("Find...", ID_EDIT_FIND),
        I::Item("Replace...", ID_EDIT_REPLACE),
    };
    // rest is const, so its items are copied and not moved. After this items is complete; the next
    // line moves it into the submenu, and it must not be read again.
    items.insert(items.end(), rest.begin(), rest.end());
    return I::Sub("&Edit", std::move(items));
}

// The View menu of the diagram modes; in place the hidden-expansion items read "Display" and "Hide".
CMenuItem ViewMenu(const char* notDisplay)
{
    // Just the label of the second Hidden Expansions item depends on the mode; its command stays
    // ID_HIDE_HIDDEN_EXPANSIONS, so both wordings lead to the same handler. The callers pass
    // string literals, which live for the whole run.
    return I::Sub("&View",
        {
            I::Item("&Toolbar", ID_VIEW_TOOLBAR),
            I::Item("&Status Bar", ID_VIEW_STATUS_BAR),
            I::Item("Footnote Bar", ID_VIEW_FOOTNOTE_BAR),
            I::Sep(),
            I::Sub("Hidden Expansions",
                {
                    I::Item("Display", ID_DISPLAY_HIDDEN_EXPANSIONS),
                    I::Item(notDisplay, ID_HIDE_HIDDEN_EXPANSIONS),
                }),
            I::Sub("Scale",
                {
                    I::Item("200%", ID_SCALE_200),
                    I::Item("150%", ID_SCALE_150),
                    I::Item("100%", ID_SCALE_100),
                    I::Item("75%", ID_SCALE_75),
                    I::Item("50%", ID_SCALE_50),
                    I::Item("25%", ID_SCALE_25),
                    I::Item("10%", ID_SCALE_10),
                }),
        });
}

CMenuItem FormatMenu()
{
    // The access key is o, since F belongs to &File on the same bar. OR and AND each have their
    // own pair of commands for word and symbol, so one can be shown as text while the other is
    // shown as a symbol.
    return I::Sub("F&ormat",
        {
            I::Sub("Font Style",
                {
                    I::Item("Bold", ID_FORMAT_BOLD),
                    I::Item("Italic", ID_FORMAT_ITALIC),
                    I::Item("Underline", ID_FORMAT_UNDERLINE),
                    I::Item("Strikethrough", ID_FORMAT_STRIKETHROUGH),
                }),
            I::Sub("Text Alignment",
                {
                    I::Item("Left", ID_ALIGN_LEFT),
                    I::Item("Center", ID_ALIGN_CENTER),
                    I::Item("Right", ID_ALIGN_RIGHT),
                }),
            I::Sub("Operator Alignment",
                {
                    I::Item("Left", ID_OPERATOR_LEFT),
                    I::Item("Center", ID_OPERATOR_CENTER),
                }),
            I::Sub("OR",
                {
                    I::Item("OR Text", ID_OR_TEXT),
                    I::Item("OR Symbol", ID_OR_SYMBOL),
                }),
            I::Sub("AND",
                {
                    I::Item("AND Text", ID_AND_TEXT),
                    I::Item("AND Symbol", ID_AND_SYMBOL),
                }),
            I::Sub("Brackets",
                {
                    I::Item("Square Brackets", ID_SQUARE_BRACKETS),
                    I::Item("Bold Square Brackets", ID_BOLD_SQUARE_BRACKETS),
                    I::Item("Round Brackets", ID_ROUND_BRACKETS),
                    I::Item("Bold Round Brackets", ID_BOLD_ROUND_BRACKETS),
                }),
            I::Sep(),
            I::Item("&Paginate", ID_PAGINATE),
            I::Item("Clear All Page Breaks", ID_CLEAR_ALL_PAGE_BREAKS),
        });
}

CMenuItem WindowMenu()
{
    // Used for the diagram window, the embedded window and an object active in place. A diagram
    // edited in place has no Window menu of its own, because that group belongs to its container.
    return I::Sub("&Window",
        {
            I::Item("&New Window", ID_WINDOW_NEW),
            I::Item("&Cascade", ID_WINDOW_CASCADE),
            I::Item("&Tile", ID_WINDOW_TILE_HORZ),
            I::Item("&Arrange Icons", ID_WINDOW_ARRANGE),
        });
}

} // namespace

const std::vector<CMenuTemplate>& MenuTemplates()
{
    // The number and place of the top-level separators matter. For the diagram edited in place
    // they part its menus into groups of one, two and one: Edit, then View and Format, then Help.
    // These go in between the container's groups, as in OLE menu merging. For an object active in
    // place File comes first and Window last, with the object's menus in the middle. Moving a
    // separator would put a menu into a different group.
    static const std::vector<CMenuTemplate> menus {
        { IDR_MAINFRAME,
            {
                I::Sub("&File",
                    {
                        I::Item("&New\tCtrl+N", ID_FILE_NEW),
                        I::Item("&Open...\tCtrl+O", ID_FILE_OPEN),
                        I::Item("P&rint Setup...", ID_FILE_PRINT_SETUP),
                        I::Sep(),
                        RecentFiles(),
                        I::Sep(),
                        I::Item("E&xit", ID_APP_EXIT),
                    }),
                I::Sub("&View",
                    {
                        I::Item("&Toolbar", ID_VIEW_TOOLBAR),
                        I::Item("&Status Bar", ID_VIEW_STATUS_BAR),
                    }),
                HelpMenu(),
            } },
        { IDR_TEZOMATYPE,
            {
                I::Sub("&File",
                    {
                        I::Item("&New\tCtrl+N", ID_FILE_NEW),
                        I::Item("&Open...\tCtrl+O", ID_FILE_OPEN),
                        I::Item("&Close", ID_FILE_CLOSE),
                        I::Item("&Save\tCtrl+S", ID_FILE_SAVE),
                        I::Item("Save &As...", ID_FILE_SAVE_AS),
                        I::Sep(),
                        I::Item("Page Setup...", ID_PAGE_SETUP),
                        I::Item("Print Pre&view", ID_FILE_PRINT_PREVIEW),
                        I::Item("&Print...\tCtrl+P", ID_FILE_PRINT),
                        I::Item("P&rint Setup...", ID_FILE_PRINT_SETUP),
                        I::Sep(),
                        RecentFiles(),
                        I::Sep(),
                        I::Item("E&xit", ID_APP_EXIT),
                    }),
                EditMenu(true),
                ViewMenu("Not Display"),
                FormatMenu(),
                WindowMenu(),
                HelpMenu(),
            } },
        { IDR_SRVR_EMBEDDED,
            {
                I::Sub("&File",
                    {
                        I::Item("&New\tCtrl+N", ID_FILE_NEW),
                        I::Item("&Open...\tCtrl+O", ID_FILE_OPEN),
                        I::Item("&Close", ID_FILE_CLOSE),
                        I::Item("&Update", ID_FILE_UPDATE),
                        I::Item("Save Copy &As...", ID_FILE_SAVE_COPY_AS),
                        I::Sep(),
                        I::Item("&Print...\tCtrl+P", ID_FILE_PRINT),
                        I::Item("Print Pre&view", ID_FILE_PRINT_PREVIEW),
                        I::Item("P&rint Setup...", ID_FILE_PRINT_SETUP),
                        I::Sep(),
                        RecentFiles(),
                        I::Sep(),
                        I::Item("E&xit", ID_APP_EXIT),
                    }),
                EditMenu(true),
                ViewMenu("Not Display"),
                FormatMenu(),
                WindowMenu(),
                HelpMenu(),
            } },
        // The top-level separators mark the container's menu groups: its File group, its object group and its
        // Window group.
        { IDR_SRVR_INPLACE,
            {
                I::Sep(),
                EditMenu(false),
                I::Sep(),
                ViewMenu("Hide"),
                FormatMenu(),
                I::Sep(),
                HelpMenu(),
            } },
        // The two empty entries are where the active object's own menus go.
        { IDR_CNTR_INPLACE,
            {
                I::Sub("&File",
                    {
                        I::Item("&New\tCtrl+N", ID_FILE_NEW),
                        I::Item("&Open...\tCtrl+O", ID_FILE_OPEN),
                        I::Item("&Close", ID_FILE_CLOSE),
                        I::Item("&Save\tCtrl+S", ID_FILE_SAVE),
                        I::Item("Save &As...", ID_FILE_SAVE_AS),
                        I::Sep(),
                        I::Item("&Print...\tCtrl+P", ID_FILE_PRINT),
                        I::Item("Print Pre&view", ID_FILE_PRINT_PREVIEW),
                        I::Item("P&rint Setup...", ID_FILE_PRINT_SETUP),
                        I::Sep(),
                        RecentFiles(),
                        I::Sep(),
                        I::Item("E&xit", ID_APP_EXIT),
                    }),
                I::Sep(),
                I::Sep(),
                WindowMenu(),
            } },
    };
    return menus;
}
