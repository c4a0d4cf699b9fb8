/*
 * Keeps an embedded object's data as a storage and moves it between files, transfer data and the
 * screen. Serialize writes one record in two forms: in a file the storage goes beside the stream
 * under the item's number, through the document; in transfer data it follows inline. Reading
 * mirrors this, then attaches the item to the document. DrawItem shows the cached picture from the
 * same storage or a labelled frame. The activation methods ask the document first whether it is
 * itself being edited in place.
 */
#include "shell/tezoma_cntr_item.h"

#include "model/font_table.h"
#include "platform/commands/resource_provider.h"
#include "platform/core/services.h"
#include "platform/docview/ole_presentation.h"
#include "platform/draw/brush.h"
#include "platform/draw/dc.h"
#include "platform/draw/pen.h"
#include "platform/io/archive.h"
#include "platform/qt/painter_dc.h"
#include "resources/resource.h"
#include "shell/tezoma_doc.h"

#include <QImage>
#include <QPainter>

// Archives create the class by this name, so changing the string would leave objects in existing
// files unreadable. The factory makes an item without a container; Serialize supplies its number
// and document.
const CRuntimeClass CTezomaCntrItem::classCTezomaCntrItem(
    "CTezomaCntrItem", 0, CreateObjectOf<CTezomaCntrItem>, &CEmbeddedItem::classCEmbeddedItem);

namespace {

// The placeholder's text stands this far inside its frame.
constexpr int kInset = 8;

} // namespace

CTezomaCntrItem::CTezomaCntrItem(CTezomaDoc* container)
{
    if (container) {
        // The number comes before the container because CTezomaDoc::AddItem reads m_dwItemNumber
        // to keep later numbers above it.
        m_dwItemNumber = container->NewItemNumber();
        SetContainer(container);
    }
}

CTezomaCntrItem::~CTezomaCntrItem()
{
    // Takes the item off its document's list, which holds plain pointers.
    LeaveContainer();
}

CTezomaDoc* CTezomaCntrItem::GetDocument() const
{
    // The static cast relies on the constructor and Serialize attaching the item to nothing but a
    // CTezomaDoc. Without a container the result is null.
    return static_cast<CTezomaDoc*>(COleClientItem::GetDocument());
}

std::unique_ptr<CEmbeddedItem> CTezomaCntrItem::Clone() const
{
    // The constructor gives the copy a number of its own when there is a document; sharing one
    // would make SaveItemStorage throw on the second item.
    auto copy = std::make_unique<CTezomaCntrItem>(GetDocument());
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
        // Field order is the format: tag, number, three framework values, the inline length and
        // image in transfer data only, then the rectangle. The reading half below must follow it
        // exactly.
        ar << (ar.m_bTransfer ? kInlineTag : kTag) << m_dwItemNumber << m_dwFramework1 << m_byFramework2
           << m_dwFramework3;
        if (ar.m_bTransfer) {
            const std::vector<BYTE> image = WriteCompoundFile(m_storage);
            ar << static_cast<DWORD>(image.size());
            ar.Write(image.data(), image.size());
        } else if (GetDocument() && GetDocument()->GetSavingStorage()) {
            // Puts the storage into the file being built under "Embedding N"; a name already taken
            // there throws and stops the save.
            GetDocument()->SaveItemStorage(*this);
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
        // The length is checked against the bytes left before the buffer is allocated, so a
        // damaged value cannot ask for gigabytes.
        ar.EnsureLeft(length);
        std::vector<BYTE> image(length);
        ar.Read(image.data(), length);
        m_storage = ReadCompoundFile(image);
    } else if (!ar.m_bTransfer) {
        // Without a document there is no loading storage either, so data is null and the throw
        // below comes before doc is used.
        const CStorage* data = file ? file->GetStorage(CTezomaDoc::EmbeddingName(number)) : nullptr;
        if (!data)
            throw CArchiveException(CArchiveException::generic, "no storage for item " + std::to_string(number));
        // Each number may be claimed once per load. Two records with number 5 would otherwise both
        // take the data of "Embedding 5".
        if (!doc->ClaimLoadedNumber(number))
            throw CArchiveException(CArchiveException::generic, "two items numbered " + std::to_string(number));
        m_storage = *data;
    }
    // A file's record that reaches us in transfer data (a template made elsewhere) names data that stayed
    // in another file: the item stays, with nothing to show but its frame. Transfer data number nothing of
    // the document they go into.
    m_dwItemNumber = ar.m_bTransfer && doc ? doc->NewItemNumber() : number;
    if (doc)
        SetContainer(doc);
    m_rect.left = ar.ReadLong();
    m_rect.top = ar.ReadLong();
    m_rect.right = ar.ReadLong();
    m_rect.bottom = ar.ReadLong();
}

