#include "shell/tezoma_doc.h"

#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/diagram_units.h"
#include "model/font_table.h"
#include "model/scb.h"
#include "model/stored_font_map.h"
#include "platform/commands/framework_texts.h"
#include "platform/core/scope_guard.h"
#include "platform/core/services.h"
#include "platform/io/archive.h"
#include "platform/io/file_exception.h"
#include "resources/texts.h"
#include "shell/log.h"
#include "shell/serial_classes.h"
#include "shell/statement_block.h"
#include "shell/tezoma_cntr_item.h"
#include "shell/tezoma_srvr_item.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <unordered_set>

// {6F2C1A3E-9B4D-4E7A-8C15-3D2B7F0E5A91}, as the file stores it.
const CLSID CLSID_TezomaDocument
    = { 0x3E, 0x1A, 0x2C, 0x6F, 0x4D, 0x9B, 0x7A, 0x4E, 0x8C, 0x15, 0x3D, 0x2B, 0x7F, 0x0E, 0x5A, 0x91 };

const CRuntimeClass CTezomaDoc::classCTezomaDoc("CTezomaDoc", 0xFFFF, nullptr, &CObject::classCObject);

namespace {

constexpr const char* kContents = "Contents";
constexpr const char* kEmbeddingPrefix = "Embedding ";
constexpr BYTE kBareForm = 0xFF;
constexpr int kCurrentVersion = 3;

// A failure whose message has already been shown.
class CUserException : public std::exception { };

// The number an "Embedding N" name reads as ("Embedding 01" as 1), or none for any other name.
std::optional<DWORD> EmbeddingNumber(const std::string& name)
{
    const std::size_t prefix = std::char_traits<char>::length(kEmbeddingPrefix);
    if (name.size() <= prefix || !CStorage::SameName(name.substr(0, prefix), kEmbeddingPrefix))
        return std::nullopt;
    DWORD number = 0;
    const char* first = name.data() + prefix;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return number;
}

} // namespace

CTezomaDoc::CTezomaDoc()
{
    // A document made outside the application (a test, a tool) reads the same files.
    RegisterSerialClasses();
    RegisterTransferFormats();
    m_foreign.m_clsid = CLSID_TezomaDocument;
}

std::unique_ptr<CTransferItem> CTezomaDoc::CreateTransferItem(int kind, CTezomaView* view)
{
    return std::make_unique<CTezomaSrvrItem>(this, kind, view);
}

int CTezomaDoc::ReadStatementBlock(CArchive& ar, const std::function<BOOL(SCB*)>& place)
{
    return ::ReadStatementBlock(ar, *this, place);
}

CTezomaDoc::~CTezomaDoc()
{
    // The diagram's runs delete their items; what is left lives on in text held elsewhere (an undelete
    // buffer) and keeps its owner: the container's list lets it go.
    m_pDiagram.reset();
}

std::string CTezomaDoc::EmbeddingName(DWORD number)
{
    return kEmbeddingPrefix + std::to_string(number);
}

void CTezomaDoc::AddItem(COleClientItem* item)
{
    COleServerDoc::AddItem(item);
    if (const auto* ours = dynamic_cast<const CTezomaCntrItem*>(item))
        NoteItemNumber(ours->m_dwItemNumber);
}

std::vector<CTezomaCntrItem*> CTezomaDoc::GetItems() const
{
    std::vector<CTezomaCntrItem*> items;
    for (COleClientItem* item : GetClientItems())
        if (auto* ours = dynamic_cast<CTezomaCntrItem*>(item))
            items.push_back(ours);
    return items;
}

void CTezomaDoc::NoteItemNumber(DWORD number)
{
    m_nextItemNumber = std::max(m_nextItemNumber, std::uint64_t { number } + 1);
}

DWORD CTezomaDoc::NewItemNumber()
{
    if (m_nextItemNumber <= std::numeric_limits<DWORD>::max())
        return static_cast<DWORD>(m_nextItemNumber++);
    // The largest number is taken, so counting on would wrap onto numbers in use: take the lowest free one.
    std::unordered_set<DWORD> used;
    for (const CTezomaCntrItem* item : GetItems())
        used.insert(item->m_dwItemNumber);
    for (const CStorage::Entry& e : m_foreign.GetEntries()) {
        if (const std::optional<DWORD> number = EmbeddingNumber(e.name))
            used.insert(*number);
    }
    DWORD number = 1;
    while (used.count(number))
        ++number;
    return number;
}

