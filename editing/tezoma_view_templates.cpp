#include "editing/diagram_document.h"
#include "editing/log.h"
#include "editing/tezoma_view.h"
#include "editing/transfer_item.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "platform/commands/framework_texts.h"
#include "platform/core/services.h"
#include "platform/docview/app_services.h"
#include "platform/docview/doc_template.h"
#include "platform/docview/document.h"
#include "platform/docview/ole_data_object.h"
#include "platform/docview/wait_cursor.h"
#include "platform/docview/win_app.h"
#include "platform/io/archive.h"
#include "platform/io/file_exception.h"
#include "platform/io/storage.h"
#include "resources/resource.h"
#include "resources/texts.h"

#include <QDir>
#include <QStandardPaths>
#include <optional>

namespace {

// The templates live in the user's own data folder: the program's folder is not writable once installed.
QString TemplateFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/" + kTemplateFolder;
}

CFilePromptRequest TemplatePrompt(bool open, const QString& folder)
{
    CFilePromptRequest request;
    request.open = open;
    request.title = open ? "Select Tezoma Template" : "Save Tezoma Template as";
    request.filters = { { "Tezoma Template (*.tzp)", "*.tzp" } };
    request.defaultExt = "tzp";
    request.initialName = "*.tzp";
    request.initialFolder = folder.toStdString();
    return request;
}

// The statements data on the clipboard as the clipboard holds them; empty when it offers none.
std::vector<BYTE> ClipboardStatements()
{
    COleDataObject data;
    data.AttachClipboard();
    return data.GetFileData(g_cfStatementsPrivate);
}

BOOL ClipboardOffersStatements()
{
    COleDataObject data;
    data.AttachClipboard();
    return g_cfStatementsPrivate && data.IsDataAvailable(g_cfStatementsPrivate);
}

void ReportTemplateFailure(const char* text)
{
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION, kProductCaption);
}

} // namespace

std::vector<CCommandMap::Entry> CTezomaView::TemplateCommandEntries()
{
    using C = CommandsOf<CTezomaView>;
    return {
        C::On(ID_PASTE_TO_TEMPLATE, &CTezomaView::OnPasteToTemplate, &CTezomaView::OnUpdatePasteToTemplate),
        C::On(ID_INSERT_TEMPLATE, &CTezomaView::OnInsertTemplate, &CTezomaView::OnUpdateInsertTemplate),
        C::On(ID_PASTE_TO_NEW_FILE, &CTezomaView::OnPasteToNewFile, &CTezomaView::OnUpdatePasteToNewFile),
    };
}

void CTezomaView::OnUpdatePasteToTemplate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ClipboardOffersStatements());
}

void CTezomaView::OnUpdatePasteToNewFile(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ClipboardOffersStatements());
}

void CTezomaView::OnUpdateInsertTemplate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pEditor && m_pDiagram && !m_pEditor->m_pSelRgn
        && m_pEditor->m_caretInsert.m_pStatement != m_pDiagram->m_pRoot);
}

void CTezomaView::OnPasteToTemplate()
{
    const std::vector<BYTE> block = ClipboardStatements();
    if (block.empty())
        return;
    const QString folder = TemplateFolder();
    if (!QDir().mkpath(folder)) {
        qCWarning(lcEditing, "Cannot create the template folder %s", qPrintable(folder));
        ReportTemplateFailure(kMsgFailedCreateTemplateDir);
        return;
    }
    // The later file prompts start here too; the process's current folder stays as it was.
    SetFilePromptFolder(folder.toStdString());
    const std::optional<std::string> path = FilePrompt().Prompt(TemplatePrompt(false, folder));
    if (!path)
        return;
    try {
        // The clipboard's block as it stands, written whole or not at all.
        SaveFileAtomically(block, *path);
    } catch (const std::exception& e) {
        qCWarning(lcEditing, "Cannot write the template %s: %s", path->c_str(), e.what());
        ReportTemplateFailure(kMsgFailedCreateTemplate);
    }
}

