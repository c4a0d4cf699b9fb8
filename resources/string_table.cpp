/*
 * Holds the program's texts in one map keyed by resource id: window titles, messages, format
 * strings, status bar indicators and command descriptions. Strings and commands share the one key
 * space, so an id's number must be unique among the entries whatever group it is listed in.
 * Several texts are really small records, with newlines parting their fields, so a newline here is
 * a separator and not a line break to show. The map is built on the first call and is read-only to
 * callers afterwards.
 */
#include "resources/string_table.h"

#include "resources/resource.h"

// Returns a reference to the one shared map, so calls after the first cost no rebuilding or
// copying. Because the map is const, callers have to look up with find, count or at; operator[]
// does not compile on it. Not every command in resource.h has an entry: ID_SCALE_200 and
// ID_LINE_UP, for example, are absent. A lookup must therefore allow for a missing id, since find
// then gives end() and at throws std::out_of_range.
const std::map<UINT, std::string>& StringTable()
{
    // Most command texts have two fields, a longer description and then a short name: ID_FILE_NEW
    // splits into "Create a new diagram" and "New". The recent file entries and ID_HELP_TUTORIAL
    // have no newline and so no second field. IDR_TEZOMATYPE follows the seven-field MFC document
    // string, where position gives the meaning: its leading newline leaves the first field, the
    // window title, empty, and ".tzd" is the fifth. Removing that newline would shift every later
    // field by one. Two entries with equal numbers would still compile, but the map would keep
    // just one of them.
    static const std::map<UINT, std::string> table {
        // Titles and the document type.
        { IDR_MAINFRAME, "Tezoma Bracket Outliner" },
        { IDR_TEZOMATYPE, "\nTezoma\nTezoma\nTezoma Files (*.tzd)\n.tzd\nTezoma.Document\nTezoma Document" },
        { AFX_IDS_APP_TITLE, "tezoma" },
        { AFX_IDS_IDLEMESSAGE, "Ready" },
        { AFX_IDS_OPENFILE, "Open" },
        { AFX_IDS_SAVEFILE, "Save As" },
        { AFX_IDS_SAVEFILECOPY, "Save Copy As" },
        { AFX_IDS_ALLFILTER, "All Files (*.*)" },

        // Messages.
        { IDP_OLE_INIT_FAILED,
            "OLE initialization failed.  Make sure that the OLE libraries are the correct version." },
        { IDP_CANNOT_OPEN_OBJECT, "This object cannot be opened on this system." },
        { IDS_MEMORY_KB, "%lu KB" },
        // The mount point stands where the system's drive letter stood.
        { IDS_DISK_FREE, "%lu KB Free on %s" },
        { IDS_UNAVAILABLE, "Unavailable" },
        { IDS_TWO_PAGE, "&Two Page" },
        { IDS_ONE_PAGE, "&One Page" },

        // Status bar indicators.
        { ID_INDICATOR_EXT, "EXT" },
        { ID_INDICATOR_CAPS, "CAP" },
        { ID_INDICATOR_NUM, "NUM" },
        { ID_INDICATOR_SCRL, "SCRL" },

        // File, window and help commands of the framework.
        { ID_FILE_NEW, "Create a new diagram\nNew" },
        { ID_FILE_OPEN, "Open an existing diagram\nOpen" },
        { ID_FILE_CLOSE, "Close the active diagram\nClose" },
        { ID_FILE_SAVE, "Save the active diagram\nSave" },
        { ID_FILE_SAVE_AS, "Save the active diagram with a new name\nSave As" },
        { ID_FILE_UPDATE, "Update the container to show the changes\nUpdate" },
        { ID_FILE_SAVE_COPY_AS, "Save a copy of the diagram in a file\nSave Copy" },
        { ID_FILE_PRINT, "Print the active diagram\nPrint" },
        { ID_FILE_PRINT_PREVIEW, "Show the pages as they will print\nPrint Preview" },
        { ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup" },
        { ID_FILE_MRU_FILE1, "Open this diagram" },
        { ID_FILE_MRU_FILE1 + 1, "Open this diagram" },
        { ID_FILE_MRU_FILE1 + 2, "Open this diagram" },
        { ID_FILE_MRU_FILE1 + 3, "Open this diagram" },
        { ID_FILE_MRU_FILE1 + 4, "Open this diagram" },
        { ID_FILE_MRU_FILE1 + 5, "Open this diagram" },
        { ID_FILE_MRU_FILE1 + 6, "Open this diagram" },
        { ID_FILE_MRU_FILE1 + 7, "Open this diagram" },
        { ID_APP_EXIT, "Quit the program; asks to save diagrams\nExit" },
        { ID_APP_ABOUT, "Display program information, version number and memory\nAbout" },
        { ID_HELP_INDEX, "List the help topics\nHelp Contents" },
        { ID_HELP, "Display help for the current task or command\nHelp" },
        { ID_CONTEXT_HELP, "Display help for clicked buttons, menus and windows\nHelp" },
        { ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle Toolbar" },
        { ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle Status Bar" },
        { ID_WINDOW_NEW, "Open another window for the active diagram\nNew Window" },
        { ID_WINDOW_CASCADE, "Arrange windows so they overlap\nCascade Windows" },
        { ID_WINDOW_TILE_HORZ, "Arrange windows as non-overlapping tiles\nTile Windows" },
        { ID_WINDOW_ARRANGE, "Arrange icons at the bottom of the window\nArrange Icons" },
        { ID_NEXT_PANE, "Switch to the next window pane\nNext Pane" },
        { ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane" },
        { ID_EDIT_FIND, "Find the specified text\nFind" },
        { ID_EDIT_REPLACE, "Replace specific text with different text\nReplace" },

        // Editing commands.
        { ID_NEW_STATEMENT, "Create new statement below\nNew Statement" },
        { ID_EXPAND_STATEMENT, "Expand Statement\nExpand Statement" },
        { ID_CREATE_BRACKET_LEFT, "Create a new bracket and blank statement to left\nCreate Bracket Left" },
        { ID_INSERT_AND, "Insert or remove an AND operator below a statement\nInsert AND" },
        { ID_INSERT_OR, "Insert or remove an OR operator below a statement\nInsert OR" },
        { ID_COMPLEMENT, "Not Statement - Place or remove a line above a statement\nComplement" },
        { ID_EDIT_UNDO, "Undeletes the last delete, cut, or drag and drop\nUndelete" },
        { ID_SELECT_ALL, "Select the entire diagram\nSelect All" },
        { ID_SELECT_LEVEL, "Select an entire level\nSelect Level" },
        { ID_SELECT_EXPANSION, "Select the expansion of a statement\nSelect Expansion" },
        { ID_GO_HOME, " Move the insertion point to the first statement in the diagram\nHome" },
        { ID_DISPLAY_HIDDEN_EXPANSIONS, "Display all of the hidden expansions\nDisplay Hidden Expansions" },
        { ID_HIDE_HIDDEN_EXPANSIONS, "Do NOT display  the hidden expansions\nNot Display Hidden Expansions" },

        // Format commands and combo boxes.
        { ID_FORMAT_BOLD, "Make the selected text Bold (toggle)\nBold" },
        { ID_FORMAT_ITALIC, "Make the selected text Italic (toggle)\nItalic" },
        { ID_FORMAT_UNDERLINE, "Underline the selected text (toggle)\nUnderline" },
        { ID_FORMAT_STRIKETHROUGH, "Strikethrough the selected text (toggle)\nStrikethrough" },
        { ID_ALIGN_LEFT, "Align text to the left within a statement\nAlign Left" },
        { ID_ALIGN_CENTER, "Center the text of a statement\nCenter" },
        { ID_ALIGN_RIGHT, "Align text to the right within a statement\nAlign Right" },
        { ID_OPERATOR_LEFT, "Align operator to the left\nAlign Operator Left" },
        { ID_OPERATOR_CENTER, "Center Operator\nCenter Operator" },
        { ID_OR_TEXT, "Display the OR operator as an \"OR\" with a box around it\nOR Text" },
        { ID_OR_SYMBOL, "Display the OR operator as the OR symbol\nOR Symbol" },
        { ID_AND_TEXT, "Display the AND Operator as an \"AND\" with a box around it\nAND Text" },
        { ID_AND_SYMBOL, "Display the AND Operator as the AND symbol\nAND Symbol" },
        { ID_SQUARE_BRACKETS, "Change the bracket format to Square Brackets\nSquare Brackets" },
        { ID_BOLD_SQUARE_BRACKETS, "Change the bracket format to Bold Square Brackets\nBold Square Brackets" },
        { ID_ROUND_BRACKETS, "Change the bracket format to Round Brackets\nRound Brackets" },
        { ID_BOLD_ROUND_BRACKETS, "Change the bracket format to Bold Round Brackets\nBold Round Brackets" },
        { ID_HELP_TUTORIAL, "A brief tutorial on diagramming" },
        { ID_COMBO_SCALE, "Changes the scale of the diagram\nScale" },
        { ID_COMBO_FACE, "Changes Font of selected text\nText Font" },
        { ID_COMBO_SIZE, "Changes size of selected text\nText Size" },
        { ID_COMBO_COLOR, "Changes color of selected text\nText Color" },

        // Footnotes.
        { ID_FOOTNOTE, "Edit the statement footnote\nFootnote" },

        // Clipboard, templates and files.
        { ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy" },
        { ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut" },
        { ID_EDIT_PASTE, "Insert Clipboard text contents at Insertion Point\nPaste Text" },
        { ID_PASTE_STATEMENT, "Insert the statement from the clipboard above Insertion Point\nPaste Statement" },
        { ID_PASTE_TO_NEW_FILE, "Paste Contents of Clipboard to new Tezoma diagram\nPaste to New File" },
        { ID_PASTE_TO_TEMPLATE, "Paste contents of clipboard to a new template\nPaste to template" },
        { ID_INSERT_TEMPLATE, "Insert Template\nInsertTemplate" },
        { ID_PAGE_SETUP, "Arrange the page setup for printing\nPage Setup" },
    };
    // The static map lives until the program's static objects are destroyed, so the reference
    // outlasts this call. Entries are sorted by id number, so a walk over the map does not follow
    // the groups above: ID_CREATE_BRACKET_LEFT, 117, comes just before IDS_MEMORY_KB, 118. When
    // editing texts, keep the printf markers in step with the arguments: "%lu" needs an unsigned
    // long, and IDS_DISK_FREE takes the number first and then a C string. The "&" in the page
    // texts marks the shortcut letter, as in Windows and Qt labels.
    return table;
}
