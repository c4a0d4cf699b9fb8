#include "platform/io/storage.h"

#include "platform/core/scope_guard.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Nesting deeper than this is no real document; it would only run our reader's stack down.
constexpr int kMaxDepth = 64;
constexpr std::size_t kReadChunk = 64 * 1024;

std::atomic<std::uint64_t> g_nameComparisons { 0 };

void InitGsf()
{
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

struct GObjectUnref {
    void operator()(gpointer p) const
    {
        if (p)
            g_object_unref(p);
    }
};
template <class T> using GPtr = std::unique_ptr<T, GObjectUnref>;

std::string TakeError(GError* error, const char* fallback)
{
    std::string text = error && error->message ? error->message : fallback;
    if (error)
        g_error_free(error);
    return text;
}

// What failed, with libgsf's own reason when the output keeps one.
std::string OutputFailure(GsfOutput* output, std::string what)
{
    const GError* error = gsf_output_error(output);
    if (error && error->message)
        what += std::string(": ") + error->message;
    return what;
}

std::uint32_t Le32(const BYTE* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8
        | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// libgsf reads a compound file's directory recursively along the sibling links, and sorts each storage's
// children as it inserts them: tens of thousands of entries run its stack down or take many seconds. So the
// entries are counted first, from the file's own header, allocation table and directory chain, and a file
// with more than any diagram holds is refused. A file this count cannot follow is left to libgsf to refuse.
void CheckDirectorySize(const std::vector<BYTE>& bytes)
{
    constexpr std::size_t kHeaderSize = 512;
    constexpr BYTE kSignature[] = { 0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1 };
    constexpr std::size_t kHeaderFatSlots = 109;
    constexpr std::size_t kEntrySize = 128;
    constexpr std::size_t kEntryType = 0x42;
    if (bytes.size() < kHeaderSize || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        return;
    const unsigned shift = bytes[0x1E] | bytes[0x1F] << 8;
    // Files have sectors of 512 or 4096 bytes; one smaller than an entry would split entries.
    if (shift < 7 || shift > 30)
        throw CStorageException(CStorageException::damaged, "sectors of 2^" + std::to_string(shift) + " bytes");
    const std::size_t sectorSize = std::size_t { 1 } << shift;
    const std::size_t first = std::max(kHeaderSize, sectorSize);
    const std::size_t sectors = bytes.size() > first ? (bytes.size() - first) / sectorSize : 0;
    const auto sector
        = [&](std::uint32_t n) -> const BYTE* { return n < sectors ? bytes.data() + first + n * sectorSize : nullptr; };
    const std::size_t perSector = sectorSize / 4;

    // Where the allocation table lies: the header's slots, then the chain of extension sectors. No more
    // table sectors are taken than the file has sectors, and the chain is walked no further than that.
    const std::size_t fatCount = std::min<std::size_t>(Le32(&bytes[0x2C]), sectors);
    std::vector<std::uint32_t> fat;
    for (std::size_t i = 0; i < kHeaderFatSlots && fat.size() < fatCount; ++i)
        fat.push_back(Le32(&bytes[0x4C + 4 * i]));
    std::uint32_t extension = Le32(&bytes[0x44]);
    for (std::size_t steps = 0; fat.size() < fatCount && steps <= sectors; ++steps) {
        const BYTE* p = sector(extension);
        if (!p)
            break;
        for (std::size_t i = 0; i + 1 < perSector && fat.size() < fatCount; ++i)
            fat.push_back(Le32(p + 4 * i));
        extension = Le32(p + 4 * (perSector - 1));
    }
    const std::size_t links = fat.size() * perSector;
    const auto next = [&](std::uint32_t n) -> std::uint32_t {
        const BYTE* p = n < links ? sector(fat[n / perSector]) : nullptr;
        return p ? Le32(p + 4 * (n % perSector)) : 0xFFFFFFFE;
    };

    // The directory chain, each sector once (as libgsf follows it), counting the entries in use: storages,
    // streams and the root.
    std::vector<bool> seen(links);
    std::size_t entries = 0;
    for (std::uint32_t n = Le32(&bytes[0x30]); n < links && !seen[n]; n = next(n)) {
        seen[n] = true;
        const BYTE* p = sector(n);
        for (std::size_t i = 0; p && i < sectorSize / kEntrySize; ++i) {
            const BYTE type = p[i * kEntrySize + kEntryType];
            if ((type == 1 || type == 2 || type == 5) && ++entries > CStorage::kMaxFileEntries)
                throw CStorageException(CStorageException::tooManyEntries,
                    "more than " + std::to_string(CStorage::kMaxFileEntries) + " directory entries");
        }
    }
}

void ReadStorage(GsfInfile* in, CStorage& out, int depth)
{
    if (depth > kMaxDepth)
        throw CStorageException(CStorageException::damaged, "storages nested too deeply");
    const int count = gsf_infile_num_children(in);
    for (int i = 0; i < count; ++i) {
        // libgsf finds a child by index along its list of children: ask once and take the name from the child.
        GPtr<GsfInput> child(gsf_infile_child_by_index(in, i));
        const char* rawName = child ? gsf_input_name(child.get()) : nullptr;
        if (!rawName || !child)
            throw CStorageException(CStorageException::damaged, "unreadable entry");
        const std::string name = rawName;
        try {
            CStorage::CheckName(name);
        } catch (const CStorageException& e) {
            throw CStorageException(CStorageException::damaged, std::string("bad entry name (") + e.what() + ")");
        }
        const bool exists = out.GetStream(name) || out.GetStorage(name);
        if (exists)
            throw CStorageException(CStorageException::damaged, "two entries named " + name);

        if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
            CStorage sub;
            gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(child.get()), sub.m_clsid.data());
            ReadStorage(GSF_INFILE(child.get()), sub, depth + 1);
            out.SetStorage(name, std::move(sub));
            continue;
        }
        const gsf_off_t size = gsf_input_size(child.get());
        if (size < 0)
            throw CStorageException(CStorageException::damaged, "bad stream size");
        std::vector<BYTE> bytes;
        gsf_off_t done = 0;
        while (done < size) {
            const std::size_t step = static_cast<std::size_t>(std::min<gsf_off_t>(size - done, kReadChunk));
            bytes.resize(static_cast<std::size_t>(done) + step);
            if (!gsf_input_read(child.get(), step, bytes.data() + done))
                throw CStorageException(CStorageException::damaged, "stream " + name + " cut short");
            done += static_cast<gsf_off_t>(step);
        }
        out.SetStream(name, std::move(bytes));
    }
}

void WriteStorage(GsfOutfile* out, const CStorage& storage)
{
    for (const CStorage::Entry& e : storage.GetEntries()) {
        GPtr<GsfOutput> child(gsf_outfile_new_child(out, e.name.c_str(), e.isStorage ? TRUE : FALSE));
        if (!child)
            throw CStorageException(CStorageException::writeFailed, "cannot add " + e.name);
        bool ok = true;
        if (e.isStorage) {
            gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(child.get()), e.storage->m_clsid.data());
            WriteStorage(GSF_OUTFILE(child.get()), *e.storage);
        } else if (!e.bytes.empty()) {
            ok = gsf_output_write(child.get(), e.bytes.size(), e.bytes.data());
        }
        ok = gsf_output_close(child.get()) && ok;
        if (!ok)
            throw CStorageException(
                CStorageException::writeFailed, OutputFailure(child.get(), "cannot write " + e.name));
    }
}

