/*
 * Applies the face, size or colour picked in a combo box to the text. Each selection handler
 * fetches the picked entry's data through TakeComboChoice, which also returns the focus to the
 * view, and then checks its range. With a selection the editor reformats that text and the view
 * lays it out and repaints; without one only the editor's current format and its shown copy
 * change.
 */
#include "editing/face_table.h"
#include "editing/tezoma_view.h"
#include "model/color_table.h"
#include "model/scb.h"
#include "platform/docview/combo_box.h"
#include "resources/resource.h"

int CTezomaView::TakeComboChoice(UINT id)
{
    IComboBox* combo = GetCombo(id);
    // CB_ERR is -1, so a missing combo box and an empty choice leave by the same test, before the
    // focus moves.
    const int item = combo ? combo->GetCurSel() : CB_ERR;
    if (item < 0)
        return CB_ERR;
    const DWORD data = combo->GetItemData(item);
    setFocus();
    return static_cast<int>(data);
}

void CTezomaView::OnSelChangeTextFont()
{
    const int index = TakeComboChoice(ID_COMBO_FACE);
    if (!m_pEditor || index < 0 || index >= g_faceCount)
        return;
    const FACEREC& face = g_faceTable[index];
    CEditor& e = *m_pEditor;
    if (e.m_pSelRgn) {
        CDC& dc = PrepareClientDC();
        e.ApplyFace(&dc, face.m_szName, face.m_nPitchAndFamily);
        RefreshAfterTextFormat(dc);
    } else {
        e.m_szFace = face.m_szName;
        e.m_szShownFace = e.m_szFace;
        e.m_nPitchAndFamily = face.m_nPitchAndFamily;
    }
    ReportChange(0);
}

void CTezomaView::OnSelChangeTextSize()
{
    const int size = TakeComboChoice(ID_COMBO_SIZE);
    if (!m_pEditor || size <= 0)
        return;
    CEditor& e = *m_pEditor;
    if (e.m_pSelRgn) {
        CDC& dc = PrepareClientDC();
        e.ApplySize(&dc, size);
        RecalcLayout(&dc);
        RebuildSelectionRegion();
        // The caret takes the height of the new size at the selection's start.
        CARET& insert = e.m_caretInsert;
        insert = e.m_caretSelStart;
        insert.m_pStatement->CaretToPoint(&dc, &insert, CARET_CURRENT);
        UpdateScrollSizes(&dc);
        EnsureCaretVisible(&dc, &insert);
        UpdateCaret();
        Invalidate();
    } else {
        e.m_nPointSize = size;
        e.m_nShownSize = size;
    }
    ReportChange(0);
}

void CTezomaView::OnSelChangeTextColor()
{
    const int number = TakeComboChoice(ID_COMBO_COLOR);
    // The entries' data are the colour numbers, one above the colour index.
    const int color = number - 1;
    // Number 1 gives colour index 0; with 16 colours, 16 gives 15 and 17 is refused. A failed
    // choice arrives as -1 and fails the lower test.
    if (!m_pEditor || number < 1 || color >= static_cast<int>(g_colorTable.size()))
        return;
    CEditor& e = *m_pEditor;
    if (e.m_pSelRgn) {
        CDC& dc = PrepareClientDC();
        e.ApplyColor(&dc, color);
        RefreshAfterTextFormat(dc);
    } else {
        e.m_nColor = color;
        e.m_nShownColor = color;
    }
    ReportChange(0);
}

void CTezomaView::OnCloseUpComboBox()
{
    // A list can close without a new choice, and then no selection handler runs to return the
    // focus.
    setFocus();
}

void CTezomaView::OnUpdateComboBox(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pEditor && (m_pEditor->m_pSelRgn || m_pEditor->m_bCaretPlaced) ? TRUE : FALSE);
}
