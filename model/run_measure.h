#pragma once

class CDC;
class CFontTable;
class CStringBlock;

// How a measure treats an empty text run, and whether it keeps the run's ascent. The text operations differ
// here on purpose: the choice decides line heights.
enum class EmptyRunRule {
    ZeroWidthFontHeight, // width 0, height of the font (typed text, new runs)
    ZeroWidthKeepHeight, // width 0, height as it was (a run emptied by backspace)
    KeepExtent, // the stored extent stays, the ascent is still measured when asked (reformatting, measuring all)
};
enum class AscentRule { Measure, Keep };

// Selects the run's font into dc and sets its extent (and ascent) from the measured text. Object runs keep
// their extent.
void MeasureRun(CDC& dc, CFontTable& table, CStringBlock& run, EmptyRunRule empty, AscentRule ascent);
