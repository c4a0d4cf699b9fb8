#pragma once

#include "platform/core/geometry.h"

#include <map>
#include <string>

// The program's string table: the title, the document string, messages with ids, and for every command its
// status-bar prompt and tooltip, separated by a line break.
const std::map<UINT, std::string>& StringTable();
