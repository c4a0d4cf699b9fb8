#pragma once

#include "platform/core/geometry.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CObject;
struct CRuntimeClass;

// Why a stream could not be read; the names follow the class library's causes.
class CArchiveException : public std::exception {
public:
    enum Cause { generic, badIndex, badClass, badSchema, endOfFile };

    explicit CArchiveException(Cause cause, std::string detail = {});
    const char* what() const noexcept override { return m_what.c_str(); }

    Cause m_cause;

private:
    std::string m_what;
};

// A little-endian byte stream over memory, either storing into its own buffer or loading from a copy of one.
// Every read checks the bytes left and throws CArchiveException(endOfFile) rather than reading past the end.
class CArchive {
public:
    enum Mode { store, load };

    // A storing archive with an empty buffer.
    CArchive();
    // A loading archive over a copy of the given bytes.
    explicit CArchive(std::vector<std::uint8_t> bytes);
    CArchive(const void* data, std::size_t size);

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    void Write(const void* data, std::size_t size);
    void Read(void* data, std::size_t size);
    // Skips bytes of a load without keeping them.
    void Skip(std::size_t size);
    std::size_t BytesLeft() const { return m_buffer.size() - m_pos; }
    // Throws unless at least size more bytes can be read: readers call it before allocating for a count.
    void EnsureLeft(std::size_t size) const;
    std::size_t Position() const { return m_pos; }

    const std::vector<std::uint8_t>& Buffer() const { return m_buffer; }
    // Hands the bytes over and leaves the archive empty, with nothing left to read.
    std::vector<std::uint8_t> TakeBuffer()
    {
        m_pos = 0;
        return std::exchange(m_buffer, {});
    }

    CArchive& operator<<(BYTE v);
    CArchive& operator<<(WORD v);
    CArchive& operator<<(LONG v);
    CArchive& operator<<(DWORD v);
    CArchive& operator>>(BYTE& v);
    CArchive& operator>>(WORD& v);
    CArchive& operator>>(LONG& v);
    CArchive& operator>>(DWORD& v);

    BYTE ReadByte();
    WORD ReadWord();
    // A WORD taken as a signed 16-bit value, for fields stored "with sign".
    int ReadShort();
    LONG ReadLong();
    DWORD ReadDword();

    // A string with the class library's length prefix: one byte below 255; else 0xFF and a WORD below 0xFFFE;
    // else 0xFF, 0xFFFF and a DWORD. No terminating zero. The prefix of a wide string (0xFF, 0xFFFE) is
    // refused: nothing this program reads holds one.
    void WriteString(const std::string& text);
    std::string ReadString();

    // Object serialization, with the class library's persistent object tags so stored files stay readable:
    // a class first met is written as the new-class tag 0xFFFF, its schema and its name; later objects of it
    // as the class reference 0x8000 | index (0x7FFF and a DWORD once the index passes 0x7FFE). Classes and
    // objects share one index count that starts at 1.
    // An object is written once: a second write of the same object throws, since no reader takes references.
    void WriteObject(const CObject* object);
    // Reads one object of a creatable class derived from requested (any creatable class when null); the
    // caller owns it. The null tag gives null. A reference to an object read before is refused, so two
    // owners can never share one object; so are unknown names, wrong schemas and bad class indices.
    std::unique_ptr<CObject> ReadObject(const CRuntimeClass* requested);
    // The schema of the object being read, for its Serialize.
    UINT GetObjectSchema() const { return m_nObjectSchema; }

    // The document that objects read from this archive belong to; not owned.
    CObject* m_pDocument = nullptr;
    // The archive holds data that travel on their own (clipboard, drags, templates), not a stream of a
    // compound file: objects whose data a file keeps beside the stream carry them inline instead.
    bool m_bTransfer = false;

private:
    void WriteClass(const CRuntimeClass* cls);
    // The class of the next object, or null for the null tag; schema receives the stored schema.
    const CRuntimeClass* ReadClass(const CRuntimeClass* requested, UINT* schema);
    DWORD NextMapIndex();

    Mode m_mode;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_pos = 0;

    // Object serialization state: what was written, by index, or what was read, by index.
    struct LoadEntry {
        const CRuntimeClass* cls = nullptr; // set for a class entry
        bool object = false; // an object entry (never handed out again)
    };
    DWORD m_nMapCount = 1;
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<LoadEntry> m_loadArray;
    UINT m_nObjectSchema = 0xFFFFFFFF;
};
