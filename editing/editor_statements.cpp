/*
 * Creates, links, deletes and brings back the statements of a diagram, a tree whose siblings are
 * chained by m_pPrev and m_pNext and whose parents point to their first child. Splice puts a
 * statement into the tree; UnlinkStatement takes one out and hands it to the undelete buffer. That
 * buffer holds either a chain of statements or a list of cut lines, with the scale and place they
 * had, and Undelete returns them through RestoreStatements or RestoreText. LinkStatement and
 * UnlinkStatement change links only, so their callers must run RecalcLayout before the caret is
 * placed.
 */
#include "editing/editor.h"
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/run_measure.h"
#include "model/scb.h"
#include "platform/core/services.h"
#include "resources/texts.h"

namespace {

constexpr std::uint32_t KIND_3 = 0x0300;

// KIND_3 has two bits, so the whole masked field is compared; a plain AND would also accept a kind
// with just one of them.
bool IsKind3(const SCB* s)
{
    return (s->m_flags & SCB_KIND) == KIND_3;
}

// The position of a caret as a count of the characters before it; a line break and an object count one each.
int CharIndexOf(const SCB& s, const CARET& c)
{
    int index = 0;
    for (int l = 0; l < c.m_nLine && l < s.GetLineCount(); ++l) {
        for (const CStringBlock& run : s.m_lines[static_cast<std::size_t>(l)])
            index += run.GetLength();
        ++index;
    }
    // A caret below the last line has counted a break after every line: 3 + 1 + 2 + 1 = 7 for the
    // same text.
    if (c.m_nLine >= s.GetLineCount())
        return index;
    const CRunLine& line = s.m_lines[static_cast<std::size_t>(c.m_nLine)];
    for (int r = 0; r < c.m_nRun && r < static_cast<int>(line.size()); ++r)
        index += line[static_cast<std::size_t>(r)].GetLength();
    return index + c.m_nOffset;
}

// The caret at a character count; at a boundary it stays at the end of the earlier run or line.
void SetCaretToIndex(const SCB& s, CARET& c, int index)
{
    c.m_nLine = c.m_nRun = c.m_nOffset = 0;
    for (std::size_t l = 0; l < s.m_lines.size(); ++l) {
        const CRunLine& line = s.m_lines[l];
        c.m_nLine = static_cast<int>(l);
        for (std::size_t r = 0; r < line.size(); ++r) {
            c.m_nRun = static_cast<int>(r);
            const int length = line[r].GetLength();
            if (index <= length) {
                c.m_nOffset = index;
                return;
            }
            index -= length;
        }
        c.m_nOffset = line.empty() ? 0 : line.back().GetLength();
        --index; // the line break
        // Index 0 on a line without runs ends up here: the caret belongs on that empty line, not
        // on the next.
        if (index < 0)
            return;
    }
    // An index past the end leaves the caret at the end of the last line.
    c.Clamp();
}

int CharCount(const CLineList& lines)
{
    // Breaks stand only between lines, so lines of 3 and 2 characters count 6.
    int count = lines.empty() ? 0 : static_cast<int>(lines.size()) - 1;
    for (const CRunLine& line : lines)
        for (const CStringBlock& run : line)
            count += run.GetLength();
    return count;
}

} // namespace