// libgsf reports a damaged structure it meets while reading as a critical log message and then reads on
// with what it has. While a file is read, such messages are caught and make the read fail instead.
class CGsfComplaints {
public:
    CGsfComplaints()
    {
        for (std::size_t i = 0; i < std::size(kDomains); ++i)
            m_handlers[i] = g_log_set_handler(kDomains[i],
                static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING), &CGsfComplaints::Note, this);
    }
    ~CGsfComplaints()
    {
        for (std::size_t i = 0; i < std::size(kDomains); ++i)
            g_log_remove_handler(kDomains[i], m_handlers[i]);
    }
    CGsfComplaints(const CGsfComplaints&) = delete;
    CGsfComplaints& operator=(const CGsfComplaints&) = delete;

    void ThrowIfAny() const
    {
        if (!m_first.empty())
            throw CStorageException(CStorageException::damaged, m_first);
    }

private:
    static void Note(const gchar*, GLogLevelFlags, const gchar* message, gpointer self)
    {
        auto* me = static_cast<CGsfComplaints*>(self);
        if (me->m_first.empty())
            me->m_first = message ? message : "damaged compound file";
    }

    static constexpr const char* kDomains[] = { "libgsf:msole", "libgsf" };
    guint m_handlers[std::size(kDomains)] = {};
    std::string m_first;
};

} // namespace

CStorageException::CStorageException(Cause cause, std::string detail)
    : m_cause(cause)
    , m_what(std::move(detail))
{
}

CStorage::CStorage() = default;
CStorage::~CStorage() = default;
CStorage::CStorage(CStorage&&) noexcept = default;
CStorage& CStorage::operator=(CStorage&&) noexcept = default;

CStorage::CStorage(const CStorage& other)
    : m_clsid(other.m_clsid)
{
    m_entries.reserve(other.m_entries.size());
    for (const Entry& e : other.m_entries) {
        Entry copy { e.name, e.isStorage, e.bytes, nullptr };
        if (e.storage)
            copy.storage = std::make_unique<CStorage>(*e.storage);
        m_entries.push_back(std::move(copy));
    }
    m_index = other.m_index;
}

