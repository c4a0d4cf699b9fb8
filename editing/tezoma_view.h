#pragma once

#include "editing/editor.h"
#include "model/hit_host.h"
#include "platform/docview/scroll_view.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CComboBox;
class CDiagram;
class CFindDlg;
class CFrameWnd;
class COleDataObject;
class CPager;
class CReplaceDlg;
class CTransferItem;
class CSearchDlg;
class CStatusBar;
class CWidgetDC;
class IComboBox;
struct CTileLayout;
class IDiagramDocument;
class IViewFrame;
class COleClientItem;

// The update hint that asks the other views to place their carets again, update their scroll sizes, keep the
// caret in view and repaint: the layout changed.
constexpr LPARAM HINT_PLACE_CARET = 0xF0001;

// The view's timers: the end of the typing reserve, and a step of edge scrolling while selecting.
constexpr UINT TYPING_TIMER = 1;
constexpr UINT TYPING_TIMER_MS = 5000;
constexpr UINT AUTOSCROLL_TIMER = 2;
constexpr UINT AUTOSCROLL_TIMER_MS = 200;

// The window in which one diagram document is shown and edited. It owns one editor, points to the document's
// diagram, maps its device contexts so that one logical unit is 1/300 inch with y up, draws the diagram
// and then inverts the selection region over it and shows its own 2-pixel caret, keeps the scroll sizes
// equal to the diagram's extent, follows the document's update hints, and reads the default printer's page
// size at a diagram's first paint. It is the diagram's host for layout, drawing and hit testing. The child
// frame holds it.
class CTezomaView : public CScrollView, public IHitHost {
public:
    CTezomaView();
    ~CTezomaView() override;

    CDocument* GetDocument() const { return CScrollView::GetDocument(); }
    IDiagramDocument* GetDiagramDocument() const;
    CEditor* GetEditor() const { return m_pEditor.get(); }

    // The framework's view operations.
    void OnDraw(CDC* pDC) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    BOOL IsSelected(const CObject* pDocItem) const override;
    // An item of the document goes: the view selects it no more.
    void OnItemRemoved(const COleClientItem* item) override;
    int OnCreate() override;
    void OnSetFocus(QWidget* pOldWnd) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnTimer(UINT nIDEvent) override;

    // The mouse: points in client pixels.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    // Losing the focus (also to another window) ends a mouse selection as a release would.
    void OnKillFocus(QWidget* pNewWnd) override;
    // One step of edge scrolling while text is selected with the mouse; the point is in client pixels when
    // bDevice, else logical.
    void AutoScroll(CPoint point, BOOL bDevice);
    // Printing and print preview. A job (or a preview) prints with the diagram's hidden expansions shown as
    // "Print Hidden Expansions" says, measured and laid out for the printer from OnBeginPrinting until
    // OnEndPrinting, which puts back only what OnBeginPrinting saved: the screen's display switch with its
    // revealed expansion, and the screen's layout. Tree pages print the pager's subdiagrams with the header,
    // the footer, their footnotes and their captions; Tile pages print page-sized pieces of the whole diagram,
    // then its footnotes.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnFilePrintPreview();

    // Shared operations of the view.
    void UpdateCaret();
    void PlaceCaret(CDC* pDC, int mode);
    void SyncHiddenExpansion(CDC* pDC, SCB* pStmt);
    void UpdateScrollSizes(CDC* pDC);
    void RebuildSelectionRegion();
    void EnsureCaretVisible(CDC* pDC, const CARET* pCaret);
    void RecalcLayout(CDC* pDC);
    // Shows "Footnote:  " and the footnote of the insertion point's statement in the footnote bar.
    void UpdateFootnoteBar();
    // The footnote bar of the frame that holds this view; null outside such a frame.
    CStatusBar* GetFootnoteBar();
    // Drops the selection: the highlight and the statements' selected marks go, the insertion point moves to
    // the selection start. Without a selection nothing changes.
    void ClearSelection();
    // The tail of an edit that the file stores: the document is marked modified and the other views get the
    // hint. The caller repaints this view.
    void ReportChange(LPARAM hint = 0);

