#pragma once

#include "editing/transfer_item.h"
#include "model/string_block.h"

#include <memory>

class CDC;
class CDiagram;
class CEditor;
class CTezomaDoc;
class CTezomaView;
class CTreeSurgery;
class SCB;

// The one object through which diagram content leaves or enters the program as data: its kind says what its
// Serialize writes or reads (the kinds of transfer_item.h). For a copy or a drag it writes the selection of
// its view's editor in the program's private format and as plain text, and for statements a picture; for a
// paste it reads into the diagram at the places the view set in its editor. It also draws the whole document
// for a container and gives its size. The view makes one for one operation and deletes it; nothing of the
// tree is owned.
class CTezomaSrvrItem : public CTransferItem {
public:
    CTezomaSrvrItem(CTezomaDoc* doc, int kind, CTezomaView* view);
    ~CTezomaSrvrItem() override;

    void Serialize(CArchive& ar) override;
    std::unique_ptr<COleDataSource> OnGetClipboardData(
        BOOL includeLink, const CPoint* offset, const CSize* size) override;
    void AddPrivateFormats(COleDataSource* source);
    BOOL OnGetExtent(DWORD aspect, CSize& size) override;
    BOOL OnDraw(CDC* dc, CSize& size) override;
    void InsertReadLines() override;

    CTezomaDoc* GetDocument() const { return m_pDocument; }

    // The largest side of a document's picture, in HIMETRIC.
    static constexpr int kMaxExtent = 15240;

    CTezomaView* m_pView; // not owned

protected:
    CTextMeasurer& GetPictureMeasurer() override;

private:
    CDiagram& Diagram() const;
    CEditor& Editor() const;
    // The diagram's size times 10 per side, the larger side brought down to kMaxExtent when either reaches it.
    CSize CappedDocumentExtent() const;
    // Makes the selected statements a tree of their own and returns its root: the one statement with its next
    // link cut, or a stand-in root holding them all, whose blank is measured on dc.
    SCB* RootSelectedStatements(CTreeSurgery& surgery, CDC& dc);
    // The selected statements' own size in logical units: the diagram laid out with their tree as its root.
    CSize LayOutSelectedStatements(CTreeSurgery& surgery, CDC& measure);
    void LayOutAgain();

    void WriteStatements(CArchive& ar);
    void ReadStatements(CArchive& ar);
    void WriteText(CArchive& ar);
    void ReadText(CArchive& ar);
    void WritePlainText(CArchive& ar);
    void ReadPlainText(CArchive& ar);
    void WriteStatementsPlain(CArchive& ar);
    void WriteStatementObject(CArchive& ar);

    CTezomaDoc* m_pDocument; // not owned
    // A kept reading: the lines and how they go in.
    CLineList m_readLines;
    int m_nReadMode = 0;
    BOOL m_bHasReadLines = FALSE;
};
