#pragma once

#include "platform/commands/cmd_target.h"

#include <exception>
#include <string>
#include <vector>

struct CAccelTable;
class CArchive;
class CDocTemplate;
class CFrameWnd;
struct CMenuTemplate;
class CView;

// A document of the document/view core: the data behind one or more views, its title and file, the
// modified flag and the save prompt. Its template owns it; it goes away with its last view (or when a new or
// open fails). Views are registered, not owned.
class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    const std::string& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const std::string& title);
    const std::string& GetPathName() const { return m_strPathName; }
    // Sets the file, the title from its name and, when asked, the recent-file list.
    virtual void SetPathName(const std::string& path, BOOL addToRecent = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified() { return m_bModified ? TRUE : FALSE; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified != FALSE; }
    // A document made for an object embedded in another document.
    virtual BOOL IsEmbedded() const { return FALSE; }
    // The menu and accelerators a frame of the document shows; null for its template's.
    virtual const CMenuTemplate* GetDefaultMenu() const { return nullptr; }
    virtual const CAccelTable* GetDefaultAccel() const { return nullptr; }

    void AddView(CView* view);
    virtual void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_viewList; }
    // Calls OnUpdate of every view but the sender, in the order the views were added.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* pHint = nullptr);
    // Numbers the frames of the document (":1", ":2") when it has several, and retitles them.
    void UpdateFrameCounts();

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const std::string& path);
    virtual BOOL OnSaveDocument(const std::string& path);
    // Closes every frame showing the document; the document itself goes with its last view.
    virtual void OnCloseDocument();
    virtual void DeleteContents() { }
    void Serialize(CArchive& ar) override;

    // The prompt to save, when modified: FALSE when the user cancels or the save fails.
    virtual BOOL SaveModified();
    // A frame may close when another frame still shows the document, or when SaveModified agrees.
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    // Saves to path, or asks for a name first when path is empty.
    virtual BOOL DoSave(const std::string& path, BOOL replace = TRUE);
    virtual BOOL DoFileSave();

    // Commands.
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    const CCommandMap& GetCommandMap() const override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* pCmdUI) override;

    BOOL m_bAutoDelete = TRUE;

protected:
    // Shows an error of loading or saving with the framework's message: the one for the cause of a file
    // exception, else the given one. A message's "%1" is the file's name.
    virtual void ReportSaveLoadException(
        const std::string& path, const std::exception* e, BOOL saving, const char* defaultText);

private:
    friend class CDocTemplate;

    std::string m_strTitle;
    std::string m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_viewList;
    bool m_bModified = false;
    bool m_bClosing = false;
};
