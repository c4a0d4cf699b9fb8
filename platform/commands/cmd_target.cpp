/*
 * Routes a command id to a handler, either to run it or to ask how it should show. ExecuteCommand
 * first calls IsCommandEnabled, which runs UpdateCommandUI on a plain CCmdUI with no widget, and
 * sends CN_COMMAND only if that leaves it enabled. Answers come back in the flags of the CCmdUI
 * and in the result of OnCmdMsg.
 */
#include "platform/commands/cmd_target.h"

void CCmdUI::Enable(BOOL on)
{
    m_bEnabled = on != FALSE;
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int check)
{
    m_nCheck = check;
    m_bCheckChanged = true;
}

void CCmdUI::SetText(const std::string&) { }

void CCmdUI::SetMenuItems(const std::vector<std::pair<UINT, std::string>>&) { }

const CCommandMap::Entry* CCommandMap::FindCommand(UINT id) const
{
    return FindNotify(id, CN_COMMAND);
}

const CCommandMap::Entry* CCommandMap::FindNotify(UINT id, int code) const
{
    for (const CCommandMap* map = this; map; map = map->m_pBase)
        for (const Entry& e : map->m_entries)
            if (e.command && e.nCode == code && id >= e.nFirst && id <= e.nLast)
                return &e;
    return nullptr;
}

const CCommandMap::Entry* CCommandMap::FindUpdate(UINT id) const
{
    for (const CCommandMap* map = this; map; map = map->m_pBase)
        for (const Entry& e : map->m_entries)
            if (e.update && id >= e.nFirst && id <= e.nLast)
                return &e;
    return nullptr;
}

const CCommandMap& CCmdTarget::GetCommandMap() const
{
    static const CCommandMap map(nullptr, {});
    return map;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, CCmdUI* pCmdUI)
{
    return DispatchOwnCommand(id, code, pCmdUI);
}

BOOL CCmdTarget::DispatchOwnCommand(UINT id, int code, CCmdUI* pCmdUI)
{
    const CCommandMap& map = GetCommandMap();
    if (code == CN_UPDATE_COMMAND_UI) {
        const CCommandMap::Entry* e = map.FindUpdate(id);
        if (!e || !pCmdUI)
            return FALSE;
        // Cleared first so that only a request made by this handler counts.
        pCmdUI->m_bContinueRouting = false;
        e->update(*this, pCmdUI);
        // The handler declined: FALSE lets a routing override try its next target, and m_bHandled
        // is left alone.
        if (pCmdUI->m_bContinueRouting) {
            pCmdUI->m_bContinueRouting = false;
            return FALSE;
        }
        pCmdUI->m_bHandled = true;
        return TRUE;
    }
    const CCommandMap::Entry* e = map.FindNotify(id, code);
    if (!e)
        return FALSE;
    if (pCmdUI) // a probe only asks whether a handler exists
        return TRUE;
    return e->command(*this, id);
}

void UpdateCommandUI(CCmdTarget& route, CCmdUI& ui, bool disableIfNoHandler)
{
    // Only the change marks are reset; m_bEnabled and m_nCheck keep their values until something
    // sets them.
    ui.m_bHandled = false;
    ui.m_bEnableChanged = false;
    ui.m_bCheckChanged = false;
    route.OnCmdMsg(ui.m_nID, CN_UPDATE_COMMAND_UI, &ui);
    // A handler that set only a check mark or text also lands here, so the search for a command
    // handler decides the enabling.
    if (disableIfNoHandler && !ui.m_bEnableChanged) {
        // No update handler decided: a command without a handler anywhere on the route is shown disabled.
        CCmdUI probe;
        probe.m_nID = ui.m_nID;
        // Passing the probe makes DispatchOwnCommand report a handler without running it.
        ui.Enable(route.OnCmdMsg(ui.m_nID, CN_COMMAND, &probe));
    }
}

BOOL IsCommandEnabled(CCmdTarget& route, UINT id)
{
    CCmdUI state;
    state.m_nID = id;
    UpdateCommandUI(route, state);
    return state.m_bEnabled ? TRUE : FALSE;
}

BOOL ExecuteCommand(CCmdTarget& route, UINT id)
{
    if (!IsCommandEnabled(route, id))
        return FALSE;
    return route.OnCmdMsg(id, CN_COMMAND, nullptr);
}
