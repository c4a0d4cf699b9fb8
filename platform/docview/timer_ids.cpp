/*
 * Maps the program's timer ids to Qt's: Set replaces a running timer and Find translates a fired
 * one back.
 */
#include "platform/docview/timer_ids.h"

#include <QObject>

UINT CTimerIds::Set(QObject& owner, UINT id, UINT elapse)
{
    Kill(owner, id);
    const int toolkitId = owner.startTimer(static_cast<int>(elapse));
    // By now the old timer is gone, so a failed start leaves the id stopped.
    if (toolkitId == 0)
        return 0;
    m_ids[id] = toolkitId;
    return id;
}

BOOL CTimerIds::Kill(QObject& owner, UINT id)
{
    auto it = m_ids.find(id);
    if (it == m_ids.end())
        return FALSE;
    owner.killTimer(it->second);
    m_ids.erase(it);
    return TRUE;
}

UINT CTimerIds::Find(int toolkitId) const
{
    for (const auto& [id, tk] : m_ids)
        if (tk == toolkitId)
            return id;
    return 0;
}
