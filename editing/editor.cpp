/*
 * Keeps one view's carets and selection in step with a statement tree that other views may change.
 * A mouse selection runs in three steps: the press sets the anchor from the last hit, each move
 * rebuilds the highlight region up to the active end, and the release puts the two ends in order
 * and reads the common format. The m_bSelected flag of the start statement tells a selection of
 * statements from one of text. Expansions are added to a selection that already stands.
 */
#include "editing/editor.h"

#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "model/statement_walk.h"

#include <unordered_set>

// unique_ptr calls its deleter only for a non-null pointer, so an empty undelete buffer never gets
// here.
void CStatementChainDeleter::operator()(SCB* first) const
{
    CEditor::FreeStatementChain(first);
}

namespace {

// Calls mark(c) for each statement of top's shown expansions, an expansion at a time as the walk reaches the
// statement it belongs to; a collapsed hidden expansion is left out with all below it.
template <class Mark> void MarkShownExpansions(CDiagram& diagram, SCB* top, Mark mark)
{
    // Asked twice of a statement, IsHidden answers the same: it only forgets a revealed statement while
    // hidden expansions are displayed.
    const auto shows = [&diagram](SCB& s, int) { return !(s.m_flags & SCB_HIDDEN) || !diagram.IsHidden(&s); };
    // The visitor marks the children of the statement it is at, so top itself is never marked. The
    // same test guards the visit and the descent: the first keeps a collapsed expansion's own
    // children out, the second everything deeper.
    WalkStatements(
        top, false,
        [&](SCB& s, int depth) {
            if (!s.m_pChild || !shows(s, depth))
                return;
            for (SCB* c = s.m_pChild; c; c = c->m_pNext)
                mark(*c);
        },
        shows);
}

// A statement without a parent counts as a level of its own, so a selection does not spread from
// the root to its later siblings.
SCB* FirstOfLevel(SCB* s)
{
    return s->m_pParent ? s->m_pParent->m_pChild : s;
}

SCB* LastOfLevel(SCB* s)
{
    if (!s->m_pParent)
        return s;
    SCB* last = FirstOfLevel(s);
    while (last->m_pNext)
        last = last->m_pNext;
    return last;
}

} // namespace

CEditor::CEditor(CTezomaView* view)
    : m_pView(view)
{
    // Nothing is shown until the first format is read at a caret.
    m_nPointSize = 0;
    m_szFace.clear();
}

CEditor::~CEditor() = default;

// The statement must be set before the call, which works out the rest of the caret from it.
CARET CEditor::TextStart(SCB* s)
{
    CARET c;
    c.m_pStatement = s;
    s->CaretToPoint(nullptr, &c, CARET_TEXT_START);
    return c;
}

CARET CEditor::TextEnd(SCB* s)
{
    CARET c;
    c.m_pStatement = s;
    s->CaretToPoint(nullptr, &c, CARET_TEXT_END);
    return c;
}

// The region decides whether there is a selection at all; only then does the start statement's
// flag choose between the two kinds.
int CEditor::GetSelectionKind() const
{
    if (!m_pSelRgn)
        return SELKIND_NONE;
    return m_caretSelStart.m_pStatement && m_caretSelStart.m_pStatement->m_bSelected ? SELKIND_STATEMENTS
                                                                                     : SELKIND_TEXT;
}

void CEditor::RecalcLayout()
{
    if (!m_pDiagram)
        return;
    CDC& dc = m_pView->PrepareClientDC();
    m_pDiagram->Layout(&dc, m_pView);
}

void CEditor::RedrawHandle(CDC* pDC, SCB* pStmt)
{
    // On a window's client context this asks for a repaint of the handle; the next paint draws it.
    if (pDC && m_pDiagram)
        pStmt->DrawHandle(pDC, m_pView, m_pDiagram->m_nIndent, TRUE);
}

// The end test comes after the marking, so last is included. If last is null or does not follow
// first, the marking runs to the end of the sibling chain.
void CEditor::MarkStatements(CDC* pDC, SCB* first, SCB* last, BOOL selected)
{
    for (SCB* s = first; s; s = s->m_pNext) {
        s->m_bSelected = selected;
        RedrawHandle(pDC, s);
        if (s == last)
            break;
    }
}

// Needs a hit test that left a statement in m_caretHit; without one the press changes nothing.
// Anchor and selection start fall together, so the selection begins empty.
void CEditor::SetCaretFromPoint(CPoint pt)
{
    if (!m_caretHit.m_pStatement)
        return;
    CDC& dc = m_pView->PrepareClientDC();
    m_caretHit.m_pStatement->PointToCaret(&dc, &pt, &m_caretHit, FALSE);
    m_caretAnchor = m_caretHit;
    m_caretSelStart = m_caretAnchor;
    m_caretActive.m_bEndOfLine = FALSE;
}

