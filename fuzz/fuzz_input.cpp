/*
 * Swaps font tables, so instances must nest: destruction reinstalls what construction found.
 */
#include "fuzz/fuzz_input.h"

CFuzzInput::CFuzzInput()
    : m_pPrevious(GetAppFontTable())
{
    SetAppFontTable(&m_table);
}

CFuzzInput::~CFuzzInput()
{
    SetAppFontTable(m_pPrevious);
}
