/*
 * Carries the application-level work: file commands go to the document templates, recent files are
 * kept in a list, and settings live in a profile file. The constructor registers the object in
 * g_pApp, through which AfxGetApp, AfxGetMainWnd and CRecentFileList reach it. Paths from the Open
 * prompt and from the recent-file menu both end in OpenDocumentFile, where the templates compete
 * for the path. LoadStdProfileSettings has to run with a positive size before there is a
 * recent-file list; until then the recent-file commands do nothing and their menu item is
 * disabled.
 */
#include "platform/docview/win_app.h"

#include "platform/commands/framework_ids.h"
#include "platform/commands/framework_texts.h"
#include "platform/commands/resource_provider.h"
#include "platform/core/services.h"
#include "platform/docview/app_services.h"
#include "platform/docview/doc_template.h"
#include "platform/docview/document.h"
#include "platform/docview/frame_wnd.h"
#include "platform/docview/mdi_child_wnd.h"
#include "platform/docview/view.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <cctype>

namespace {

// The program file; without a path of its own the running executable, so nothing found through it depends on
// the current folder.
QFileInfo ProgramFile(const std::string& path)
{
    return QFileInfo(path.empty() ? QCoreApplication::applicationFilePath() : QString::fromStdString(path));
}

CWinApp* g_pApp = nullptr;

std::string Lower(std::string s)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 are where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// QSettings cannot be copied, so the temporary is returned directly and built in the caller's
// variable. Its destructor writes pending changes, which WriteList relies on.
QSettings OpenProfile(const CWinApp& app)
{
    return QSettings(QString::fromStdString(app.GetProfilePath()), QSettings::IniFormat);
}

} // namespace

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CFrameWnd* AfxGetMainWnd()
{
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

// The arguments "my" and "plan.tzd" become "my plan.tzd", so an unquoted path with a blank in it
// still opens as one file.
void CCommandLineInfo::Parse(const std::vector<std::string>& args)
{
    std::string text;
    for (const std::string& a : args) {
        if (!text.empty())
            text += ' ';
        text += a;
    }
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    m_strFileName = text;
    // The whole text is compared, so a switch followed by anything else counts as a path. Lower
    // case serves the comparison only; m_strFileName keeps its spelling.
    const std::string lower = Lower(text);
    if (lower == "-embedding" || lower == "/embedding")
        m_nShellCommand = Embedded;
    else if (lower == "-automation" || lower == "/automation")
        m_nShellCommand = Automated;
    else
        m_nShellCommand = text.empty() ? FileNew : FileOpen;
    // The text was a switch, so it must not remain as a file name.
    if (m_nShellCommand == Embedded || m_nShellCommand == Automated)
        m_strFileName.clear();
}

CRecentFileList::CRecentFileList(std::string section, std::string entryFormat, int size, int maxDisplayLength)
    : m_strSection(std::move(section))
    , m_strEntryFormat(std::move(entryFormat))
    , m_nSize(size)
    , m_nMaxDisplayLength(maxDisplayLength)
{
}

// An index out of range gives an empty string. Lengths are QString units, and only '/' separates
// folders.
std::string CRecentFileList::GetDisplayName(int index, const std::string& currentDir) const
{
    if (index < 0 || index >= static_cast<int>(m_files.size()))
        return {};
    // Counted in characters, not in the bytes of their encoding.
    const QString path = QString::fromStdString(m_files[index]);
    const int dirEnd = static_cast<int>(path.lastIndexOf('/'));
    const QString name = path.mid(dirEnd + 1);
    QString folder = QString::fromStdString(currentDir);
    // With the slash added, the comparison below matches the whole folder: a file in a subfolder
    // of currentDir does not count as being in it.
    if (!folder.endsWith('/'))
        folder += '/';
    if (dirEnd >= 0 && path.left(dirEnd + 1) == folder)
        return name.toStdString();
    if (path.size() <= m_nMaxDisplayLength)
        return m_files[index];
    if (dirEnd < 0 || name.size() > m_nMaxDisplayLength)
        return name.toStdString();
    // The first folder stays, with its root: "/home" of "/home/ann/plan.tzd".
    const int firstEnd = static_cast<int>(path.indexOf('/', path.startsWith('/') ? 1 : 0));
    const QString elision = "/...";
    // Checks the shortest elided form: first folder, "/...", one slash and the name. Passing it
    // guarantees that the loop below stops at the last slash at the latest, so indexOf never
    // returns -1 there.
    if (firstEnd < 0 || firstEnd + elision.size() + 1 + name.size() > m_nMaxDisplayLength)
        return name.toStdString();
    int tail = firstEnd;
    // Drops folders from the left until the rest fits. With a limit of 30,
    // "/home/ann/projects/drawings/plan.tzd" has firstEnd 5; tail moves from 5 to 9 to 18, where 5
    // + 4 + 18 = 27 fits, giving "/home/.../drawings/plan.tzd".
    while (firstEnd + elision.size() + (path.size() - tail) > m_nMaxDisplayLength)
        tail = static_cast<int>(path.indexOf('/', tail + 1));
    return (path.left(firstEnd) + elision + path.mid(tail)).toStdString();
}

void CRecentFileList::Add(const std::string& path)
{
    // A path already listed moves to the front instead of appearing twice. Paths are compared as
    // exact strings, so two spellings of one file are two entries.
    auto it = std::find(m_files.begin(), m_files.end(), path);
    if (it != m_files.end())
        m_files.erase(it);
    m_files.insert(m_files.begin(), path);
    // The oldest entry is at the end, so cutting the tail drops it.
    if (static_cast<int>(m_files.size()) > m_nSize)
        m_files.resize(m_nSize);
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < static_cast<int>(m_files.size()))
        m_files.erase(m_files.begin() + index);
}

