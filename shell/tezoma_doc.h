#pragma once

#include "editing/diagram_document.h"
#include "platform/core/geometry.h"
#include "platform/docview/ole_server_doc.h"
#include "platform/io/storage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class CArchive;
class CDiagram;
class CTezomaCntrItem;
class SCB;

// The class id of our own diagram files' root storage.
extern const CLSID CLSID_TezomaDocument;

// The document of one diagram: it owns the diagram model, keeps the document extent, and reads and writes
// the diagram file, a compound file whose "Contents" stream holds the diagram and whose "Embedding N"
// storages hold the native data of the embedded objects in its text. It is the container of those objects:
// it numbers them and knows which are alive; the object runs own them. It works without any view: new, open,
// save and what they leave behind can be driven and inspected directly.
class CTezomaDoc : public COleServerDoc, public IDiagramDocument {
public:
    CTezomaDoc();
    ~CTezomaDoc() override;
    CTezomaDoc(const CTezomaDoc&) = delete;
    CTezomaDoc& operator=(const CTezomaDoc&) = delete;

    BOOL OnNewDocument() override;
    // Reads the file; on failure the framework's message has been shown and the document has no diagram.
    BOOL OnOpenDocument(const std::string& path) override;
    // Writes the whole file anew, running objects with their changes; on failure the old file is untouched, the
    // message has been shown and the document stays modified.
    BOOL OnSaveDocument(const std::string& path) override;

    // The "Contents" stream, both ways.
    void Serialize(CArchive& ar) override;
    // One statement-tree stream: the used fonts, their records and the statement records of the statement,
    // its expansion and its later siblings. Reading fills the given bare statement, rescales what it read to
    // the diagram's zoom and relinks it without parent or previous sibling.
    void SerializeStatementTree(CArchive& ar, SCB* statement);

    CDiagram* GetDiagram() const override { return m_pDiagram.get(); }
    CSize GetExtent() const { return m_sizeExtent; }
    void SetExtent(int cx, int cy) override { m_sizeExtent = { cx, cy }; }
    std::unique_ptr<CTransferItem> CreateTransferItem(int kind, CTezomaView* view) override;
    int ReadStatementBlock(CArchive& ar, const std::function<BOOL(SCB*)>& place) override;
    void ResetExtent() { m_sizeExtent = { 10160, 10160 }; }

    // The document as an embedded object: "Contents" and its own objects' storages, read from and written to
    // the storage of the item that holds it.
    BOOL OnOpenEmbedding(const CStorage& storage) override;
    CStorage OnSaveEmbedding() override;
    // The whole document for its container, drawn through the first view.
    std::unique_ptr<COleServerItem> OnGetEmbeddedItem() override;
    // Edited in place no more: the first view drops its selection and goes home.
    void OnDeactivate() override;

    // The container side of embedded objects: the items in the document's order.
    void AddItem(COleClientItem* item) override;
    std::vector<CTezomaCntrItem*> GetItems() const;
    // A number that no item of this document and no entry of its file uses: one above every number seen, or,
    // once the largest number is taken, the lowest free one.
    DWORD NewItemNumber();
    // While a file is read: its root storage, where items find their native data.
    const CStorage* GetLoadingStorage() const { return m_pLoading; }
    // While a file is read: takes an item number for the record being read; false when an earlier record of
    // the file took it, as two records never share one object's data.
    bool ClaimLoadedNumber(DWORD number) { return m_loadedNumbers.insert(number).second; }
    // While a file is written: the root storage being built, where items put their native data.
    CStorage* GetSavingStorage() const { return m_pSaving; }
    // While a file is written: puts an item's native data under its number. A name already written throws.
    void SaveItemStorage(const CTezomaCntrItem& item);
    static std::string EmbeddingName(DWORD number);

    static const CRuntimeClass classCTezomaDoc;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCTezomaDoc; }

    CSize m_sizeExtent { 1000, 1000 };
    std::unique_ptr<CDiagram> m_pDiagram;

    // The whole file as a save writes it, built in memory.
    CStorage BuildFile();

private:
    // Reads a diagram file or an object's storage as load gives it; on failure the message (naming name) has
    // been shown and there is no diagram.
    BOOL ReadStorage(const std::string& name, const std::function<CStorage()>& load);
    void ReadContents(const CStorage& file);
    // Entries of the opened file that a save does not write anew go back as they came.
    void KeepForeignEntries(const CStorage& file);
    void NoteItemNumber(DWORD number);
    // Logs why the file could not be opened or saved and shows the framework's message; a failed open
    // leaves no diagram. Returns FALSE.
    BOOL ReportFailure(const std::string& path, const std::exception& e, BOOL saving, const char* message);

    std::uint64_t m_nextItemNumber = 1; // one above the largest number seen; beyond 32 bits once that is taken
    const CStorage* m_pLoading = nullptr;
    std::unordered_set<DWORD> m_loadedNumbers; // item numbers the records of the file being read took
    CStorage* m_pSaving = nullptr;
    std::unordered_set<const CTezomaCntrItem*> m_savedItems; // items whose data the file being written holds
    CStorage m_foreign; // root entries of the opened file other than "Contents" and the items' storages
};
