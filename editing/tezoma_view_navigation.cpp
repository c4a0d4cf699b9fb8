/*
 * Binds the navigation commands to handlers that move the insertion caret through a diagram or
 * scroll the view by one window. The caret handlers shown here call BeginCaretCommand first and go
 * on only if it returns TRUE. They then change the editor's m_caretInsert, directly or through the
 * statement's own caret methods, and finish with PlaceCaret. Scrolling leaves m_caretInsert alone:
 * it works out a new position from the scroll sizes and the client area, then repaints.
 */
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "resources/resource.h"

#include <algorithm>

namespace {

// A caret point this far above a line's top lies just inside the line above it.
constexpr int kIntoNextLine = 2;

// These values only select a case in ScrollByPage; any other value makes it return without
// scrolling or repainting.
constexpr UINT SCROLL_UP = 0;
constexpr UINT SCROLL_DOWN = 1;
constexpr UINT SCROLL_LEFT = 2;
constexpr UINT SCROLL_RIGHT = 3;

} // namespace

std::vector<CCommandMap::Entry> CTezomaView::NavigationCommandEntries()
{
    using C = CommandsOf<CTezomaView>;
    // PgUp and PgDn are bound in the key tables but taken by no handler.
    return {
        C::On(ID_LINE_UP, &CTezomaView::OnLineUp),
        C::On(ID_LINE_DOWN, &CTezomaView::OnLineDown),
        C::On(ID_CHAR_LEFT, &CTezomaView::OnCharLeft),
        C::On(ID_CHAR_RIGHT, &CTezomaView::OnCharRight),
        C::On(ID_LINE_START, &CTezomaView::OnLineStart),
        C::On(ID_LINE_END, &CTezomaView::OnLineEnd),
        C::On(ID_TEXT_START, &CTezomaView::OnTextStart),
        C::On(ID_TEXT_END, &CTezomaView::OnTextEnd),
        C::On(ID_PREV_STATEMENT, &CTezomaView::OnPrevStatement),
        C::On(ID_NEXT_STATEMENT, &CTezomaView::OnNextStatement),
        C::On(ID_PARENT_STATEMENT, &CTezomaView::OnParentStatement),
        // Into the expansion: the same operation as Create Bracket Right.
        C::On(ID_CHILD_STATEMENT, &CTezomaView::OnChildStatement),
        C::On(ID_FIRST_STATEMENT, &CTezomaView::OnFirstStatement),
        C::On(ID_FIRST_OF_LEVEL, &CTezomaView::OnFirstOfLevel),
        C::On(ID_LAST_OF_LEVEL, &CTezomaView::OnLastOfLevel),
        C::On(ID_SHIFT_END, &CTezomaView::OnShiftEnd),
        C::On(ID_SCROLL_PAGE_UP, &CTezomaView::OnScrollPageUp),
        C::On(ID_SCROLL_PAGE_DOWN, &CTezomaView::OnScrollPageDown),
        C::On(ID_SCROLL_PAGE_LEFT, &CTezomaView::OnScrollPageLeft),
        C::On(ID_SCROLL_PAGE_RIGHT, &CTezomaView::OnScrollPageRight),
    };
}

// Common entry check for the caret commands. The caret's statement is tested last, after
// validation and clearing the selection, so a FALSE result can still mean that the selection is
// gone. On TRUE, callers may use the editor, the diagram, its root and the caret's statement
// without testing them again.
BOOL CTezomaView::BeginCaretCommand()
{
    if (!m_pEditor || !m_pDiagram || !m_pDiagram->m_pRoot)
        return FALSE;
    m_pEditor->ValidateStatements();
    ClearSelection();
    return m_pEditor->m_caretInsert.m_pStatement ? TRUE : FALSE;
}

// Needs a non-null pStmt, which the callers make sure of. The whole caret is reset first because
// its line, run and offset belong to the statement being left and might not exist in the new one.
void CTezomaView::MoveCaretToStatement(SCB* pStmt)
{
    CARET& insert = m_pEditor->m_caretInsert;
    insert = CARET();
    insert.m_pStatement = pStmt;
    PlaceCaret(&PrepareClientDC(), CARET_TEXT_START);
}

void CTezomaView::OnLineUp()
{
    if (!BeginCaretCommand())
        return;
    CARET& insert = m_pEditor->m_caretInsert;
    // On the first line the caret stays put, though BeginCaretCommand has already cleared the
    // selection.
    if (insert.m_nLine == 0)
        return;
    CDC& dc = PrepareClientDC();
    // The caret point is the top of its line; just above it lies the line before.
    const CPoint pt(insert.m_point.x, insert.m_point.y + kIntoNextLine);
    // Hit-testing with the caret's own x keeps the horizontal position, even if the line above has
    // different runs. Logical y grows upwards, so a caret at y = -40 probes y = -38.
    insert.m_pStatement->PointToCaret(&dc, &pt, &insert, FALSE);
    PlaceCaret(&dc, CARET_CURRENT);
}

