#pragma once

#include "platform/core/geometry.h"

class CDC;
class CHeader;

// One slot (left, centre or right) of one header or footer line while it is drawn: the shown items of the
// block that sit there, side by side in item order. Made on the stack for one drawing; owns nothing.
class CField {
public:
    CField(CHeader* owner, BOOL header, int line, int alignment, int width, int height);

    int GetWidth() const;
    int GetHeight() const;
    int GetAscent() const;
    // Draws the members from x with every baseline at y - commonAscent.
    void Draw(CDC* dc, int x, int y, int commonAscent);

private:
    CHeader* m_pOwner;
    BOOL m_bHeader;
    int m_nLine;
    int m_nAlign;
    int m_members[10];
};
