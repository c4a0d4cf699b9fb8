/*
 * Finds which part of a diagram lies under a point and reports it to the host as a hit code, with
 * the statement and text position where they apply. HitTest clears the code and hands the root to
 * HitTestSubtree, whose walk ends at the first statement HitTestStatement accepts. That method
 * tries its zones in a fixed order: typing, handle, gaps between statements, then text. Logical y
 * grows upwards, so a top is greater than its bottom. Statement positions and bracket ends must
 * already have been set by layout.
 */
#include "model/diagram.h"
#include "model/hit_host.h"
#include "model/line_box.h"
#include "model/scb.h"
#include "model/statement_walk.h"

namespace {

// Lower and left edges inside, upper and right edges outside.
bool InBand(int v, int low, int high)
{
    return low <= v && v < high;
}

} // namespace

BOOL CDiagram::HitTest(CDC* dc, CPoint pt, IHitHost* host)
{
    host->SetHitCode(HIT_NONE);
    if (!m_pRoot)
        return FALSE;
    return HitTestSubtree(dc, m_pRoot, pt, host);
}

BOOL CDiagram::HitTestSubtree(CDC* dc, SCB* s, CPoint pt, IHitHost* host)
{
    // A statement is tested before its expansion; the walk stops at the first hit.
    const SCB* hit = FindStatement(
        s, false, [&](SCB& t, int) { return HitTestStatement(dc, &t, pt, host) != FALSE; },
        [this](SCB& t, int) { return !(t.m_flags & SCB_HIDDEN) || !IsHidden(&t); });
    return hit ? TRUE : FALSE;
}

BOOL CDiagram::HitTestStatement(CDC* dc, SCB* s, CPoint pt, IHitHost* host)
{
    const int I = m_nIndent;
    const int p = DevicePixel(*dc).cy;
    const int request = host->GetHitRequest();
    CLineBox last;
    s->GetLineMetrics(last, -1);
    const int top = s->m_y + s->m_sizeText.cy / 2;
    const int bottom = s->m_y + last.GetBottom();
    // A statement without text width still offers a target one indent wide.
    const int w = s->GetTextWidth() != 0 ? s->GetTextWidth() : I;
    const int x0 = s->m_x;
    m_nHitTop = top;
    m_nHitBottom = bottom;
    m_nHitWidth = w;

    host->SetHitCode(HIT_NONE);
    // While typing is in progress, a point outside the typed statement's box ends the reserve and
    // counts as a hit whatever the request, so the walk stops here.
    if (s == host->GetInsertionCaret().m_pStatement && host->GetTypingReserve() != 0
        && !(x0 <= pt.x && pt.x <= x0 + w && bottom <= pt.y && pt.y <= top)) {
        host->EndTypingReserve();
        host->SetHitCode(HIT_LEFT_TYPING);
        return TRUE;
    }

    const bool click = request == HITREQ_CLICK;
    const bool move = request == HITREQ_MOVE;
    // A zone between statements: the code, and on a click the statement beside it, with no text position.
    const auto between = [&](int code) {
        host->SetHitCode(code);
        if (click) {
            host->GetHitCaret().m_pStatement = s;
            host->SetCaretPlaced(FALSE);
        }
        return TRUE;
    };

    // With an indent of 44 the handle runs from x0 - 22 up to x0, and from 22 below the top of the
    // text to 22 above it.
    const int hx = x0 - I + I / 2;
    if ((click || move) && InBand(pt.x, hx, hx + I / 2) && InBand(pt.y, top - I / 2, top + I / 2)) {
        if (click)
            host->GetHitCaret().m_pStatement = s;
        host->SetHitCode(HIT_HANDLE);
        return TRUE;
    }
    if (s->m_flags & SCB_KIND)
        return FALSE;

    if (click || move) {
        // These two-pixel strips lie inside the text box, so they must be tried before the text
        // zone, which would otherwise take the point.
        const bool inWidth = InBand(pt.x, x0, x0 + w);
        // The root has no place above or below it for a new statement, so a move there shows nothing.
        if (inWidth && InBand(pt.y, top - 2 * p, top))
            return move && s == m_pRoot ? FALSE : between(HIT_ABOVE);
        if (inWidth && InBand(pt.y, bottom, bottom + 2 * p))
            return move && s == m_pRoot ? FALSE : between(HIT_BELOW);
        if (const SCB* n = s->m_pNext) {
            // The gap down to the next sibling is at least two indents wide. With an indent of 44
            // and widths of 200 and 60, the narrower is 60, so g becomes 88.
            const int narrower = n->GetTextWidth() < w ? n->GetTextWidth() : w;
            const int g = 2 * I > narrower ? 2 * I : narrower;
            if (InBand(pt.x, x0, x0 + g) && InBand(pt.y, n->m_y + n->m_sizeText.cy / 2, bottom))
                return between(HIT_BELOW);
        }
        // A first child also owns the space up to the parent's bracket top, and a last child the
        // space down to its bottom.
        if (const SCB* parent = s->m_pParent) {
            if (!s->m_pPrev && inWidth && InBand(pt.y, top, parent->m_nBracketTop))
                return between(HIT_ABOVE);
            if (!s->m_pNext && inWidth && InBand(pt.y, parent->m_nBracketBottom, bottom))
                return between(HIT_BELOW);
        }
    }

    // The text zone reaches slightly past the text: with an indent of 44, by 6 on the left and 11
    // on the right.
    if (bottom <= pt.y && pt.y <= top && x0 - I / 7 <= pt.x && pt.x < x0 + I / 4 + w) {
        host->SetHitCode(HIT_TEXT);
        CARET& hit = host->GetHitCaret();
        hit.m_pStatement = s;
        if (move)
            return TRUE;
        host->SetCaretPlaced(TRUE);
        s->PointToCaret(dc, &pt, &hit, FALSE);
        return TRUE;
    }
    return FALSE;
}