// Overwrites the sibling and parent links of pStmt, which must therefore be out of the tree
// already. Its m_pChild is untouched, so an expansion moves along with it.
void CEditor::Splice(SCB* pStmt, SCB* pOther, int nMode)
{
    switch (nMode) {
    case LINK_BEFORE:
        pStmt->m_pParent = pOther->m_pParent;
        pStmt->m_pPrev = pOther->m_pPrev;
        pStmt->m_pNext = pOther;
        // A first child has no m_pPrev, and its parent must point to the newcomer. At the top
        // level there is no parent either, and the diagram's m_pRoot is not changed here, so
        // callers must not put a statement before the root.
        if (pOther->m_pPrev)
            pOther->m_pPrev->m_pNext = pStmt;
        else if (pOther->m_pParent)
            pOther->m_pParent->m_pChild = pStmt;
        pOther->m_pPrev = pStmt;
        return;
    case LINK_AFTER:
        pStmt->m_pParent = pOther->m_pParent;
        pStmt->m_pPrev = pOther;
        pStmt->m_pNext = pOther->m_pNext;
        if (pOther->m_pNext)
            pOther->m_pNext->m_pPrev = pStmt;
        pOther->m_pNext = pStmt;
        return;
    default:
        // An existing expansion stays: its first statement moves down one place instead of being lost.
        if (pOther->m_pChild) {
            // This goes one level deep only, and since the old first child has no m_pPrev,
            // LINK_BEFORE also redirects m_pChild of pOther.
            Splice(pStmt, pOther->m_pChild, LINK_BEFORE);
            return;
        }
        pOther->m_pChild = pStmt;
        pStmt->m_pParent = pOther;
        pStmt->m_pPrev = pStmt->m_pNext = nullptr;
        return;
    }
}

// The new statement must be linked first, because its neighbours supply the format: the previous
// sibling if there is one, else the parent.
void CEditor::GiveNewStatementFormat(SCB* pNew)
{
    const SCB* from = pNew->m_pPrev ? pNew->m_pPrev : pNew->m_pParent;
    if (from) {
        pNew->m_nTextAlign = from->m_nTextAlign;
        pNew->m_nOpAlign = from->m_nOpAlign;
        pNew->m_nBracket = from->m_nBracket;
        pNew->m_bOrWord = from->m_bOrWord;
        pNew->m_bAndWord = from->m_bAndWord;
    }
    // Relies on a new SCB starting with one line that holds one run.
    CStringBlock& run = pNew->m_lines.front().front();
    if (const CStringBlock* model = pNew->FindPrevTextRun()) {
        run.SetFormat(model->GetFormat(), pNew->m_pFontTable);
        // The run is empty, so its width is 0, but it takes the model's height and ascent to keep
        // the line as tall as the text it follows.
        run.m_size = { 0, model->m_size.cy };
        run.m_nAscent = model->m_nAscent;
        return;
    }
    GiveDefaultTextFormat(pNew);
}

void CEditor::GiveDefaultTextFormat(SCB* pNew)
{
    pNew->m_lines.front().front().SetFormat(0, pNew->m_pFontTable);
    // Font 0 is the first font at 100 %: at another scale the text takes its twin of that scale, as all text has.
    pNew->m_sizeText
        = pNew->RescaleFonts(&m_pView->PrepareClientDC(), pNew->m_lines, m_pDiagram ? m_pDiagram->m_nScale : 100);
}

// Expects a linked and formatted statement, since the text size and the layout are worked out from
// both. The caret is placed after RecalcLayout, when the statement has its position.
void CEditor::EnterNewStatement(SCB* pNew)
{
    m_caretInsert = CARET();
    m_caretInsert.m_pStatement = pNew;
    pNew->RecalcTextSizeAtCaret(&m_caretInsert);
    RecalcLayout();
    pNew->m_flags &= ~SCB_KIND;
    pNew->CaretToPoint(nullptr, &m_caretInsert, CARET_TEXT_START);
    m_bCaretPlaced = TRUE;
    UpdateFormatAt(&m_caretInsert);
}

// A null pStmt means the statement at the insertion point. TRUE does not prove that a statement
// was added: the root and kind 3 statements return it unchanged.
BOOL CEditor::InsertStatement(SCB* pStmt, int nPlace)
{
    SCB* s = pStmt ? pStmt : m_caretInsert.m_pStatement;
    if (!s || !m_pDiagram)
        return FALSE;
    const bool above = nPlace == INSERT_ABOVE;
    // SCB_LINKED ties a statement to the one before it, so nothing may be inserted between the
    // two.
    if ((above && (s->m_flags & SCB_LINKED)) || (!above && s->m_pNext && (s->m_pNext->m_flags & SCB_LINKED))) {
        MessageBeep(-1);
        return FALSE;
    }
    if (IsAtRoot(s) || IsKind3(s))
        return TRUE;
    SCB* n = new SCB();
    Splice(n, s, above ? LINK_BEFORE : LINK_AFTER);
    GiveNewStatementFormat(n);
    EnterNewStatement(n);
    return TRUE;
}

