#pragma once

#include "platform/core/geometry.h"

#include <string>

class QKeyEvent;

// The virtual-key code of a key event (0 for keys the program never binds) and its modifiers as
// accelerator flags (FSHIFT, FCONTROL, FALT).
WORD VirtualKeyOf(const QKeyEvent& event);
BYTE AccelModifiersOf(const QKeyEvent& event);
// Whether a lock key (VK_CAPITAL, VK_NUMLOCK, VK_SCROLL) is on; false where the platform cannot tell.
bool IsLockKeyOn(WORD vk);

// What a key press types, as the system's character messages carry it: one Windows-1252 byte a message.
// Backspace is 8 (127 with Ctrl), Enter 13 (10 with Ctrl), Tab 9, Esc 27, Ctrl with a letter its control
// code 1-26 and with [ \ ] ^ _ the codes 27-31, whatever text the toolkit put in the event (X11 gives the
// control code, a synthesized event the letter). Keys held with Alt or the logo key, Delete, Ctrl with any
// other key and the keys that only move type nothing.
struct CTypedKey {
    std::string bytes;
    // The key types a character that Windows-1252 has no byte for; bytes is then empty.
    bool unmappable = false;
};
CTypedKey TypedKeyOf(const QKeyEvent& event);
