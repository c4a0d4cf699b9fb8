#pragma once

#include "platform/core/geometry.h"

class QKeyEvent;

// The virtual-key code of a key event (0 for keys the program never binds) and its modifiers as
// accelerator flags (FSHIFT, FCONTROL, FALT).
WORD VirtualKeyOf(const QKeyEvent& event);
BYTE AccelModifiersOf(const QKeyEvent& event);
// Whether a lock key (VK_CAPITAL, VK_NUMLOCK, VK_SCROLL) is on; false where the platform cannot tell.
bool IsLockKeyOn(WORD vk);