BOOL CEditor::IsOnlyChild(const SCB* pStmt) const
{
    if (!pStmt || pStmt->m_pNext)
        return FALSE;
    return pStmt->m_pParent ? pStmt->m_pParent->m_pChild == pStmt : !pStmt->m_pPrev;
}

BOOL CEditor::LinkStatement(SCB* pStmt, SCB* pOther, int nMode)
{
    if (!pStmt || !pOther)
        return FALSE;
    // The root stays the first statement; only a kind 3 root takes statements after it.
    if (nMode != LINK_FIRST_CHILD && IsAtRoot(pOther) && (nMode == LINK_BEFORE || !IsKind3(pOther)))
        return FALSE;
    pStmt->ShowObjects(TRUE);
    // Any other mode becomes LINK_AFTER here, whereas Splice would take it as LINK_FIRST_CHILD.
    Splice(pStmt, pOther, nMode == LINK_BEFORE || nMode == LINK_FIRST_CHILD ? nMode : LINK_AFTER);
    return TRUE;
}

// Takes the statement out with its expansion and gives it to the undelete buffer, which owns it
// from then on. The root is refused, so m_pRoot stays valid.
BOOL CEditor::UnlinkStatement(SCB* pStmt)
{
    SCB* s = pStmt ? pStmt : m_caretInsert.m_pStatement;
    if (!s || IsAtRoot(s))
        return FALSE;
    SCB* parent = s->m_pParent;
    SCB* prev = s->m_pPrev;
    SCB* next = s->m_pNext;
    if (prev)
        prev->m_pNext = next;
    else if (parent)
        parent->m_pChild = next;
    if (next)
        next->m_pPrev = prev;
    // The caret moves to the previous sibling, else the next, else the parent: deleting B from A,
    // B, C goes to A, deleting A goes to B.
    SCB* current = prev ? prev : next ? next : parent;
    if (current)
        m_caretInsert = TextStart(current);
    // The typed statement may be among those that go; the layout that follows goes without its reserve.
    m_nTypingReserve = 0;
    m_pReserveStmt = nullptr;

    // Must be worked out before AddToUndeleteBuffer, which fills m_pDeletedStmts on the first
    // deletion too.
    const BOOL appending = m_bAppendDeleted && m_pDeletedStmts;
    AddToUndeleteBuffer(s);
    // Stored after AddToUndeleteBuffer, whose ClearUndelete resets the place. Only the first
    // statement of a group sets the parent and the previous sibling.
    if (!appending) {
        m_pDelParent = parent;
        m_pDelPrev = prev;
        m_bDelPlaceLost = FALSE;
    }
    // Updated on each deletion: when B and C go from A, B, C, D, the gap ends up between A and D.
    m_pDelNext = next;
    return TRUE;
}

BOOL CEditor::IsAtRoot(const SCB* pStmt) const
{
    return pStmt && m_pDiagram && pStmt == m_pDiagram->m_pRoot;
}

