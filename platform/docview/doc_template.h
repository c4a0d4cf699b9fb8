#pragma once

#include "platform/commands/accel.h"
#include "platform/commands/menu.h"
#include "platform/core/geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;
class QWidget;

// What a new frame needs to build its client: the document to show and how to make its views.
struct CCreateContext {
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    std::function<CView*()> m_newView;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// One document type: how to make its documents, frames and views, its document string, and the menus and
// accelerator tables of its modes. It owns its open documents.
class CDocTemplate {
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    enum Confidence {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen
    };

    using DocFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<CFrameWnd*()>;
    using ViewFactory = std::function<CView*()>;

    CDocTemplate(UINT idResource, DocFactory newDoc, FrameFactory newFrame, ViewFactory newView);
    virtual ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    UINT GetResourceId() const { return m_nIDResource; }
    // Field `index` of the document string (the string of the resource id): FALSE when it is empty.
    BOOL GetDocString(std::string& out, DocStringIndex index) const;
    // The menu and accelerators shown while a frame of this type is active; null when the resources have
    // none (the main frame's then serve).
    const CMenuTemplate* GetSharedMenu() const;
    const CAccelTable* GetSharedAccel() const;

    void SetContainerInfo(UINT idContainer) { m_nIDContainerResource = idContainer; }
    void SetServerInfo(UINT idEmbedding, UINT idInPlace, FrameFactory newInPlaceFrame = {});
    // The menus and keys of the other modes: a document's object open in its own window (embedded), edited in
    // place (in-place), and the document while an object in it is active in place (container).
    const CMenuTemplate* GetEmbeddedMenu() const;
    const CAccelTable* GetEmbeddedAccel() const;
    const CMenuTemplate* GetContainerMenu() const;
    const CAccelTable* GetContainerAccel() const;
    UINT m_nIDContainerResource = 0;
    UINT m_nIDServerResource = 0;
    UINT m_nIDInPlaceResource = 0;

    // A new document (path null) or the file at path, in a new frame. Null when it failed (reported).
    virtual CDocument* OpenDocumentFile(const std::string* path, BOOL makeVisible = TRUE);
    // A new frame for doc, for a new document or another window on it.
    CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
    // The in-place frame for doc inside parent, with a new view of doc; null when the template has none or it
    // could not be made.
    CFrameWnd* CreateInPlaceFrame(CDocument* doc, QWidget* parent);
    // A new document of the template, in its list, with neither data nor frame yet; null when none was made.
    CDocument* CreateNewDocument();
    void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);
    // The untitled name: the document name with a running number.
    void SetDefaultTitle(CDocument* doc);

    std::vector<CDocument*> GetDocuments() const;
    // Whether doc is one of the template's documents and not closing.
    bool IsOpen(const CDocument* doc) const;
    // Whether the template takes the file; yesAlreadyOpen with match set when a document shows it already.
    Confidence MatchDocType(const std::string& path, CDocument*& match) const;
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL endSession);

    // Takes the document out of the list and destroys it; callers return at once.
    void RemoveDocument(CDocument* doc);

    int m_nUntitledCount = 0;

private:
    UINT m_nIDResource;
    DocFactory m_newDoc;
    FrameFactory m_newFrame;
    ViewFactory m_newView;
    FrameFactory m_newInPlaceFrame;
    std::vector<std::unique_ptr<CDocument>> m_docList;
};

// A template over concrete classes, made by default construction.
template <class Doc, class Frame, class View> std::unique_ptr<CDocTemplate> MakeMultiDocTemplate(UINT idResource)
{
    return std::make_unique<CDocTemplate>(
        idResource, [] { return std::make_unique<Doc>(); }, [] { return new Frame(); }, [] { return new View(); });
}
