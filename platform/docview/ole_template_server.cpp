/*
 * Keeps one process-wide map from class id to document template and answers lookups from it.
 * FindLiveTemplate finds an entry made by ConnectTemplate only after RegisterAll has run, and
 * connecting the id again makes it not live until the next RegisterAll.
 */
#include "platform/docview/ole_template_server.h"

namespace {

struct CFactory {
    CDocTemplate* docTemplate = nullptr;
    bool live = false;
};

std::map<CLSID, CFactory>& Registry()
{
    static std::map<CLSID, CFactory> registry;
    return registry;
}

} // namespace

void COleTemplateServer::ConnectTemplate(const CLSID& clsid, CDocTemplate* docTemplate, BOOL multiInstance)
{
    m_clsid = clsid;
    m_pTemplate = docTemplate;
    m_bMultiInstance = multiInstance;
    Registry()[clsid] = CFactory { docTemplate, false };
}

BOOL COleTemplateServer::RegisterAll()
{
    BOOL any = FALSE;
    for (auto& [clsid, factory] : Registry()) {
        factory.live = true;
        any = TRUE;
    }
    return any;
}

void COleTemplateServer::UpdateRegistry(int) const
{
    // The desktop learns of the file type from the files the installation puts in place.
}

CDocTemplate* COleTemplateServer::FindLiveTemplate(const CLSID& clsid)
{
    auto it = Registry().find(clsid);
    return it != Registry().end() && it->second.live ? it->second.docTemplate : nullptr;
}

COleTemplateServer::~COleTemplateServer()
{
    // Revoked with the object.
    auto it = Registry().find(m_clsid);
    // Another server may have connected the same class id to a different template since; that
    // entry stays.
    if (m_pTemplate && it != Registry().end() && it->second.docTemplate == m_pTemplate)
        Registry().erase(it);
}
