#pragma once

#include "platform/core/geometry.h"

#include <string>

// What the statements and runs of a selection have in common, for the format display: the editor starts it
// from the format at the selection's start and narrows it with every covered run and statement. Owned by the
// editor; the model only narrows it.
struct CCommonFormat {
    BOOL m_bOrWord = TRUE;
    BOOL m_bAndWord = TRUE;
    int m_nTextAlign = 0;
    int m_nOpAlign = 1;
    int m_nBracket = 0;
    BOOL m_bSameOrWord = TRUE;
    BOOL m_bSameAndWord = TRUE;
    BOOL m_bSameTextAlign = TRUE;
    BOOL m_bSameOpAlign = TRUE;
    BOOL m_bSameBracket = TRUE;

    BOOL m_bBold = FALSE;
    BOOL m_bItalic = FALSE;
    BOOL m_bUnderline = FALSE;
    BOOL m_bStrikeOut = FALSE;
    int m_nColor = 0; // -1: the runs differ
    int m_nPointSize = 10; // whole points; -1: the runs differ
    std::string m_szFace = "Arial"; // empty: the runs differ
};
