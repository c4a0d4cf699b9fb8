#pragma once

#include "model/caret.h"
#include "model/common_format.h"
#include "model/hit_host.h"
#include "model/string_block.h"
#include "platform/core/geometry.h"
#include "platform/draw/rgn.h"

#include <memory>
#include <string>

class CDC;
class CDiagram;
class CTezomaView;
class SCB;

// Selection kinds as GetSelectionKind reports them; 2 and 3 are also the transfer kinds of statements and
// text.
constexpr int SELKIND_NONE = 0;
constexpr int SELKIND_STATEMENTS = 2;
constexpr int SELKIND_TEXT = 3;

// Frees a chain of statements (with their expansions) that an undelete buffer owns.
struct CStatementChainDeleter {
    void operator()(SCB* first) const;
};
using CStatementChain = std::unique_ptr<SCB, CStatementChainDeleter>;

// The editing engine of one view: the insertion point, the selection with its highlight region, the two
// ends of a mouse selection, the insertion format and the common display attributes of the selection, the
// result of the last hit test, where pasted statements go, the repaint rectangle of typing, the typing reserve
// and the undelete buffers. The view owns it. It owns nothing of the diagram but its undelete buffers; its
// carets and statement pointers point into the tree that every view of the document shares, so before it
// uses them after another view may have changed the tree it checks them (ValidateStatements).
// The common format of the selection (display attributes, styles, colour, size and face) is the editor's own
// record, which the model narrows directly.
class CEditor : public CCommonFormat {
public:
    explicit CEditor(CTezomaView* view);
    ~CEditor();
    CEditor(const CEditor&) = delete;
    CEditor& operator=(const CEditor&) = delete;

    int GetSelectionKind() const;
    void SetHitCode(int code) { m_nHitCode = code; }
    int GetHitCode() const { return m_nHitCode; }
    // Lays the diagram out on a client context of the view.
    void RecalcLayout();

    // The mouse selection: press, each move, release.
    void SetCaretFromPoint(CPoint pt);
    void ExtendSelectionTo(CDC* pDC, CPoint pt);
    // FALSE when nothing is selected.
    BOOL CommitSelection(CDC* pDC);
    void SetSelection(CDC* pDC, CARET* pStart, CARET* pEnd);
    void AddToRegion(CDC* pDC, SCB* pFirst, CRgn* pRgn, CARET* pStart, CARET* pEnd);
    void SelectExpansions(CDC* pDC);
    void SelectSubtree(CDC* pDC, SCB* pStmt);
    void UnselectExpansions(CDC* pDC);
    void UnselectSubtree(CDC* pDC, SCB* pStmt);
    void SelectWholeStatement(SCB* pStmt);
    void SelectLevel(SCB* pStmt);
    void SetCaretToStatement(SCB* pStmt);

    // The format display.
    void ReadFormatAt(CARET* pCaret);
    void UpdateFormatCombos();
    void UpdateFormatAt(CARET* pCaret);

    // Checks every statement pointer the editor keeps against the diagram's tree. When the selection's
    // statements are gone it is dropped without touching them, the insertion point goes to the start of the
    // root's text, and undelete places that are gone are cleared. TRUE when everything was still there.
    BOOL ValidateStatements();
    // Whether the statement is part of the diagram's tree.
    BOOL IsInTree(const SCB* pStmt) const;

    int m_nTypingReserve = 0;
    CARET m_caretHit;
    CARET m_caretInsert;
    CARET m_caretSelStart;
    CARET m_caretSelEnd;
    BOOL m_bCaretPlaced = FALSE;
    CTezomaView* m_pView;
    int m_nHitCode = HIT_NONE;
    SCB* m_pPasteTarget = nullptr; // not owned
    int m_nPastePlace = 0;
    CDiagram* m_pDiagram = nullptr; // not owned
    int m_nHitRequest = HITREQ_CLICK;
    BOOL m_bCanUndelete = FALSE;
    BOOL m_bExpansionsSelected = FALSE;
    int m_nLastCharWidth = 0;
    CARET m_caretAnchor;
    std::unique_ptr<CRgn> m_pSelRgn; // in logical units; present exactly while a selection exists
    CARET m_caretActive;
    int m_nShownSize = -1;
    int m_nShownColor = -1;
    // As the font table keeps it, at most 31 characters.
    std::string m_szShownFace;
    BYTE m_nPitchAndFamily = 0;
    CRect m_rectDirty;
    CStatementChain m_pDeletedStmts;
    SCB* m_pDelParent = nullptr; // not owned: where the deleted statements stood
    SCB* m_pDelPrev = nullptr;
    SCB* m_pDelNext = nullptr;
    std::unique_ptr<CLineList> m_pDeletedLines;
    CARET m_caretDeleted;
    int m_nTextUndeleteKind = 0;
    int m_nRestoreMode = 0;
    BOOL m_bAppendDeleted = FALSE;

private:
    // The common format of the editor's members, for the model to narrow, and back.
    // Marks the statements from first to last along the next links and redraws their handles.
    void MarkStatements(CDC* pDC, SCB* first, SCB* last, BOOL selected);
    void RedrawHandle(CDC* pDC, SCB* pStmt);
};

// Face names are cut as the font table cuts them.
constexpr std::size_t kMaxFaceLength = 31;
