#pragma once

#include "platform/docview/clipboard_formats.h"

#include <Qt>

// Drop effects and the toolkit's drop actions, both ways. A move that another program takes over
// (TargetMoveAction) is a move.
Qt::DropActions DropActionsOf(DROPEFFECT effects);
DROPEFFECT DropEffectOf(Qt::DropActions actions);
