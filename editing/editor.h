#pragma once

#include "model/caret.h"
#include "model/common_format.h"
#include "model/hit_host.h"
#include "model/string_block.h"
#include "model/text_format.h"
#include "platform/core/geometry.h"
#include "platform/draw/rgn.h"

#include <cstdint>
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

// Where InsertStatement puts the new statement; any other place than above means below.
constexpr int INSERT_ABOVE = 1;
constexpr int INSERT_BELOW = 2;
// Where LinkStatement links a statement, relative to the other one.
constexpr int LINK_BEFORE = 1;
constexpr int LINK_AFTER = 2;
constexpr int LINK_FIRST_CHILD = 3;
// What ExpandStatement did to the current statement's expansion.
constexpr int EXPAND_CREATED = 1;
constexpr int EXPAND_SHOWN = 2;
constexpr int EXPAND_HIDDEN = 3;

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

    // Formatting of the selection. The text setters change the runs between the selection's carets in every
    // statement from its start to its end statement and, while expansions are selected, the whole text of
    // every statement below those, hidden ones included; then the insertion format takes the value and the
    // combo boxes show it. With nothing selected only the insertion format changes.
    void ApplyStyle(CDC* pDC, int nCode); // a style code, STYLE_SET_BOLD and the others
    void ApplyFace(CDC* pDC, const std::string& face, int nPitchAndFamily);
    void ApplySize(CDC* pDC, int nPoints);
    void ApplyColor(CDC* pDC, int nColor);
    // The format change over the whole text of every statement of pStmt's expansion.
    void ApplyFormatRecursive(CDC* pDC, SCB* pStmt, const TEXTFORMAT& format);
    // The display attributes of the selected statements (and of their expansions while those are selected);
    // the common value takes the new one.
    void SetBracketFormat(int nBracket);
    void SetTextAlignment(int nAlign);
    void SetOperatorAlignment(int nAlign);
    void SetOrDisplay(int nOrWord);
    void SetAndDisplay(int nAndWord);
    // One attribute on pStmt and every statement of its expansion.
    static void SetBracketFormatSubtree(SCB* pStmt, int nBracket);
    static void SetTextAlignmentSubtree(SCB* pStmt, int nAlign);
    static void SetOperatorAlignmentSubtree(SCB* pStmt, int nAlign);
    static void SetOrDisplaySubtree(SCB* pStmt, int nOrWord);
    static void SetAndDisplaySubtree(SCB* pStmt, int nAndWord);

    // The format display.
    void ReadFormatAt(CARET* pCaret);
    void UpdateFormatCombos();
    void UpdateFormatAt(CARET* pCaret);
    // The text of a new statement in the program's first font, at the diagram's scale, measured.
    void GiveDefaultTextFormat(SCB* pNew);

    // Statement operations. The root never gets siblings this way and cannot be deleted or unlinked; a
    // statement without a parent (a later sibling of the root, as files hold them) is on the top level.
    // FALSE, after a beep, beside a tied statement; TRUE, changing nothing, beside the root or a kind 3 one.
    BOOL InsertStatement(SCB* pStmt, int nPlace);
    BOOL IsOnlyChild(const SCB* pStmt) const;
    // FALSE, changing nothing, before the root, and after it unless it is of kind 3. A statement that
    // already has an expansion gets pStmt before its first child.
    BOOL LinkStatement(SCB* pStmt, SCB* pOther, int nMode);
    // Into the statement buffer, remembering where it stood; FALSE for the root.
    BOOL UnlinkStatement(SCB* pStmt);
    BOOL IsAtRoot(const SCB* pStmt) const;
    BOOL ReportDeleteError(int nCode);
    // Both TRUE also when they refuse the root with its message.
    BOOL DeleteStatement(SCB* pStmt);
    BOOL DeleteSelectedStatements();
    void AddToUndeleteBuffer(SCB* pStmt);
    // Frees statements for good, with their expansions, text and embedded items.
    static void FreeStatementChain(SCB* pFirst);
    void ClearUndelete();
    // Cuts the selected text of one statement into the text buffer and leaves the insertion point where it
    // was cut. TRUE when something was cut; an empty selection is only dropped, and the buffers stay.
    BOOL DeleteSelection(CDC* pDC);
    // FALSE, after a beep, when there is nothing to delete.
    BOOL Delete();
    // Puts the last deletion back; FALSE when nothing came back (empty buffers, or a beep because the place
    // is gone from the tree, which keeps the buffer).
    BOOL Undelete();

    // One typed character (8 is Backspace). FALSE, after a beep, when refused; otherwise m_rectDirty holds
    // the logical rectangle to repaint.
    BOOL TypeChar(char ch);
    // The reserve as the statement of the insertion point sees it: 0 in any other statement than the one it
    // was made for.
    int GetTypingReserve() const;

    // Operators, complement and expansions. The toggles change the statement at the selection's start, or
    // the current one.
    BOOL ToggleOr();
    BOOL ToggleAnd();
    static BOOL HasOperator(const SCB* pStmt);
    BOOL ToggleComplement();
    // EXPAND_CREATED, EXPAND_SHOWN or EXPAND_HIDDEN; 0 without a current statement.
    int ExpandStatement();

    // Checks every statement pointer the editor keeps against the diagram's tree. When the selection's
    // statements are gone it is dropped without touching them, the insertion point goes to the start of the
    // root's text, and undelete places that are gone are cleared (a lost parent keeps the buffer from being
    // put back). Carets in live statements are brought back inside their text. TRUE when everything was
    // still there.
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
    SCB* m_pReserveStmt = nullptr; // not owned: the statement m_nTypingReserve was made for

