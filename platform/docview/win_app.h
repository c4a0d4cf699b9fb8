#pragma once

#include "platform/commands/cmd_target.h"

#include <memory>
#include <string>
#include <vector>

class CDocTemplate;
class CDocument;
class CFrameWnd;

// What the command line asks for, after the program name.
struct CCommandLineInfo {
    enum Shell { FileNew, FileOpen, Embedded, Automated };
    Shell m_nShellCommand = FileNew;
    // The whole text after the program name: argv joined with single blanks, one pair of enclosing quotes
    // stripped. The path to open when m_nShellCommand is FileOpen.
    std::string m_strFileName;

    // "-Embedding", "/Embedding", "-Automation" or "/Automation" (any case) alone make an embedded or automated
    // start; anything else is a path.
    void Parse(const std::vector<std::string>& args);
};

// The longest path the recent-file list shows whole.
constexpr int AFX_ABBREV_FILENAME_LEN = 30;

// The recent-file list: the newest first, at most the size given, kept in the profile.
class CRecentFileList {
public:
    CRecentFileList(
        std::string section, std::string entryFormat, int size, int maxDisplayLength = AFX_ABBREV_FILENAME_LEN);
    int GetSize() const { return m_nSize; }
    const std::vector<std::string>& Files() const { return m_files; }
    // The entry as the menu shows it: the file name alone for a file in currentDir; otherwise the path,
    // shortened when longer than the display length to its first folder, "/...", as many of its last
    // folders as fit and the file name (or to the file name alone when no folder fits).
    std::string GetDisplayName(int index, const std::string& currentDir) const;
    void Add(const std::string& path);
    void Remove(int index);
    void ReadList();
    void WriteList() const;

private:
    std::string m_strSection;
    std::string m_strEntryFormat;
    int m_nSize;
    int m_nMaxDisplayLength;
    std::vector<std::string> m_files;
};

// The application object of the framework: the document templates, the main window, the profile with the
// recent-file list, and the application-level commands (New, Open, recent files, Print Setup, Exit).
// One per process; the toolkit's application object is made by main() beside it.
class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance();

    void AddDocTemplate(std::unique_ptr<CDocTemplate> doc_template);
    CDocTemplate* GetFirstDocTemplate() const;
    const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const { return m_templates; }
    // Destroys the templates with their documents, before what the documents use goes.
    void DestroyDocTemplates();

    // Opens path (or activates the document already showing it) and adds it to the recent files.
    virtual CDocument* OpenDocumentFile(const std::string& path);
    // The file prompt of Open and Save As; TRUE with name set on OK.
    virtual BOOL DoPromptFileName(std::string& name, UINT titleId, BOOL openFileDialog, CDocTemplate* pTemplate);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL endSession);

    // Profile: the settings file named after the program in the user's configuration folder.
    void LoadStdProfileSettings(int maxRecent = 4);
    void SaveStdProfileSettings();
    void AddToRecentFileList(const std::string& path);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }
    int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) const;
    BOOL WriteProfileInt(const std::string& section, const std::string& entry, int value) const;
    std::string GetProfileString(const std::string& section, const std::string& entry) const;
    BOOL WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) const;
    // The profile's file; tests point it elsewhere.
    void SetProfilePath(std::string path) { m_strProfilePath = std::move(path); }
    std::string GetProfilePath() const;

    void ParseCommandLine(CCommandLineInfo& info) const;
    BOOL RunEmbedded() const { return m_cmdInfo.m_nShellCommand == CCommandLineInfo::Embedded; }
    BOOL RunAutomated() const { return m_cmdInfo.m_nShellCommand == CCommandLineInfo::Automated; }
    void SetCommandLine(std::vector<std::string> args);

    // The framework's help: the file named after the program with the extension ".HLP" in its data folder.
    virtual void WinHelp(DWORD data, UINT command);
    std::string GetHelpFilePath() const;
    // Where the program's own data is installed, by absolute path and never the current folder: the folder
    // "share/<program name>" beside the folder that holds the program, as installing lays it out.
    std::string GetDataFolder() const;
    std::string GetDataFilePath(const std::string& name) const;

    // Commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    void OnOpenRecentFile(UINT id);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    const CCommandMap& GetCommandMap() const override;

    CFrameWnd* m_pMainWnd = nullptr; // owned by the toolkit's window tree from LoadFrame on
    std::string m_strProgramPath; // the program file, for the help file and the template folder
    std::vector<std::string> m_args; // the command line after the program name
    CCommandLineInfo m_cmdInfo;
    int m_nNumPreviewPages = 0;

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    std::string m_strProfilePath;
};

CWinApp* AfxGetApp();
CFrameWnd* AfxGetMainWnd();
