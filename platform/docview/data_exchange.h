#pragma once

#include "platform/core/geometry.h"

#include <string>

class CDialog;

// Ends an exchange whose failure the user was told of; UpdateData takes it.
struct CUserException { };

// One exchange of a dialog's members with its controls: toward the controls when the dialog opens, back from
// them with validation on OK. The exchange functions below name the control they work on; a validation that
// fails shows the framework's message, and Fail then puts the focus on that control and ends the exchange,
// which UpdateData reports as FALSE. Made on the stack by UpdateData.
class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate);

    // The control the following validations refer to; an edit box gets its text selected on failure.
    void PrepareCtrl(int id);
    void PrepareEditCtrl(int id);
    int GetLastControl() const { return m_idLastControl; }
    // Focuses the control and throws CUserException.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;

private:
    int m_idLastControl = 0;
    bool m_bEditLastControl = false;
};

// The integer in an edit box; on saving, text that is no decimal integer fails with "Please enter an integer.".
void DDX_Text(CDataExchange* pDX, int id, int& value);
// The text of an edit box, Windows-1252.
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
void DDX_Check(CDataExchange* pDX, int id, BOOL& value);
// The index of the checked button in the group of radio buttons that starts at id, -1 when none is checked;
// toward the controls a value outside the group checks none.
void DDX_Radio(CDataExchange* pDX, int id, int& value);
// Range and length checks of the value exchanged last, on saving. Toward the controls DDV_MaxChars limits the
// edit box's typing instead, never below the length of the text it shows (DDX_Text shows a text whole).
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum);
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int count);
