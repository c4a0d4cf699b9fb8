#pragma once

#include "platform/core/geometry.h"

#include <memory>
#include <string_view>

class CArchive;
class CObject;

// What the archive knows of a class: its stored name, its schema and how to make one. A name a stream gives
// is looked up in a process-wide list of the classes registered for it, and nowhere else.
//
// Registration is an explicit call, never a side effect of constructing a descriptor: the linker leaves out
// of a static library any object file that nothing references, and a descriptor defined there would then
// never exist, so a class could be read in the tests (which name it) and not in the program. The program
// names every class its files may create in one list, RegisterSerialClasses (shell/serial_classes.cpp),
// which the application runs at start-up and every document runs when it is made.
struct CRuntimeClass {
    using Factory = std::unique_ptr<CObject> (*)();

    CRuntimeClass(const char* name, WORD schema, Factory factory, const CRuntimeClass* base);
    CRuntimeClass(const CRuntimeClass&) = delete;
    CRuntimeClass& operator=(const CRuntimeClass&) = delete;

    bool IsDerivedFrom(const CRuntimeClass* base) const;
    // Lets streams create the class by its stored name; registering it again changes nothing. A class
    // without a factory, or a second class under a registered name, is a mistake of the program and throws
    // std::logic_error.
    static void Register(const CRuntimeClass* cls);
    // A class that streams may create, by its exact stored name; null when none is registered.
    static const CRuntimeClass* FromName(std::string_view name);

    const char* m_lpszClassName;
    WORD m_wSchema;
    Factory m_pfnCreateObject; // null: never made by a stream
    const CRuntimeClass* m_pBaseClass;
};

// The factory of a default-constructible class, for its descriptor.
template <class T> std::unique_ptr<CObject> CreateObjectOf()
{
    return std::make_unique<T>();
}

// The root of the classes that the archive can write and read as objects.
class CObject {
public:
    virtual ~CObject() = default;

    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    // Writes or reads the object's own fields; the archive has already handled its class.
    virtual void Serialize(CArchive& ar);
    bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};
