/*
 * Changes the diagram's scale, chosen in the scale combo box or by a command for one fixed
 * percentage. Both ways end in SetScale, which rescales the diagram, its reference font and its
 * statements, lays them out again, and then brings the caret, the combo box and the other views
 * into line.
 */
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "platform/docview/combo_box.h"
#include "resources/resource.h"
#include "resources/toolbars.h"

namespace {

struct CScaleCommand {
    UINT id;
    int percent;
};

const CScaleCommand kScaleCommands[] = {
    { ID_SCALE_200, 200 },
    { ID_SCALE_150, 150 },
    { ID_SCALE_100, 100 },
    { ID_SCALE_75, 75 },
    { ID_SCALE_50, 50 },
    { ID_SCALE_25, 25 },
    { ID_SCALE_10, 10 },
};

int PercentOfCommand(UINT id)
{
    for (const CScaleCommand& c : kScaleCommands)
        if (c.id == id)
            return c.percent;
    // Zero marks an id outside the table; OnScalePercent takes it as no command and leaves the
    // scale alone.
    return 0;
}

} // namespace

void CTezomaView::SetScale(int nPercent)
{
    if (!m_pDiagram || !m_pDiagram->m_pRoot || m_pDiagram->m_nScale == nPercent)
        return;
    ClearSelection();
    m_pDiagram->SetScale(nPercent);
    CFontTable* table = m_pDiagram->m_pRoot->m_pFontTable;
    if (table)
        m_pDiagram->ScaleRefFont(*table, nPercent);

    CDC& dc = PrepareClientDC();
    m_pDiagram->m_pRoot->SetZoom(&dc, nPercent);

    if (m_pEditor)
        m_pEditor->m_nTypingReserve = 0;
    // The zoom must already be set on the statements here; the caret is then placed against the
    // new layout.
    RecalcLayout(&dc);
    PlaceCaret(&dc, CARET_CURRENT);
    if (IComboBox* scale = GetCombo(ID_COMBO_SCALE))
        scale->SetCurSel(ScaleComboIndex(nPercent));
    ReportChange(HINT_PLACE_CARET);
    Invalidate();
}

void CTezomaView::OnSelChangeScale()
{
    const int data = TakeComboChoice(ID_COMBO_SCALE);
    for (const CScaleEntry& e : ScaleEntries())
        if (e.data == data) {
            SetScale(e.percent);
            return;
        }
}

void CTezomaView::OnScalePercent(UINT nID)
{
    if (const int percent = PercentOfCommand(nID))
        SetScale(percent);
}

void CTezomaView::OnUpdateScalePercent(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pDiagram && m_pDiagram->m_nScale == PercentOfCommand(pCmdUI->m_nID) ? 1 : 0);
}
