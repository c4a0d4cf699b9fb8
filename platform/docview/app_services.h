#pragma once

#include "platform/core/geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Platform services the application reaches through the framework, each replaceable by a test double.
// Texts and paths are Windows-1252 in and out, as the rest of the program holds them... except paths,
// which are the file system's own bytes (UTF-8 on Linux).

// File Open and Save As prompts.
struct CFilePromptRequest {
    bool open = true;
    std::string title;
    // (name shown, patterns separated by blanks) in order, e.g. ("Tezoma Files (*.tzd)", "*.tzd"); patterns
    // match in any case.
    std::vector<std::pair<std::string, std::string>> filters;
    std::string defaultExt; // added (without the dot) to a typed name that has none; empty adds nothing
    std::string initialName;
    // The folder the prompt starts in; empty: the toolkit's choice.
    std::string initialFolder;
    bool fileMustExist = false;
};

// Where the framework's own file prompts (Open, Save As) start: the folder a template command chose last,
// empty before. The process's current folder is never changed for it.
const std::string& FilePromptFolder();
void SetFilePromptFolder(const std::string& folder);

class CFilePrompt {
public:
    virtual ~CFilePrompt() = default;
    // The chosen path, or nullopt when cancelled.
    virtual std::optional<std::string> Prompt(const CFilePromptRequest& request) = 0;
};

// The print setup dialog.
class CPrintSetup {
public:
    virtual ~CPrintSetup() = default;
    // true on OK.
    virtual bool RunPrintSetup() = 0;
};

// The printer that a print job or a preview prints on, and the print dialog of a job.
class CPrintInfo;
class QPrinter;
class CPrintService {
public:
    virtual ~CPrintService() = default;
    // A printer of its own for one job, set up as the application's printer is; where no printer is
    // installed and none was set up, a PDF printer whose printable area is the page a diagram falls back
    // to. Never null.
    virtual std::unique_ptr<QPrinter> MakeJobPrinter() = 0;
    // The print dialog on the job's printer (its choices go into the printer, the page range as the
    // printer's range); false when cancelled.
    virtual bool RunPrintDialog(QPrinter& printer, const CPrintInfo& info) = 0;
};

// Memory and disk queries for the About box.
struct CDiskFree {
    std::uint64_t bytesFree = 0;
    std::string mountPoint;
};

class CSystemInfo {
public:
    virtual ~CSystemInfo() = default;
    virtual std::optional<std::uint64_t> TotalPhysicalMemory() = 0;
    // The free space of the file system holding the folder.
    virtual std::optional<CDiskFree> FreeDiskSpace(const std::string& folder) = 0;
};

// The help viewer: there is no help viewer here; requests go to this service.
class CHelpService {
public:
    virtual ~CHelpService() = default;
    virtual void WinHelp(const std::string& file, UINT command, DWORD data) = 0;
};

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_FINDER = 0x000B;
constexpr UINT HELP_PARTIALKEY = 0x0105;

// The services in force; each has a real default (the toolkit's dialogs, the system's queries). Set returns
// the previous service and takes null for the default. Not owned.
CFilePrompt& FilePrompt();
CFilePrompt* SetFilePrompt(CFilePrompt* prompt);
CPrintSetup& PrintSetup();
CPrintSetup* SetPrintSetup(CPrintSetup* setup);
// The printer the application prints on: the system's default until Print Setup chooses another, or where
// none is installed the PDF printer that Print Setup prepares. Its answers are what the application installs
// as the process's printer query (platform/core/printer_info.h); it is also Print Setup's default.
class CPrinterInfo;
CPrinterInfo& ApplicationPrinter();
CPrintService& PrintService();
CPrintService* SetPrintService(CPrintService* service);
CSystemInfo& SystemInfo();
CSystemInfo* SetSystemInfo(CSystemInfo* info);
CHelpService& HelpService();
CHelpService* SetHelpService(CHelpService* help);
