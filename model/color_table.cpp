/*
 * Fills the text palette and wraps colour numbers into its range.
 */
#include "model/color_table.h"

std::array<COLORREF, 8> g_colorTable {};

void InitColorTable()
{
    g_colorTable = {
        RGB(0, 0, 0),
        RGB(0, 0, 255),
        RGB(0, 205, 0),
        RGB(255, 0, 0),
        RGB(0, 0, 185),
        RGB(0, 128, 0),
        RGB(190, 60, 60),
        RGB(128, 0, 128),
    };
}

int ColorIndexOf(int colour)
{
    // A remainder takes the dividend's sign: -3 % 8 is -3, and adding 8 makes it 5.
    return ((colour % 8) + 8) % 8;
}