void CRecentFileList::ReadList()
{
    m_files.clear();
    if (!AfxGetApp())
        return;
    QSettings profile = OpenProfile(*AfxGetApp());
    profile.beginGroup(QString::fromStdString(m_strSection));
    // Keys count from 1 and consist of the entry format followed by the number, as in "File1".
    // Empty slots are skipped, so the entries after a gap move up.
    for (int i = 1; i <= m_nSize; ++i) {
        const QString v = profile.value(QString::fromStdString(m_strEntryFormat) + QString::number(i)).toString();
        if (!v.isEmpty())
            m_files.push_back(v.toStdString());
    }
}

void CRecentFileList::WriteList() const
{
    if (!AfxGetApp())
        return;
    QSettings profile = OpenProfile(*AfxGetApp());
    profile.beginGroup(QString::fromStdString(m_strSection));
    // Covers all m_nSize slots, not just the used ones: with size 4 and two files, keys 3 and 4
    // are removed, or entries dropped from the list would return at the next ReadList.
    for (int i = 1; i <= m_nSize; ++i) {
        const QString key = QString::fromStdString(m_strEntryFormat) + QString::number(i);
        if (i <= static_cast<int>(m_files.size()))
            profile.setValue(key, QString::fromStdString(m_files[i - 1]));
        else
            profile.remove(key);
    }
}

CWinApp::CWinApp()
{
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    // A later CWinApp may have taken over the pointer, which must then stay.
    if (g_pApp == this)
        g_pApp = nullptr;
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return 0;
}

void CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> doc_template)
{
    m_templates.push_back(std::move(doc_template));
}

void CWinApp::DestroyDocTemplates()
{
    m_templates.clear();
}

CDocTemplate* CWinApp::GetFirstDocTemplate() const
{
    return m_templates.empty() ? nullptr : m_templates.front().get();
}

// Returns null when no template rates the path above noAttempt or when the chosen template returns
// null; OnOpenRecentFile then drops the entry.
CDocument* CWinApp::OpenDocumentFile(const std::string& path)
{
    CDocTemplate* best = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    CDocument* open = nullptr;
    for (const auto& t : m_templates) {
        CDocument* match = nullptr;
        const CDocTemplate::Confidence c = t->MatchDocType(path, match);
        // The strict comparison lets the template added first win a tie. The document found is
        // stored together with its template, so a weaker match cannot supply it.
        if (c > bestMatch) {
            bestMatch = c;
            best = t.get();
            open = match;
        }
        if (c == CDocTemplate::yesAlreadyOpen)
            break;
    }
    if (!best)
        return nullptr;
    if (open) {
        // The file is shown already: bring its first window forward.
        if (!open->GetViews().empty())
            if (CFrameWnd* frame = open->GetViews().front()->GetParentFrame())
                frame->ActivateFrame();
        return open;
    }
    return best->OpenDocumentFile(&path);
}

