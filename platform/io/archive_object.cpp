/*
 * Writes and reads objects preceded by a tag that names their class in full the first time and by
 * index afterwards. Writer and reader number classes and objects from one counter, and both must
 * take the numbers in the same order: the class if new, then the object, then whatever its
 * Serialize nests. Two objects of one class take 1 for the class, then 2 and 3, and the second is
 * tagged 0x8001.
 */
#include "platform/core/object.h"
#include "platform/core/scope_guard.h"
#include "platform/io/archive.h"

#include <string>

namespace {

constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr WORD wBigObjectTag = 0x7FFF;
constexpr DWORD dwBigClassTag = 0x80000000;
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;
// The longest class name the class library accepts in a stream.
constexpr std::size_t kMaxClassName = 63;

} // namespace

DWORD CArchive::NextMapIndex()
{
    // Checked before the number is handed out, so indices stay clear of the class bit in a DWORD
    // tag.
    if (m_nMapCount >= nMaxMapCount)
        throw CArchiveException(CArchiveException::badIndex, "too many objects");
    return m_nMapCount++;
}

void CArchive::WriteClass(const CRuntimeClass* cls)
{
    if (auto found = m_storeMap.find(cls); found != m_storeMap.end()) {
        const DWORD index = found->second;
        // Index 5 is written as 0x8005. Index 0x7FFF in the short form would give 0xFFFF, the
        // new-class tag, so from there on the long form is used: 0x7FFF, then 0x80007FFF.
        if (index < wBigObjectTag) {
            *this << static_cast<WORD>(wClassTag | index);
        } else {
            *this << wBigObjectTag;
            *this << static_cast<DWORD>(dwBigClassTag | index);
        }
        return;
    }
    const std::string name = cls->m_lpszClassName;
    *this << wNewClassTag << cls->m_wSchema << static_cast<WORD>(name.size());
    Write(name.data(), name.size());
    m_storeMap.emplace(cls, NextMapIndex());
}

void CArchive::WriteObject(const CObject* object)
{
    if (!IsStoring())
        throw CArchiveException(CArchiveException::generic, "write to a loading archive");
    if (!object) {
        *this << wNullTag;
        return;
    }
    if (m_storeMap.contains(object))
        throw CArchiveException(CArchiveException::generic, "object written twice");
    const CRuntimeClass* cls = object->GetRuntimeClass();
    // Tested before any byte goes out: a class without a creation function could not be read back.
    if (!cls->m_pfnCreateObject)
        throw CArchiveException(CArchiveException::badClass, cls->m_lpszClassName);
    WriteClass(cls);
    // Registered before Serialize, so nested objects get later numbers, and an object that reaches
    // itself while storing throws instead of recursing without end.
    m_storeMap.emplace(object, NextMapIndex());
    // Serialize serves both directions, so it cannot be const; storing leaves the object as it was.
    const_cast<CObject*>(object)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested, UINT* schema)
{
    if (m_loadArray.empty())
        m_loadArray.resize(1); // index 0 is the null object
    const WORD tag = ReadWord();
    DWORD obTag;
    // Both forms become one DWORD with the class bit on top: 0x8005 turns into 0x80000005, just as
    // the long form stores it.
    if (tag == wBigObjectTag)
        obTag = ReadDword();
    else
        obTag = (static_cast<DWORD>(tag & wClassTag) << 16) | (tag & ~wClassTag);

    // Without the class bit the tag is either null or the index of an earlier object.
    if (!(obTag & dwBigClassTag)) {
        if (obTag == wNullTag)
            return nullptr;
        throw CArchiveException(CArchiveException::badIndex, "reference to an object read before");
    }

    const CRuntimeClass* cls;
    if (tag == wNewClassTag) {
        const UINT stored = ReadWord();
        const std::size_t length = ReadWord();
        // Bounds the allocation and rejects a damaged stream early.
        if (length > kMaxClassName)
            throw CArchiveException(CArchiveException::badClass, "class name too long");
        std::string name(length, '\0');
        Read(name.data(), length);
        cls = CRuntimeClass::FromName(name);
        if (!cls)
            throw CArchiveException(CArchiveException::badClass, name);
        if (stored != cls->m_wSchema)
            throw CArchiveException(CArchiveException::badSchema, name);
        *schema = stored;
        const DWORD index = NextMapIndex();
        m_loadArray.resize(index + 1);
        m_loadArray[index].cls = cls;
    } else {
        const DWORD index = obTag & ~dwBigClassTag;
        // Refuses the null slot, indices not yet given out, and slots that hold an object, which
        // have no class.
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].cls)
            throw CArchiveException(CArchiveException::badIndex, "bad class index");
        cls = m_loadArray[index].cls;
        *schema = cls->m_wSchema;
    }
    // Applies to new and referenced classes alike, before any object is created.
    if (requested && !cls->IsDerivedFrom(requested))
        throw CArchiveException(CArchiveException::badClass, cls->m_lpszClassName);
    return cls;
}

std::unique_ptr<CObject> CArchive::ReadObject(const CRuntimeClass* requested)
{
    UINT schema = 0;
    const CRuntimeClass* cls = ReadClass(requested, &schema);
    if (!cls)
        return nullptr;
    std::unique_ptr<CObject> object = cls->m_pfnCreateObject();
    // Taken before Serialize, matching the order in WriteObject; otherwise class references after
    // a nested object would point to the wrong slot.
    const DWORD index = NextMapIndex();
    m_loadArray.resize(index + 1);
    m_loadArray[index].object = true;

    // Serialize may read nested objects, each setting its own schema; the outer object must find
    // its own again afterwards.
    const CScopeGuard restoreSchema([this, saved = m_nObjectSchema] { m_nObjectSchema = saved; });
    m_nObjectSchema = schema;
    object->Serialize(*this);
    return object;
}
