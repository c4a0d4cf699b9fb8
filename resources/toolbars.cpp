/*
 * Builds the button order of the toolbars, the indicators of the status bars, and the tables that
 * place and fill the combo boxes. Layouts are built anew at each call, while the combo and scale
 * tables are made once and handed out by reference. The two depend on each other: a combo's
 * position is an index into the layout of its bar, so a button added or removed ahead of it means
 * changing that position too.
 */
#include "resources/toolbars.h"

#include "resources/resource.h"

namespace {

void Separators(std::vector<UINT>& ids, int count)
{
    ids.insert(ids.end(), static_cast<std::size_t>(count), ID_SEPARATOR);
}

std::vector<UINT> MainBar()
{
    std::vector<UINT> ids { ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, 0,
        ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_PASTE_STATEMENT, 0, 0, ID_EDIT_UNDO, 0, ID_GO_HOME, ID_SELECT_ALL,
        ID_SELECT_LEVEL, ID_SELECT_EXPANSION, 0, 0, ID_INSERT_OR, ID_INSERT_AND, ID_COMPLEMENT, 0,
        ID_HIDE_HIDDEN_EXPANSIONS, ID_DISPLAY_HIDDEN_EXPANSIONS };
    // The list above fills positions 0 to 26, so the help button lands on 39, the last of the 40.
    Separators(ids, 12); // positions 27 to 38; the scale combo stands over 29
    ids.push_back(ID_CONTEXT_HELP);
    return ids;
}

std::vector<UINT> FormatBar()
{
    std::vector<UINT> ids;
    Separators(ids, 44); // positions 0 to 43: the face, size and colour combos stand over 0, 21 and 29
    const UINT rest[] = { ID_FORMAT_BOLD, ID_FORMAT_ITALIC, ID_FORMAT_UNDERLINE, ID_FORMAT_STRIKETHROUGH, 0,
        ID_ALIGN_LEFT, ID_ALIGN_CENTER, ID_ALIGN_RIGHT, 0, ID_FOOTNOTE };
    ids.insert(ids.end(), std::begin(rest), std::end(rest));
    return ids;
}

// The main toolbar without its file, print and help buttons.
std::vector<UINT> InPlaceBar()
{
    std::vector<UINT> ids;
    // These stand at positions 0 to 3, which puts the cut button at 4 against 7 on the main bar.
    // The same shift of three moves the scale combo from 29 to 26.
    Separators(ids, 4);
    const UINT rest[] = { ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_PASTE_STATEMENT, 0, 0, ID_EDIT_UNDO, 0,
        ID_GO_HOME, ID_SELECT_ALL, ID_SELECT_LEVEL, ID_SELECT_EXPANSION, 0, 0, ID_INSERT_OR, ID_INSERT_AND,
        ID_COMPLEMENT, 0, ID_HIDE_HIDDEN_EXPANSIONS, ID_DISPLAY_HIDDEN_EXPANSIONS };
    ids.insert(ids.end(), std::begin(rest), std::end(rest));
    Separators(ids, 12); // positions 24 to 35; the scale combo stands over 26
    return ids;
}

} // namespace

std::vector<UINT> ToolbarLayout(UINT bitmapId)
{
    switch (bitmapId) {
    case IDR_MAINBAR:
        return MainBar();
    case IDR_FORMATBAR:
        return FormatBar();
    case IDR_INPLACEBAR:
        return InPlaceBar();
    default:
        return {};
    }
}

std::vector<UINT> StatusIndicators()
{
    return { ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL };
}

std::vector<UINT> FootnoteIndicators()
{
    return { ID_SEPARATOR };
}

const std::vector<CComboPlacement>& MainFrameCombos()
{
    static const std::vector<CComboPlacement> combos {
        { ID_COMBO_SCALE, IDR_MAINBAR, 29, 60, 150, false },
        { ID_COMBO_FACE, IDR_FORMATBAR, 0, 140, 200, true },
        { ID_COMBO_SIZE, IDR_FORMATBAR, 21, 50, 200, false },
        { ID_COMBO_COLOR, IDR_FORMATBAR, 29, 100, 100, false },
    };
    return combos;
}

const std::vector<CComboPlacement>& InPlaceFrameCombos()
{
    static const std::vector<CComboPlacement> combos {
        { ID_COMBO_SCALE, IDR_INPLACEBAR, 26, 60, 150, false },
        { ID_COMBO_FACE, IDR_FORMATBAR, 0, 140, 200, true },
        { ID_COMBO_SIZE, IDR_FORMATBAR, 21, 50, 200, false },
        { ID_COMBO_COLOR, IDR_FORMATBAR, 29, 100, 100, false },
    };
    return combos;
}

const std::vector<CScaleEntry>& ScaleEntries()
{
    // Each entry's data equals its place in this list, and the scale combo is not sorted, so the
    // data also serves as the item's index. A new order needs new numbers.
    static const std::vector<CScaleEntry> entries {
        { "200%", 0, 200 },
        { "150%", 1, 150 },
        { "100%", 2, 100 },
        { "75%", 3, 75 },
        { "50%", 4, 50 },
        { "25%", 5, 25 },
        { "10%", 6, 10 },
    };
    return entries;
}

// Returns the matching entry's data as the index: 75 gives 3, while 120 matches no entry and gives
// 0.
int ScaleComboIndex(int scale)
{
    for (const CScaleEntry& e : ScaleEntries())
        if (e.percent == scale)
            return e.data;
    return 0;
}

// The null name ends loops over the list, so it has to stay last.
const COLORNAME g_colorNames[9] = {
    { "Black", 1 },
    { "Blue", 2 },
    { "Green", 3 },
    { "Red", 4 },
    { "Dark Blue", 5 },
    { "Dark Green", 6 },
    { "Brown", 7 },
    { "Magenta", 8 },
    { nullptr, 0 },
};
