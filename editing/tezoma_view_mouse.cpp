#include "editing/tezoma_view.h"

void CTezomaView::SetHitCode(int code)
{
    if (m_pEditor)
        m_pEditor->SetHitCode(code);
}

CARET& CTezomaView::GetHitCaret()
{
    return m_pEditor ? m_pEditor->m_caretHit : m_unusedHit;
}

void CTezomaView::SetCaretPlaced(BOOL placed)
{
    if (m_pEditor)
        m_pEditor->m_bCaretPlaced = placed;
}

void CTezomaView::EndTypingReserve()
{
    if (m_pEditor)
        m_pEditor->m_nTypingReserve = 0;
}
