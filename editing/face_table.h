#pragma once

#include "platform/draw/font.h"

#include <string>
#include <vector>

// One face of the process-wide face table.
struct FACEREC {
    char m_szName[33] = {}; // NUL-terminated; at most kMaxFaceLength characters, as the font table keeps them
    BYTE m_nPitchAndFamily = 0;
    int m_nIndex = 0; // the entry's own position in the table, the face combo's item data
};

constexpr int kMaxFaces = 50;

// The faces the face combo boxes offer: at most 50, ended by an entry with an empty name. Filled once, when
// the main frame is made; read by the view's face command and the editor's format display.
extern FACEREC g_faceTable[kMaxFaces + 1];
extern int g_faceCount;

// The font-family enumeration callback: stores each new family, up to 50. data is the table. A name longer
// than a font description holds is passed over and the enumeration goes on (a long name must not end it: on
// this platform families come sorted, and the first can be long).
int EnumAllFaces(const LOGFONT* lf, const TEXTMETRIC* tm, DWORD fontType, LPARAM data);

// Empties the table, then enters the default face "Arial" (which the font system maps to a face of its
// metrics) and every family the screen's fonts offer. Returns the number of faces.
int FillFaceTable();
// The same over a given list of families (with their pitch and family bytes), for tests; names too long for
// a font description are left out, as the enumeration leaves them out.
int FillFaceTable(const std::vector<std::pair<std::string, BYTE>>& families);

// The index of the first entry with exactly this name, or -1.
int FindFace(const std::string& name);
