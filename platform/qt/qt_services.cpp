/*
 * Shows message boxes through the toolkit, translating the style bits into an icon and buttons,
 * and the pressed button back into an ID code.
 */
#include "platform/qt/qt_services.h"

#include "platform/qt/qt_text.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>

void CQtServices::Beep(int)
{
    QApplication::beep();
}

int CQtServices::MessageBox(const std::string& text, const std::string& caption, unsigned style)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(ToQString(caption));
    // A lone carriage return breaks the line, as the system's message box shows it.
    QString shown = ToQString(text);
    // Only a carriage return with no line feed after it is replaced: "a\rb" becomes "a\nb", while
    // "a\r\nb" keeps both characters.
    shown.replace(QRegularExpression("\\r(?!\\n)"), "\n");
    box.setText(shown);
    // Bits 4 to 7 choose the icon and bits 0 to 3 the buttons, so each is masked out before
    // comparing; an unlisted icon value leaves the box without one.
    switch (style & 0xF0) {
    case MB_ICONSTOP:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    switch (style & 0x0F) {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    // Blocks in a nested event loop until the box closes, so other events may be handled before
    // this returns.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    default:
        return IDOK;
    }
}
