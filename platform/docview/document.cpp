/*
 * Carries a document from new or open through saving to its end, and keeps its list of views in
 * step with the frames that show them. Loading and saving both pass through the virtual Serialize,
 * with an archive over a buffer in memory, so a derived class never handles the file itself. The
 * save commands and the prompt to save all end in DoSave. Closing takes two stages:
 * OnCloseDocument marks the document and asks its frames to go, then RemoveView frees the contents
 * and the document when the last view leaves.
 */
#include "platform/docview/document.h"

#include "platform/commands/framework_ids.h"
#include "platform/commands/framework_texts.h"
#include "platform/commands/resource_provider.h"
#include "platform/core/services.h"
#include "platform/docview/doc_template.h"
#include "platform/docview/frame_wnd.h"
#include "platform/docview/mdi_child_wnd.h"
#include "platform/docview/view.h"
#include "platform/docview/win_app.h"
#include "platform/io/archive.h"
#include "platform/io/file_exception.h"
#include "platform/io/storage.h"
#include "platform/qt/log.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// The framework's message for a file that could not be read or written, by its cause; null where the
// framework keeps the message of the operation.
const char* FileExceptionText(CFileException::Cause cause, bool saving)
{
    // With saving true, accessDenied gives kAfxAccessWrite and hardIO gives null, so the caller's
    // own text stands. A cause not named here falls to the general read or write error.
    switch (cause) {
    case CFileException::fileNotFound:
    case CFileException::badPath:
        return kAfxFileNotFound;
    case CFileException::diskFull:
        return kAfxDiskFull;
    case CFileException::accessDenied:
        return saving ? kAfxAccessWrite : kAfxAccessRead;
    case CFileException::generic:
    case CFileException::tooManyOpenFiles:
    case CFileException::invalidFile:
    case CFileException::directoryFull:
    case CFileException::badSeek:
    case CFileException::hardIO:
        return nullptr;
    default:
        return saving ? kAfxIoErrorWrite : kAfxIoErrorRead;
    }
}

} // namespace

CDocument::CDocument() = default;

// The pointers are cleared directly, not through RemoveView, which would erase from the list being
// walked and, for a closing document, ask the template to remove it again.
CDocument::~CDocument()
{
    // Views outliving their document keep no pointer to it.
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
}

void CDocument::SetTitle(const std::string& title)
{
    // UpdateFrameCounts is called for its retitling: the new title shows at once, even when the
    // window numbers stay as they were.
    m_strTitle = title;
    UpdateFrameCounts();
}

void CDocument::SetPathName(const std::string& path, BOOL addToRecent)
{
    // Made absolute so that the path still names the same file after a change of working
    // directory. The title is the last part only: "work/plan.txt" gives "plan.txt".
    QFileInfo info(QString::fromStdString(path));
    m_strPathName = info.absoluteFilePath().toStdString();
    SetTitle(info.fileName().toStdString());
    if (addToRecent && AfxGetApp())
        AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* view)
{
    // A view listed twice would be updated twice. A view of another document must leave that one
    // first, as its list is not touched here.
    if (std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end())
        return;
    m_viewList.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), view);
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    view->m_pDocument = nullptr;
    // The last view of a closing document takes the document with it.
    if (m_viewList.empty() && m_bClosing) {
        // RemoveDocument destroys this object, so no member may be used after it; the return also
        // skips the renumbering. Without a template, or with m_bAutoDelete off, the document is
        // emptied but stays.
        DeleteContents();
        if (m_bAutoDelete && m_pDocTemplate)
            m_pDocTemplate->RemoveDocument(this);
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* pHint)
{
    // A view may close the document's other windows while it updates; walk a copy and skip the gone.
    const std::vector<CView*> views = m_viewList;
    // The search compares pointers only, so a view freed during the walk is never dereferenced. A
    // null sender matches no view, and then every view is updated.
    for (CView* view : views)
        if (view != sender && std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end())
            view->OnUpdate(sender, hint, pHint);
}

