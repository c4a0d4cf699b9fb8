#pragma once

#include "model/embedded_item.h"
#include "platform/io/storage.h"

#include <string>

class CTezomaDoc;

// An embedded object in statement text, as this platform can hold one: its native data kept byte for byte as
// the storage it came in (streams, sub-storages, class ids), written back under its number, drawn from the
// picture its data caches when that can be read and else as a framed placeholder. Nothing it holds is ever
// run. In data that leave the document (clipboard, drags, templates) the storage travels inline, and the
// document that reads it gives the item a number of its own. Owned by the holder of its object run;
// registered with its document while both live.
class CTezomaCntrItem : public CEmbeddedItem {
public:
    // The archive makes items without a container; reading one attaches it to the document being read.
    explicit CTezomaCntrItem(CTezomaDoc* container = nullptr);
    ~CTezomaCntrItem() override;

    CRect GetRect() const override { return m_rect; }
    void SetRect(const CRect& rect) override { m_rect = rect; }
    std::unique_ptr<CEmbeddedItem> Clone() const override;
    void SetIconAspect() override;
    bool DrawItem(CDC* dc, const CRect& rect, int aspect = -1) override;

    void Serialize(CArchive& ar) override;

    CTezomaDoc* GetDocument() const { return m_pDocument; }
    // The document is going away before the item: the item stays whole but belongs to none.
    void Detach() { m_pDocument = nullptr; }
    // The type name the object's data gives for itself, or empty.
    std::string GetUserTypeName() const;

    static const CRuntimeClass classCTezomaCntrItem;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCTezomaCntrItem; }

    // The record's tag in a file, whose "Embedding N" storage holds the item's data; any other is refused.
    static constexpr DWORD kTag = 256;
    // The record's tag in transfer data, which carry the item's data inline: a 32-bit length and the
    // compound-file image of its storage after the three framework values. Its own tag keeps the class
    // library's readers of the file form from taking such a record for one of theirs.
    static constexpr DWORD kInlineTag = 257;

    CRect m_rect { 0, 0, 200, 130 };
    DWORD m_dwItemNumber = 0;
    // The three values of the client item's drawing state, kept as read.
    DWORD m_dwFramework1 = 0;
    BYTE m_byFramework2 = 0;
    DWORD m_dwFramework3 = 0;
    CStorage m_storage;
    // Shown as an icon (a pasted copy): drawn as the placeholder. Not stored: which of the framework values
    // holds the aspect is not known here, so they are never changed.
    bool m_bIconAspect = false;

private:
    CTezomaDoc* m_pDocument = nullptr;
};