void CEditor::ExtendSelectionTo(CDC* pDC, CPoint pt)
{
    SCB* anchor = m_caretAnchor.m_pStatement;
    if (!anchor)
        return;
    SCB* first = FirstOfLevel(anchor);
    SCB* last = LastOfLevel(anchor);
    // Each move starts from a clean level, or statements the pointer has drawn back from would
    // stay marked. Without a parent the loop is skipped, as the next links would lead out of the
    // one-statement level.
    if (anchor->m_pParent)
        for (SCB* s = first; s; s = s->m_pNext) {
            s->m_bSelected = FALSE;
            RedrawHandle(pDC, s);
        }

    // The active end never leaves the anchor's level; it enters a statement only over its text band.
    if (first->IsPointAbove(pt)) {
        m_caretActive = TextStart(first);
    } else if (last->IsPointBelow(pt)) {
        m_caretActive = TextEnd(last);
    } else {
        for (SCB* s = first; s; s = s->m_pNext) {
            if (!s->IsPointAbove(pt) && !s->IsPointBelow(pt)) {
                m_caretActive.m_pStatement = s;
                s->PointToCaret(pDC, &pt, &m_caretActive, TRUE);
                break;
            }
            // Dragging down from statement 1 into the gap between 2 and 3, the point is not above
            // the anchor, so the end of 2 is taken; dragging up from 4 into the same gap takes the
            // start of 3.
            if (s->m_pNext && s->IsPointBelow(pt) && s->m_pNext->IsPointAbove(pt)) {
                // The gap between two statements: the end on the anchor's side.
                if (anchor->IsPointAbove(pt))
                    m_caretActive = TextStart(s->m_pNext);
                else
                    m_caretActive = TextEnd(s);
                break;
            }
            if (s == last)
                break;
        }
    }

    m_pSelRgn = std::make_unique<CRgn>();
    // Equal carets count as anchor first. From here on from never lies after to, which the region
    // and the walk along the next links rely on.
    const bool anchorFirst = !(m_caretActive < m_caretAnchor);
    CARET from = anchorFirst ? m_caretAnchor : m_caretActive;
    CARET to = anchorFirst ? m_caretActive : m_caretAnchor;
    ReadFormatAt(&from);
    AddToRegion(pDC, from.m_pStatement, m_pSelRgn.get(), &from, &to);
    // Within one statement no flag is set, so the selection stays one of text.
    if (from.m_pStatement != to.m_pStatement)
        MarkStatements(pDC, from.m_pStatement, to.m_pStatement, TRUE);
}

BOOL CEditor::CommitSelection(CDC* pDC)
{
    SCB* active = m_caretActive.m_pStatement;
    // A plain click in a statement with text selects nothing and only sets the carets. An empty
    // statement, or an active end flagged as end of line, goes on and becomes a selection even
    // though both ends are equal.
    if (m_caretAnchor == m_caretActive && !m_caretActive.m_bEndOfLine && active && active->GetTextWidth() != 0) {
        m_caretSelStart = m_caretAnchor;
        m_caretSelEnd = m_caretAnchor;
        return FALSE;
    }
    if (m_caretActive < m_caretAnchor) {
        m_caretSelStart = m_caretActive;
        m_caretSelEnd = m_caretAnchor;
    } else {
        m_caretSelStart = m_caretAnchor;
        m_caretSelEnd = m_caretActive;
    }
    // A selection across statements takes whole texts: from the middle of statement 2 to the
    // middle of 4, it grows to all of 2, 3 and 4, and the marks make it a selection of statements.
    if (m_caretSelStart.m_pStatement != m_caretSelEnd.m_pStatement) {
        m_caretSelStart.m_pStatement->CaretToPoint(pDC, &m_caretSelStart, CARET_TEXT_START);
        m_caretSelEnd.m_pStatement->CaretToPoint(pDC, &m_caretSelEnd, CARET_TEXT_END);
        MarkStatements(pDC, m_caretSelStart.m_pStatement, m_caretSelEnd.m_pStatement, TRUE);
    }
    m_pSelRgn = std::make_unique<CRgn>();
    // The order matters: the flags start as TRUE and the format is read at the start caret, then
    // the region walk hands the editor to each statement, which narrows the common format. The
    // combo boxes can show the result only after that.
    m_bSameOrWord = m_bSameAndWord = m_bSameTextAlign = m_bSameOpAlign = m_bSameBracket = TRUE;
    m_caretSelStart.m_pStatement->SkipBlockEnd(&m_caretSelStart);
    ReadFormatAt(&m_caretSelStart);
    AddToRegion(pDC, m_caretSelStart.m_pStatement, m_pSelRgn.get(), &m_caretSelStart, &m_caretSelEnd);
    UpdateFormatCombos();
    m_bExpansionsSelected = FALSE;
    return TRUE;
}

