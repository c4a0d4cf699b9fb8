#pragma once

#include "platform/core/geometry.h"

#include <vector>

// Toolbar layouts by bitmap id (0 is a separator position): IDR_MAINBAR 40 positions, IDR_FORMATBAR 54,
// IDR_INPLACEBAR 36. Empty for an unknown id.
std::vector<UINT> ToolbarLayout(UINT bitmapId);

// Indicators of the status bar and of the footnote bar.
std::vector<UINT> StatusIndicators();
std::vector<UINT> FootnoteIndicators();

// Where a combo box stands on a toolbar: over the separator at `position`, `width` pixels wide, its list
// dropping `dropHeight` pixels.
struct CComboPlacement {
    UINT id;
    UINT bar;
    int position;
    int width;
    int dropHeight;
    bool sorted;
};
// The main frame's four combo boxes, in the order they are made (scale first).
const std::vector<CComboPlacement>& MainFrameCombos();
// The in-place frame's, with its scale combo on the in-place toolbar.
const std::vector<CComboPlacement>& InPlaceFrameCombos();

// The scale combo's entries: text, item data and the percentage.
struct CScaleEntry {
    const char* text;
    int data;
    int percent;
};
const std::vector<CScaleEntry>& ScaleEntries();
// The item of the scale combo for a diagram's scale; 0 (200 %) for any other value.
int ScaleComboIndex(int scale);

// The colour list of the colour combo box: names with their numbers (colour index + 1), ended by a null name.
struct COLORNAME {
    const char* name;
    int number;
};
extern const COLORNAME g_colorNames[9];

// The font sizes of the size combo box.
constexpr int kFirstComboSize = 4;
constexpr int kLastComboSize = 127;
