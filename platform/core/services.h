#pragma once

#include <string>

// Message-box styles and answers, with the system's values.
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_ICONSTOP = 0x0010;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_ICONINFORMATION = 0x0040;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The user-facing services that model and UI code call without knowing the toolkit: the beep and the
// message box. The application installs the real ones; tests install a recording double.
class CUserServices {
public:
    virtual ~CUserServices() = default;
    virtual void Beep(int type) = 0;
    // Text and caption are Windows-1252; the result is one of the ID answers.
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned style) = 0;
};

// The services in force; until one is installed, a quiet one that beeps nowhere and answers IDOK (or IDYES).
CUserServices& UserServices();
// Installs services (not owned); null restores the quiet default. Returns the previous ones.
CUserServices* SetUserServices(CUserServices* services);

void MessageBeep(int type);
// The caption defaults to the application title, as the framework's message box does.
int AfxMessageBox(const std::string& text, unsigned style = MB_OK, const std::string& caption = {});
const std::string& AppTitle();
void SetAppTitle(const std::string& title);
