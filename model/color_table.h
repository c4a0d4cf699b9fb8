#pragma once

#include "platform/core/color.h"

#include <array>

// The eight text colours, indexed by colour index. The application fills it at start-up; tests call
// InitColorTable themselves.
extern std::array<COLORREF, 8> g_colorTable;

void InitColorTable();
// A colour index brought into 0..7; never negative.
int ColorIndexOf(int colour);
