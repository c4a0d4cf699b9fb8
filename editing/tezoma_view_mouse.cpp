#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "platform/docview/document.h"
#include "platform/docview/ole_client_item.h"
#include "platform/draw/dc.h"
#include "platform/qt/qt_resources.h"
#include "resources/resource.h"

#include <QApplication>
#include <QCursor>
#include <cstdlib>

namespace {

// Pointer modes: what the pointer was last found over.
constexpr int CURSOR_OTHER = 1;
constexpr int CURSOR_HANDLE = 2;
constexpr int CURSOR_TEXT = 4;
constexpr int CURSOR_ABOVE = 5;
constexpr int CURSOR_BELOW = 6;

// A mouse selection scrolls the view while the pointer is this close to the window's edge (or beyond it),
// by this many pixels a step.
constexpr int kEdgeZone = 4;
constexpr int kScrollStep = 10;

} // namespace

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

BOOL CTezomaView::HitTestPoint(CDC& dc, CPoint logical, int request)
{
    m_pEditor->m_nHitRequest = request;
    return m_pDiagram->HitTest(&dc, logical, this);
}

BOOL CTezomaView::IsInSelectionBox(CDC& dc, CPoint point) const
{
    const CRgn* region = m_pEditor->m_pSelRgn.get();
    CRect box;
    if (!region || region->GetRgnBox(&box) == NULLREGION)
        return FALSE;
    dc.LPtoDP(&box);
    return box.NormalizedRect().PtInRect(point) ? TRUE : FALSE;
}

void CTezomaView::SetPointerShape(UINT cursorId)
{
    if (static_cast<int>(cursorId) == m_nShownCursor)
        return;
    m_nShownCursor = static_cast<int>(cursorId);
    viewport()->setCursor(cursorId ? Pictures().Cursor(cursorId) : QCursor(Qt::ArrowCursor));
}

void CTezomaView::ShowPointerFor(CPoint point)
{
    CDC& dc = PrepareClientDC();
    CPoint pt = point;
    dc.DPtoLP(&pt);
    // A move only reads the tree from its root and compares the insertion point's statement, so it needs
    // no check of the editor's statements.
    HitTestPoint(dc, pt, HITREQ_MOVE);
    switch (m_pEditor->GetHitCode()) {
    case HIT_HANDLE:
        SetPointerShape(IDC_HANDLE_CURSOR);
        m_nCursorMode = CURSOR_HANDLE;
        break;
    case HIT_TEXT:
        SetPointerShape(IDC_TEXT_CURSOR);
        m_nCursorMode = CURSOR_TEXT;
        break;
    case HIT_ABOVE:
        SetPointerShape(IDC_BETWEEN_CURSOR);
        m_nCursorMode = CURSOR_ABOVE;
        break;
    case HIT_BELOW:
        SetPointerShape(IDC_BETWEEN_CURSOR);
        m_nCursorMode = CURSOR_BELOW;
        break;
    case HIT_LEFT_TYPING:
        // The hit test ended the reserve: the expansion beside the typed text moves to its place now.
        KillTimer(TYPING_TIMER);
        Invalidate();
        m_nCursorMode = CURSOR_OTHER;
        break;
    default:
        SetPointerShape(IDC_ARROW_CURSOR);
        m_nCursorMode = CURSOR_OTHER;
        break;
    }
}

void CTezomaView::WarpPointer(CPoint point)
{
    QCursor::setPos(viewport()->mapToGlobal(QPoint(point.x, point.y)));
}

