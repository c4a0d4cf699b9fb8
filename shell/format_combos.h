#pragma once

#include "platform/core/geometry.h"

#include <QFont>

class CComboBox;
class CFrameWnd;
class CToolBar;
class IComboBox;
struct CComboPlacement;

// The face, size, colour and scale combo boxes as the main frame and the in-place frame both make them.

// Makes combo a drop-down list over its placement on bar, with the command's tooltip and prompt; the user's
// choice and the closing of its list reach notify as the combo box's notifications. FALSE when it cannot stand
// there.
BOOL CreateFormatCombo(CComboBox& combo, CToolBar& bar, const CComboPlacement& place, CFrameWnd& notify);
// Their font; where the face is missing the font system gives its nearest.
QFont FormatComboFont();
// Fills them: the first g_faceCount faces of the face table with their indexes, the sizes, the scales with
// "100%" chosen, the colour names with their numbers.
void FillFormatCombos(IComboBox& face, IComboBox& size, IComboBox& color, IComboBox& scale);