// On input, name is the suggestion shown in the prompt; it is overwritten only when a file is
// chosen. Without pTemplate every template may add a filter.
BOOL CWinApp::DoPromptFileName(std::string& name, UINT titleId, BOOL openFileDialog, CDocTemplate* pTemplate)
{
    CFilePromptRequest request;
    request.open = openFileDialog != FALSE;
    request.title = LoadString(titleId);
    request.fileMustExist = request.open;
    request.initialName = name;
    auto addFilter = [&request](CDocTemplate* t) {
        std::string filterName;
        std::string ext;
        // A template lacking either string adds no filter. The extension ".tzd" gives the pattern
        // "*.tzd" and, when saving, the default extension "tzd" without its dot; the first
        // template with a filter sets that default.
        if (t->GetDocString(filterName, CDocTemplate::filterName) && t->GetDocString(ext, CDocTemplate::filterExt)) {
            request.filters.emplace_back(filterName, "*" + ext);
            // A name typed into the Open prompt is taken as typed: the caller judges its extension, and a
            // file without one is still found.
            if (!request.open && request.defaultExt.empty())
                request.defaultExt = ext.substr(ext.find('.') == 0 ? 1 : 0);
        }
    };
    if (pTemplate)
        addFilter(pTemplate);
    else
        for (const auto& t : m_templates)
            addFilter(t.get());
    std::string all = LoadString(AFX_IDS_ALLFILTER);
    request.filters.emplace_back(all.empty() ? std::string("All Files (*)") : all, "*");
    std::optional<std::string> chosen = FilePrompt().Prompt(request);
    if (!chosen)
        return FALSE;
    name = *chosen;
    return TRUE;
}

BOOL CWinApp::SaveAllModified()
{
    // Stops at the first template that answers FALSE; the ones after it are not asked.
    for (const auto& t : m_templates)
        if (!t->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL endSession)
{
    for (const auto& t : m_templates)
        t->CloseAllDocuments(endSession);
}

std::string CWinApp::GetProfilePath() const
{
    // A path set by SetProfilePath wins. Otherwise the program path "/opt/x/bin/draw" gives
    // "draw.conf" in the configuration folder; an empty program path falls back to a fixed name.
    if (!m_strProfilePath.empty())
        return m_strProfilePath;
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return (dir + "/"
        + QFileInfo(QString::fromStdString(m_strProgramPath.empty() ? "tezoma" : m_strProgramPath)).baseName()
        + ".conf")
        .toStdString();
}

void CWinApp::LoadStdProfileSettings(int maxRecent)
{
    // A size of zero or less creates no list and leaves m_pRecentFileList null, which its users
    // check for.
    if (maxRecent > 0) {
        m_pRecentFileList = std::make_unique<CRecentFileList>("Recent File List", "File", maxRecent);
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    if (m_nNumPreviewPages != 0)
        WriteProfileInt("Settings", "PreviewPages", m_nNumPreviewPages);
}

void CWinApp::AddToRecentFileList(const std::string& path)
{
    if (!m_pRecentFileList)
        return;
    m_pRecentFileList->Add(path);
    // Written at once, so the entry survives a run that never reaches ExitInstance.
    m_pRecentFileList->WriteList();
}

int CWinApp::GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) const
{
    QSettings profile = OpenProfile(*this);
    bool ok = false;
    // The slash makes the section a settings group, so the key matches one written through
    // beginGroup. A missing entry or one that is no integer leaves ok false and yields the
    // default.
    const int v = profile.value(QString::fromStdString(section + "/" + entry)).toInt(&ok);
    return ok ? v : defaultValue;
}

BOOL CWinApp::WriteProfileInt(const std::string& section, const std::string& entry, int value) const
{
    QSettings profile = OpenProfile(*this);
    profile.setValue(QString::fromStdString(section + "/" + entry), value);
    // The status tells of a failed write only after sync has pushed the value to the file.
    profile.sync();
    return profile.status() == QSettings::NoError ? TRUE : FALSE;
}

// A missing entry reads as an empty string, just like a stored empty one.
std::string CWinApp::GetProfileString(const std::string& section, const std::string& entry) const
{
    QSettings profile = OpenProfile(*this);
    return profile.value(QString::fromStdString(section + "/" + entry)).toString().toStdString();
}

BOOL CWinApp::WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) const
{
    QSettings profile = OpenProfile(*this);
    profile.setValue(QString::fromStdString(section + "/" + entry), QString::fromStdString(value));
    profile.sync();
    return profile.status() == QSettings::NoError ? TRUE : FALSE;
}

