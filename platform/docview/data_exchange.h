#pragma once

#include "platform/core/geometry.h"

#include <string>

class CDialog;

// The class library's dialog data exchange: a dialog's DoDataExchange names each control with the member it
// shows, and UpdateData runs it one way, from the members into the controls (loading) or back (saving and
// validating). A failed validation stops the dialog from closing; the members keep what was saved so far.
class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog)
        , m_bSaveAndValidate(saveAndValidate)
    {
    }

    // Gives the last control exchanged the focus; the exchange then counts as failed.
    void Fail();
    bool HasFailed() const { return m_bFailed; }

    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    int m_idLastControl = 0; // the control a following validation checks

private:
    bool m_bFailed = false;
};

// An edit field's text (Windows-1252). Loading never cuts a text longer than the field's limit.
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
// A check box: 0 clear, 1 checked.
void DDX_Check(CDataExchange* pDX, int id, BOOL& value);
// A group of radio buttons, named by its first: the index of the checked one, -1 for none.
void DDX_Radio(CDataExchange* pDX, int firstId, int& value);
// For the edit field exchanged last: loading limits it to maxChars, or to the length of what it shows when
// that is longer, so a longer stored text stays whole; saving refuses a text beyond maxChars with the
// framework's message.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int maxChars);
