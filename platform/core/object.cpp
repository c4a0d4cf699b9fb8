/*
 * Keeps the list of classes that streams may create and answers questions about class ancestry.
 * Descriptors form a chain through their base pointers, while the list holds pointers to
 * registered descriptors, which must therefore stay alive.
 */
#include "platform/core/object.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<const CRuntimeClass*>& CreatableClasses()
{
    // A local static is built on first use, so registering works even during static initialisation
    // of another object file.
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
}

void CRuntimeClass::Register(const CRuntimeClass* cls)
{
    if (!cls->m_pfnCreateObject)
        throw std::logic_error(std::string("no factory to register for ") + cls->m_lpszClassName);
    // The name check runs before the insert, so a stored name leads to one descriptor at most.
    if (const CRuntimeClass* known = FromName(cls->m_lpszClassName)) {
        if (known != cls)
            throw std::logic_error(std::string("two classes registered as ") + cls->m_lpszClassName);
        return;
    }
    CreatableClasses().push_back(cls);
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Descriptors are compared by address, not by name, and a class counts as derived from itself.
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