// Takes the ends as they are: it neither orders them nor widens them to whole statements, and sets
// no marks. The caller passes a start in a statement and an end whose m_point is already worked
// out, since the region walk stops by it.
void CEditor::SetSelection(CDC* pDC, CARET* pStart, CARET* pEnd)
{
    m_caretSelStart = *pStart;
    m_caretSelEnd = *pEnd;
    m_pSelRgn = std::make_unique<CRgn>();
    m_bSameOrWord = m_bSameAndWord = m_bSameTextAlign = m_bSameOpAlign = m_bSameBracket = TRUE;
    m_caretSelStart.m_pStatement->SkipBlockEnd(&m_caretSelStart);
    ReadFormatAt(&m_caretSelStart);
    AddToRegion(pDC, m_caretSelStart.m_pStatement, m_pSelRgn.get(), &m_caretSelStart, &m_caretSelEnd);
    UpdateFormatCombos();
    m_bExpansionsSelected = FALSE;
}

void CEditor::AddToRegion(CDC*, SCB* pFirst, CRgn* pRgn, CARET* pStart, CARET* pEnd)
{
    if (!pFirst || !pRgn || !m_pDiagram)
        return;
    // Logical y grows upwards. A text 40 high at m_y -300 has its top at -280; with the end at
    // -250 that is less, so the walk stops there.
    for (SCB* s = pFirst; s; s = s->m_pNext) {
        // The first sibling whose text top lies below the end stops the walk.
        if (s->m_y + s->m_sizeText.cy / 2 < pEnd->m_point.y)
            break;
        s->GetSelectionRgn(this, pRgn, *pStart, *pEnd, m_pDiagram->m_nIndent);
    }
}

// Adds to the region that stands and leaves pStmt itself alone; its caller has it selected
// already.
void CEditor::SelectSubtree(CDC* pDC, SCB* pStmt)
{
    if (!m_pSelRgn || !m_pDiagram)
        return;
    MarkShownExpansions(*m_pDiagram, pStmt, [&](SCB& c) {
        c.m_bSelected = TRUE;
        CARET a = TextStart(&c);
        CARET b = TextEnd(&c);
        // An empty statement still shows a highlight half an indent wide.
        if (c.GetTextWidth() == 0)
            b.m_point.x += m_pDiagram->m_nIndent / 2;
        c.GetSelectionRgn(this, m_pSelRgn.get(), a, b, m_pDiagram->m_nIndent);
        RedrawHandle(pDC, &c);
    });
}

void CEditor::SelectExpansions(CDC* pDC)
{
    // Only a selection of statements can take its expansions along; in a text selection the start
    // statement is unmarked and nothing happens.
    if (!m_pSelRgn || !m_caretSelStart.m_pStatement || !m_caretSelStart.m_pStatement->m_bSelected)
        return;
    for (SCB* s = m_caretSelStart.m_pStatement; s; s = s->m_pNext) {
        SelectSubtree(pDC, s);
        if (s == m_caretSelEnd.m_pStatement)
            break;
    }
    // The added statements have narrowed the common format further, so the combo boxes are filled
    // again.
    UpdateFormatCombos();
    m_bExpansionsSelected = TRUE;
}

void CEditor::UnselectSubtree(CDC* pDC, SCB* pStmt)
{
    if (!m_pDiagram)
        return;
    MarkShownExpansions(*m_pDiagram, pStmt, [&](SCB& c) {
        c.m_bSelected = FALSE;
        RedrawHandle(pDC, &c);
    });
}

// The flag makes a second call do nothing. The selected statements keep their own marks; only
// those below them lose theirs.
void CEditor::UnselectExpansions(CDC* pDC)
{
    if (!m_bExpansionsSelected || !m_pSelRgn || !m_caretSelStart.m_pStatement
        || !m_caretSelStart.m_pStatement->m_bSelected)
        return;
    for (SCB* s = m_caretSelStart.m_pStatement; s; s = s->m_pNext) {
        UnselectSubtree(pDC, s);
        if (s == m_caretSelEnd.m_pStatement)
            break;
    }
    m_pView->Invalidate();
    m_bExpansionsSelected = FALSE;
}

void CEditor::SelectWholeStatement(SCB* pStmt)
{
    CDC& dc = m_pView->PrepareClientDC();
    m_caretAnchor = TextStart(pStmt);
    m_caretActive = TextEnd(pStmt);
    CommitSelection(&dc);
    // CommitSelection marks statements only when the ends lie in different ones, so a single
    // statement is marked here; otherwise it would count as a text selection.
    pStmt->m_bSelected = TRUE;
}

