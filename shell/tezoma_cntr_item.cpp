#include "shell/tezoma_cntr_item.h"

#include "model/font_table.h"
#include "platform/draw/brush.h"
#include "platform/draw/dc.h"
#include "platform/draw/pen.h"
#include "platform/io/archive.h"
#include "platform/qt/painter_dc.h"
#include "shell/tezoma_doc.h"

#include <QImage>
#include <QPainter>
#include <cstring>

const CRuntimeClass CTezomaCntrItem::classCTezomaCntrItem(
    "CTezomaCntrItem", 0, CreateObjectOf<CTezomaCntrItem>, &CEmbeddedItem::classCEmbeddedItem);

namespace {

constexpr const char* kCompObj = "\001CompObj";
constexpr const char* kPresentation = "\002OlePres000";
constexpr DWORD CF_DIB = 8;
// The compound-object stream's fixed header before the user type name.
constexpr std::size_t kCompObjHeader = 28;
// The placeholder's text stands this far inside its frame.
constexpr int kInset = 8;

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

} // namespace

CTezomaCntrItem::CTezomaCntrItem(CTezomaDoc* container)
    : m_pDocument(container)
{
    if (container) {
        m_dwItemNumber = container->NewItemNumber();
        container->AddItem(this);
    }
}

CTezomaCntrItem::~CTezomaCntrItem()
{
    if (m_pDocument)
        m_pDocument->RemoveItem(this);
}

std::unique_ptr<CEmbeddedItem> CTezomaCntrItem::Clone() const
{
    auto copy = std::make_unique<CTezomaCntrItem>(m_pDocument);
    copy->m_rect = m_rect;
    copy->m_dwFramework1 = m_dwFramework1;
    copy->m_byFramework2 = m_byFramework2;
    copy->m_dwFramework3 = m_dwFramework3;
    copy->m_storage = m_storage;
    copy->m_bIconAspect = m_bIconAspect;
    return copy;
}

void CTezomaCntrItem::SetIconAspect()
{
    m_bIconAspect = true;
}

void CTezomaCntrItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << (ar.m_bTransfer ? kInlineTag : kTag) << m_dwItemNumber << m_dwFramework1 << m_byFramework2
           << m_dwFramework3;
        if (ar.m_bTransfer) {
            const std::vector<BYTE> image = WriteCompoundFile(m_storage);
            ar << static_cast<DWORD>(image.size());
            ar.Write(image.data(), image.size());
        } else if (m_pDocument && m_pDocument->GetSavingStorage()) {
            m_pDocument->SaveItemStorage(*this);
        }
        ar << static_cast<LONG>(m_rect.left) << static_cast<LONG>(m_rect.top) << static_cast<LONG>(m_rect.right)
           << static_cast<LONG>(m_rect.bottom);
        return;
    }
    const DWORD tag = ar.ReadDword();
    // Only transfer data carry an item's storage inline; a file keeps it beside its stream.
    if (tag != kTag && !(tag == kInlineTag && ar.m_bTransfer))
        throw CArchiveException(CArchiveException::generic, "bad item tag");
    const DWORD number = ar.ReadDword();
    m_dwFramework1 = ar.ReadDword();
    m_byFramework2 = ar.ReadByte();
    m_dwFramework3 = ar.ReadDword();
    auto* doc = dynamic_cast<CTezomaDoc*>(ar.m_pDocument);
    const CStorage* file = doc ? doc->GetLoadingStorage() : nullptr;
    if (tag == kInlineTag) {
        const DWORD length = ar.ReadDword();
        ar.EnsureLeft(length);
        std::vector<BYTE> image(length);
        ar.Read(image.data(), length);
        m_storage = ReadCompoundFile(image);
    } else if (!ar.m_bTransfer) {
        const CStorage* data = file ? file->GetStorage(CTezomaDoc::EmbeddingName(number)) : nullptr;
        if (!data)
            throw CArchiveException(CArchiveException::generic, "no storage for item " + std::to_string(number));
        if (!doc->ClaimLoadedNumber(number))
            throw CArchiveException(CArchiveException::generic, "two items numbered " + std::to_string(number));
        m_storage = *data;
    }
    // A file's record that reaches us in transfer data (a template made elsewhere) names data that stayed
    // in another file: the item stays, with nothing to show but its frame. Transfer data number nothing of
    // the document they go into.
    m_dwItemNumber = ar.m_bTransfer && doc ? doc->NewItemNumber() : number;
    if (doc) {
        m_pDocument = doc;
        doc->AddItem(this);
    }
    m_rect.left = ar.ReadLong();
    m_rect.top = ar.ReadLong();
    m_rect.right = ar.ReadLong();
    m_rect.bottom = ar.ReadLong();
}

std::string CTezomaCntrItem::GetUserTypeName() const
{
    const std::vector<BYTE>* compObj = m_storage.GetStream(kCompObj);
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

bool CTezomaCntrItem::DrawItem(CDC* dc, const CRect& rect, int /*aspect*/)
{
    if (auto* painterDC = dynamic_cast<CPainterDC*>(dc); painterDC && !m_bIconAspect) {
        if (const std::vector<BYTE>* pres = m_storage.GetStream(kPresentation)) {
            const QImage picture = CachedDib(*pres);
            if (!picture.isNull()) {
                CRect device = rect;
                dc->LPtoDP(&device);
                device.NormalizeRect();
                painterDC->Painter().drawImage(
                    QRect(device.left, device.top, device.Width(), device.Height()), picture);
                return true;
            }
        }
    }
    // No picture to show: a frame with the object's type name.
    CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    CBrush hollow;
    hollow.CreateStockObject(HOLLOW_BRUSH);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&hollow);
    dc->Rectangle(&rect);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    const std::string name = GetUserTypeName();
    if (!name.empty()) {
        CFont* oldFont = dc->SelectObject(GetAppFontTable()->GetFont(0));
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        const COLORREF oldColor = dc->SetTextColor(RGB(0, 0, 0));
        // y points up: the top of the frame is its larger y.
        dc->TextOut(rect.left + kInset, std::max(rect.top, rect.bottom) - kInset, name);
        dc->SetTextColor(oldColor);
        dc->SetBkMode(oldMode);
        dc->SelectObject(oldFont);
    }
    return true;
}
