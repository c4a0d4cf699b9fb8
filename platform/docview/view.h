#pragma once

#include "platform/commands/cmd_target.h"
#include "platform/core/geometry.h"
#include "platform/docview/clipboard_formats.h"
#include "platform/docview/document.h"
#include "platform/docview/timer_ids.h"

#include <QAbstractScrollArea>
#include <functional>
#include <memory>

class CDC;
class CFrameWnd;
class COleClientItem;
class CSplitterWnd;
class COleDataObject;
class CPreviewView;
class CPrintInfo;
class CTextMeasurer;
struct CPrintPreviewState;
class QBasicTimer;

// Mouse-message flags.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;

// Size-message kinds.
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;

// A window showing one document: it paints through OnDraw on a prepared device context, takes the document's
// update hints and the commands routed to it, and has the class library's caret. Toolkit events call the
// handlers of the same meaning (paint -> OnDraw, focus -> OnSetFocus, key -> OnKeyDown and OnChar, ...).
// The child frame that holds the view owns it through the window tree.
class CView : public QAbstractScrollArea, public CCmdTarget {
public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The nearest frame window around the view.
    CFrameWnd* GetParentFrame() const;

    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnInitialUpdate();
    // Hint 0 and any other: the whole view is invalidated.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual BOOL IsSelected(const CObject*) const { return FALSE; }
    // An embedded item of the document is going away: nothing of the view may keep pointing at it.
    virtual void OnItemRemoved(const COleClientItem*) { }

    // The view's own table, then its document's.
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* pCmdUI) override;
    const CCommandMap& GetCommandMap() const override;
    // The splitter the view is a pane of, or null.
    CSplitterWnd* GetParentSplitter() const;
    // Next Pane and Previous Pane: the neighbouring pane of the view's splitter takes the focus.
    void OnNextPaneCmd(UINT id);
    void OnUpdateNextPaneMenu(CCmdUI* pCmdUI);

    // Printing as the framework drives it, for a job (OnFilePrint) and for the preview alike:
    // OnPreparePrinting once (FALSE stops), OnBeginPrinting once, then for each page OnPrepareDC and OnPrint
    // with the page in m_nCurPage, and OnEndPrinting once after any job that was begun, however it ended.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
    virtual void OnBeginPrinting(CDC*, CPrintInfo*) { }
    // Draws the page through OnDraw.
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC*, CPrintInfo*) { }
    // For a job, the print dialog on a printer of the job's own; for the preview, the application's printer
    // without a dialog (Print Setup first where there is none). FALSE when cancelled.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // File Print: the whole job, with the framework's printing dialog whose Cancel ends it after the page
    // being printed. A job that cannot start, or that fails part-way, is reported.
    void OnFilePrint();

    // Print preview in the main window: the frame goes into preview mode, the toolbar is made from the dialog
    // template, the preview view (made by makeView, given the state) drives pPrintView's printing. TRUE when
    // the preview runs, or ended at once because there is no printer; FALSE when it could not be built, in
    // which case the frame is back as it was.
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, const std::function<CPreviewView*()>& makeView,
        std::unique_ptr<CPrintPreviewState> state);
    // The end of a preview that this view started: the print view's job ends, the frame leaves preview
    // mode, this view is active and has the keyboard again, and the preview view goes after the event that
    // ended it.
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, CPoint point, CPreviewView* pView);

    // Window messages, called from the toolkit's events.
    virtual int OnCreate() { return 0; }
    virtual void OnSetFocus(QWidget* pOldWnd);
    virtual void OnKillFocus(QWidget*) { }
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnTimer(UINT) { }
    virtual void OnLButtonDown(UINT, CPoint) { }
    virtual void OnLButtonUp(UINT, CPoint) { }
    virtual void OnLButtonDblClk(UINT, CPoint) { }
    virtual void OnRButtonDown(UINT, CPoint) { }
    virtual void OnMouseMove(UINT, CPoint) { }
    // A typed character as its Windows-1252 byte (Backspace 8, Enter 13, Esc 27, Tab 9).
    virtual void OnChar(UINT, UINT, UINT) { }
    // A key by its virtual-key code.
    virtual void OnKeyDown(UINT, UINT, UINT) { }

    // Drop target: once registered, the toolkit's drags over the view call these with the data, the key state
    // (MK_ flags) and the point in client pixels. The answer of OnDragOver, narrowed to what the source
    // allows, is the feedback; a drop happens only where it is a copy or a move, and OnDrop is told which.
    void RegisterDropTarget();
    // Whether the view reads data of this kind at all; a drag of other data passes on to the windows around
    // the view (files to the main window) without visiting it.
    virtual BOOL IsDropTargetFor(COleDataObject*) const { return FALSE; }
    virtual DROPEFFECT OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
    virtual DROPEFFECT OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
    virtual void OnDragLeave() { }
    virtual BOOL OnDrop(COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

    // A rectangle in logical units as OnPrepareDC maps them, in client pixels (normalised), and back.
    CRect LogicalToClient(const CRect& logical);
    CRect ClientToLogical(const CRect& client);

    // Window services in client pixels.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(const CRect* rect, BOOL bErase = TRUE);
    void GetClientRect(CRect* rect) const;
    // The area being painted, inside OnDraw; FALSE outside a paint.
    BOOL GetUpdateRect(CRect* rect) const;
    UINT SetTimer(UINT id, UINT elapse) { return m_timers.Set(*this, id, elapse); }
    BOOL KillTimer(UINT id) { return m_timers.Kill(*this, id); }
    bool IsTimerRunning(UINT id) const { return m_timers.IsRunning(id); }

    // The caret: a solid block drawn (by inverting) over every paint while the view has the focus, blinking.
    void CreateSolidCaret(int width, int height);
    void SetCaretPos(CPoint point);
    CPoint GetCaretPos() const { return m_caretPos; }
    void ShowCaret();
    void HideCaret();
    void DestroyCaret();
    bool HasCaret() const { return m_bCaretCreated; }
    bool IsCaretShown() const { return m_bCaretCreated && m_nCaretHide == 0; }
    CRect GetCaretRect() const;

    // Where every device context of the view measures text (the real fonts unless a test sets one).
    CTextMeasurer& GetMeasurer() const { return *m_pMeasurer; }
    void SetMeasurer(CTextMeasurer* measurer);

    // The frame calls it as it shows or closes the view.
    void AttachDocument(CDocument* doc);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class CDocument;
    void DrawCaret(QPainter& painter) const;
    void RestartBlink();

    CDocument* m_pDocument = nullptr;
    CTimerIds m_timers;
    CTextMeasurer* m_pMeasurer;
    const QRect* m_pPaintRect = nullptr;

    bool m_bCaretCreated = false;
    CSize m_caretSize;
    CPoint m_caretPos;
    int m_nCaretHide = 1; // created hidden, as the system's caret is
    bool m_bCaretBlinkOn = true;
    int m_nBlinkTimer = 0;
};
