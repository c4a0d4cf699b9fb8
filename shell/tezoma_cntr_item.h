#pragma once

#include "model/embedded_item.h"
#include "platform/docview/ole_client_item.h"
#include "platform/io/storage.h"

#include <string>

class CTezomaDoc;

// An embedded object in statement text. Its native data are kept byte for byte as the storage it came in
// (streams, sub-storages, class ids), written back under its number, and drawn from the picture the data
// cache when that can be read, else as a framed placeholder. An object of the program's own class runs in
// this process: opened in a window of its own or edited in place in a view, it writes its changes back into
// the storage and the container's views repaint. An object of any other class refuses to run, with a message.
// In data that leave the document (clipboard, drags, templates) the storage travels inline, and the document
// that reads it gives the item a number of its own. Owned by the holder of its object run; listed by its
// document while both live.
class CTezomaCntrItem : public CEmbeddedItem, public COleClientItem {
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

    // The running object's changes: every view of the document repaints.
    void OnChange(OLE_NOTIFICATION nCode, DWORD dwParam) override;
    void OnGetItemPosition(CRect& rPosition) override;
    // The object moved or resized itself: the rectangle is stored and the document is modified.
    BOOL OnChangeItemPosition(const CRect& rectPos) override;
    // In-place activation ends together with its user interface.
    void OnDeactivateUI(BOOL bUndoable) override;
    // Never in place while the item's own document is edited in place.
    BOOL CanActivate() override;
    // Inside a diagram edited in place an object does not run at all: a window of its own would end with the
    // editing around it, which the first other window to come forward ends.
    BOOL DoVerb(LONG verb, CView* view) override;
    void ReportRunRefused() override;

    CTezomaDoc* GetDocument() const;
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
    // Shown as an icon (a pasted copy): drawn as the placeholder. Not stored: which of the framework values
    // holds the aspect is not known here, so they are never changed.
    bool m_bIconAspect = false;
};
