/*
 * Routes beeps and message boxes to the services in force and keeps the application title. The
 * quiet default answers at once, so code that asks a question can run without a user interface.
 */
#include "platform/core/services.h"

#include "platform/core/service_slot.h"

namespace {

class CQuietServices : public CUserServices {
public:
    void Beep(int) override { }
    int MessageBox(const std::string&, const std::string&, unsigned style) override
    {
        // The low four bits hold the button set and the icon lies above them: MB_YESNO |
        // MB_ICONQUESTION is 0x24, which masks to MB_YESNO and answers IDYES.
        const unsigned buttons = style & 0x0F;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
    }
};

constinit CQuietServices g_quiet;
constinit CServiceSlot<CUserServices> g_services { g_quiet };
std::string g_appTitle = "tezoma";

} // namespace

CUserServices& UserServices()
{
    return g_services.Get();
}

CUserServices* SetUserServices(CUserServices* services)
{
    return g_services.Install(services);
}

void MessageBeep(int type)
{
    UserServices().Beep(type);
}

int AfxMessageBox(const std::string& text, unsigned style, const std::string& caption)
{
    return UserServices().MessageBox(text, caption.empty() ? g_appTitle : caption, style);
}

// The reference is to the live title, so a later SetAppTitle changes what its holder reads.
const std::string& AppTitle()
{
    return g_appTitle;
}
void SetAppTitle(const std::string& title)
{
    g_appTitle = title;
}
