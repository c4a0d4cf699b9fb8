#include "platform/core/object.h"

#include <cstring>
#include <vector>

namespace {

std::vector<const CRuntimeClass*>& CreatableClasses()
{
    static std::vector<const CRuntimeClass*> classes;
    return classes;
}

} // namespace

const CRuntimeClass CObject::classCObject("CObject", 0xFFFF, nullptr, nullptr);

CRuntimeClass::CRuntimeClass(const char* name, WORD schema, Factory factory, const CRuntimeClass* base)
    : m_lpszClassName(name)
    , m_wSchema(schema)
    , m_pfnCreateObject(factory)
    , m_pBaseClass(base)
{
    if (factory)
        CreatableClasses().push_back(this);
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == base)
            return true;
    }
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name)
{
    for (const CRuntimeClass* c : CreatableClasses()) {
        if (name == c->m_lpszClassName)
            return c;
    }
    return nullptr;
}

void CObject::Serialize(CArchive&) { }