    // The display attributes of the selected statements (with their expansions while those are selected), or
    // without a selection of the insertion point's statement alone; each marks the document modified.
    void SetTextAlignment(int nAlign); // 0 left, 1 centre, 2 right
    void SetOperatorAlignment(int nAlign); // 0 left, 1 centre
    void SetOrDisplay(int nOrWord); // 1 a boxed word, 0 the symbol
    void SetAndDisplay(int nAndWord);
    void SetBracketFormat(int nBracket); // 0 square, 1 bold square, 2 round, 3 bold round
    // The zoom in percent: the diagram's layout constants, its label font and every run of the tree at the new
    // scale (the undelete buffers follow as they are put back), laid out again, the caret placed, the scale
    // combo box set. The scale already in force changes nothing.
    void SetScale(int nPercent);
    // Typing: a character message hands its byte to the editor; Backspace with a selection deletes it.
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // The insertion point to the start of the diagram's first statement, the selection and the typing
    // reserve dropped.
    void GoHome();
    // Deletes the selection, or without one the character after the insertion point, into the undelete
    // buffer.
    void OnDeleteSelection();
    // Into the current statement's expansion, shown for the caret when it is hidden, or a new one.
    void OnChildStatement();

    const CCommandMap& GetCommandMap() const override;

    // Footnotes.
    void OnFootnote();
    void OnUpdateFootnote(CCmdUI* pCmdUI);
    void OnViewFootnoteBar();
    void OnUpdateViewFootnoteBar(CCmdUI* pCmdUI);

    // Find and Replace. The walks search from the dialog's statement and position on, in pre-order, to the
    // end of the diagram, and show the match they find; they return its statement, or null at the end.
    void OnEditFind();
    void OnUpdateEditFind(CCmdUI* pCmdUI);
    void OnEditReplace();
    void OnUpdateEditReplace(CCmdUI* pCmdUI);
    SCB* FindNext(CFindDlg* pDlg);
    SCB* ReplaceFindNext(CReplaceDlg* pDlg);
    // Runs the view's delete command on the selection; TRUE when it deleted text.
    BOOL DeleteSelection();
    // Deletes the selected text and puts the text given in its place, in the format of its first character;
    // the insertion point goes to the start of the new text. FALSE when the delete was refused.
    BOOL ReplaceSelection(const std::string& with);
    // Puts the insertion point back where it was, brought inside its statement's text, and shows it.
    void RestoreInsertionPoint(const CARET& caret);

    // Templates and Paste to New File: a template file is the clipboard's statements data, byte for byte.
    void OnPasteToTemplate();
    void OnUpdatePasteToTemplate(CCmdUI* pCmdUI);
    void OnInsertTemplate();
    void OnUpdateInsertTemplate(CCmdUI* pCmdUI);
    void OnPasteToNewFile();
    void OnUpdatePasteToNewFile(CCmdUI* pCmdUI);

    // The view's client context outside a paint, prepared as a paint context is: it measures and maps, and
    // its drawing turns into repaints. Owned by the view.
    CDC& PrepareClientDC();
    // The combo box of the id (face, size, colour, scale) that shows this view's format: the view's own while
    // it is edited in place, else the main window's.
    IComboBox* GetCombo(UINT id) const;

    // Embedded objects in the view (tezoma_view_items.cpp).
    // The object whose rectangle holds the logical point strictly inside; the latest in the document's order
    // where rectangles overlap. Null for none.
    COleClientItem* HitTestItems(CPoint point) const;
    // Makes the item (or none) the selected object; an object active in place here that is not the item closes
    // with its changes. Its red frame shows at the next paint.
    void SetSelection(COleClientItem* item);
    // Esc: the object active in place here closes with its changes; with none, a view of an object edited in
    // place ends that editing.
    void OnCancelEditCntr();
    // The item the view selects, or null.
    COleClientItem* GetSelectedClientItem() const;
    // The document's object active in place in this view, or null.
    COleClientItem* GetInPlaceActiveItem() const;

    // IDiagramHost
    BOOL HasEditor() const override { return m_pEditor ? TRUE : FALSE; }
    CDiagram* GetDiagram() const override { return m_pDiagram; }
    const CARET& GetInsertionCaret() const override;
    int GetTypingReserve() const override { return m_pEditor ? m_pEditor->GetTypingReserve() : 0; }
    int GetLastCharWidth() const override { return m_pEditor ? m_pEditor->m_nLastCharWidth : 0; }
    BOOL IsInUpdate() const override { return m_bInUpdate; }
    const CEmbeddedItem* GetSelectedItem() const override { return m_pSelectedItem; }
    CDC& GetMeasuringDC() override;
    // IHitHost: the editor's hit fields. A view without an editor hit-tests nothing; its answers go nowhere.
    int GetHitRequest() const override { return m_pEditor ? m_pEditor->m_nHitRequest : HITREQ_CLICK; }
    void SetHitCode(int code) override;
    CARET& GetHitCaret() override;
    void SetCaretPlaced(BOOL placed) override;
    void EndTypingReserve() override;

