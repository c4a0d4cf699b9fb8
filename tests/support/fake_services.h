#pragma once

#include "platform/commands/resource_provider.h"
#include "platform/core/printer_info.h"
#include "platform/core/service_slot.h"
#include "platform/docview/app_services.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

// File prompts answered from a queue (nullopt = Cancel; an empty queue cancels), every request kept.
// Installs itself for its lifetime.
class CFakeFilePrompt : public CFilePrompt {
public:
    std::optional<std::string> Prompt(const CFilePromptRequest& request) override;

    std::deque<std::optional<std::string>> m_answers;
    std::vector<CFilePromptRequest> m_requests;

private:
    CScopedService<CFilePrompt> m_installed { SetFilePrompt, this };
};

// A default printer as a test sets it up: none, one whose information context fails, or one with a
// printable area; and the Print Setup dialog's answer. Installs itself as both for its lifetime.
class CTestPrinter : public CPrinterInfo, public CPrintSetup {
public:
    // A printer with that printable area, or none.
    explicit CTestPrinter(std::optional<CSize> printableMM = std::nullopt);
    std::optional<CSize> GetDefaultPrintableSizeMM() override;
    bool HasDefaultPrinter() override { return m_bHasPrinter; }
    bool RunPrintSetup() override;

    bool m_bHasPrinter = false;
    bool m_bICFails = false;
    CSize m_printableMM;
    bool m_bSetupAnswer = true;
    // A printer with this printable area that an accepted Print Setup chooses, if any.
    std::optional<CSize> m_setupChoosesMM;
    int m_nSetupRuns = 0;
    int m_nQueries = 0;

private:
    CScopedService<CPrinterInfo> m_installedInfo { SetPrinterInfo, this };
    CScopedService<CPrintSetup> m_installedSetup { SetPrintSetup, this };
};

class CFakeSystemInfo : public CSystemInfo {
public:
    std::optional<std::uint64_t> TotalPhysicalMemory() override { return m_memory; }
    std::optional<CDiskFree> FreeDiskSpace(const std::string& folder) override;

    std::optional<std::uint64_t> m_memory;
    std::optional<CDiskFree> m_disk;
    std::vector<std::string> m_folders;

private:
    CScopedService<CSystemInfo> m_installed { SetSystemInfo, this };
};

class CRecordingHelp : public CHelpService {
public:
    struct Request {
        std::string file;
        UINT command;
        DWORD data;
    };
    void WinHelp(const std::string& file, UINT command, DWORD data) override
    {
        m_requests.push_back({ file, command, data });
    }
    std::vector<Request> m_requests;

private:
    CScopedService<CHelpService> m_installed { SetHelpService, this };
};

// Resources assembled by a test; installed for its lifetime.
class CTestResources : public CResourceProvider {
public:
    const std::string* FindString(UINT id) const override;
    const CMenuTemplate* FindMenu(UINT id) const override;
    const CAccelTable* FindAccelerators(UINT id) const override;
    const CDialogTemplate* FindDialog(UINT id) const override;
    std::vector<UINT> FindToolbar(UINT id) const override;

    std::map<UINT, std::string> m_strings;
    std::map<UINT, CMenuTemplate> m_menus;
    std::map<UINT, CAccelTable> m_accels;
    std::map<UINT, CDialogTemplate> m_dialogs;
    std::map<UINT, std::vector<UINT>> m_toolbars;

private:
    CScopedService<const CResourceProvider> m_installed { SetResources, this };
};
