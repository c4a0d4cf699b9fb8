#include "platform/core/services.h"

namespace {

class CQuietServices : public CUserServices {
public:
    void Beep(int) override { }
    int MessageBox(const std::string&, const std::string&, unsigned style) override
    {
        const unsigned buttons = style & 0x0F;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
    }
};

CQuietServices g_quiet;
CUserServices* g_services = &g_quiet;
std::string g_appTitle = "tezoma";

} // namespace

CUserServices& UserServices()
{
    return *g_services;
}

CUserServices* SetUserServices(CUserServices* services)
{
    CUserServices* old = g_services == &g_quiet ? nullptr : g_services;
    g_services = services ? services : &g_quiet;
    return old;
}

void MessageBeep(int type)
{
    g_services->Beep(type);
}

int AfxMessageBox(const std::string& text, unsigned style, const std::string& caption)
{
    return g_services->MessageBox(text, caption.empty() ? g_appTitle : caption, style);
}

const std::string& AppTitle()
{
    return g_appTitle;
}
void SetAppTitle(const std::string& title)
{
    g_appTitle = title;
}