void CTezomaView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_pEditor || !m_pDiagram || !m_pDiagram->m_pRoot)
        return;
    CEditor& e = *m_pEditor;
    e.ValidateStatements();
    m_ptLastMouse = point;
    CDC& dc = PrepareClientDC();
    CPoint pt = point;
    dc.DPtoLP(&pt);
    if (e.m_bExpansionsSelected)
        e.UnselectExpansions(&dc);

    // Anywhere in the box of a ragged text selection counts as on the selection.
    const int kind = e.GetSelectionKind();
    if ((kind == SELKIND_STATEMENTS || kind == SELKIND_TEXT) && IsInSelectionBox(dc, point)) {
        m_bDragPending = TRUE;
        m_nDragFlags = nFlags;
        m_ptDragStart = point;
        return;
    }

    // The object under the pointer becomes the selected one, or none; another one active in place closes.
    SetSelection(HitTestItems(pt));
    m_bMouseMoved = FALSE;
    HitTestPoint(dc, pt, HITREQ_CLICK);
    if (e.GetHitCode() != HIT_TEXT) {
        m_bMouseSelecting = FALSE;
        return;
    }
    ClearSelection();
    if (m_bCaretCreated) {
        DestroyCaret();
        m_bCaretCreated = FALSE;
    }
    // Only the anchor moves; the insertion point waits for the release. While the button is held the
    // toolkit sends every move and the release to this window, wherever the pointer goes.
    e.SetCaretFromPoint(pt);
    m_bMouseSelecting = TRUE;
    m_bSkipAutoScroll = FALSE;
}

void CTezomaView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_pEditor || !m_pDiagram || !m_pDiagram->m_pRoot)
        return;
    // The release went to another window (or never came): the selection ends where it was last seen.
    if (!(nFlags & MK_LBUTTON) && (m_bMouseSelecting || m_bDragPending))
        OnLButtonUp(nFlags, m_ptLastMouse);

    CEditor& e = *m_pEditor;
    CDC& dc = PrepareClientDC();
    CPoint pt = point;
    dc.DPtoLP(&pt);
    m_bMouseMoved = TRUE;
    m_ptLastMouse = point;

    if (m_bDragPending) {
        const CPoint d(point.x - m_ptDragStart.x, point.y - m_ptDragStart.y);
        if (std::abs(d.x) + std::abs(d.y) >= QApplication::startDragDistance())
            StartSelectionDrag(m_nDragFlags, m_ptDragStart);
        return;
    }

    if (m_bMouseSelecting) {
        // The highlight is repainted where the old region was and where the new one is.
        if (e.m_pSelRgn)
            dc.InvertRgn(e.m_pSelRgn.get());
        e.ExtendSelectionTo(&dc, pt);
        if (e.m_pSelRgn)
            dc.InvertRgn(e.m_pSelRgn.get());
        if (m_bCaretCreated) {
            DestroyCaret();
            m_bCaretCreated = FALSE;
        }
        UpdateScrollSizes(&dc);
        // This move came from the program's own pull of the pointer back inside the window.
        if (m_bSkipAutoScroll) {
            m_bSkipAutoScroll = FALSE;
            return;
        }
        if (m_nScrollTimer) {
            KillTimer(AUTOSCROLL_TIMER);
            m_nScrollTimer = 0;
        }
        AutoScroll(pt, FALSE);
        return;
    }

    if (IsInSelectionBox(dc, point)) {
        SetPointerShape(0);
        m_nCursorMode = CURSOR_OTHER;
        return;
    }
    ShowPointerFor(point);
}

void CTezomaView::AutoScroll(CPoint point, BOOL bDevice)
{
    if (m_bSkipAutoScroll) {
        m_bSkipAutoScroll = FALSE;
        return;
    }
    if (!m_pDiagram || !m_pDiagram->m_pRoot)
        return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    CDC& dc = PrepareClientDC();
    // The diagram's size as the scroll range holds it: measuring it again would walk the whole tree.
    const CSize size = GetTotalSize();
    const bool canScrollX = w < size.cx;
    const bool canScrollY = h < size.cy;
    const CPoint pos = GetScrollPosition();
    if (!bDevice)
        dc.LPtoDP(&point);
    if (CRect(kEdgeZone, kEdgeZone, w - kEdgeZone, h - kEdgeZone).PtInRect(point))
        return;

    // Beyond an edge on a side that scrolls, the pointer is pulled back just inside it.
    const auto pull = [](int& coordinate, int extent, bool canScroll) {
        if (canScroll && coordinate <= kEdgeZone - 1) {
            coordinate = kEdgeZone - 1;
            return -kScrollStep;
        }
        if (canScroll && coordinate >= extent - kEdgeZone) {
            coordinate = extent - kEdgeZone;
            return kScrollStep;
        }
        return 0;
    };
    CPoint at = point;
    CSize step;
    step.cx = pull(at.x, w, canScrollX);
    step.cy = pull(at.y, h, canScrollY);
    ScrollToPosition(CPoint(pos.x + step.cx, pos.y + step.cy));
    // At the end of the scroll range in every direction the pointer leans on: no more steps.
    if (GetScrollPosition() == pos)
        return;
    if (at != point) {
        WarpPointer(at);
        m_bSkipAutoScroll = TRUE;
    }
    m_nScrollTimer = SetTimer(AUTOSCROLL_TIMER, AUTOSCROLL_TIMER_MS);
    m_ptAutoScroll = at;
    Invalidate();
}

