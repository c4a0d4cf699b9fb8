/*
 * Turns toolkit key events into the two things a Windows-style program expects: a virtual-key code
 * with accelerator flags, and the bytes that the key types. The two paths are independent, so one
 * key can have both a code and a typed byte. Typed bytes come from the key code for control keys
 * and from the event's text for everything else. Lock keys are not taken from events but asked of
 * the X server.
 */
#include "platform/qt/qt_keys.h"

#include "platform/commands/accel.h"
#include "platform/qt/qt_text.h"

#include <QGuiApplication>
#include <QKeyEvent>

#ifdef TEZOMA_HAVE_X11
#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>
#endif

WORD VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    // Letters have one code whatever the Shift state; case shows only in the typed text.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<WORD>('A' + (key - Qt::Key_A));
    // Digits on the keypad get these same codes, as the keypad modifier is not looked at.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<WORD>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<WORD>(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // The toolkit reports Shift+Tab as a key of its own; here it is Tab again, and
    // AccelModifiersOf supplies the Shift.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

BYTE AccelModifiersOf(const QKeyEvent& event)
{
    BYTE flags = 0;
    const Qt::KeyboardModifiers m = event.modifiers();
    // Backtab implies Shift even when the event does not carry the modifier, so it still matches a
    // Shift+Tab accelerator.
    if (m & Qt::ShiftModifier || event.key() == Qt::Key_Backtab)
        flags |= FSHIFT;
    if (m & Qt::ControlModifier)
        flags |= FCONTROL;
    if (m & Qt::AltModifier)
        flags |= FALT;
    return flags;
}

// The order of the tests matters: Alt and the logo key rule out typing first, then the named keys
// are settled, then Ctrl combinations, and only what remains reads the event's text.
CTypedKey TypedKeyOf(const QKeyEvent& event)
{
    CTypedKey typed;
    const Qt::KeyboardModifiers m = event.modifiers();
    if (m & (Qt::AltModifier | Qt::MetaModifier))
        return typed;
    const bool control = (m & Qt::ControlModifier) != 0;
    const int key = event.key();
    // Fills in the single byte and returns the result, for keys whose byte is fixed.
    const auto one = [&typed](int byte) {
        typed.bytes.assign(1, static_cast<char>(byte));
        return typed;
    };
    switch (key) {
    case Qt::Key_Backspace:
        return one(control ? 0x7F : 8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return one(control ? 10 : 13);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Ctrl+Tab types nothing; Tab and Shift+Tab both type 9.
        return control ? typed : one(9);
    case Qt::Key_Escape:
        return one(27);
    // Handled by key, so the text the event may carry for Delete is never read.
    case Qt::Key_Delete:
        return typed;
    default:
        break;
    }
    if (control) {
        // Ctrl+C is 1 + 2 = 3 and Ctrl+Z is 1 + 25 = 26, with or without Shift.
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return one(1 + (key - Qt::Key_A));
        switch (key) {
        case Qt::Key_BracketLeft:
            return one(27);
        case Qt::Key_Backslash:
            return one(28);
        case Qt::Key_BracketRight:
            return one(29);
        case Qt::Key_AsciiCircum:
            return one(30);
        case Qt::Key_Underscore:
            return one(31);
        case Qt::Key_Space:
            return one(' ');
        default:
            // Ctrl+@ would be a zero byte, which no text holds.
            return typed;
        }
    }
    // Any other control character in a key's text is none the key types (a synthesized Backtab carries 11).
    QString text;
    // Keys that only move or modify have no printable text, so nothing is collected for them.
    for (const QChar c : event.text())
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            text.append(c);
    // One character without a byte makes the whole conversion fail; bytes then stays empty and the
    // flag tells this apart from a key that types nothing.
    if (const std::optional<std::string> bytes = FromQString(text))
        typed.bytes = *bytes;
    else
        typed.unmappable = true;
    return typed;
}

bool IsLockKeyOn(WORD vk)
{
#ifdef TEZOMA_HAVE_X11
    // The interface is null when the application runs on another platform plugin, such as Wayland,
    // even in a build with X11 support.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return false;
    unsigned int state = 0;
    // Reads the indicators of the core keyboard as a bit mask; if the query fails, the key counts
    // as off.
    if (XkbGetIndicatorState(x11->display(), XkbUseCoreKbd, &state) != Success)
        return false;
    // The usual indicator order: Caps Lock, Num Lock, Scroll Lock.
    switch (vk) {
    // The masked bit converts to bool, so a state of 5 means Caps Lock and Scroll Lock are on and
    // Num Lock is off.
    case VK_CAPITAL:
        return state & 0x1;
    case VK_NUMLOCK:
        return state & 0x2;
    case VK_SCROLL:
        return state & 0x4;
    default:
        return false;
    }
#else
    (void)vk;
    return false;
#endif
}
