/*
 * Keeps the current application state in a static pointer: the object constructed last registers
 * itself, and its destructor clears only its own registration.
 */
#include "editing/app_state.h"

CTezomaAppState* CTezomaAppState::s_pCurrent = nullptr;

CTezomaAppState::CTezomaAppState()
{
    s_pCurrent = this;
}

CTezomaAppState::~CTezomaAppState()
{
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
}

void CTezomaAppState::PrinterChanged()
{
    m_bPrinterChanged = TRUE;
    ++m_nPrinterGeneration;
}

CTezomaAppState* CTezomaAppState::Get()
{
    return s_pCurrent;
}
