#pragma once

#include "platform/core/geometry.h"

#include <string>

constexpr int CB_ERR = -1;

// A combo box's notifications, sent to its owner as the code of a command with the box's id: the user picked
// an entry; the list closed.
constexpr int CBN_SELCHANGE = 1;
constexpr int CBN_CLOSEUP = 8;

// A drop-down list box as the program's code sees it: entries with texts (Windows-1252) and item data, one
// selected or none. Setting the selection from code never counts as the user's choice.
class IComboBox {
public:
    virtual ~IComboBox() = default;

    virtual int GetCount() const = 0;
    virtual int GetCurSel() const = 0;
    // -1 clears the selection (and any text shown without an entry); an index outside the list clears it too
    // and gives CB_ERR.
    virtual int SetCurSel(int index) = 0;
    // Shows text in the box's field with no entry selected: a value that the list does not hold.
    virtual void ShowText(const std::string& text) = 0;
    // What the field shows: the selected entry's text, the text shown without an entry, or nothing.
    virtual std::string GetWindowText() const = 0;
    // Selects the first entry after startAfter (-1: from the top) whose text begins with text, ignoring case;
    // its index, or CB_ERR when none does (the selection then stays).
    virtual int SelectString(int startAfter, const std::string& text) = 0;
    virtual int FindStringExact(int startAfter, const std::string& text) const = 0;
    virtual std::string GetLBText(int index) const = 0;
    // A sorted list puts the text in its place; the new entry's index.
    virtual int AddString(const std::string& text) = 0;
    virtual DWORD GetItemData(int index) const = 0;
    virtual int SetItemData(int index, DWORD data) = 0;
    // Disabling closes an open list and never moves the keyboard focus.
    virtual BOOL EnableWindow(BOOL enable = TRUE) = 0;
    virtual BOOL IsWindowEnabled() const = 0;
};
