/*
 * Builds the tables that turn keystrokes into command ids, one table per window mode. Three of
 * them come from a shared key list, to which two flags add Page Down and the page scrolling keys.
 * The fourth, for an object active in place, is written out and holds just the file, help, pane
 * and Escape keys. The tables are built on the first call, and later calls return the same vector.
 */
#include "resources/accelerators.h"

#include "resources/resource.h"

namespace {

// FVIRTKEY is set on each entry, so key is a virtual-key code and letters have to be written as
// capitals: 'N' is the code of the N key, while 'n' is 0x6E, which is VK_DECIMAL. The command is
// cut to 16 bits, so an id above 65535 would turn into a different one.
ACCEL Key(BYTE modifiers, WORD key, UINT cmd)
{
    return { static_cast<BYTE>(FVIRTKEY | modifiers), key, static_cast<WORD>(cmd) };
}

// The keys of the diagram window, in the tables that share them.
std::vector<ACCEL> DiagramKeys(bool pageDown, bool pageScroll)
{
    std::vector<ACCEL> keys {
        // Caret movement.
        Key(0, VK_UP, ID_LINE_UP),
        Key(0, VK_DOWN, ID_LINE_DOWN),
        Key(0, VK_LEFT, ID_CHAR_LEFT),
        Key(0, VK_RIGHT, ID_CHAR_RIGHT),
        Key(FALT, VK_LEFT, ID_LINE_START),
        Key(FALT, VK_RIGHT, ID_LINE_END),
        Key(0, VK_HOME, ID_TEXT_START),
        Key(0, VK_END, ID_TEXT_END),
        Key(FSHIFT, VK_UP, ID_PREV_STATEMENT),
        Key(FSHIFT, VK_DOWN, ID_NEXT_STATEMENT),
        Key(FSHIFT, VK_LEFT, ID_PARENT_STATEMENT),
        Key(FSHIFT, VK_RIGHT, ID_CHILD_STATEMENT),
        Key(FSHIFT, VK_HOME, ID_FIRST_STATEMENT),
        Key(FSHIFT, VK_PRIOR, ID_FIRST_OF_LEVEL),
        Key(FSHIFT, VK_NEXT, ID_LAST_OF_LEVEL),
        Key(FSHIFT, VK_END, ID_SHIFT_END),
        Key(0, VK_PRIOR, ID_PAGE_UP),
        // Files and printing.
        Key(FCONTROL, 'N', ID_FILE_NEW),
        Key(FCONTROL, 'O', ID_FILE_OPEN),
        Key(FCONTROL, 'S', ID_FILE_SAVE),
        Key(FCONTROL, 'P', ID_FILE_PRINT),
        // Clipboard and undelete.
        Key(FCONTROL, 'C', ID_EDIT_COPY),
        Key(FCONTROL, VK_INSERT, ID_EDIT_COPY),
        Key(FCONTROL, 'X', ID_EDIT_CUT),
        Key(FSHIFT, VK_DELETE, ID_EDIT_CUT),
        Key(FCONTROL, 'V', ID_EDIT_PASTE),
        Key(FSHIFT, VK_INSERT, ID_EDIT_PASTE),
        Key(FCONTROL | FSHIFT, 'V', ID_PASTE_STATEMENT),
        Key(FCONTROL, 'Z', ID_EDIT_UNDO),
        Key(FALT, VK_BACK, ID_EDIT_UNDO),
        Key(0, VK_DELETE, ID_DELETE_SELECTION),
        // Operators and complement.
        Key(FALT, 'A', ID_INSERT_AND),
        Key(FALT | FSHIFT, 'A', ID_INSERT_AND),
        Key(FALT, 'O', ID_INSERT_OR),
        Key(FALT | FSHIFT, 'O', ID_INSERT_OR),
        Key(FALT, 'C', ID_COMPLEMENT),
        Key(FALT | FSHIFT, 'C', ID_COMPLEMENT),
        // New statements.
        Key(FCONTROL, VK_RETURN, ID_NEW_STATEMENT_BELOW),
        Key(FCONTROL | FALT, VK_RETURN, ID_NEW_STATEMENT_ABOVE),
        // Objects, help and panes.
        Key(0, VK_ESCAPE, ID_CANCEL_EDIT_CNTR),
        Key(0, VK_F1, ID_HELP),
        Key(FSHIFT, VK_F1, ID_CONTEXT_HELP),
        Key(0, VK_F6, ID_NEXT_PANE),
        Key(FSHIFT, VK_F6, ID_PREV_PANE),
    };
    // Page Up is in the shared list for each caller; Page Down depends on this flag.
    if (pageDown)
        keys.push_back(Key(0, VK_NEXT, ID_PAGE_DOWN));
    // The Alt+Left and Alt+Right entries above differ from two of these by FCONTROL alone, so a
    // lookup has to compare the modifiers exactly.
    if (pageScroll) {
        keys.push_back(Key(FCONTROL | FALT, VK_UP, ID_SCROLL_PAGE_UP));
        keys.push_back(Key(FCONTROL | FALT, VK_DOWN, ID_SCROLL_PAGE_DOWN));
        keys.push_back(Key(FCONTROL | FALT, VK_LEFT, ID_SCROLL_PAGE_LEFT));
        keys.push_back(Key(FCONTROL | FALT, VK_RIGHT, ID_SCROLL_PAGE_RIGHT));
    }
    return keys;
}

} // namespace

const std::vector<CAccelTable>& AcceleratorTables()
{
    static const std::vector<CAccelTable> tables {
        { IDR_MAINFRAME, DiagramKeys(false, true) },
        // In place and in the embedded window Page Down is bound too; the embedded window has no page
        // scrolling keys.
        { IDR_SRVR_INPLACE, DiagramKeys(true, true) },
        { IDR_SRVR_EMBEDDED, DiagramKeys(true, false) },
        { IDR_CNTR_INPLACE,
            {
                Key(FCONTROL, 'N', ID_FILE_NEW),
                Key(FCONTROL, 'O', ID_FILE_OPEN),
                Key(FCONTROL, 'S', ID_FILE_SAVE),
                Key(FCONTROL, 'P', ID_FILE_PRINT),
                Key(0, VK_F1, ID_HELP),
                Key(FSHIFT, VK_F1, ID_CONTEXT_HELP),
                Key(0, VK_F6, ID_NEXT_PANE),
                Key(FSHIFT, VK_F6, ID_PREV_PANE),
                Key(0, VK_ESCAPE, ID_CANCEL_EDIT_CNTR),
            } },
    };
    return tables;
}