BOOL CTezomaDoc::OnNewDocument()
{
    if (m_pDiagram)
        return TRUE;
    m_pDiagram = std::make_unique<CDiagram>(nullptr);
    m_pDiagram->CreateRoot();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CTezomaDoc::KeepForeignEntries(const CStorage& file)
{
    // A name that reads as "Embedding N" is an item's data only when an item just read claims that very name.
    std::unordered_set<DWORD> claimed;
    for (const CTezomaCntrItem* item : GetItems())
        claimed.insert(item->m_dwItemNumber);
    m_foreign = CStorage();
    m_foreign.m_clsid = file.m_clsid;
    for (const CStorage::Entry& e : file.GetEntries()) {
        const std::optional<DWORD> number = EmbeddingNumber(e.name);
        const bool itemData = number && claimed.count(*number) && CStorage::SameName(e.name, EmbeddingName(*number));
        if (CStorage::SameName(e.name, kContents) || itemData)
            continue;
        if (e.isStorage)
            m_foreign.SetStorage(e.name, *e.storage);
        else
            m_foreign.SetStream(e.name, e.bytes);
    }
}

void CTezomaDoc::ReadContents(const CStorage& file)
{
    const std::vector<BYTE>* contents = file.GetStream(kContents);
    if (!contents)
        throw CArchiveException(CArchiveException::generic, "no Contents stream");
    // New numbers go above every number the file's names give, those of entries no record claims included.
    for (const CStorage::Entry& e : file.GetEntries()) {
        if (const std::optional<DWORD> number = EmbeddingNumber(e.name))
            NoteItemNumber(*number);
    }
    CArchive ar(*contents);
    ar.m_pDocument = this;
    m_pLoading = &file;
    m_loadedNumbers.clear();
    const CScopeGuard endLoading([this] {
        m_pLoading = nullptr;
        m_loadedNumbers.clear();
    });
    Serialize(ar);
}

BOOL CTezomaDoc::OnOpenDocument(const std::string& path)
{
    if (!ReadStorage(path, [&path] { return LoadCompoundFile(path); }))
        return FALSE;
    ResetExtent();
    return TRUE;
}

BOOL CTezomaDoc::OnOpenEmbedding(const CStorage& storage)
{
    return ReadStorage(GetTitle(), [&storage] { return storage; });
}

BOOL CTezomaDoc::ReadStorage(const std::string& name, const std::function<CStorage()>& load)
{
    m_pDiagram.reset();
    m_pDiagram = std::make_unique<CDiagram>(nullptr);
    try {
        const CStorage file = load();
        ReadContents(file);
        KeepForeignEntries(file);
        SetModifiedFlag(FALSE);
        return TRUE;
    } catch (const CUserException&) {
        m_pDiagram.reset();
        return FALSE;
    } catch (const CArchiveException& e) {
        return ReportFailure(name, e, FALSE, kAfxUnexpectedFileFormat);
    } catch (const CStorageException& e) {
        return ReportFailure(name, e, FALSE, kAfxUnexpectedFileFormat);
    } catch (const CFileException& e) {
        return ReportFailure(name, e, FALSE, kAfxFailedToOpenDoc);
    } catch (const std::bad_alloc& e) {
        return ReportFailure(name, e, FALSE, kAfxFailedToOpenDoc);
    }
}

CStorage CTezomaDoc::OnSaveEmbedding()
{
    return BuildFile();
}

std::unique_ptr<COleServerItem> CTezomaDoc::OnGetEmbeddedItem()
{
    CTezomaView* first = GetViews().empty() ? nullptr : dynamic_cast<CTezomaView*>(GetViews().front());
    return std::make_unique<CTezomaSrvrItem>(this, ITEM_DOCUMENT, first);
}

void CTezomaDoc::OnDeactivate()
{
    if (auto* first = GetViews().empty() ? nullptr : dynamic_cast<CTezomaView*>(GetViews().front()))
        first->GoHome();
}

CStorage CTezomaDoc::BuildFile()
{
    CStorage file = m_foreign;
    CArchive ar;
    ar.m_pDocument = this;
    m_pSaving = &file;
    m_savedItems.clear();
    const CScopeGuard endSaving([this] {
        m_pSaving = nullptr;
        m_savedItems.clear();
    });
    Serialize(ar);
    // Objects alive outside the diagram's text (in an undelete buffer) keep their data in the file too.
    for (const CTezomaCntrItem* item : GetItems()) {
        if (!m_savedItems.count(item))
            SaveItemStorage(*item);
    }
    file.SetStream(kContents, ar.TakeBuffer());
    return file;
}

void CTezomaDoc::SaveItemStorage(const CTezomaCntrItem& item)
{
    const std::string name = EmbeddingName(item.m_dwItemNumber);
    // A second entry of one name would replace the first: two records would share one object's data, and the
    // file would not open again.
    if (m_pSaving->GetStorage(name) || m_pSaving->GetStream(name))
        throw CArchiveException(CArchiveException::generic, "two entries named " + name);
    m_pSaving->SetStorage(name, item.m_storage);
    m_savedItems.insert(&item);
}

BOOL CTezomaDoc::OnSaveDocument(const std::string& path)
{
    UpdateRunningItems();
    try {
        SaveCompoundFile(BuildFile(), path);
        SetModifiedFlag(FALSE);
        return TRUE;
    } catch (const CArchiveException& e) {
        return ReportFailure(path, e, TRUE, kAfxFailedToSaveDoc);
    } catch (const CStorageException& e) {
        return ReportFailure(path, e, TRUE, kAfxFailedToSaveDoc);
    } catch (const CFileException& e) {
        return ReportFailure(path, e, TRUE, kAfxFailedToSaveDoc);
    } catch (const std::bad_alloc& e) {
        return ReportFailure(path, e, TRUE, kAfxFailedToSaveDoc);
    }
}

BOOL CTezomaDoc::ReportFailure(const std::string& path, const std::exception& e, BOOL saving, const char* message)
{
    // Nothing half read stays for views to draw while the message is up.
    if (!saving)
        m_pDiagram.reset();
    qCWarning(lcShell, "Cannot %s %s: %s", saving ? "save" : "open", path.c_str(), e.what());
    ReportSaveLoadException(path, &e, saving, message);
    return FALSE;
}

void CTezomaDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        m_pDiagram->Serialize(ar, kCurrentVersion);
        ar << static_cast<LONG>(m_sizeExtent.cx) << static_cast<LONG>(m_sizeExtent.cy);
        return;
    }
    const BYTE version = ar.ReadByte();
    if (version == kBareForm) {
        SerializeStatementTree(ar, m_pDiagram->ReplaceRoot(TRUE));
        return;
    }
    if (version > kCurrentVersion) {
        AfxMessageBox(kMsgNeedUpdatedVersion, MB_OK | MB_ICONINFORMATION, kProductCaption);
        throw CUserException();
    }
    m_pDiagram->Serialize(ar, version);
    m_sizeExtent.cx = ar.ReadLong();
    m_sizeExtent.cy = ar.ReadLong();
}

void CTezomaDoc::SerializeStatementTree(CArchive& ar, SCB* statement)
{
    CFontTable& table = *GetAppFontTable();
    CStoredFontMap fonts;
    if (ar.IsStoring()) {
        fonts.MarkTree(statement);
        fonts.Write(ar, table);
        statement->SerializeTree(ar, kCurrentVersion, fonts);
        return;
    }
    fonts.Read(ar, table);
    statement->SerializeTree(ar, kCurrentVersion, fonts);
    // Fonts come in at zoom 100. No view is needed to bring them to the diagram's zoom: a screen's
    // measuring context measures as well as a view's does.
    statement->SetZoom(&ScreenMeasuringDC(), m_pDiagram ? m_pDiagram->m_nScale : 100);
    CDiagram::Relink(statement, nullptr, nullptr);
}