void CTezomaView::OnLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (!m_pEditor || !m_pDiagram || !m_pDiagram->m_pRoot)
        return;
    if (m_bDragPending) {
        EndPendingDrag();
        return;
    }
    if (m_nScrollTimer) {
        KillTimer(AUTOSCROLL_TIMER);
        m_nScrollTimer = 0;
    }
    if (m_bDoubleClicked) {
        m_bDoubleClicked = FALSE;
        return;
    }
    CEditor& e = *m_pEditor;
    e.ValidateStatements();
    CDC& dc = PrepareClientDC();

    if (m_bMouseSelecting) {
        m_bMouseSelecting = FALSE;
        if (m_bMouseMoved) {
            if (e.m_pSelRgn)
                dc.InvertRgn(e.m_pSelRgn.get());
            if (e.CommitSelection(&dc)) {
                dc.InvertRgn(e.m_pSelRgn.get());
                e.m_caretInsert = e.m_caretSelStart;
                PlaceCaret(&dc, CARET_CURRENT);
                return;
            }
            // Nothing was dragged over: the release is a click.
            e.m_pSelRgn.reset();
            m_bMouseMoved = FALSE;
        }
    }

    CPoint pt = point;
    dc.DPtoLP(&pt);
    HitTestPoint(dc, pt, HITREQ_CLICK);
    switch (e.GetHitCode()) {
    case HIT_HANDLE: {
        SCB* s = e.m_caretHit.m_pStatement;
        ClearSelection();
        e.m_caretInsert = CARET();
        e.m_caretInsert.m_pStatement = s;
        const int result = e.ExpandStatement();
        PlaceCaret(&PrepareClientDC(), CARET_TEXT_START);
        // The handle moved with the new layout; the pointer goes with it.
        CDC& moved = PrepareClientDC();
        CPoint handle(s->m_x - m_pDiagram->m_nIndent / 4, s->m_y + s->m_sizeText.cy / 2);
        moved.LPtoDP(&handle);
        WarpPointer(handle);
        Invalidate();
        if (result)
            ReportChange(result == EXPAND_CREATED ? 0 : HINT_PLACE_CARET);
        break;
    }
    case HIT_TEXT: {
        ClearSelection();
        CARET& insert = e.m_caretInsert;
        insert = e.m_caretHit;
        insert.m_pStatement->CaretToPoint(&PrepareClientDC(), &insert, CARET_CURRENT);
        UpdateCaret();
        e.UpdateFormatAt(&insert);
        break;
    }
    case HIT_NONE:
    case HIT_ABOVE:
    case HIT_BELOW: {
        // A click beside the text keeps the caret where it was, unless it ends a text selection inside one
        // statement: then the caret goes to that selection's start.
        const CARET remembered = e.m_caretInsert;
        const bool keep = e.m_pSelRgn
            && (e.m_caretSelStart.m_pStatement != e.m_caretSelEnd.m_pStatement || e.m_bExpansionsSelected);
        ClearSelection();
        if (keep) {
            e.m_caretInsert = remembered;
            PlaceCaret(&PrepareClientDC(), CARET_CURRENT);
        }
        e.m_bCaretPlaced = TRUE;
        break;
    }
    default:
        break;
    }
}

