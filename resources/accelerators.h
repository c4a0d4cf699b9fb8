#pragma once

#include "platform/commands/accel.h"

#include <vector>

// The accelerator tables: 128 (main frame and diagram windows), 4 (in place), 5 (embedded diagram in its own
// window) and 6 (object active in place).
const std::vector<CAccelTable>& AcceleratorTables();
