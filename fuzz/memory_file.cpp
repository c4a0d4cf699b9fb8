/*
 * Backs a path under /proc/self/fd with an anonymous memory file; the path is good only while the
 * object keeps its descriptor open.
 */
#include "fuzz/memory_file.h"

#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::perror(what);
    std::abort();
}

} // namespace

CMemoryFile::CMemoryFile()
    : m_fd(memfd_create("tezoma-fuzz", MFD_CLOEXEC))
{
    if (m_fd < 0)
        Fail("memfd_create");
    m_path = "/proc/self/fd/" + std::to_string(m_fd);
}

CMemoryFile::~CMemoryFile()
{
    close(m_fd);
}

void CMemoryFile::Assign(const std::uint8_t* data, std::size_t size)
{
    // Emptying the file first drops the tail of a longer earlier input.
    if (ftruncate(m_fd, 0) != 0)
        Fail("ftruncate");
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0)
            Fail("pwrite");
        // pwrite may take fewer bytes than asked, so the loop goes on from what was written.
        done += static_cast<std::size_t>(n);
    }
}
