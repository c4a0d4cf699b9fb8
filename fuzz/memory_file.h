#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A file that lives in memory only, with a path the program's own open path can take: the fuzz targets hand
// it bytes instead of writing to a disk, so parallel workers share nothing and leave nothing behind.
class CMemoryFile {
public:
    CMemoryFile();
    ~CMemoryFile();
    CMemoryFile(const CMemoryFile&) = delete;
    CMemoryFile& operator=(const CMemoryFile&) = delete;

    // Replaces what the file holds.
    void Assign(const std::uint8_t* data, std::size_t size);
    void Assign(const std::vector<std::uint8_t>& bytes) { Assign(bytes.data(), bytes.size()); }
    const std::string& Path() const { return m_path; }

private:
    int m_fd;
    std::string m_path;
};