// Keeps the arguments for later ParseCommandLine calls and parses them now, because RunEmbedded
// and RunAutomated read m_cmdInfo.
void CWinApp::SetCommandLine(std::vector<std::string> args)
{
    m_args = std::move(args);
    m_cmdInfo = CCommandLineInfo();
    m_cmdInfo.Parse(m_args);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const
{
    info.Parse(m_args);
}

std::string CWinApp::GetHelpFilePath() const
{
    return GetDataFilePath((ProgramFile(m_strProgramPath).completeBaseName() + ".HLP").toStdString());
}

std::string CWinApp::GetDataFolder() const
{
    const QFileInfo program = ProgramFile(m_strProgramPath);
    const QDir bin(program.absolutePath());
    // For "/opt/x/bin/draw" this gives "/opt/x/share/draw". cleanPath removes the ".." from the
    // text alone, so the folder need not exist.
    return QDir::cleanPath(bin.absoluteFilePath("../share/" + program.completeBaseName())).toStdString();
}

std::string CWinApp::GetDataFilePath(const std::string& name) const
{
    return GetDataFolder() + "/" + name;
}

void CWinApp::WinHelp(DWORD data, UINT command)
{
    HelpService().WinHelp(GetHelpFilePath(), command, data);
}

void CWinApp::OnFileNew()
{
    if (CDocTemplate* t = GetFirstDocTemplate())
        t->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    std::string name;
    if (!DoPromptFileName(name, AFX_IDS_OPENFILE, TRUE, nullptr))
        return;
    OpenDocumentFile(name);
}

void CWinApp::OnFilePrintSetup()
{
    PrintSetup().RunPrintSetup();
}

void CWinApp::OnAppExit()
{
    // Only asks the window to close.
    if (m_pMainWnd)
        m_pMainWnd->close();
}

void CWinApp::OnOpenRecentFile(UINT id)
{
    if (!m_pRecentFileList)
        return;
    // An id below ID_FILE_MRU_FILE1 wraps in the unsigned subtraction and is caught as a negative
    // index.
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= static_cast<int>(m_pRecentFileList->Files().size()))
        return;
    // Copied, so the path stays valid if the list changes while the file opens.
    const std::string path = m_pRecentFileList->Files()[index];
    if (!OpenDocumentFile(path)) {
        m_pRecentFileList->Remove(index);
        m_pRecentFileList->WriteList();
    }
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (!m_pRecentFileList) {
        pCmdUI->Enable(FALSE);
        return;
    }
    std::vector<std::pair<UINT, std::string>> items;
    const std::string currentDir = QDir::currentPath().toStdString();
    for (int n = 1; n <= static_cast<int>(m_pRecentFileList->Files().size()); ++n) {
        const std::string shown = m_pRecentFileList->GetDisplayName(n - 1, currentDir);
        std::string escaped;
        // A single '&' would mark a shortcut letter, so those in the name are doubled: "R&D.tzd"
        // as second entry becomes "&2 R&&D.tzd".
        for (char c : shown) {
            if (c == '&')
                escaped += '&';
            escaped += c;
        }
        // Ids follow the list order from ID_FILE_MRU_FILE1, which OnOpenRecentFile relies on to
        // get the index back.
        items.emplace_back(ID_FILE_MRU_FILE1 + n - 1, "&" + std::to_string(n) + " " + escaped);
    }
    pCmdUI->SetMenuItems(items);
    pCmdUI->Enable(!items.empty());
}

const CCommandMap& CWinApp::GetCommandMap() const
{
    using C = CommandsOf<CWinApp>;
    // Built once, on first use, and linked to the base class's map. The qualified call is needed:
    // a plain GetCommandMap() would enter this override again. One update handler on the first
    // recent-file id supplies the items for all entries.
    static const CCommandMap map(&CCmdTarget::GetCommandMap(),
        {
            C::On(ID_FILE_NEW, &CWinApp::OnFileNew),
            C::On(ID_FILE_OPEN, &CWinApp::OnFileOpen),
            C::On(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup),
            C::On(ID_APP_EXIT, &CWinApp::OnAppExit),
            C::OnRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, &CWinApp::OnOpenRecentFile),
            C::OnUpdate(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu),
        });
    return map;
}
