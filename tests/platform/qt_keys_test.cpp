/*
 * Checks how a Qt key press turns into the character messages that a view gets. TypedKeyOf reads a
 * key event and answers with the bytes to type and a flag for text that Windows-1252 cannot hold.
 * The first two tests call it directly on events they build themselves. The last one sends key
 * events to a shown view, so it also covers the way from the event to OnChar and to the beep.
 */
#include "platform/docview/view.h"
#include "platform/qt/qt_keys.h"
#include "platform/testing/recording_services.h"

#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A view that keeps the character messages it gets.
class CTypingView : public CView {
public:
    void OnDraw(CDC*) override { }
    // Narrowing to unsigned char keeps bytes from 0x80 up positive, so they compare equal to
    // values such as 0xC9 in the last test.
    void OnChar(UINT nChar, UINT, UINT) override { m_chars.push_back(static_cast<unsigned char>(nChar)); }
    std::vector<unsigned char> m_chars;
};

// Takes numbers, so control codes and bytes above 127 need no escapes. In a literal, "\xB4a" would
// read the letter a as a third hex digit.
std::string Bytes(std::initializer_list<int> codes)
{
    std::string s;
    for (int c : codes)
        s.push_back(static_cast<char>(c));
    return s;
}

} // namespace

TEST(TypedKey, EachKeyTypesTheBytesOfACharacterMessage)
{
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        // The text alone does not settle the result: "\b" types 8 by itself or with Shift, but 127
        // with Ctrl.
        QString text;
        // Compared as a whole string, so a composed key must give both of its bytes, in order.
        std::string bytes;
    } cases[] = {
        // The texts as X11 gives them (the control code) and as a synthesized event gives them (the letter).
        { "Ctrl+A on X11", Qt::Key_A, ctrl, QString(QChar(1)), Bytes({ 1 }) },
        { "Ctrl+A synthesized", Qt::Key_A, ctrl, "a", Bytes({ 1 }) },
        { "Ctrl+Shift+Z", Qt::Key_Z, ctrlShift, "Z", Bytes({ 26 }) },
        { "Ctrl+[ on X11", Qt::Key_BracketLeft, ctrl, QString(QChar(27)), Bytes({ 27 }) },
        { "Ctrl+\\ synthesized", Qt::Key_Backslash, ctrl, "\\", Bytes({ 28 }) },
        { "Ctrl+]", Qt::Key_BracketRight, ctrl, "]", Bytes({ 29 }) },
        { "Ctrl+^", Qt::Key_AsciiCircum, ctrlShift, QString(QChar(30)), Bytes({ 30 }) },
        { "Ctrl+_", Qt::Key_Underscore, ctrlShift, "_", Bytes({ 31 }) },
        { "Ctrl+Space on X11", Qt::Key_Space, ctrl, QString(QChar(0)), " " },
        { "Ctrl+@ on X11, a zero byte", Qt::Key_At, ctrlShift, QString(QChar(0)), "" },
        { "Ctrl+1", Qt::Key_1, ctrl, "1", "" },
        { "Backspace", Qt::Key_Backspace, none, "\b", Bytes({ 8 }) },
        { "Shift+Backspace", Qt::Key_Backspace, Qt::ShiftModifier, "\b", Bytes({ 8 }) },
        { "Ctrl+Backspace on X11", Qt::Key_Backspace, ctrl, "\b", Bytes({ 127 }) },
        { "Enter", Qt::Key_Return, none, "\r", Bytes({ 13 }) },
        { "keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", Bytes({ 13 }) },
        { "Ctrl+Enter on X11", Qt::Key_Return, ctrl, "\r", Bytes({ 10 }) },
        { "Tab", Qt::Key_Tab, none, "\t", Bytes({ 9 }) },
        { "Shift+Tab on X11, no text", Qt::Key_Backtab, Qt::ShiftModifier, "", Bytes({ 9 }) },
        { "Shift+Tab synthesized", Qt::Key_Backtab, Qt::ShiftModifier, QString(QChar(11)), Bytes({ 9 }) },
        { "Ctrl+Tab", Qt::Key_Tab, ctrl, "\t", "" },
        { "Esc", Qt::Key_Escape, none, QString(QChar(27)), Bytes({ 27 }) },
        { "Delete on X11", Qt::Key_Delete, none, QString(QChar(127)), "" },
        { "Ctrl+Delete", Qt::Key_Delete, ctrl, QString(QChar(127)), "" },
        { "Alt+A", Qt::Key_A, Qt::AltModifier, "a", "" },
        { "Ctrl+Alt+A", Qt::Key_A, ctrl | Qt::AltModifier, QString(QChar(1)), "" },
        { "Alt+Backspace", Qt::Key_Backspace, Qt::AltModifier, "\b", "" },
        { "logo key with A", Qt::Key_A, Qt::MetaModifier, "a", "" },
        { "Shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", "" },
        { "Left arrow", Qt::Key_Left, Qt::KeypadModifier, "", "" },
        { "a", Qt::Key_A, none, "a", "a" },
        { "Shift+A", Qt::Key_A, Qt::ShiftModifier, "A", "A" },
        { "keypad 1", Qt::Key_1, Qt::KeypadModifier, "1", "1" },
        { "e acute", Qt::Key_Eacute, none, QString(QChar(0xE9)), Bytes({ 0xE9 }) },
        { "euro sign, 0x80 in the code page", Qt::Key_unknown, none, QString(QChar(0x20AC)), Bytes({ 0x80 }) },
        { "two characters of a composed key", Qt::Key_unknown, none, QString("\u00B4a"), Bytes({ 0xB4, 'a' }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The event is only built, not sent, so neither a widget nor the keyboard focus plays a
        // part here.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        const CTypedKey typed = TypedKeyOf(event);
        EXPECT_EQ(typed.bytes, c.bytes);
        // A key that types nothing, such as an arrow, is not a failure either; the flag is kept
        // for text that has no byte.
        EXPECT_FALSE(typed.unmappable);
    }
}

TEST(TypedKey, CharacterWithoutAWindows1252ByteIsUnmappable)
{
    // The last text is one character outside the basic plane, which QString stores as two UTF-16
    // units.
    for (const QString& text : { QString(QChar(0x4E2D)), QString("a\u4E2D"), QString::fromUcs4(U"\U0001F600", 1) }) {
        SCOPED_TRACE(text.toStdString());
        const CTypedKey typed = TypedKeyOf(QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text));
        EXPECT_TRUE(typed.unmappable);
        EXPECT_TRUE(typed.bytes.empty());
    }
}

