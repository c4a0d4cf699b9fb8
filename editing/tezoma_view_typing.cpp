// The road of a typed character from its character message to the repaint.
#include "editing/tezoma_view.h"

void CTezomaView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CScrollView::OnChar(nChar, nRepCnt, nFlags);
    if (!m_pEditor || m_bMouseSelecting)
        return;
    if (nChar == 8 && m_pEditor->m_pSelRgn) {
        OnDeleteSelection();
        return;
    }
    if (!m_pEditor->TypeChar(static_cast<char>(nChar)))
        return;
    FollowInsertionPoint();
    InvalidateDirtyRect();
    ReportChange(0);
}