std::string CTezomaCntrItem::GetUserTypeName() const
{
    return ReadUserTypeName(m_storage);
}

bool CTezomaCntrItem::DrawItem(CDC* dc, const CRect& rect, int /*aspect*/)
{
    if (auto* painterDC = dynamic_cast<CPainterDC*>(dc); painterDC && !m_bIconAspect) {
        const QImage picture = ReadCachedPicture(m_storage);
        if (!picture.isNull()) {
            CRect device = rect;
            // The picture is drawn in device units, and the conversion can turn the rectangle
            // over. Device y values of 300 for the top and 170 for the bottom give a height of
            // -130 until NormalizeRect swaps them.
            dc->LPtoDP(&device);
            device.NormalizeRect();
            painterDC->Painter().drawImage(QRect(device.left, device.top, device.Width(), device.Height()), picture);
            return true;
        }
    }
    // No picture to show: a frame with the object's type name.
    CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    CBrush hollow;
    hollow.CreateStockObject(HOLLOW_BRUSH);
    // The old pen and brush go back before the return because pen and hollow are locals that end
    // with it. The hollow brush leaves the inside of the frame unpainted.
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&hollow);
    dc->Rectangle(&rect);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    const std::string name = GetUserTypeName();
    // For a rectangle of 0, 0, 200, 130 the name is placed at x 8 and y 122. An object that gives
    // no name gets the bare frame.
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

void CTezomaCntrItem::OnChange(OLE_NOTIFICATION nCode, DWORD dwParam)
{
    COleClientItem::OnChange(nCode, dwParam);
    if (CTezomaDoc* doc = GetDocument())
        doc->UpdateAllViews(nullptr, 0);
}

void CTezomaCntrItem::OnGetItemPosition(CRect& rPosition)
{
    rPosition = m_rect;
}

BOOL CTezomaCntrItem::OnChangeItemPosition(const CRect& rectPos)
{
    // When the base class refuses the move, the stored rectangle and the document's modified state
    // stay as they were.
    if (!COleClientItem::OnChangeItemPosition(rectPos))
        return FALSE;
    m_rect = rectPos;
    if (CTezomaDoc* doc = GetDocument())
        doc->SetModifiedFlag();
    return TRUE;
}

void CTezomaCntrItem::OnDeactivateUI(BOOL bUndoable)
{
    // The base class handles the end of the user interface first; Deactivate then ends the
    // in-place state as well.
    COleClientItem::OnDeactivateUI(bUndoable);
    Deactivate();
}

BOOL CTezomaCntrItem::CanActivate()
{
    const CTezomaDoc* doc = GetDocument();
    // An item without a document skips this test and leaves the answer to the base class.
    if (doc && doc->IsInPlaceActive())
        return FALSE;
    return COleClientItem::CanActivate();
}

BOOL CTezomaCntrItem::DoVerb(LONG verb, CView* view)
{
    if (const CTezomaDoc* doc = GetDocument(); doc && doc->IsInPlaceActive()) {
        MessageBeep(-1);
        return FALSE;
    }
    return COleClientItem::DoVerb(verb, view);
}

void CTezomaCntrItem::ReportRunRefused()
{
    MessageBeep(-1);
    AfxMessageBox(LoadString(IDP_CANNOT_OPEN_OBJECT), MB_OK | MB_ICONEXCLAMATION);
}