// Both ends come from the level itself, so any of its statements gives the same result. A level of
// one statement gets no mark from CommitSelection.
void CEditor::SelectLevel(SCB* pStmt)
{
    m_caretAnchor = TextStart(FirstOfLevel(pStmt));
    m_caretActive = TextEnd(LastOfLevel(pStmt));
    CDC& dc = m_pView->PrepareClientDC();
    CommitSelection(&dc);
}

// Only carets move; no region is made. Anchor and active end span the whole text, so a
// CommitSelection after this would select it.
void CEditor::SetCaretToStatement(SCB* pStmt)
{
    m_caretInsert = TextStart(pStmt);
    m_caretAnchor = m_caretInsert;
    m_caretActive = TextEnd(pStmt);
}

// Compares addresses only and never reads through pStmt, so a pointer to a statement already freed
// can be asked about. It walks the tree anew at each call.
BOOL CEditor::IsInTree(const SCB* pStmt) const
{
    if (!pStmt || !m_pDiagram)
        return FALSE;
    BOOL found = FALSE;
    WalkStatements(static_cast<const SCB*>(m_pDiagram->m_pRoot), true, [&](const SCB& s, int) {
        if (&s == pStmt)
            found = TRUE;
    });
    return found;
}

BOOL CEditor::ValidateStatements()
{
    if (!m_pDiagram || !m_pDiagram->m_pRoot)
        return TRUE;
    // One walk gathers the live addresses, so each pointer below costs a lookup instead of another
    // walk. Pointers are looked up here before anything reads through them.
    std::unordered_set<const SCB*> live;
    WalkStatements(static_cast<const SCB*>(m_pDiagram->m_pRoot), true, [&](const SCB& s, int) { live.insert(&s); });
    auto alive = [&](const SCB* s) { return s && live.count(s) != 0; };
    BOOL intact = TRUE;

    // The insertion point is put right first because the other carets fall back on it. A null one
    // counts as lost too and goes to the root.
    if (!alive(m_caretInsert.m_pStatement)) {
        intact = FALSE;
        m_caretInsert = TextStart(m_pDiagram->m_pRoot);
    }
    if (m_pSelRgn && (!alive(m_caretSelStart.m_pStatement) || !alive(m_caretSelEnd.m_pStatement))) {
        // The statements between the ends may be freed: the selection goes without a walk over them.
        intact = FALSE;
        m_pSelRgn.reset();
        m_bExpansionsSelected = FALSE;
        m_caretSelStart = m_caretSelEnd = m_caretInsert;
    }
    // Null carets are in order here and stay null; only pointers to statements that are gone are
    // replaced.
    for (CARET* c : { &m_caretSelStart, &m_caretSelEnd, &m_caretAnchor, &m_caretActive, &m_caretHit })
        if (c->m_pStatement && !alive(c->m_pStatement)) {
            intact = FALSE;
            *c = m_caretInsert;
        }
    // Another view may have shortened the text a caret stands in.
    for (CARET* c : { &m_caretInsert, &m_caretSelStart, &m_caretSelEnd, &m_caretAnchor, &m_caretActive, &m_caretHit }) {
        // By now no caret points to a freed statement, which Clamp needs. A caret it had to move
        // also makes the result FALSE.
        const CARET before = *c;
        c->Clamp();
        if (*c != before)
            intact = FALSE;
    }
    if (m_pPasteTarget && !alive(m_pPasteTarget)) {
        intact = FALSE;
        m_pPasteTarget = nullptr;
    }
    // Has to come before the loop below sets the parent to null, after which a lost parent would
    // look like one never set.
    if (m_pDelParent && !alive(m_pDelParent))
        m_bDelPlaceLost = TRUE;
    for (SCB** place : { &m_pDelParent, &m_pDelPrev, &m_pDelNext })
        if (*place && !alive(*place)) {
            intact = FALSE;
            *place = nullptr;
        }
    // Dropping the reserve does not make the result FALSE: it concerns only typing, not a place
    // the user stands in or goes back to.
    if (m_pReserveStmt && !alive(m_pReserveStmt)) {
        m_pReserveStmt = nullptr;
        m_nTypingReserve = 0;
    }
    if (m_caretDeleted.m_pStatement && !alive(m_caretDeleted.m_pStatement)) {
        // Unlike the other carets this one is emptied, not moved to the insertion point, so the
        // deleted text gets no new place by accident.
        intact = FALSE;
        m_caretDeleted = CARET();
    }
    return intact;
}
