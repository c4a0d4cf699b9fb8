#include "platform/docview/ole_presentation.h"

#include "platform/docview/ole_server_item.h"

#include <QBuffer>
#include <cstring>

namespace {

constexpr const char* kCompObj = "\001CompObj";
constexpr const char* kPresentation = "\002OlePres000";
constexpr DWORD CF_DIB = 8;
constexpr DWORD kStandardFormat = 0xFFFFFFFF;
// The compound-object stream's fixed header before the user type name.
constexpr std::size_t kCompObjHeader = 28;
// A bitmap file is a device-independent bitmap behind this header.
constexpr int kBitmapFileHeader = 14;

// A bounds-checked reader of a stream's little-endian fields; any overrun makes it fail for good.
class CFieldReader {
public:
    explicit CFieldReader(const std::vector<BYTE>& bytes)
        : m_bytes(bytes)
    {
    }
    bool Skip(std::size_t n)
    {
        if (!m_ok || n > m_bytes.size() - m_pos)
            return m_ok = false;
        m_pos += n;
        return true;
    }
    DWORD Dword()
    {
        const std::size_t at = m_pos;
        if (!Skip(4))
            return 0;
        return static_cast<DWORD>(m_bytes[at]) | (static_cast<DWORD>(m_bytes[at + 1]) << 8)
            | (static_cast<DWORD>(m_bytes[at + 2]) << 16) | (static_cast<DWORD>(m_bytes[at + 3]) << 24);
    }
    const BYTE* Take(std::size_t n)
    {
        const std::size_t at = m_pos;
        return Skip(n) ? m_bytes.data() + at : nullptr;
    }
    bool Ok() const { return m_ok; }

private:
    const std::vector<BYTE>& m_bytes;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

// The device-independent bitmap that an object's presentation stream caches, as an image; a null image for
// any other kind of picture and for a stream whose sizes do not hold.
QImage CachedDib(const std::vector<BYTE>& pres)
{
    CFieldReader r(pres);
    const DWORD marker = r.Dword();
    if (marker != 0xFFFFFFFF && marker != 0xFFFFFFFE)
        return {};
    if (r.Dword() != CF_DIB)
        return {};
    const DWORD targetDevice = r.Dword();
    if (targetDevice >= 4)
        r.Skip(targetDevice - 4);
    r.Skip(6 * 4); // aspect, lindex, advise flags, reserved, width and height
    const DWORD size = r.Dword();
    const BYTE* dib = r.Take(size);
    if (!r.Ok() || !dib || size < 40)
        return {};
    // A bitmap file is the DIB behind a 14-byte file header that says where the pixels start.
    DWORD headerSize, used;
    std::memcpy(&headerSize, dib, 4);
    if (headerSize < 40 || headerSize > size)
        return {};
    WORD bits;
    std::memcpy(&bits, dib + 14, 2);
    std::memcpy(&used, dib + 32, 4);
    std::uint64_t palette = bits <= 8 ? std::uint64_t(used ? used : (1u << bits)) * 4 : 0;
    DWORD compression;
    std::memcpy(&compression, dib + 16, 4);
    if (compression == 3 && headerSize == 40)
        palette = 12; // the three colour masks
    if (palette > size - headerSize)
        return {};
    QByteArray file(14, '\0');
    const DWORD fileSize = 14 + size;
    const DWORD offset = static_cast<DWORD>(14 + headerSize + palette);
    file[0] = 'B';
    file[1] = 'M';
    std::memcpy(file.data() + 2, &fileSize, 4);
    std::memcpy(file.data() + 10, &offset, 4);
    file.append(reinterpret_cast<const char*>(dib), static_cast<qsizetype>(size));
    QImage picture = QImage::fromData(file, "BMP");
    // The bitmap reader keeps a damaged file's pixel values even where its palette has no entry for them
    // (and a run-length stream that ends early leaves pixels unwritten), but drawing looks every value up in
    // the palette: each value a pixel can hold gets a colour, black past the file's own.
    if (picture.format() == QImage::Format_Indexed8 || picture.format() == QImage::Format_Mono
        || picture.format() == QImage::Format_MonoLSB) {
        QList<QRgb> colours = picture.colorTable();
        const qsizetype values = qsizetype(1) << picture.depth();
        if (colours.size() < values) {
            colours.resize(values, qRgb(0, 0, 0));
            picture.setColorTable(colours);
        }
    }
    return picture;
}

void PutDword(std::vector<BYTE>& out, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

} // namespace

QImage ReadCachedPicture(const CStorage& storage)
{
    const std::vector<BYTE>* pres = storage.GetStream(kPresentation);
    return pres ? CachedDib(*pres) : QImage();
}

void WriteCachedPicture(CStorage& storage, const QImage& picture, CSize sizeHimetric)
{
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP")
        || file.size() <= kBitmapFileHeader)
        return;
    const auto* dib = reinterpret_cast<const BYTE*>(file.constData()) + kBitmapFileHeader;
    const auto size = static_cast<DWORD>(file.size() - kBitmapFileHeader);
    std::vector<BYTE> pres;
    PutDword(pres, kStandardFormat);
    PutDword(pres, CF_DIB);
    PutDword(pres, 4); // no target device: the field holds only its own size
    PutDword(pres, DVASPECT_CONTENT);
    PutDword(pres, 0xFFFFFFFF); // every part of the object
    PutDword(pres, 0); // advise flags
    PutDword(pres, 0);
    PutDword(pres, static_cast<DWORD>(sizeHimetric.cx));
    PutDword(pres, static_cast<DWORD>(sizeHimetric.cy));
    PutDword(pres, size);
    pres.insert(pres.end(), dib, dib + size);
    storage.SetStream(kPresentation, std::move(pres));
}

std::string ReadUserTypeName(const CStorage& storage)
{
    const std::vector<BYTE>* compObj = storage.GetStream(kCompObj);
    if (!compObj)
        return {};
    CFieldReader r(*compObj);
    r.Skip(kCompObjHeader);
    const DWORD length = r.Dword();
    const BYTE* text = r.Take(length);
    if (!r.Ok() || !text)
        return {};
    const char* chars = reinterpret_cast<const char*>(text);
    return std::string(chars, strnlen(chars, length));
}