CStorage& CStorage::operator=(const CStorage& other)
{
    if (this != &other)
        *this = CStorage(other);
    return *this;
}

void CStorage::CheckName(std::string_view name)
{
    const QByteArray utf8(name.data(), static_cast<qsizetype>(name.size()));
    const QString text = QString::fromUtf8(utf8);
    if (name.empty() || text.toUtf8() != utf8)
        throw CStorageException(CStorageException::badName, "bad storage name");
    if (static_cast<std::size_t>(text.size()) > kMaxName)
        throw CStorageException(
            CStorageException::badName, "storage name longer than 31 characters: " + std::string(name));
    for (QChar c : text) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'!')
            throw CStorageException(CStorageException::badName, "character not allowed in a storage name");
    }
}

bool CStorage::SameName(std::string_view a, std::string_view b)
{
    if (a.size() == b.size() && a == b)
        return true;
    // The very comparison the lookups of entries make.
    return CKeyEqual()(Key(a), Key(b));
}

bool CStorage::CKeyEqual::operator()(const std::string& a, const std::string& b) const
{
    g_nameComparisons.fetch_add(1, std::memory_order_relaxed);
    return a == b;
}

std::uint64_t CStorage::NameComparisons()
{
    return g_nameComparisons.load(std::memory_order_relaxed);
}

std::string CStorage::Key(std::string_view name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toCaseFolded().toStdString();
}

CStorage::Entry* CStorage::Find(std::string_view name)
{
    const auto found = m_index.find(Key(name));
    return found == m_index.end() ? nullptr : &m_entries[found->second];
}

const CStorage::Entry* CStorage::Find(std::string_view name) const
{
    return const_cast<CStorage*>(this)->Find(name);
}

const std::vector<BYTE>* CStorage::GetStream(std::string_view name) const
{
    const Entry* e = Find(name);
    return e && !e->isStorage ? &e->bytes : nullptr;
}

void CStorage::SetStream(std::string_view name, std::vector<BYTE> bytes)
{
    CheckName(name);
    Entry* e = Find(name);
    if (e && e->isStorage)
        throw CStorageException(CStorageException::nameInUse, "a storage is named " + std::string(name));
    if (!e) {
        e = &m_entries.emplace_back(Entry { std::string(name), false, {}, nullptr });
        m_index.emplace(Key(name), m_entries.size() - 1);
    }
    e->bytes = std::move(bytes);
}

CStorage* CStorage::GetStorage(std::string_view name)
{
    Entry* e = Find(name);
    return e && e->isStorage ? e->storage.get() : nullptr;
}

const CStorage* CStorage::GetStorage(std::string_view name) const
{
    return const_cast<CStorage*>(this)->GetStorage(name);
}

CStorage& CStorage::SetStorage(std::string_view name, CStorage storage)
{
    CheckName(name);
    Entry* e = Find(name);
    if (e && !e->isStorage)
        throw CStorageException(CStorageException::nameInUse, "a stream is named " + std::string(name));
    if (!e) {
        e = &m_entries.emplace_back(Entry { std::string(name), true, {}, nullptr });
        m_index.emplace(Key(name), m_entries.size() - 1);
    }
    e->storage = std::make_unique<CStorage>(std::move(storage));
    return *e->storage;
}

bool CStorage::Remove(std::string_view name)
{
    const auto found = m_index.find(Key(name));
    if (found == m_index.end())
        return false;
    // Entries have no order: the last one takes the place of the one removed, and only it is indexed anew.
    const std::size_t at = found->second;
    m_index.erase(found);
    if (at + 1 != m_entries.size()) {
        m_entries[at] = std::move(m_entries.back());
        m_index[Key(m_entries[at].name)] = at;
    }
    m_entries.pop_back();
    return true;
}

bool CStorage::operator==(const CStorage& other) const
{
    if (m_clsid != other.m_clsid || m_entries.size() != other.m_entries.size())
        return false;
    for (const Entry& e : m_entries) {
        const Entry* o = other.Find(e.name);
        if (!o || o->name != e.name || o->isStorage != e.isStorage)
            return false;
        if (e.isStorage ? !(*e.storage == *o->storage) : e.bytes != o->bytes)
            return false;
    }
    return true;
}

