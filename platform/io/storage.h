#pragma once

#include "platform/core/geometry.h"
#include "platform/io/file_exception.h"

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A storage's class id, as the 16 bytes the compound file holds; all zero when none is set.
using CLSID = std::array<BYTE, 16>;

// Why a compound file could not be read, written or named.
class CStorageException : public std::exception {
public:
    enum Cause {
        badName, // empty, too long, or with a character the format forbids
        nameInUse, // a stream and a storage of one name
        notCompoundFile,
        damaged, // a compound file whose structure cannot be read
        writeFailed, // the compound file could not be built
        tooManyEntries, // more directory entries than any diagram holds
    };

    CStorageException(Cause cause, std::string detail);
    const char* what() const noexcept override { return m_what.c_str(); }

    Cause m_cause;

private:
    std::string m_what;
};

// One storage of a compound file, held whole in memory: its streams and sub-storages by name, and its class
// id. Names are UTF-8 with at most 31 UTF-16 units, and two names that differ only in letter case are the
// same name, as the file format has it. Copies are deep. Child order is not kept: the format has none.
class CStorage {
public:
    static constexpr std::size_t kMaxName = 31;
    // The most directory entries, the root's included, that a file read may hold. A diagram holds its
    // "Contents" and a storage of a few streams per embedded object; hundreds of objects stay below it.
    static constexpr std::size_t kMaxFileEntries = 4096;

    CStorage();
    ~CStorage();
    CStorage(const CStorage& other);
    CStorage& operator=(const CStorage& other);
    CStorage(CStorage&&) noexcept;
    CStorage& operator=(CStorage&&) noexcept;

    // Throws CStorageException(badName) unless name can name a stream or storage.
    static void CheckName(std::string_view name);
    static bool SameName(std::string_view a, std::string_view b);

    // The stream of that name, or null.
    const std::vector<BYTE>* GetStream(std::string_view name) const;
    // Creates or replaces a stream; a storage of that name is refused.
    void SetStream(std::string_view name, std::vector<BYTE> bytes);
    // The sub-storage of that name, or null.
    CStorage* GetStorage(std::string_view name);
    const CStorage* GetStorage(std::string_view name) const;
    // Creates or replaces a sub-storage; a stream of that name is refused.
    CStorage& SetStorage(std::string_view name, CStorage storage);
    // Removes a stream or storage; false when there was none.
    bool Remove(std::string_view name);
    bool IsEmpty() const { return m_entries.empty(); }

    struct Entry {
        std::string name;
        bool isStorage = false;
        std::vector<BYTE> bytes; // a stream's data
        std::unique_ptr<CStorage> storage; // a storage's contents
    };
    const std::vector<Entry>& GetEntries() const { return m_entries; }

    // Same names (exactly), bytes and class ids throughout, whatever the order.
    bool operator==(const CStorage& other) const;

    // How many times the lookups of every storage have compared two names so far: lets a test see that
    // finding an entry does not look at the others.
    static std::uint64_t NameComparisons();

    CLSID m_clsid {};

private:
    Entry* Find(std::string_view name);
    const Entry* Find(std::string_view name) const;
    // The key under which names that are the same name meet.
    static std::string Key(std::string_view name);

    // The index's comparison of two keys, counted for NameComparisons().
    struct CKeyEqual {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    std::vector<Entry> m_entries;
    // Entry position by key of its name.
    std::unordered_map<std::string, std::size_t, std::hash<std::string>, CKeyEqual> m_index;
};

// The compound-file form of a storage tree, through libgsf. A file with more than kMaxFileEntries directory
// entries is refused (CStorageException(tooManyEntries)) before libgsf reads its directory.
CStorage ReadCompoundFile(const std::vector<BYTE>& bytes);
std::vector<BYTE> WriteCompoundFile(const CStorage& root);
// Reads a file whole and parses it.
CStorage LoadCompoundFile(const std::string& path);
// The bytes of a regular file, links followed; a folder, a pipe or a device is refused without reading or
// waiting, and no more is read than the file's size. Throws CFileException.
std::vector<BYTE> ReadWholeFile(const std::string& path);
// Builds the whole file in memory, writes it beside the old one and renames it into place, then syncs the
// folder: a failure (CFileException, or CStorageException(writeFailed) when the file cannot be built) leaves
// the old file as it was.
void SaveCompoundFile(const CStorage& root, const std::string& path);
// The same for bytes already built.
void SaveFileAtomically(const std::vector<BYTE>& bytes, const std::string& path);
