/*
 * Finds a key's command by linear search; the first match wins, and FVIRTKEY plays no part in the
 * comparison.
 */
#include "platform/commands/accel.h"

WORD CAccelTable::Translate(WORD key, BYTE modifiers) const
{
    const BYTE wanted = modifiers & (FSHIFT | FCONTROL | FALT);
    for (const ACCEL& a : entries)
        if (a.key == key && (a.fVirt & (FSHIFT | FCONTROL | FALT)) == wanted)
            return a.cmd;
    return 0;
}
