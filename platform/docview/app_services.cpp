/*
 * Supplies the default file prompt, print setup, print service, system queries and help message,
 * and lets a caller swap each for another at run time. Every service has a slot built around its
 * default; the getters ask the slot for the service in force and the setters install a
 * replacement. Print setup and print service share one printer object, made when first asked for,
 * while the other defaults are constant-initialised globals. The folder for file prompts is a
 * single string that the prompt itself does not read, so a caller has to pass it on in the
 * request.
 */
#include "platform/docview/app_services.h"

#include "platform/commands/framework_texts.h"
#include "platform/commands/resource_provider.h"
#include "platform/core/printer_info.h"
#include "platform/core/service_slot.h"
#include "platform/core/services.h"
#include "platform/qt/qt_printer_info.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStorageInfo>
#include <unistd.h>

namespace {

class CQtFilePrompt : public CFilePrompt {
public:
    std::optional<std::string> Prompt(const CFilePromptRequest& request) override
    {
        QStringList filters;
        for (const auto& [name, patterns] : request.filters) {
            // The shown name keeps its own pattern text; the dialog filters by the patterns given.
            QString shown = QString::fromStdString(name);
            // The name is cut at its first parenthesis so that the patterns appear once: "Tezoma
            // Files (*.tzd)" with "*.tzd" becomes "Tezoma Files", then "Tezoma Files (*.tzd)"
            // again.
            const int paren = shown.indexOf('(');
            if (paren >= 0)
                shown = shown.left(paren).trimmed();
            filters << shown + " (" + QString::fromStdString(patterns) + ")";
        }
        QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title));
        // The toolkit's own dialog matches name patterns in any case, as the choice is tested afterwards; the
        // desktop's dialogs may not.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
        dialog.setNameFilters(filters);
        dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // Only an open request that insists on an existing file is held to one; in the other cases
        // a new name can be typed and returned.
        dialog.setFileMode(request.open && request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::ReadOnly, request.open);
        if (!request.defaultExt.empty())
            dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt));
        if (!request.initialFolder.empty())
            dialog.setDirectory(QString::fromStdString(request.initialFolder));
        if (!request.initialName.empty())
            dialog.selectFile(QString::fromStdString(request.initialName));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().front().toStdString();
    }
};

class CPosixSystemInfo : public CSystemInfo {
public:
    std::optional<std::uint64_t> TotalPhysicalMemory() override
    {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGE_SIZE);
        // sysconf gives -1 on failure, which the unsigned casts below would turn into a huge size.
        if (pages < 0 || pageSize < 0)
            return std::nullopt;
        // Both factors are widened first, so the product is formed in 64 bits: 4194304 pages of
        // 4096 bytes give 17179869184.
        return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    }

    std::optional<CDiskFree> FreeDiskSpace(const std::string& folder) override
    {
        QStorageInfo storage(QString::fromStdString(folder));
        if (!storage.isValid() || !storage.isReady() || storage.bytesAvailable() < 0)
            return std::nullopt;
        return CDiskFree { static_cast<std::uint64_t>(storage.bytesAvailable()), storage.rootPath().toStdString() };
    }
};

// There is no viewer for the help files of this program's kind; a request says so.
class CMessageHelpService : public CHelpService {
public:
    void WinHelp(const std::string& file, UINT command, DWORD) override
    {
        // No viewer was opened, so a request to close help passes without a message.
        if (command == HELP_QUIT)
            return;
        AfxMessageBox(FormatMessage(kAfxHelpNotFound, QFileInfo(QString::fromStdString(file)).fileName().toStdString()),
            MB_ICONEXCLAMATION);
    }
};

CQtPrinterInfo& TheApplicationPrinter()
{
    // Made on first use: the toolkit's printer support needs the application object.
    static CQtPrinterInfo printer;
    return printer;
}

constinit CQtFilePrompt g_qtFilePrompt;
constinit CPosixSystemInfo g_posixSystemInfo;
constinit CMessageHelpService g_messageHelp;

constinit CServiceSlot<CFilePrompt> g_filePrompt { g_qtFilePrompt };
// The lambda puts off making the printer: built during static initialisation, it would come before
// the application object.
constinit CServiceSlot<CPrintSetup> g_printSetup { []() -> CPrintSetup& { return TheApplicationPrinter(); } };
constinit CServiceSlot<CPrintService> g_printService { []() -> CPrintService& { return TheApplicationPrinter(); } };
constinit CServiceSlot<CSystemInfo> g_systemInfo { g_posixSystemInfo };
constinit CServiceSlot<CHelpService> g_help { g_messageHelp };

std::string& FilePromptFolderSlot()
{
    static std::string folder;
    return folder;
}

} // namespace

// The reference shows later changes, so copy the string to keep the present folder.
const std::string& FilePromptFolder()
{
    return FilePromptFolderSlot();
}

void SetFilePromptFolder(const std::string& folder)
{
    FilePromptFolderSlot() = folder;
}

CFilePrompt& FilePrompt()
{
    return g_filePrompt.Get();
}
CFilePrompt* SetFilePrompt(CFilePrompt* prompt)
{
    return g_filePrompt.Install(prompt);
}

CPrintSetup& PrintSetup()
{
    return g_printSetup.Get();
}
CPrintSetup* SetPrintSetup(CPrintSetup* setup)
{
    return g_printSetup.Install(setup);
}

// Goes past the slots: a replacement installed for print setup or printing does not change what
// this returns.
CPrinterInfo& ApplicationPrinter()
{
    return TheApplicationPrinter();
}

CPrintService& PrintService()
{
    return g_printService.Get();
}
CPrintService* SetPrintService(CPrintService* service)
{
    return g_printService.Install(service);
}

CSystemInfo& SystemInfo()
{
    return g_systemInfo.Get();
}
CSystemInfo* SetSystemInfo(CSystemInfo* info)
{
    return g_systemInfo.Install(info);
}

CHelpService& HelpService()
{
    return g_help.Get();
}
CHelpService* SetHelpService(CHelpService* help)
{
    return g_help.Install(help);
}