void CTezomaView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!m_pEditor || !m_pDiagram || !m_pDiagram->m_pRoot)
        return;
    CEditor& e = *m_pEditor;
    // The first click of the two has placed the insertion point already.
    m_bDoubleClicked = TRUE;
    if (m_bMouseSelecting) {
        m_bMouseSelecting = FALSE;
        m_bMouseMoved = FALSE;
    }
    ClearSelection();
    // A selected object runs and the diagram stays as it is: Ctrl opens it in a window of its own.
    if (COleClientItem* item = GetSelectedClientItem()) {
        m_bDoubleClicked = FALSE;
        // The place the object starts from: the paints that follow move its frame only when its place moves.
        m_pPlacedActiveItem = item;
        item->OnGetItemPosition(m_rectPlacedActiveItem);
        item->DoVerb((nFlags & MK_CONTROL) ? OLEIVERB_OPEN : OLEIVERB_PRIMARY, this);
        return;
    }
    e.ValidateStatements();
    CDC& dc = PrepareClientDC();
    CPoint pt = point;
    dc.DPtoLP(&pt);
    HitTestPoint(dc, pt, HITREQ_CLICK);
    const int code = e.GetHitCode();
    if (code == HIT_TEXT) {
        // The statement under the pointer, where the first click put the insertion point, unless that click
        // only ended a selection over several statements.
        e.m_caretInsert = e.m_caretHit;
        e.SelectWholeStatement(e.m_caretInsert.m_pStatement);
        CDC& again = PrepareClientDC();
        UpdateScrollSizes(&again);
        EnsureCaretVisible(&again, &e.m_caretInsert);
        UpdateCaret();
        Invalidate();
    } else if (code == HIT_ABOVE || code == HIT_BELOW) {
        SCB* s = e.m_caretHit.m_pStatement;
        const CARET before = e.m_caretInsert;
        // The strip's statement at its text start: the hit caret holds no text position for a strip.
        e.m_caretInsert = CARET();
        e.m_caretInsert.m_pStatement = s;
        s->CaretToPoint(nullptr, &e.m_caretInsert, CARET_TEXT_START);
        // The diagram's first statement takes no siblings: then nothing is made, and nothing changes.
        if (e.InsertStatement(s, code == HIT_ABOVE ? INSERT_ABOVE : INSERT_BELOW)
            && e.m_caretInsert.m_pStatement != s) {
            CDC& again = PrepareClientDC();
            UpdateScrollSizes(&again);
            EnsureCaretVisible(&again, &e.m_caretInsert);
            UpdateCaret();
            ShowPointerFor(point);
            Invalidate();
            ReportChange(0);
        } else {
            e.m_caretInsert = before;
        }
        e.m_bCaretPlaced = TRUE;
    }
}

void CTezomaView::OnRButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (!m_pEditor || !m_pDiagram || !m_pDiagram->m_pRoot)
        return;
    CEditor& e = *m_pEditor;
    e.ValidateStatements();
    CDC& dc = PrepareClientDC();
    CPoint pt = point;
    dc.DPtoLP(&pt);
    HitTestPoint(dc, pt, HITREQ_CLICK);
    if (e.GetHitCode() != HIT_HANDLE)
        return;
    // The file stores page breaks.
    e.m_caretHit.m_pStatement->m_flags ^= SCB_PAGEBREAK;
    Invalidate();
    ReportChange(0);
}

void CTezomaView::OnKillFocus(QWidget* pNewWnd)
{
    if (m_bMouseSelecting || m_bDragPending)
        OnLButtonUp(0, m_ptLastMouse);
    CScrollView::OnKillFocus(pNewWnd);
}

void CTezomaView::StartSelectionDrag(UINT nFlags, CPoint point)
{
    m_bDragPending = FALSE;
    DragSelection(nFlags, point);
}

void CTezomaView::EndPendingDrag()
{
    m_bDragPending = FALSE;
    if (m_pEditor && m_pEditor->GetSelectionKind() == SELKIND_TEXT)
        OnLButtonUp(m_nDragFlags, m_ptDragStart);
    else
        ClearSelection();
}
