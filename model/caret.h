#pragma once

#include "platform/core/geometry.h"

class SCB;

// A position in a diagram's text: statement, line, run (object runs counted) and character offset, with the
// caret's height and top-left point as last mapped. A plain value, copied freely.
// Across statements carets order by the height of their points only, so the ordering is not a strict weak
// order: never sort carets or key a map by them.
class CARET {
public:
    bool operator==(const CARET& other) const;
    bool operator!=(const CARET& other) const { return !(*this == other); }
    bool operator<(const CARET& other) const;
    bool operator<=(const CARET& other) const { return *this == other || *this < other; }
    bool operator>=(const CARET& other) const { return *this == other || !(*this < other); }
    bool IsNotBefore(const CARET& other) const { return !(*this < other); }
    bool IsOtherStatement(const CARET& other) const { return m_pStatement != other.m_pStatement; }
    // This caret at the start of its statement's text and other at its end.
    bool SpansWholeStatement(const CARET& other) const;
    // The format id of the run at the position; 0 for an object run or a position outside the text.
    int GetFormat() const;
    // Brings line, run and offset back inside the text.
    void Clamp();

    SCB* m_pStatement = nullptr; // not owned
    int m_nLine = 0;
    int m_nRun = 0;
    int m_nOffset = 0;
    int m_nHeight = 0;
    CPoint m_point;
    BOOL m_bEndOfLine = FALSE;
};
