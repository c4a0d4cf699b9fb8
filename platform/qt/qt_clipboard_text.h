#pragma once

#include "platform/core/geometry.h"

#include <QByteArray>
#include <vector>

// Plain text between the program's Windows form and the desktop's text/plain. The program writes and reads
// Windows-1252 text with CR LF or CR line ends and a closing zero byte; the desktop's text/plain is UTF-8 with LF
// line ends and no zero byte. Every plain text that leaves or enters the program passes through these two.

// Up to the first zero byte, CR LF and lone CR as LF, decoded to UTF-8.
QByteArray PlainTextFromWindows(const std::vector<BYTE>& windowsText);
// UTF-8 (or Latin-1 when the bytes are not valid UTF-8) encoded to Windows-1252, a character it has no byte for
// as "?", CR LF and lone LF as CR, and a zero byte at the end.
std::vector<BYTE> WindowsTextFromPlain(const QByteArray& plain);
