#pragma once

// The measured box of one line of a statement's text, relative to the statement's x and vertical centre
// (y grows upward).
struct CLineBox {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    int ascent = 0;

    int GetX() const { return x; }
    int GetY() const { return y; }
    int GetBottom() const { return y - cy; }
};