void CTezomaView::OnLineDown()
{
    if (!BeginCaretCommand())
        return;
    CARET& insert = m_pEditor->m_caretInsert;
    SCB* s = insert.m_pStatement;
    if (insert.m_nLine >= s->GetLineCount() - 1)
        return;
    CDC& dc = PrepareClientDC();
    // Works on a copy, because the real caret's x is still needed for the probe point below.
    CARET next = insert;
    ++next.m_nLine;
    // The start of a line is a position that a shorter line has too; the old run and offset might
    // lie beyond its end.
    next.m_nRun = next.m_nOffset = 0;
    s->CaretToPoint(&dc, &next, CARET_CURRENT);
    // Only y comes from the next line. Its top is the caret point, so the probe goes slightly
    // below it to land inside that line.
    const CPoint pt(insert.m_point.x, next.m_point.y - kIntoNextLine);
    s->PointToCaret(&dc, &pt, &insert, FALSE);
    PlaceCaret(&dc, CARET_CURRENT);
}

void CTezomaView::OnCharLeft()
{
    MoveCaretInLine(&SCB::CaretLeft);
}

void CTezomaView::OnCharRight()
{
    MoveCaretInLine(&SCB::CaretRight);
}

void CTezomaView::OnLineStart()
{
    MoveCaretInLine(&SCB::CaretHome);
}

void CTezomaView::OnLineEnd()
{
    MoveCaretInLine(&SCB::CaretEnd);
}

// The SCB method passed in edits the caret in place and reports whether it moved; on FALSE nothing
// is placed again.
void CTezomaView::MoveCaretInLine(BOOL (SCB::*move)(CARET*) const)
{
    if (!BeginCaretCommand())
        return;
    CARET& insert = m_pEditor->m_caretInsert;
    if ((insert.m_pStatement->*move)(&insert))
        PlaceCaret(&PrepareClientDC(), CARET_CURRENT);
}

void CTezomaView::OnTextStart()
{
    if (BeginCaretCommand())
        PlaceCaret(&PrepareClientDC(), CARET_TEXT_START);
}

void CTezomaView::OnTextEnd()
{
    if (BeginCaretCommand())
        PlaceCaret(&PrepareClientDC(), CARET_TEXT_END);
}

void CTezomaView::OnPrevStatement()
{
    if (!BeginCaretCommand())
        return;
    if (SCB* prev = m_pEditor->m_caretInsert.m_pStatement->m_pPrev)
        MoveCaretToStatement(prev);
}

void CTezomaView::OnNextStatement()
{
    if (!BeginCaretCommand())
        return;
    SCB* s = m_pEditor->m_caretInsert.m_pStatement;
    // The root's later siblings are never shown.
    if (s != m_pDiagram->m_pRoot && s->m_pNext)
        MoveCaretToStatement(s->m_pNext);
}

void CTezomaView::OnParentStatement()
{
    if (!BeginCaretCommand())
        return;
    // Placing the caret on the parent also closes a hidden expansion that was shown only while the caret
    // was in it.
    if (SCB* parent = m_pEditor->m_caretInsert.m_pStatement->m_pParent)
        MoveCaretToStatement(parent);
}

void CTezomaView::OnFirstStatement()
{
    if (BeginCaretCommand())
        MoveCaretToStatement(m_pDiagram->m_pRoot);
}

void CTezomaView::OnFirstOfLevel()
{
    if (!BeginCaretCommand())
        return;
    if (const SCB* parent = m_pEditor->m_caretInsert.m_pStatement->m_pParent)
        MoveCaretToStatement(parent->m_pChild);
}

void CTezomaView::OnLastOfLevel()
{
    if (!BeginCaretCommand())
        return;
    // Siblings are reached through the parent, so a statement without one has no level to search
    // and the caret stays.
    const SCB* parent = m_pEditor->m_caretInsert.m_pStatement->m_pParent;
    if (!parent)
        return;
    // The walk relies on the parent having at least one child, which holds because the caret's
    // statement is one of them.
    SCB* last = parent->m_pChild;
    while (last->m_pNext)
        last = last->m_pNext;
    MoveCaretToStatement(last);
}

void CTezomaView::OnShiftEnd() { }

void CTezomaView::OnScrollPageUp()
{
    ScrollByPage(SCROLL_UP);
}

void CTezomaView::OnScrollPageDown()
{
    ScrollByPage(SCROLL_DOWN);
}

void CTezomaView::OnScrollPageLeft()
{
    ScrollByPage(SCROLL_LEFT);
}

void CTezomaView::OnScrollPageRight()
{
    ScrollByPage(SCROLL_RIGHT);
}

// Moves by a full client width or height, not by the page size that GetDeviceScrollSizes also
// returns. With a total height of 1000, a client height of 400 and a position of 500, down gives
// min(600, 900) = 600 and up gives max(0, 100) = 100.
void CTezomaView::ScrollByPage(UINT direction)
{
    int mapMode = 0;
    CSize total;
    CSize page;
    CSize line;
    GetDeviceScrollSizes(mapMode, total, page, line);
    CPoint pos = GetScrollPosition();
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    switch (direction) {
    case SCROLL_UP:
        pos.y = std::max(0, pos.y - h);
        break;
    case SCROLL_DOWN:
        pos.y = std::min(total.cy - h, pos.y + h);
        break;
    case SCROLL_LEFT:
        pos.x = std::max(0, pos.x - w);
        break;
    case SCROLL_RIGHT:
        pos.x = std::min(total.cx - w, pos.x + w);
        break;
    default:
        return;
    }
    // The scroll range limits the position again: a diagram smaller than the window does not move.
    ScrollToPosition(pos);
    // Unlike the caret commands, scrolling also works without an editor, so the pointer is tested
    // only here.
    if (m_pEditor)
        m_pEditor->m_nTypingReserve = 0;
    Invalidate();
}