void CDocument::UpdateFrameCounts()
{
    // A frame counts once however many of the views it holds. Views in frames A, A and B number A
    // as 1 and B as 2; when B goes, A gets 0, which stands for no number.
    std::vector<CMDIChildWnd*> frames;
    for (CView* view : m_viewList)
        if (auto* frame = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()))
            if (std::find(frames.begin(), frames.end(), frame) == frames.end())
                frames.push_back(frame);
    int n = 1;
    for (CMDIChildWnd* frame : frames) {
        frame->m_nWindow = frames.size() > 1 ? n++ : 0;
        frame->OnUpdateFrameTitle(TRUE);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    // With no path, the next save asks for a name.
    m_strPathName.clear();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const std::string& path)
{
    std::vector<BYTE> bytes;
    try {
        // The file is read whole before the old contents are dropped, so a file that cannot be
        // read leaves the document as it was.
        bytes = ReadWholeFile(path);
    } catch (const CFileException& e) {
        qCWarning(lcPlatform, "Cannot open %s: %s", path.c_str(), e.what());
        ReportSaveLoadException(path, &e, FALSE, kAfxFailedToOpenDoc);
        return FALSE;
    }
    DeleteContents();
    try {
        CArchive ar(std::move(bytes));
        Serialize(ar);
    } catch (const CArchiveException& e) {
        qCWarning(lcPlatform, "Cannot open %s: %s", path.c_str(), e.what());
        // Serialize may have filled part of the document before it threw; that part is dropped.
        // This handler stands before the one for std::exception, which would match too and give
        // the less exact message.
        DeleteContents();
        ReportSaveLoadException(path, &e, FALSE, kAfxUnexpectedFileFormat);
        return FALSE;
    } catch (const std::exception& e) {
        qCWarning(lcPlatform, "Cannot open %s: %s", path.c_str(), e.what());
        DeleteContents();
        ReportSaveLoadException(path, &e, FALSE, kAfxFailedToOpenDoc);
        return FALSE;
    }
    // Cleared last, because Serialize may run code that marks the document modified.
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const std::string& path)
{
    try {
        CArchive ar;
        Serialize(ar);
        // Serialize has finished in memory by now, so an exception from it leaves the file on disk
        // untouched.
        SaveFileAtomically(ar.Buffer(), path);
    } catch (const std::exception& e) {
        qCWarning(lcPlatform, "Cannot save %s: %s", path.c_str(), e.what());
        ReportSaveLoadException(path, &e, TRUE, kAfxFailedToSaveDoc);
        return FALSE;
    }
    // Reached only after a successful write: a failed save keeps the flag, and closing still
    // prompts.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::Serialize(CArchive&) { }

void CDocument::ReportSaveLoadException(
    const std::string& path, const std::exception* e, BOOL saving, const char* defaultText)
{
    const char* text = defaultText;
    if (const auto* file = dynamic_cast<const CFileException*>(e))
        if (const char* fileText = FileExceptionText(file->m_cause, saving != FALSE))
            text = fileText;
    const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    AfxMessageBox(FormatMessage(text, name), MB_ICONEXCLAMATION);
}

void CDocument::OnCloseDocument()
{
    if (m_bClosing)
        return;
    // Set before any frame is asked to go: it turns away a second call and tells RemoveView that
    // the last view ends the document.
    m_bClosing = true;
    std::vector<CFrameWnd*> frames;
    for (CView* view : m_viewList)
        if (CFrameWnd* frame = view->GetParentFrame())
            if (std::find(frames.begin(), frames.end(), frame) == frames.end())
                frames.push_back(frame);
    // Without views no RemoveView will follow to finish the close, so it is finished here.
    if (m_viewList.empty()) {
        DeleteContents();
        if (m_bAutoDelete && m_pDocTemplate)
            m_pDocTemplate->RemoveDocument(this);
        return;
    }
    // Frames go once the current event is done (a view may be on the stack); the contents and the
    // document follow the last view, so no view ever sees them freed.
    for (CFrameWnd* frame : frames) {
        if (auto* child = dynamic_cast<CMDIChildWnd*>(frame))
            child->MDIDestroy();
        else
            frame->deleteLater();
    }
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    std::string name = m_strPathName.empty()
        ? m_strTitle
        : QFileInfo(QString::fromStdString(m_strPathName)).fileName().toStdString();
    // No gives TRUE and the changes are lost. Yes gives the result of the save, so cancelling the
    // file name prompt stops the close just as Cancel does.
    switch (AfxMessageBox(FormatMessage(kAfxAskToSave, name), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* frame)
{
    // With views in frames A and B, A closes without a prompt; B is then the last and gets it.
    for (CView* view : m_viewList)
        if (view->GetParentFrame() != frame)
            return TRUE;
    return SaveModified();
}

BOOL CDocument::DoSave(const std::string& path, BOOL replace)
{
    std::string name = path;
    if (name.empty()) {
        name = m_strPathName.empty() ? m_strTitle : m_strPathName;
        std::string ext;
        // No dot is added, so the filterExt field must bring its own: "Plan" with ".txt" proposes
        // "Plan.txt", while "Plan.v2" already has a suffix and stays.
        if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.empty()
            && QFileInfo(QString::fromStdString(name)).suffix().isEmpty())
            name += ext;
        if (!AfxGetApp()
            || !AfxGetApp()->DoPromptFileName(
                name, replace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY, FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(name))
        return FALSE;
    // The path changes only after the write succeeded. With replace FALSE a copy was written, and
    // the document keeps its path and title.
    if (replace)
        SetPathName(name);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    // A file that does not exist yet counts as writable, since saving creates it. A read-only one
    // leads to an empty path, which makes DoSave ask for another name.
    const bool writable = !m_strPathName.empty()
        && (!QFileInfo::exists(QString::fromStdString(m_strPathName))
            || QFileInfo(QString::fromStdString(m_strPathName)).isWritable());
    return DoSave(writable ? m_strPathName : std::string());
}

void CDocument::OnFileClose()
{
    // OnCloseDocument does not ask, so the prompt must come first.
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(std::string());
}

const CCommandMap& CDocument::GetCommandMap() const
{
    using C = CommandsOf<CDocument>;
    static const CCommandMap map(&CCmdTarget::GetCommandMap(),
        {
            C::On(ID_FILE_CLOSE, &CDocument::OnFileClose),
            C::On(ID_FILE_SAVE, &CDocument::OnFileSave),
            C::On(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs),
        });
    return map;
}

BOOL CDocument::OnCmdMsg(UINT id, int code, CCmdUI* pCmdUI)
{
    return DispatchOwnCommand(id, code, pCmdUI);
}