BOOL CEditor::ReportDeleteError(int nCode)
{
    if (nCode == 1)
        AfxMessageBox(kMsgCannotDeleteFirst, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

// The root stays in the tree; the caret and the format are still refreshed, and the message comes
// last. The result is TRUE either way.
BOOL CEditor::DeleteStatement(SCB* pStmt)
{
    m_bAppendDeleted = FALSE;
    const BOOL atRoot = IsAtRoot(pStmt);
    if (!atRoot)
        UnlinkStatement(pStmt);
    RecalcLayout();
    if (SCB* current = m_caretInsert.m_pStatement)
        m_caretInsert = TextStart(current);
    m_bCaretPlaced = TRUE;
    UpdateFormatAt(&m_caretInsert);
    if (atRoot)
        ReportDeleteError(1);
    return TRUE;
}

BOOL CEditor::DeleteSelectedStatements()
{
    m_bAppendDeleted = FALSE;
    SCB* first = m_caretSelStart.m_pStatement;
    SCB* last = m_caretSelEnd.m_pStatement;
    if (!first)
        return TRUE;
    if (IsAtRoot(first)) {
        ReportDeleteError(1);
        return TRUE;
    }
    // Unlinking cuts the next link: each next statement is taken before.
    SCB* s = first;
    for (;;) {
        SCB* next = s->m_pNext;
        UnlinkStatement(s);
        // The first deletion starts a fresh buffer and the later ones join it, so one Undelete
        // brings back the whole group.
        m_bAppendDeleted = TRUE;
        if (s == last || !next)
            break;
        s = next;
    }
    // Left set, it would make the next separate deletion join this group.
    m_bAppendDeleted = FALSE;
    RecalcLayout();
    if (SCB* current = m_caretInsert.m_pStatement)
        m_caretInsert = TextStart(current);
    m_bCaretPlaced = TRUE;
    UpdateFormatAt(&m_caretInsert);
    return TRUE;
}

void CEditor::AddToUndeleteBuffer(SCB* pStmt)
{
    if (!pStmt)
        return;
    const BOOL appending = m_bAppendDeleted && m_pDeletedStmts;
    if (!appending)
        ClearUndelete();
    pStmt->ShowObjects(FALSE);
    // The buffer's chain must end at this statement, not run on into siblings that are still in
    // the tree.
    pStmt->m_pNext = nullptr;
    if (appending) {
        m_pDeletedLast->m_pNext = pStmt;
    } else {
        m_pDeletedStmts.reset(pStmt);
        // Only the first statement records the scale, so a group must be deleted at one scale.
        m_nDeletedZoom = m_pDiagram ? m_pDiagram->m_nScale : 100;
    }
    m_pDeletedLast = pStmt;
    m_bCanUndelete = TRUE;
}

void CEditor::FreeStatementChain(SCB* pFirst)
{
    // Freeing a statement frees its text, whose runs give back their fonts and delete their embedded items:
    // that is how an item leaves its document.
    CDiagram::DeleteChain(pFirst);
}

// Frees whatever the buffer still holds. Statements that have gone back into the tree must be
// released from m_pDeletedStmts first, as RestoreStatements does.
void CEditor::ClearUndelete()
{
    m_bCanUndelete = FALSE;
    m_pDeletedLines.reset();
    m_pDeletedStmts.reset();
    m_pDeletedLast = nullptr;
    m_pDelParent = m_pDelPrev = m_pDelNext = nullptr;
    m_bDelPlaceLost = FALSE;
}

// Handles text within one statement only; a selection across statements returns FALSE unchanged,
// and one with equal carets is merely cleared.
BOOL CEditor::DeleteSelection(CDC* pDC)
{
    if (!m_pSelRgn)
        return FALSE;
    SCB* s = m_caretSelStart.m_pStatement;
    if (m_caretSelStart == m_caretSelEnd) {
        m_pView->ClearSelection();
        return FALSE;
    }
    if (!s || s != m_caretSelEnd.m_pStatement)
        return FALSE;

    // A statement never loses its last run: its whole text leaves an empty run like its first.
    const CStringBlock* first = s->GetRun(0, 0);
    const BOOL whole = first && (s->m_bSelected || m_caretSelStart.SpansWholeStatement(m_caretSelEnd));
    // Built before CutText, because first points into the lines that are about to be cut.
    CStringBlock standIn = CStringBlock::MakeText();
    if (whole) {
        standIn.SetFormat(first->IsObject() ? 0 : first->GetFormat(), s->m_pFontTable);
        standIn.m_size = { 0, first->m_size.cy };
        standIn.m_nAscent = first->m_nAscent;
        m_caretSelEnd.m_bEndOfLine = TRUE;
    }
    m_pView->ClearSelection();

    m_nRestoreMode = 0;
    // CutText receives the caret's address and may move it; a caret that ends on an earlier line
    // means the text must return on a line of its own.
    const int startLine = m_caretSelStart.m_nLine;
    ClearUndelete();
    m_pDeletedLines = std::make_unique<CLineList>(s->CutText(pDC, &m_caretSelStart, &m_caretSelEnd));
    if (m_caretSelStart.m_nLine < startLine)
        m_nRestoreMode = INSERT_LINES_ON_NEW_LINE;
    else if (m_caretSelEnd.m_bEndOfLine)
        m_nRestoreMode = INSERT_LINES_THEN_BREAK;
    SCB::SaveItemRects(*m_pDeletedLines);
    if (whole) {
        s->m_lines.clear();
        s->m_lines.emplace_back().push_back(std::move(standIn));
        s->RecalcTextSize();
        // Replaces the mode chosen above: the statement now has just one empty run, so the text
        // goes back right there.
        m_nRestoreMode = INSERT_LINES_AT_CARET;
    }
    // The cut joins the text on either side of it; the runs become minimal again there.
    m_caretInsert = m_caretSelStart;
    s->Normalize(pDC, &m_caretInsert, nullptr);
    m_caretSelStart = m_caretSelEnd = m_caretInsert;
    // Taken after Normalize, so that its run and offset fit the joined runs.
    m_caretDeleted = m_caretInsert;
    m_nTextUndeleteKind = 0;
    m_nDeletedZoom = m_pDiagram ? m_pDiagram->m_nScale : 100;
    m_bCanUndelete = TRUE;

    RecalcLayout();
    m_pView->Invalidate();
    return TRUE;
}

// Tries selected statements, then selected text, then the character after the caret, and last an
// empty statement as a whole.
BOOL CEditor::Delete()
{
    if (GetSelectionKind() == SELKIND_STATEMENTS) {
        SCB* start = m_caretSelStart.m_pStatement;
        SCB* parent = start->m_pParent;
        // ClearSelection has to leave both selection carets as they are, because the deletion
        // below still reads them.
        m_pView->ClearSelection();
        if (start == m_caretSelEnd.m_pStatement)
            DeleteStatement(start);
        else
            DeleteSelectedStatements();
        CDC& dc = m_pView->PrepareClientDC();
        RecalcLayout();
        m_pView->UpdateScrollSizes(&dc);
        m_pView->EnsureCaretVisible(&dc, &m_caretInsert);
        m_pView->Invalidate();
        // ExpandStatement adds a first child without touching SCB_HIDDEN, so a flag left here
        // would make the next expansion start out hidden.
        if (parent && !parent->m_pChild)
            parent->m_flags &= ~SCB_HIDDEN;
        return TRUE;
    }
    if (!m_pSelRgn && !m_bCaretPlaced) {
        MessageBeep(-1);
        return FALSE;
    }
    if (m_pSelRgn) {
        CDC& dc = m_pView->PrepareClientDC();
        DeleteSelection(&dc);
        UpdateFormatAt(&m_caretInsert);
        if (SCB* s = m_caretInsert.m_pStatement)
            s->CaretToPoint(&dc, &m_caretInsert, CARET_CURRENT);
        m_pView->UpdateScrollSizes(&dc);
        return TRUE;
    }
    SCB* s = m_caretInsert.m_pStatement;
    if (!s) {
        MessageBeep(-1);
        return FALSE;
    }
    // Deleting forward is a step right followed by a backspace: with the caret between a and b it
    // moves behind b, and b goes. The copy keeps the real caret in place if the step fails.
    CARET next = m_caretInsert;
    if (s->CaretRight(&next)) {
        m_caretInsert = next;
        TypeChar('\b');
        return TRUE;
    }
    if (s->IsEmpty()) {
        DeleteStatement(s);
        if (SCB* current = m_caretInsert.m_pStatement)
            current->CaretToPoint(&m_pView->PrepareClientDC(), &m_caretInsert, CARET_CURRENT);
        m_pView->Invalidate();
        return TRUE;
    }
    MessageBeep(-1);
    return FALSE;
}

BOOL CEditor::Undelete()
{
    if (!m_pDiagram || (!m_pDeletedStmts && !m_pDeletedLines))
        return FALSE;
    ValidateStatements();
    CDC& dc = m_pView->PrepareClientDC();
    // On failure the buffer is kept, so a later Undelete can try again.
    if (!(m_pDeletedStmts ? RestoreStatements(dc) : RestoreText(dc))) {
        MessageBeep(-1);
        return FALSE;
    }
    ClearUndelete();
    RecalcLayout();
    CDC& laidOut = m_pView->PrepareClientDC();
    m_caretInsert.m_pStatement->CaretToPoint(&laidOut, &m_caretInsert, CARET_CURRENT);
    m_pView->UpdateScrollSizes(&laidOut);
    m_pView->EnsureCaretVisible(&laidOut, &m_caretInsert);
    return TRUE;
}

BOOL CEditor::RestoreStatements(CDC& dc)
{
    if (m_bDelPlaceLost)
        return FALSE;
    SCB* parent = m_pDelParent;
    // The place as it is now: another view (or a new bracket) may have moved the neighbours away.
    const auto inPlace = [parent](const SCB* s) { return s && s->m_pParent == parent; };
    // Prefers the old previous sibling, then the old next one, and otherwise the end of the
    // parent's children or of the top-level chain.
    SCB* after = inPlace(m_pDelPrev) ? m_pDelPrev : nullptr;
    SCB* before = !after && inPlace(m_pDelNext) ? m_pDelNext : nullptr;
    if (!after && !before) {
        after = parent ? parent->m_pChild : m_pDiagram->m_pRoot;
        while (after && after->m_pNext)
            after = after->m_pNext;
    }

    if (m_nDeletedZoom != m_pDiagram->m_nScale)
        m_pDeletedStmts->SetZoom(&dc, m_pDiagram->m_nScale);
    SCB* first = m_pDeletedStmts.release();
    m_pDeletedLast = nullptr;
    for (SCB* s = first; s;) {
        // Splice overwrites m_pNext, so the following statement is read first.
        SCB* next = s->m_pNext;
        s->ShowObjects(TRUE);
        // The order is kept both ways: X and Y after A become A, X, Y as after moves along, and
        // before D they become X, Y, D as before stays. With an empty parent, X becomes the first
        // child and Y follows it.
        if (after) {
            Splice(s, after, LINK_AFTER);
            after = s;
        } else if (before) {
            Splice(s, before, LINK_BEFORE);
        } else {
            Splice(s, parent, LINK_FIRST_CHILD);
            after = s;
        }
        s = next;
    }
    // The parent may have been collapsed since the deletion, which would leave the restored
    // statements out of view.
    first->UnhideAncestors(first);
    m_caretInsert = TextStart(first);
    m_bCaretPlaced = TRUE;
    return TRUE;
}

BOOL CEditor::RestoreText(CDC& dc)
{
    SCB* s = m_caretDeleted.m_pStatement;
    if (!s)
        return FALSE;
    s->UnhideAncestors(s);
    // A linked statement passes the text on to the statement it is tied to.
    if ((s->m_flags & SCB_LINKED) && s->m_pPrev)
        s = s->m_pPrev;
    m_caretDeleted.m_pStatement = s;
    // The text may have become shorter since the cut, so the caret is brought back into range.
    m_caretDeleted.Clamp();
    CLineList& lines = *m_pDeletedLines;
    if (m_nDeletedZoom != m_pDiagram->m_nScale)
        s->RescaleFonts(&dc, lines, m_pDiagram->m_nScale);

    if (m_nTextUndeleteKind == 1) {
        // The insertion point stays after what was typed over the text, wherever the text goes back before it.
        const bool follows
            = m_caretInsert.m_pStatement == s && CharIndexOf(*s, m_caretInsert) >= CharIndexOf(*s, m_caretDeleted);
        // Counted before InsertLines changes the text. A nonzero mode adds a line break: a caret
        // at 5 with 6 restored characters goes to 11, or to 12 with the break.
        const int index = CharIndexOf(*s, m_caretInsert) + CharCount(lines) + (m_nRestoreMode != 0 ? 1 : 0);
        s->InsertLines(&dc, &m_caretDeleted, lines, m_nRestoreMode, nullptr);
        if (follows)
            SetCaretToIndex(*s, m_caretInsert, index);
        m_caretInsert.Clamp();
    } else {
        s->InsertLines(&dc, &m_caretDeleted, lines, m_nRestoreMode, nullptr);
        m_caretInsert = m_caretDeleted;
    }
    m_pDeletedLines.reset();
    return TRUE;
}
