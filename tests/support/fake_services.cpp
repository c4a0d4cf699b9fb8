/*
 * Answers service calls from queues, fields and maps that a test fills, and keeps a record of
 * prompts, printer queries, setup runs and disk folders. An accepted setup run can change the
 * printer that later size queries see. Resource lookups leave the maps unchanged and give null for
 * an unknown id, or an empty list for a toolbar.
 */
#include "support/fake_services.h"

std::optional<std::string> CFakeFilePrompt::Prompt(const CFilePromptRequest& request)
{
    m_requests.push_back(request);
    if (m_answers.empty())
        return std::nullopt;
    // Copied out before the pop destroys it. A queued nullopt cancels like an empty queue, but
    // uses up its place.
    std::optional<std::string> answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

CTestPrinter::CTestPrinter(std::optional<CSize> printableMM)
    : m_bHasPrinter(printableMM.has_value())
    , m_printableMM(printableMM.value_or(CSize()))
{
}

std::optional<CSize> CTestPrinter::GetDefaultPrintableSizeMM()
{
    ++m_nQueries;
    // A failing information context gives no size although HasDefaultPrinter still says there is a
    // printer. The query has been counted either way.
    if (!m_bHasPrinter || m_bICFails)
        return std::nullopt;
    return m_printableMM;
}

bool CTestPrinter::RunPrintSetup()
{
    ++m_nSetupRuns;
    // A refused setup changes nothing, and an accepted one with no chosen size keeps the current
    // printer.
    if (m_bSetupAnswer && m_setupChoosesMM) {
        m_bHasPrinter = true;
        m_printableMM = *m_setupChoosesMM;
    }
    return m_bSetupAnswer;
}

std::optional<CDiskFree> CFakeSystemInfo::FreeDiskSpace(const std::string& folder)
{
    m_folders.push_back(folder);
    return m_disk;
}

const std::string* CTestResources::FindString(UINT id) const
{
    auto it = m_strings.find(id);
    // The pointer leads into the map itself, so it holds until that entry is erased or the map
    // goes away.
    return it == m_strings.end() ? nullptr : &it->second;
}

const CMenuTemplate* CTestResources::FindMenu(UINT id) const
{
    auto it = m_menus.find(id);
    return it == m_menus.end() ? nullptr : &it->second;
}

const CAccelTable* CTestResources::FindAccelerators(UINT id) const
{
    auto it = m_accels.find(id);
    return it == m_accels.end() ? nullptr : &it->second;
}

const CDialogTemplate* CTestResources::FindDialog(UINT id) const
{
    auto it = m_dialogs.find(id);
    return it == m_dialogs.end() ? nullptr : &it->second;
}

std::vector<UINT> CTestResources::FindToolbar(UINT id) const
{
    auto it = m_toolbars.find(id);
    return it == m_toolbars.end() ? std::vector<UINT>() : it->second;
}