CStorage ReadCompoundFile(const std::vector<BYTE>& bytes)
{
    CheckDirectorySize(bytes);
    InitGsf();
    CGsfComplaints complaints;
    GPtr<GsfInput> input(gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), FALSE));
    if (!input)
        throw CStorageException(CStorageException::notCompoundFile, "empty file");
    GError* error = nullptr;
    GPtr<GsfInfile> root(gsf_infile_msole_new(input.get(), &error));
    if (!root)
        throw CStorageException(CStorageException::notCompoundFile, TakeError(error, "not a compound file"));
    complaints.ThrowIfAny();
    CStorage storage;
    gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(root.get()), storage.m_clsid.data());
    ReadStorage(root.get(), storage, 0);
    complaints.ThrowIfAny();
    return storage;
}

std::vector<BYTE> WriteCompoundFile(const CStorage& root)
{
    InitGsf();
    GPtr<GsfOutput> sink(gsf_output_memory_new());
    GPtr<GsfOutfile> out(gsf_outfile_msole_new(sink.get()));
    if (!out)
        throw CStorageException(CStorageException::writeFailed, "cannot start a compound file");
    gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(out.get()), root.m_clsid.data());
    WriteStorage(out.get(), root);
    if (!gsf_output_close(GSF_OUTPUT(out.get())))
        throw CStorageException(
            CStorageException::writeFailed, OutputFailure(GSF_OUTPUT(out.get()), "cannot finish the compound file"));
    const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
    const gsf_off_t size = gsf_output_size(sink.get());
    // Closing the compound file has closed its sink as well.
    return std::vector<BYTE>(data, data + size);
}

CStorage LoadCompoundFile(const std::string& path)
{
    return ReadCompoundFile(ReadWholeFile(path));
}

std::vector<BYTE> ReadWholeFile(const std::string& path)
{
    const QByteArray name = QFile::encodeName(QString::fromUtf8(path.c_str()));
    const auto refuseUnlessRegular = [&path](const struct stat& info) {
        if (S_ISDIR(info.st_mode))
            throw CFileException::FromErrno(EISDIR, path);
        // A pipe would wait for a writer, and a device may never stop giving bytes.
        if (!S_ISREG(info.st_mode))
            throw CFileException(CFileException::invalidFile, 0, path, "not a regular file");
    };
    struct stat info { };
    if (::stat(name.constData(), &info) != 0)
        throw CFileException::FromErrno(errno, path);
    refuseUnlessRegular(info);
    // Should the name have become a pipe since, the open does not wait for a writer either.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw CFileException::FromErrno(errno, path);
    const CScopeGuard closeFile([fd] { ::close(fd); });
    if (::fstat(fd, &info) != 0)
        throw CFileException::FromErrno(errno, path);
    refuseUnlessRegular(info);

    const auto size = static_cast<std::uint64_t>(info.st_size);
    std::vector<BYTE> bytes;
    while (bytes.size() < size) {
        const std::size_t done = bytes.size();
        const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(size - done, kReadChunk));
        bytes.resize(done + step);
        const ssize_t got = ::read(fd, bytes.data() + done, step);
        if (got < 0 && errno == EINTR) {
            bytes.resize(done);
            continue;
        }
        if (got < 0)
            throw CFileException::FromErrno(errno, path);
        bytes.resize(done + static_cast<std::size_t>(got));
        // The file has become shorter while it was read: what it now holds is all there is.
        if (got == 0)
            break;
    }
    return bytes;
}

void SaveFileAtomically(const std::vector<BYTE>& bytes, const std::string& path)
{
    const QString name = QString::fromUtf8(path.c_str());
    if (QFileInfo(name).isDir())
        throw CFileException::FromErrno(EISDIR, path);
    QSaveFile file(name);
    // Qt keeps no error number, but the system call that failed has just left its own in errno (Qt tells a
    // full disk apart itself).
    const auto failure = [&file, &path](int osError) {
        if (file.error() == QFileDevice::ResourceError)
            return CFileException(CFileException::diskFull, osError, path, file.errorString().toStdString());
        if (!osError)
            return CFileException(CFileException::generic, 0, path, file.errorString().toStdString());
        return CFileException::FromErrno(osError, path);
    };
    errno = 0;
    // Unbuffered: a write that the buffer took and the final flush failed to pass on is not reported by
    // commit() (QTBUG-75077), and a file smaller than the buffer would be "saved" cut short.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw failure(errno);
    const auto size = static_cast<qint64>(bytes.size());
    errno = 0;
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        const CFileException e = failure(errno);
        file.cancelWriting();
        throw e;
    }
    errno = 0;
    if (!file.commit())
        throw failure(errno);

    // The rename is durable only once the folder that holds the name is on disk too.
    const QByteArray folder = QFile::encodeName(QFileInfo(name).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int reason = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        throw CFileException(CFileException::ErrnoToException(reason), reason, path,
            "cannot sync the folder of " + path + ": " + std::strerror(reason));
}

void SaveCompoundFile(const CStorage& root, const std::string& path)
{
    SaveFileAtomically(WriteCompoundFile(root), path);
}