private:
    static CARET TextStart(SCB* s);
    static CARET TextEnd(SCB* s);
    // Marks the statements from first to last along the next links and redraws their handles.
    void MarkStatements(CDC* pDC, SCB* first, SCB* last, BOOL selected);
    void RedrawHandle(CDC* pDC, SCB* pStmt);
    // Whether the setters reach any text or statement: a selection that is not empty, or selected expansions.
    bool ReachesStatements() const;
    // The format change over the selection, as the text setters make it; then the format display.
    void ApplyToSelection(CDC* pDC, const TEXTFORMAT& format);
    void ApplyAndShow(CDC* pDC, const TEXTFORMAT& format);
    // The attribute over the selected statements, with their expansions while those are selected, then the
    // common value and the format display.
    void SetAttribute(int SCB::*attribute, void (*subtree)(SCB*, int), int CCommonFormat::*common, int value);

    // Links without the root's rules: undelete puts statements back where they were.
    static void Splice(SCB* pStmt, SCB* pOther, int nMode);
    // A new statement beside or under others takes their display attributes and the nearest earlier text's
    // format, becomes the current statement and gets the insertion point.
    void GiveNewStatementFormat(SCB* pNew);
    void EnterNewStatement(SCB* pNew);
    // Undelete of each buffer; FALSE when it has to stay.
    BOOL RestoreStatements(CDC& dc);
    BOOL RestoreText(CDC& dc);
    BOOL ToggleOperator(std::uint32_t flag, std::uint32_t label, std::uint32_t other, std::uint32_t otherLabel);
    // The statement the toggles change.
    SCB* GetTarget() const;
    TEXTFORMAT GetInsertionFormat() const;
    // Sets m_rectDirty for a keystroke that changed the text width from w0 to the current one and its height
    // from h0, and moves the reserve on.
    void SetTypingDirtyRect(SCB* s, int w0, int h0);

    SCB* m_pDeletedLast = nullptr; // the last statement of m_pDeletedStmts
    int m_nDeletedZoom = 100; // the diagram's scale when the buffer was filled
    BOOL m_bDelPlaceLost = FALSE; // m_pDelParent left the tree: the statements have no place to go back to
};
