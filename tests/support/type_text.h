#pragma once

#include <QString>

class QWidget;

// Types the text into the widget one key press at a time, each carrying its character, so that characters
// beyond ASCII arrive as a keyboard gives them.
void TypeText(QWidget* widget, const QString& text);