TEST(TypedKey, ViewGetsOneCharacterMessageAByteAndABeepForWhatTheCodePageLacks)
{
    // Installs itself for the length of the test, so the view's beeps are counted in m_nBeeps.
    CRecordingServices services;
    CTypingView view;
    view.resize(100, 100);
    view.show();
    // A click is a press and a release. The list expected at the end has a single 1 for this key,
    // so the release must not type again.
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_Backspace);
    // Delete leaves no entry in m_chars, and the count of 0 below shows that it does not beep
    // either.
    QTest::keyClick(&view, Qt::Key_Delete);
    QTest::keyClick(&view, Qt::Key_Eacute, Qt::NoModifier);
    // One event with two characters must reach OnChar as two messages, 0xB4 and then 'a'.
    QTest::sendKeyEvent(QTest::Click, &view, Qt::Key_unknown, QString("\u00B4a"), Qt::NoModifier);
    EXPECT_EQ(services.m_nBeeps, 0);
    // The beeps are checked just before and just after this key, so the one beep is its own.
    // Nothing follows 'a' in m_chars, so it sends no character.
    QTest::sendKeyEvent(QTest::Click, &view, Qt::Key_unknown, QString(QChar(0x4E2D)), Qt::NoModifier);
    EXPECT_EQ(services.m_nBeeps, 1);
    // A synthesized e acute key carries the capital letter's text.
    EXPECT_EQ(view.m_chars, (std::vector<unsigned char> { 1, 8, 0xC9, 0xB4, 'a' }));
}
