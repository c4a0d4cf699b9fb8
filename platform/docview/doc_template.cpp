/*
 * Binds one resource id to the factories for a document, its frame and its view, and owns the
 * documents made from it in m_docList. OpenDocumentFile drives the rest: it makes the document,
 * then a frame that gets the view factory through a CCreateContext, then fills the document and at
 * last updates the frame. The plain pointers handed out are good until RemoveDocument or the
 * destructor frees the document. GetDocuments copies the list without the closing documents, and
 * the loops that save or close them ask IsOpen before they touch the next.
 */
#include "platform/docview/doc_template.h"

#include "platform/commands/framework_texts.h"
#include "platform/commands/resource_provider.h"
#include "platform/core/services.h"
#include "platform/docview/document.h"
#include "platform/docview/frame_wnd.h"
#include "platform/docview/mdi_child_wnd.h"
#include "platform/docview/view.h"
#include "platform/docview/win_app.h"

#include <QFileInfo>
#include <algorithm>

CDocTemplate::CDocTemplate(UINT idResource, DocFactory newDoc, FrameFactory newFrame, ViewFactory newView)
    : m_nIDResource(idResource)
    , m_newDoc(std::move(newDoc))
    , m_newFrame(std::move(newFrame))
    , m_newView(std::move(newView))
{
}

CDocTemplate::~CDocTemplate()
{
    // Documents still open at the end go before the template; their views are gone with the windows.
    while (!m_docList.empty()) {
        // Taken off the list before it is destroyed at the end of the pass, so that nothing its
        // destructor calls finds it there.
        std::unique_ptr<CDocument> doc = std::move(m_docList.back());
        m_docList.pop_back();
    }
}

BOOL CDocTemplate::GetDocString(std::string& out, DocStringIndex index) const
{
    const std::string all = LoadString(m_nIDResource);
    std::size_t start = 0;
    // The string holds fields parted by newlines. With the fields a, b, an empty one and d, index
    // 1 gives b, index 2 gives FALSE for the empty field, and index 4 runs out of newlines and
    // gives FALSE too.
    for (int i = 0; i < index; ++i) {
        start = all.find('\n', start);
        if (start == std::string::npos) {
            out.clear();
            return FALSE;
        }
        ++start;
    }
    const std::size_t end = all.find('\n', start);
    out = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return out.empty() ? FALSE : TRUE;
}

const CMenuTemplate* CDocTemplate::GetSharedMenu() const
{
    return Resources().FindMenu(m_nIDResource);
}

const CAccelTable* CDocTemplate::GetSharedAccel() const
{
    return Resources().FindAccelerators(m_nIDResource);
}

void CDocTemplate::SetServerInfo(UINT idEmbedding, UINT idInPlace, FrameFactory newInPlaceFrame)
{
    m_nIDServerResource = idEmbedding;
    m_nIDInPlaceResource = idInPlace;
    m_newInPlaceFrame = std::move(newInPlaceFrame);
}

const CMenuTemplate* CDocTemplate::GetEmbeddedMenu() const
{
    // Id 0 stands for no such resource, and no lookup is made.
    return m_nIDServerResource ? Resources().FindMenu(m_nIDServerResource) : nullptr;
}

const CAccelTable* CDocTemplate::GetEmbeddedAccel() const
{
    return m_nIDServerResource ? Resources().FindAccelerators(m_nIDServerResource) : nullptr;
}

const CMenuTemplate* CDocTemplate::GetContainerMenu() const
{
    return m_nIDContainerResource ? Resources().FindMenu(m_nIDContainerResource) : nullptr;
}

const CAccelTable* CDocTemplate::GetContainerAccel() const
{
    return m_nIDContainerResource ? Resources().FindAccelerators(m_nIDContainerResource) : nullptr;
}

