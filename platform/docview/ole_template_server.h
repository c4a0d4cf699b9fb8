#pragma once

#include "platform/io/storage.h"

#include <map>

class CDocTemplate;

constexpr int OAT_INPLACE_SERVER = 0;
constexpr int OAT_SERVER = 1;

// The class factory of the program's document type. No other program can ask this process for an object, so
// the registry is the process's own: connecting stores class id -> template, registering makes it live,
// and the system registration has nothing to update.
class COleTemplateServer {
public:
    void ConnectTemplate(const CLSID& clsid, CDocTemplate* docTemplate, BOOL multiInstance);
    // Makes every connected factory live; TRUE when there was one.
    static BOOL RegisterAll();
    void UpdateRegistry(int appType) const;
    // The template serving the class id while its factory is live, or null.
    static CDocTemplate* FindLiveTemplate(const CLSID& clsid);
    ~COleTemplateServer();

    BOOL m_bMultiInstance = FALSE;

private:
    CLSID m_clsid {};
    CDocTemplate* m_pTemplate = nullptr;
};
