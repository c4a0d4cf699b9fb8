#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

// Windows-1252 bytes to and from the toolkit's strings, through the program's own table.
QString ToQString(std::string_view cp1252);
// Nullopt when some character has no Windows-1252 byte.
std::optional<std::string> FromQString(const QString& text);