    // Data transfer: the clipboard commands, the reading of pasted and dropped data, the view as drop target
    // and the drag of its selection (tezoma_view_clipboard.cpp).
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnPasteStatement();
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnUpdateEditCut(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnUpdatePasteStatement(CCmdUI* pCmdUI);
    // Reads the best kind the data offer into the diagram at the places set beforehand: the insertion point,
    // or the editor's paste target and placement. beforeInsert, when given, runs after pasted text has been
    // read and before it goes in (a move deletes its source there). FALSE when nothing could be read.
    BOOL PasteFromDataObject(COleDataObject* pDataObject, const std::function<void()>& beforeInsert = {});
    BOOL ReadTransferData(
        COleDataObject* pDataObject, CTransferItem* pItem, const std::function<void()>& beforeInsert = {});
    BOOL IsDropTargetFor(COleDataObject* pDataObject) const override;
    DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    // A press on the selection that became a drag: the selection goes to the clipboard and is dragged; the
    // outcome of the drop decides what becomes of it here. nFlags and point are the press's.
    void DragSelection(UINT nFlags, CPoint point);

    BOOL m_bRefreshFormat = FALSE;
    BOOL m_bReplaceAllRunning = FALSE;
    std::unique_ptr<CEditor> m_pEditor;
    // The view's own combo boxes while the document is edited in place; made on the container's toolbars
    // by the in-place frame, which destroys them. Null otherwise.
    QPointer<CComboBox> m_comboFace;
    QPointer<CComboBox> m_comboSize;
    QPointer<CComboBox> m_comboColor;
    QPointer<CComboBox> m_comboScale;
    CFontTable* m_pFontTable = nullptr; // the application's, not owned
    std::unique_ptr<CPager> m_pPrintPager; // the running Tree job's pagination, null outside one
    // The dialogs this view opened, until they close.
    QPointer<CFindDlg> m_pFindDlg;
    QPointer<CReplaceDlg> m_pReplaceDlg;
    std::string m_strLastFind;
    BOOL m_bLastFindMatchCase = FALSE;
    BOOL m_bLastFindHidden = FALSE;
    BOOL m_bSavedShowHidden = FALSE;
    SCB* m_pSavedRevealed = nullptr; // the screen's revealed expansion while a job runs, not owned
    // Set by OnBeginPrinting; OnEndPrinting restores only after it.
    BOOL m_bPrintJobBegun = FALSE;
    std::string m_strLastReplaceFind;
    BOOL m_bLastReplaceMatchCase = FALSE;
    BOOL m_bLastReplaceHidden = FALSE;
    std::string m_strLastReplaceWith;
    BOOL m_bInUpdate = FALSE;
    CPoint m_ptAutoScroll;
    UINT m_nScrollTimer = 0;
    BOOL m_bSkipAutoScroll = FALSE;
    BOOL m_bDragSource = FALSE;
    CTezomaView* m_pDropView = nullptr;
    DWORD m_dropEffect = 0;
    CFrameWnd* m_pMainFrame = nullptr; // the application's main window
    BOOL m_bCaretCreated = FALSE;
    int m_nCursorMode = 1;
    BOOL m_bMouseMoved = FALSE;
    BOOL m_bMouseSelecting = FALSE;
    BOOL m_bDoubleClicked = FALSE;
    CDiagram* m_pDiagram = nullptr; // the document's, not owned
    const CEmbeddedItem* m_pSelectedItem = nullptr;
    // The object active in place at the last paint and where that paint placed it; only compared, never
    // followed.
    const COleClientItem* m_pPlacedActiveItem = nullptr;
    CRect m_rectPlacedActiveItem;

private:
    // The view's command table in groups, one for each kind of command.
    static std::vector<CCommandMap::Entry> EditCommandEntries();
    static std::vector<CCommandMap::Entry> ItemCommandEntries();
    static std::vector<CCommandMap::Entry> FormatCommandEntries();

    // Format commands: the four style toggles, the statement attributes, the format combo boxes, the zoom and
    // the help files (tezoma_view_format.cpp, tezoma_view_combos.cpp, tezoma_view_zoom.cpp,
    // tezoma_view_help.cpp).
    void OnFormatStyle(UINT nID);
    void OnUpdateFormatStyle(CCmdUI* pCmdUI);
    void OnAttribute(UINT nID);
    void OnUpdateAttribute(CCmdUI* pCmdUI);
    // The common path of the five attribute setters: over the selection through the editor, else on the current
    // statement; with reposition the highlight is rebuilt or the caret placed again, as the text may move.
    void SetStatementAttribute(void (CEditor::*setSelected)(int), int SCB::*attribute, int value, bool reposition);
    // After a text setter changed the selection's runs: layout, highlight, scroll sizes, the selection start
    // kept in view, repaint.
    void RefreshAfterTextFormat(CDC& dc);
    void OnSelChangeTextFont();
    void OnSelChangeTextSize();
    void OnSelChangeTextColor();
    void OnSelChangeScale();
    void OnCloseUpComboBox();
    void OnUpdateComboBox(CCmdUI* pCmdUI);
    // The chosen entry's item data of the active frame's combo box of the id, the focus given back to the view;
    // CB_ERR when none is chosen.
    int TakeComboChoice(UINT id);
    void OnScalePercent(UINT nID);
    void OnUpdateScalePercent(CCmdUI* pCmdUI);
    void OnHelpSearch();
    void OnHelpTutorial();
    void OnUpdateHelp(CCmdUI* pCmdUI);
    static std::vector<CCommandMap::Entry> FootnoteCommandEntries();
    static std::vector<CCommandMap::Entry> FindCommandEntries();
    static std::vector<CCommandMap::Entry> TemplateCommandEntries();
    static std::vector<CCommandMap::Entry> PageCommandEntries();
    static std::vector<CCommandMap::Entry> PrintCommandEntries();

    // The pages of a Tile job for the printer context.
    CTileLayout TileLayoutFor(CDC* pDC);
    void PrintTile(CDC* pDC, CPrintInfo* pInfo);
    void PrintTreePage(CDC* pDC, CPrintInfo* pInfo);
    // The character-cell height of the diagram's marker font on the context.
    int MarkerLineHeight(CDC* pDC) const;

    // How a walk shows its match: Find opens hidden expansions and moves the insertion point to it, as does
    // Replace; Replace All only selects it.
    enum class MatchDisplay { Find, Replace, ReplaceAll };
    SCB* SearchWalk(CSearchDlg& dlg, MatchDisplay how);
    void ShowMatch(SCB* s, CARET start, CARET end, MatchDisplay how);
    // Opens the hidden expansions down to the statement, and closes any other that was open.
    void RevealStatement(SCB* s);

    // The page commands: automatic page breaks, clearing them, and the header block in Page Setup.
    void OnPaginate();
    void OnUpdatePaginate(CCmdUI* pCmdUI);
    void OnClearAllPageBreaks();
    void OnFilePageSetup();
    void OnUpdateFilePageSetup(CCmdUI* pCmdUI);
    static std::vector<CCommandMap::Entry> ClipboardCommandEntries();

    // The editing commands and their update handlers.
    void OnNewStatement();
    void OnNewStatementBelow();
    void OnNewStatementAbove();
    void OnExpandStatement();
    void OnCreateBracketLeft();
    void OnInsertAnd();
    void OnInsertOr();
    void OnComplement();
    void OnEditUndelete();
    void OnSelectAll();
    void OnSelectLevel();
    void OnSelectExpansion();
    void OnGoHome();
    void OnDisplayHiddenExpansions();
    void OnHideHiddenExpansions();
    void OnUpdateNewStatement(CCmdUI* pCmdUI);
    void OnUpdateExpandStatement(CCmdUI* pCmdUI);
    void OnUpdateCreateBracketLeft(CCmdUI* pCmdUI);
    void OnUpdateInsertAnd(CCmdUI* pCmdUI);
    void OnUpdateInsertOr(CCmdUI* pCmdUI);
    void OnUpdateComplement(CCmdUI* pCmdUI);
    void OnUpdateEditUndelete(CCmdUI* pCmdUI);
    void OnUpdateSelectAll(CCmdUI* pCmdUI);
    void OnUpdateSelectLevel(CCmdUI* pCmdUI);
    void OnUpdateSelectExpansion(CCmdUI* pCmdUI);
    void OnUpdateGoHome(CCmdUI* pCmdUI);
    void OnUpdateDisplayHiddenExpansions(CCmdUI* pCmdUI);
    void OnUpdateHideHiddenExpansions(CCmdUI* pCmdUI);
    // A new statement above or below the current one (INSERT_ABOVE, INSERT_BELOW).
    void InsertStatementBeside(int nPlace);
    // After the insertion point moved or its text changed: the scroll sizes, the caret kept in view and shown.
    void FollowInsertionPoint();
    // The tail of a new statement or expansion: the insertion point followed, a repaint, the change reported.
    void ShowNewInsertionPoint();
    // The tail of an operator toggle.
    void ShowOperatorChange();
    // Repaints the editor's changed rectangle of the last keystroke or deletion.
    void InvalidateDirtyRect();
    // No caret shows while a Select command's selection stands.
    void DestroyCaretIfCreated();
    // The Select commands: dropping their selection with the insertion point where it was, and the steps
    // before and after they select.
    void UndoSelectCommand();
    void StartSelectCommand();
    void EndSelectCommand();
    // After the display of hidden expansions changed: extents, layout and caret (in the mode given) anew, and
    // the other views told to place theirs.
    void RelayOutForHiddenExpansions(int caretMode);
    // Whether every statement of pStmt's level carries the selected mark.
    static BOOL IsLevelSelected(const SCB* pStmt);

    // After a paint laid the diagram out: the caret and the highlight go where their text now stands, when
    // another view's edit or layout moved it.
    void FollowMovedText();
    // The caret's height and top in client pixels.
    CSize CaretSizeInPixels(CDC& dc) const;
    CPoint CaretPointInPixels(CDC& dc) const;
    // Shows the message of a printer without an information context and closes the document, once the
    // paint that found it is over.
    void QueueDiagramFailure();
    // Whether a view of this document has queued that message: the failure is the document's, not a window's.
    bool IsDocumentFailing() const;

    // Keyboard navigation: caret moves by character, line, text, sibling, parent and level, and page scrolling.
    static std::vector<CCommandMap::Entry> NavigationCommandEntries();
    void OnLineUp();
    void OnLineDown();
    void OnCharLeft();
    void OnCharRight();
    void OnLineStart();
    void OnLineEnd();
    void OnTextStart();
    void OnTextEnd();
    void OnPrevStatement();
    void OnNextStatement();
    void OnParentStatement();
    void OnFirstStatement();
    void OnFirstOfLevel();
    void OnLastOfLevel();
    void OnShiftEnd();
    void OnScrollPageUp();
    void OnScrollPageDown();
    void OnScrollPageLeft();
    void OnScrollPageRight();
    // Scrolls by one client height or width: 0 up, 1 down, 2 left, 3 right. The caret stays where it is.
    void ScrollByPage(UINT direction);
    // The start of every caret command: the statements checked against the tree and the selection dropped.
    // FALSE when there is no insertion point to move.
    BOOL BeginCaretCommand();
    // The insertion point to the start of another statement's text, kept in view and shown.
    void MoveCaretToStatement(SCB* pStmt);
    // One step of the caret inside its statement's text; placed again when it moved.
    void MoveCaretInLine(BOOL (SCB::*move)(CARET*) const);

    // Mouse input.
    // The hit test of a logical point for the request, on statements still in the tree.
    BOOL HitTestPoint(CDC& dc, CPoint logical, int request);
    // Whether a client point lies in the device rectangle of the selection's bounding box.
    BOOL IsInSelectionBox(CDC& dc, CPoint point) const;
    // The pointer's shape for what lies under a client point, as a move there shows it.
    void ShowPointerFor(CPoint point);
    // Sets the pointer shape of a cursor id on the window (0: the standard arrow) when it is not shown yet.
    void SetPointerShape(UINT cursorId);
    // Moves the mouse pointer to a client point; where the platform refuses, the pointer stays.
    void WarpPointer(CPoint point);
    // A press inside the selection's box waits for the pointer to move before a drag of the selection
    // begins. StartSelectionDrag is where that drag starts, with the pressed flags and point;
    // EndPendingDrag ends a press that was released before any drag began: a text selection takes it as a
    // click at the pressed point, a statement selection is dropped.
    void StartSelectionDrag(UINT nFlags, CPoint point);
    void EndPendingDrag();

    BOOL m_bDragPending = FALSE;
    UINT m_nDragFlags = 0;
    CPoint m_ptDragStart; // client pixels
    CPoint m_ptLastMouse; // client pixels, of the last press or move
    int m_nShownCursor = -1; // the pointer shape set on the window: a cursor id, or 0 for the standard arrow

    std::unique_ptr<CWidgetDC> m_pClientDC;
    QPointer<CStatusBar> m_pFootnoteBar; // found once in the frame around the view; the frame owns it
    CARET m_noCaret;
    CARET m_unusedHit;
    bool m_bFailing = false;
};