CFrameWnd* CDocTemplate::CreateInPlaceFrame(CDocument* doc, QWidget* parent)
{
    // Needs both the factory and the id, which SetServerInfo supplies; without them there is no
    // in-place frame.
    if (!m_newInPlaceFrame || !m_nIDInPlaceResource)
        return nullptr;
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    context.m_pNewDocTemplate = this;
    context.m_newView = m_newView;
    CFrameWnd* frame = m_newInPlaceFrame();
    if (!frame)
        return nullptr;
    frame->setParent(parent);
    if (!frame->LoadFrame(m_nIDInPlaceResource, 0, nullptr, &context)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    std::unique_ptr<CDocument> doc = m_newDoc();
    if (!doc)
        return nullptr;
    doc->m_pDocTemplate = this;
    m_docList.push_back(std::move(doc));
    // The pointer outlasts growth of the vector, since only the unique_ptr moves, not the
    // document.
    return m_docList.back().get();
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other)
{
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = doc;
    context.m_pNewDocTemplate = this;
    context.m_newView = m_newView;
    CFrameWnd* frame = m_newFrame();
    if (!frame)
        return nullptr;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        // A frame that failed to load never joined the window tree.
        if (auto* child = dynamic_cast<CMDIChildWnd*>(frame); child && child->GetSubWindow())
            child->MDIDestroy();
        else
            delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible)
{
    frame->InitialUpdateFrame(doc, makeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* doc)
{
    std::string name;
    if (!GetDocString(name, docName))
        name = "Untitled";
    // The count goes up only once OnNewDocument has succeeded, so a number given to a failed
    // document is used again: after two successes the next title ends in 3.
    doc->SetTitle(name + std::to_string(m_nUntitledCount + 1));
}

CDocument* CDocTemplate::OpenDocumentFile(const std::string* path, BOOL makeVisible)
{
    CDocument* doc = CreateNewDocument();
    if (!doc) {
        AfxMessageBox(kAfxFailedToCreateDoc);
        return nullptr;
    }
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE; // a failed frame must not take the document with it
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        AfxMessageBox(kAfxFailedToCreateDoc);
        // Views of the failed frame go later; none may point to the document then.
        while (!doc->GetViews().empty())
            doc->RemoveView(doc->GetViews().front());
        RemoveDocument(doc);
        return nullptr;
    }
    if (!path) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            // The frame exists by now, so the document ends through OnCloseDocument, not the bare
            // RemoveDocument above.
            doc->OnCloseDocument();
            return nullptr;
        }
        ++m_nUntitledCount;
    } else {
        if (!doc->OnOpenDocument(*path)) {
            doc->OnCloseDocument();
            return nullptr;
        }
        doc->SetPathName(*path);
    }
    // Waits until the document is filled, so that the frame's first update finds its content.
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

std::vector<CDocument*> CDocTemplate::GetDocuments() const
{
    std::vector<CDocument*> docs;
    for (const auto& d : m_docList)
        if (!d->m_bClosing)
            docs.push_back(d.get());
    return docs;
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(const std::string& path, CDocument*& match) const
{
    match = nullptr;
    // Turns a relative path into a full one, as the comparison below is exact, case included;
    // documents without a path can't match.
    const QString canonical = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    for (CDocument* doc : GetDocuments()) {
        if (!doc->GetPathName().empty() && QString::fromStdString(doc->GetPathName()) == canonical) {
            match = doc;
            return yesAlreadyOpen;
        }
    }
    std::string ext;
    // GetDocString gives FALSE for an empty extension, which otherwise would match every path.
    // With .txt, Notes.TXT counts as native.
    if (GetDocString(ext, filterExt)
        && QString::fromStdString(path).endsWith(QString::fromStdString(ext), Qt::CaseInsensitive))
        return yesAttemptNative;
    return yesAttemptForeign;
}

BOOL CDocTemplate::SaveAllModified()
{
    // Saving one document can end another (an object it holds, running in a document of its own).
    for (CDocument* doc : GetDocuments())
        if (IsOpen(doc) && !doc->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    for (CDocument* doc : GetDocuments())
        if (IsOpen(doc))
            doc->OnCloseDocument();
}

bool CDocTemplate::IsOpen(const CDocument* doc) const
{
    // Compares addresses only and never reads through doc, so it may be asked about a document
    // already destroyed.
    const std::vector<CDocument*> docs = GetDocuments();
    return std::find(docs.begin(), docs.end(), doc) != docs.end();
}

void CDocTemplate::RemoveDocument(CDocument* doc)
{
    auto it = std::find_if(m_docList.begin(), m_docList.end(), [doc](const auto& d) { return d.get() == doc; });
    if (it == m_docList.end())
        return;
    // Held here until the function returns, so the document is destroyed after its entry has left
    // the list; the caller's pointer is dead from then on.
    std::unique_ptr<CDocument> gone = std::move(*it);
    m_docList.erase(it);
}
