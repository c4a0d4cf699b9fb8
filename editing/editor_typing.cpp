/*
 * Enters one typed character into a diagram, or takes one out on a backspace, and works out how
 * much must be repainted. TypeChar first cuts a selection, then edits the statement at the
 * insertion point and passes the width and height from before the edit to SetTypingDirtyRect,
 * which leaves the area in m_rectDirty. A width reserve, kept from one keystroke to the next for
 * the single statement m_pReserveStmt, lets a keystroke repaint that statement's text alone
 * instead of a band far to the right.
 */
#include "editing/editor.h"
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "platform/core/services.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Right of every diagram: the band of a keystroke reaches past whatever follows the text on its right.
constexpr int kBandWidth = 25000;

// The bottom of a statement's last text line, in diagram units.
int LastLineBottom(const SCB* s)
{
    CLineBox box;
    return s->m_y + s->GetLineMetrics(box, -1).GetBottom();
}

} // namespace

int CEditor::GetTypingReserve() const
{
    // The reserve counts only while the insertion point is in the statement it was made for. The
    // first test keeps two null pointers from passing as a match.
    return m_pReserveStmt && m_pReserveStmt == m_caretInsert.m_pStatement ? m_nTypingReserve : 0;
}

TEXTFORMAT CEditor::GetInsertionFormat() const
{
    TEXTFORMAT f;
    f.m_face = m_szFace;
    f.m_nPitchAndFamily = m_nPitchAndFamily;
    f.m_nColor = m_nColor;
    f.m_nSize = m_nPointSize;
    f.m_nStyle = (m_bBold ? FS_BOLD : 0) | (m_bItalic ? FS_ITALIC : 0) | (m_bUnderline ? FS_UNDERLINE : 0)
        | (m_bStrikeOut ? FS_STRIKEOUT : 0);
    return f;
}

BOOL CEditor::TypeChar(char ch)
{
    const BOOL selected = m_pSelRgn != nullptr;
    if ((selected && (m_caretSelStart.IsOtherStatement(m_caretSelEnd) || m_bExpansionsSelected))
        || (!selected && !m_bCaretPlaced) || !m_caretInsert.m_pStatement || !m_pDiagram) {
        MessageBeep(-1);
        return FALSE;
    }
    CDC& dc = m_pView->PrepareClientDC();

    if (selected) {
        // The typed text takes the format one character before the selection: the cut leaves the insertion
        // point just after that character.
        if (DeleteSelection(&dc))
            m_nTextUndeleteKind = 1;
        RecalcLayout();
        ReadFormatAt(&m_caretInsert);
        UpdateFormatCombos();
    }

    SCB* s = m_caretInsert.m_pStatement;
    // Measured after any selection is cut and before the edit, so the later difference is that of
    // this one character.
    const int w0 = s->GetTextWidth();
    const int h0 = s->m_sizeText.cy;
    if (ch == '\b') {
        // A backspace in an empty statement removes the statement itself. s must not be used after
        // that, so the method returns at once and has the whole view repainted.
        if (s->IsEmpty()) {
            DeleteStatement(s);
            m_rectDirty = CRect();
            m_pView->Invalidate();
            return TRUE;
        }
        if (!s->Backspace(&dc, &m_caretInsert, nullptr)) {
            RecalcLayout();
            s->CaretToPoint(&m_pView->PrepareClientDC(), &m_caretInsert, CARET_CURRENT);
            m_nTypingReserve = 0;
            m_pView->Invalidate();
            UpdateFormatAt(&m_caretInsert);
            return TRUE;
        }
    } else {
        const TEXTFORMAT format = GetInsertionFormat();
        if (!s->InsertChar(&dc, &format, &m_caretInsert, ch, m_pDiagram->m_nScale, nullptr)) {
            RecalcLayout();
            m_pView->Invalidate();
            m_nTypingReserve = 0;
        }
        s->CaretToPoint(&m_pView->PrepareClientDC(), &m_caretInsert, CARET_CURRENT);
    }
    UpdateFormatAt(&m_caretInsert);
    SetTypingDirtyRect(s, w0, h0);
    return TRUE;
}

void CEditor::SetTypingDirtyRect(SCB* s, int w0, int h0)
{
    const int x = s->m_x;
    const int y = s->m_y;
    const int h = s->m_sizeText.cy;
    const int w = s->GetTextWidth();
    const int dw = w - w0;
    const int indent = m_pDiagram->m_nIndent;
    // The reserve is this statement's only; elsewhere, or used up, the keystroke starts afresh.
    if (m_pReserveStmt != s || m_nTypingReserve == -1)
        m_nTypingReserve = 0;

    const SCB* prev = s->m_pPrev;
    const SCB* next = s->m_pNext;
    // With an operator the label between the statements is repainted with them.
    const int operatorTop = HasOperator(prev) ? LastLineBottom(prev) : 0;
    const int operatorBottom = next ? next->m_y + next->m_sizeText.cy / 2 : y - h / 2 - 2 * indent;
    CRect r;
    if (m_nTypingReserve == 0 && dw != 0) {
        // A child on the right needs room. With a width change of 8 the reserve becomes 24, and
        // further characters of 8 bring it to 16, 8 and 0. The last is stored as -1, so the
        // keystroke after it paints the wide band and makes a new reserve.
        m_nLastCharWidth = std::abs(dw);
        int pad = 1;
        if (s->m_pChild) {
            m_nTypingReserve = 3 * m_nLastCharWidth;
            m_pReserveStmt = s;
            m_pView->SetTimer(TYPING_TIMER, TYPING_TIMER_MS);
            pad = indent;
        }
        r = CRect(x, y + s->m_nAbove + pad, x + kBandWidth, y - s->m_nBelow - pad);
        if (HasOperator(prev))
            r.top = operatorTop;
        if (HasOperator(s))
            r.bottom = operatorBottom;
    } else {
        if (m_nTypingReserve == 0) {
            r = CRect(x, y + h / 2, x + w, LastLineBottom(s));
        } else {
            // A backspace has a negative dw and so enlarges the reserve. Past six times the last
            // width the reserve is given up too: with 8, that is above 48.
            m_nTypingReserve -= dw;
            if (m_nTypingReserve > 6 * m_nLastCharWidth || m_nTypingReserve <= 0)
                m_nTypingReserve = -1;
            // The larger of the old and new sizes is taken, so that text which has just shrunk is
            // rubbed out as well.
            const int tallest = std::max(h, h0);
            r = CRect(x, y + tallest / 2 + 1, x + (dw > 0 ? w : w0), y - tallest / 2 - 1);
        }
        if (HasOperator(prev))
            r.top = operatorTop;
        else if (HasOperator(s))
            r.bottom = operatorBottom;
    }
    m_rectDirty = r;
}