void CTezomaView::OnInsertTemplate()
{
    if (!m_pEditor || !m_pDiagram)
        return;
    const CWaitCursor wait;
    const QString folder = TemplateFolder();
    QString start = QString::fromStdString(FilePromptFolder());
    if (QDir(folder).exists()) {
        SetFilePromptFolder(folder.toStdString());
        start = folder;
    }
    const std::optional<std::string> path = FilePrompt().Prompt(TemplatePrompt(true, start));
    if (!path)
        return;
    std::vector<BYTE> bytes;
    try {
        bytes = ReadWholeFile(*path);
    } catch (const std::exception& e) {
        qCWarning(lcEditing, "Cannot open the template %s: %s", path->c_str(), e.what());
        ReportTemplateFailure(kMsgFailedFindTemplate);
        return;
    }
    IDiagramDocument* doc = GetDiagramDocument();
    SCB* current = m_pEditor->m_caretInsert.m_pStatement;
    int linked = 0;
    try {
        CArchive ar(std::move(bytes));
        ar.m_pDocument = GetDocument();
        // Each statement goes right above the current one, so they stand in the file's order.
        doc->ReadStatementBlock(ar, [&](SCB* s) {
            if (!m_pEditor->LinkStatement(s, current, LINK_BEFORE))
                return FALSE;
            ++linked;
            return TRUE;
        });
    } catch (const std::exception& e) {
        qCWarning(lcEditing, "Cannot read the template %s: %s", path->c_str(), e.what());
        // The framework's message for data it cannot read; what was linked before the data failed stays in
        // the diagram, laid out with the rest.
        AfxMessageBox(kAfxUnexpectedFileFormat, MB_ICONEXCLAMATION);
    }
    if (linked == 0)
        return;
    CDC& dc = PrepareClientDC();
    RecalcLayout(&dc);
    PlaceCaret(&dc, CARET_TEXT_START);
    // The layout changed: the other views place their carets again.
    ReportChange(HINT_PLACE_CARET);
    Invalidate();
}

void CTezomaView::OnPasteToNewFile()
{
    const std::vector<BYTE> block = ClipboardStatements();
    if (block.empty())
        return;
    CWinApp* app = AfxGetApp();
    CDocTemplate* diagrams = app ? app->GetFirstDocTemplate() : nullptr;
    CDocument* doc = diagrams ? diagrams->OpenDocumentFile(nullptr, TRUE) : nullptr;
    auto* diagramDoc = dynamic_cast<IDiagramDocument*>(doc);
    CTezomaView* view = nullptr;
    for (CView* v : doc ? doc->GetViews() : std::vector<CView*>())
        if ((view = dynamic_cast<CTezomaView*>(v)))
            break;
    if (!diagramDoc || !diagramDoc->GetDiagram() || !view || !view->GetEditor()) {
        ReportTemplateFailure(kMsgFailedCreateDiagram);
        return;
    }
    CDiagram& diagram = *diagramDoc->GetDiagram();
    CEditor& editor = *view->GetEditor();
    bool failed = false;
    try {
        CArchive ar(block);
        ar.m_pDocument = doc;
        // The count decides where the statements go: one becomes the first statement itself, with its
        // expansion; any other number becomes the expansion of the new empty first statement.
        const int count = block.size() >= 3 ? block[1] | (block[2] << 8) : -1;
        SCB* last = nullptr;
        diagramDoc->ReadStatementBlock(ar, [&](SCB* s) {
            if (count == 1) {
                CDiagram::DeleteChain(diagram.m_pRoot);
                diagram.m_pRoot = s;
                return TRUE;
            }
            if (!editor.LinkStatement(s, last ? last : diagram.m_pRoot, last ? LINK_AFTER : LINK_FIRST_CHILD))
                return FALSE;
            last = s;
            return TRUE;
        });
    } catch (const std::exception& e) {
        qCWarning(lcEditing, "Cannot make a diagram of the clipboard's statements: %s", e.what());
        failed = true;
    }
    // Whatever was read, the new diagram is sound: a first statement with a line, its links both ways.
    SCB* root = diagram.m_pRoot;
    if (root->m_lines.empty()) {
        root->m_lines.emplace_back().push_back(CStringBlock::MakeText());
        root->RecalcTextSize();
    }
    CDiagram::Relink(root, nullptr, nullptr);
    editor.ValidateStatements();
    doc->SetModifiedFlag();
    view->GoHome();
    if (failed)
        ReportTemplateFailure(kMsgFailedCreateDiagram);
}
