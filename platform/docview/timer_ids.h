#pragma once

#include "platform/core/geometry.h"

#include <map>

class QObject;

// Window timers by the program's ids over the toolkit's timers: setting an id again restarts it.
class CTimerIds {
public:
    UINT Set(QObject& owner, UINT id, UINT elapse);
    BOOL Kill(QObject& owner, UINT id);
    // The program's id of a toolkit timer; 0 when it is not one of these.
    UINT Find(int toolkitId) const;
    bool IsRunning(UINT id) const { return m_ids.count(id) != 0; }

private:
    std::map<UINT, int> m_ids;
};
