#include "editing/tezoma_view.h"

#include "editing/app_state.h"
#include "editing/diagram_document.h"
#include "editing/log.h"
#include "editing/replace_dlg.h"
#include "editing/view_frame.h"
#include "model/diagram.h"
#include "model/embedded_item.h"
#include "model/scb.h"
#include "platform/core/printer_info.h"
#include "platform/core/services.h"
#include "platform/docview/combo_box.h"
#include "platform/docview/document.h"
#include "platform/docview/mdi_child_wnd.h"
#include "platform/docview/mdi_frame_wnd.h"
#include "platform/docview/ole_client_item.h"
#include "platform/docview/splitter_wnd.h"
#include "platform/docview/win_app.h"
#include "platform/draw/device_caps.h"
#include "platform/qt/qt_combo_box.h"
#include "platform/qt/widget_dc.h"
#include "printing/pager.h"
#include "resources/resource.h"
#include "resources/texts.h"
#include "resources/toolbars.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <algorithm>

namespace {

// The margin of the diagram at 100 %, where the first layout puts the root.
constexpr int kFirstMargin = 59;
// Pixels the caret keeps from the window's edges.
constexpr int kCaretMargin = 25;

bool IsComboBox(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (qobject_cast<const QComboBox*>(w))
            return true;
    return false;
}

} // namespace

CTezomaView::CTezomaView()
{
    if (CTezomaAppState* app = CTezomaAppState::Get()) {
        app->m_bPrinterChanged = TRUE;
        m_pFontTable = app->m_pFontTable;
    }
    m_pMainFrame = AfxGetMainWnd();
    SetScrollSizes(MM_TEXT, CSize(0, 0));
}

CTezomaView::~CTezomaView()
{
    // The Replace dialog is a window of this view's: it goes first, while the view is whole.
    delete m_pReplaceDlg.data();
}

IDiagramDocument* CTezomaView::GetDiagramDocument() const
{
    return dynamic_cast<IDiagramDocument*>(GetDocument());
}

const CARET& CTezomaView::GetInsertionCaret() const
{
    return m_pEditor ? m_pEditor->m_caretInsert : m_noCaret;
}

int CTezomaView::OnCreate()
{
    // Drops on the view are the view's data transfer; files dropped there still reach the main window.
    RegisterDropTarget();
    return CScrollView::OnCreate();
}

void CTezomaView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CScrollView::OnPrepareDC(pDC, pInfo);
    // One logical unit is 1/300 inch on every device, y up.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(300, 300);
    pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), -pDC->GetDeviceCaps(LOGPIXELSY));
}

CDC& CTezomaView::PrepareClientDC()
{
    if (!m_pClientDC)
        m_pClientDC = std::make_unique<CWidgetDC>(*viewport(), GetMeasurer());
    else
        m_pClientDC->SetDeviceCaps(DeviceCapsOf(*viewport()));
    OnPrepareDC(m_pClientDC.get(), nullptr);
    return *m_pClientDC;
}

CDC& CTezomaView::GetMeasuringDC()
{
    // A layout asks for it at every operator label. Every operation prepares the client context before it
    // lays out or measures, so as that left it, it measures as a fresh one would; asking the window for its
    // metrics at each label cost more than the rest of the layout.
    return m_pClientDC ? *m_pClientDC : PrepareClientDC();
}

IComboBox* CTezomaView::GetCombo(UINT id) const
{
    // While the document is edited in place the view shows its format in its own boxes.
    const QPointer<CComboBox>* own = nullptr;
    switch (id) {
    case ID_COMBO_FACE:
        own = &m_comboFace;
        break;
    case ID_COMBO_SIZE:
        own = &m_comboSize;
        break;
    case ID_COMBO_COLOR:
        own = &m_comboColor;
        break;
    case ID_COMBO_SCALE:
        own = &m_comboScale;
        break;
    default:
        break;
    }
    if (own && *own)
        return own->data();
    if (auto* frame = dynamic_cast<IViewFrame*>(m_pMainFrame ? m_pMainFrame : AfxGetMainWnd()))
        return frame->GetCombo(id);
    return nullptr;
}

void CTezomaView::OnInitialUpdate()
{
    CDC& dc = PrepareClientDC();
    UpdateScrollSizes(&dc);
    CScrollView::OnInitialUpdate();

    m_pSelectedItem = nullptr;
    // A second initial update replaces the editor; the old one goes with its buffers.
    m_pEditor = std::make_unique<CEditor>(this);
    IDiagramDocument* doc = GetDiagramDocument();
    m_pDiagram = doc ? doc->GetDiagram() : nullptr;
    m_pEditor->m_pDiagram = m_pDiagram;
    if (!m_pDiagram || !m_pDiagram->m_pRoot)
        return;
    SCB* root = m_pDiagram->m_pRoot;

    root->MeasureText(&dc);
    m_pDiagram->CalcExtents(&dc, root, this);
    m_pDiagram->DrawStatement(nullptr, -root->m_nAbove - kFirstMargin, kFirstMargin, root, this);

    CEditor& e = *m_pEditor;
    e.m_caretInsert = CARET();
    e.m_caretInsert.m_pStatement = root;
    RecalcLayout(&dc);
    root->CaretToPoint(nullptr, &e.m_caretInsert, CARET_TEXT_START);

    e.m_bCaretPlaced = TRUE;
    e.m_nShownSize = -1;
    e.m_nShownColor = -1;
    e.m_szShownFace.clear();
    e.UpdateFormatAt(&e.m_caretInsert);

    UpdateScrollSizes(&dc);
    EnsureCaretVisible(&dc, &e.m_caretInsert);
    m_bMouseSelecting = FALSE;
    UpdateCaret();
    e.m_bCaretPlaced = TRUE;

    if (!GetDocument()->IsEmbedded())
        if (auto* child = dynamic_cast<CMDIChildWnd*>(GetParentFrame()))
            if (auto* main = child->GetMDIFrame())
                main->MDIMaximize(child);
}

void CTezomaView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (bActivate && m_pDiagram)
        if (IComboBox* scale = GetCombo(ID_COMBO_SCALE))
            scale->SetCurSel(ScaleComboIndex(m_pDiagram->m_nScale));
    // Deactivating would have containers refresh their pictures of the diagram; none can hold one here.
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

BOOL CTezomaView::IsSelected(const CObject* pDocItem) const
{
    return pDocItem && static_cast<const void*>(pDocItem) == static_cast<const void*>(m_pSelectedItem);
}

void CTezomaView::OnItemRemoved(const COleClientItem* item)
{
    if (m_pSelectedItem && m_pSelectedItem == dynamic_cast<const CEmbeddedItem*>(item))
        m_pSelectedItem = nullptr;
}

bool CTezomaView::IsDocumentFailing() const
{
    if (const CDocument* doc = GetDocument())
        for (CView* v : doc->GetViews())
            if (const auto* view = dynamic_cast<const CTezomaView*>(v); view && view->m_bFailing)
                return true;
    return m_bFailing;
}

void CTezomaView::QueueDiagramFailure()
{
    // The document cannot close inside this view's own paint: the close waits for the paint to end. Until
    // then no view of the document draws or looks at the printer again, so the user is told once.
    m_bFailing = true;
    QPointer<CTezomaView> self(this);
    QMetaObject::invokeMethod(
        qApp,
        [self] {
            if (!self)
                return;
            AfxMessageBox(kMsgMemoryExhausted, MB_OK | MB_ICONINFORMATION, kCaptionDiagramFailure);
            if (self && self->GetDocument())
                self->GetDocument()->OnCloseDocument();
        },
        Qt::QueuedConnection);
}

void CTezomaView::OnDraw(CDC* pDC)
{
    if (!m_pEditor || IsDocumentFailing())
        return;
    // The page-size step and the inversion belong to the screen; a printer or preview context prints.
    const bool screen = !pDC->IsPrinting();
    CTezomaAppState* app = CTezomaAppState::Get();
    const int generation = app ? app->m_nPrinterGeneration : 1;
    if (screen && m_pDiagram
        && ((app && app->m_bPrinterChanged) || m_pDiagram->m_nPageGeneration != generation
            || m_pDiagram->m_sizePage.cx <= 0 || m_pDiagram->m_sizePage.cy <= 0)) {
        if (app)
            app->m_bPrinterChanged = FALSE;
        CPrinterInfo& printer = PrinterInfo();
        if (printer.HasDefaultPrinter() && !printer.GetDefaultPrintableSizeMM()) {
            // The user is told only that memory ran out.
            qCWarning(lcEditing, "The default printer gives no printable area; the diagram cannot be laid out");
            QueueDiagramFailure();
            return;
        }
        m_pDiagram->SetPageSize(*pDC);
        m_pDiagram->m_nPageGeneration = generation;
        Invalidate();
        return;
    }

    if (m_bRefreshFormat) {
        m_bRefreshFormat = FALSE;
        m_pEditor->UpdateFormatAt(&m_pEditor->m_caretInsert);
    }
    CRect clip;
    if (!GetUpdateRect(&clip))
        GetClientRect(&clip);
    pDC->DPtoLP(&clip);
    if (m_pDiagram)
        m_pDiagram->Draw(pDC, clip, this);
    if (screen)
        FollowMovedText();
    if (m_pEditor->m_pSelRgn && screen)
        pDC->InvertRgn(m_pEditor->m_pSelRgn.get());
    // Drawing placed the objects anew. One edited in place goes with its place when that moved (a zoom, a change
    // of the layout); a size its border gave the frame stays until then.
    if (screen)
        if (COleClientItem* active = GetInPlaceActiveItem()) {
            CRect placed;
            active->OnGetItemPosition(placed);
            if (active != m_pPlacedActiveItem || placed != m_rectPlacedActiveItem)
                active->SetItemRects();
            m_pPlacedActiveItem = active;
            m_rectPlacedActiveItem = placed;
        }
}

CSize CTezomaView::CaretSizeInPixels(CDC& dc) const
{
    CSize size(0, m_pEditor->m_caretInsert.m_nHeight);
    dc.LPtoDP(&size);
    return size;
}

CPoint CTezomaView::CaretPointInPixels(CDC& dc) const
{
    CPoint p = m_pEditor->m_caretInsert.m_point;
    dc.LPtoDP(&p);
    return p;
}

void CTezomaView::FollowMovedText()
{
    CEditor& e = *m_pEditor;
    // A selection being dragged out is the mouse's; Replace All places its own at its end.
    if (!e.m_caretInsert.m_pStatement || m_bMouseSelecting || m_bDragPending || m_bReplaceAllRunning)
        return;
    CDC& dc = PrepareClientDC();
    const auto moved = [&dc](const CARET& c) {
        CARET now = c;
        now.m_pStatement->CaretToPoint(&dc, &now, CARET_CURRENT);
        return now.m_point != c.m_point || now.m_nHeight != c.m_nHeight;
    };
    if (moved(e.m_caretInsert)) {
        e.m_caretInsert.m_pStatement->CaretToPoint(&dc, &e.m_caretInsert, CARET_CURRENT);
        if (HasCaret()) {
            CreateSolidCaret(2, CaretSizeInPixels(dc).cy);
            SetCaretPos(CaretPointInPixels(dc));
            ShowCaret();
        }
    }
    if (e.m_pSelRgn && e.m_caretSelStart.m_pStatement && e.m_caretSelEnd.m_pStatement
        && (moved(e.m_caretSelStart) || moved(e.m_caretSelEnd)))
        RebuildSelectionRegion();
}

void CTezomaView::UpdateCaret()
{
    if (!m_pEditor || !m_pEditor->m_caretInsert.m_pStatement)
        return;
    CDC& dc = PrepareClientDC();
    DestroyCaret();
    CreateSolidCaret(2, CaretSizeInPixels(dc).cy);
    ShowCaret();
    m_bCaretCreated = TRUE;
    // This may lay the diagram out again and place the caret itself, at most one level deep: the second
    // pass finds the same revealed statement.
    SyncHiddenExpansion(&dc, m_pEditor->m_caretInsert.m_pStatement);
    CDC& again = PrepareClientDC();
    SetCaretPos(CaretPointInPixels(again));
    UpdateFootnoteBar();
}

void CTezomaView::PlaceCaret(CDC* pDC, int mode)
{
    if (!m_pEditor || !m_pEditor->m_caretInsert.m_pStatement)
        return;
    OnPrepareDC(pDC, nullptr);
    CARET& insert = m_pEditor->m_caretInsert;
    insert.m_pStatement->CaretToPoint(pDC, &insert, mode);
    UpdateScrollSizes(pDC);
    EnsureCaretVisible(pDC, &insert);
    UpdateCaret();
    m_pEditor->UpdateFormatAt(&insert);
}

void CTezomaView::SyncHiddenExpansion(CDC* pDC, SCB* pStmt)
{
    if (!m_pDiagram || !m_pDiagram->m_pRevealed)
        return;
    SCB* remembered = m_pDiagram->m_pRevealed;
    m_pDiagram->m_pRevealed = nullptr;
    for (SCB* a = pStmt ? pStmt->m_pParent : nullptr; a; a = a->m_pParent)
        if (a->m_flags & SCB_HIDDEN) {
            m_pDiagram->m_pRevealed = a;
            break;
        }
    if (m_pDiagram->m_pRevealed == remembered)
        return;
    // The caret left the revealed expansion (or entered another): it closes again, and the layout follows.
    m_pDiagram->CalcExtents(pDC, m_pDiagram->m_pRoot, this);
    RecalcLayout(pDC);
    PlaceCaret(pDC, CARET_CURRENT);
    Invalidate();
    if (GetDocument())
        GetDocument()->UpdateAllViews(this, HINT_PLACE_CARET);
}

void CTezomaView::UpdateScrollSizes(CDC* pDC)
{
    if (!m_pDiagram)
        return;
    CSize size;
    m_pDiagram->GetDiagramSize(size);
    if (IDiagramDocument* doc = GetDiagramDocument())
        doc->SetExtent(size.cx, size.cy);
    pDC->LPtoDP(&size);
    SetScrollSizes(MM_TEXT, size);
}

void CTezomaView::RecalcLayout(CDC* pDC)
{
    if (m_pDiagram)
        m_pDiagram->Layout(pDC, this);
}

void CTezomaView::EnsureCaretVisible(CDC* pDC, const CARET* pCaret)
{
    if (!m_pDiagram || !pCaret)
        return;
    // The scroll range as UpdateScrollSizes last set it from the diagram's size: measuring the diagram again
    // walks the whole tree, at every keystroke.
    const CSize total = GetTotalSize();
    const CPoint pos = GetScrollPosition();
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();

    CPoint p = pCaret->m_point;
    pDC->LPtoDP(&p);
    CSize q(pCaret->m_point.x, pCaret->m_point.y);
    pDC->LPtoDP(&q);
    // Sizes convert to their magnitudes; the diagram lies below y = 0, so its pixel row counts downward.
    if (pCaret->m_point.y > 0)
        q.cy = -q.cy;

    const CRect inner(kCaretMargin, kCaretMargin, w - kCaretMargin, h - kCaretMargin);
    const bool insideX = p.x >= inner.left && p.x < inner.right;
    const bool insideY = p.y >= inner.top && p.y < inner.bottom;
    if (insideX && insideY)
        return;
    CPoint next = pos;
    if (!insideX)
        next.x = q.cx - w / 2;
    if (!insideY)
        next.y = q.cy - h / 2;
    next.x = total.cx <= w ? 0 : std::clamp(next.x, 0, total.cx - w);
    next.y = total.cy <= h ? 0 : std::clamp(next.y, 0, total.cy - h);
    if (next == pos)
        return;
    ScrollToPosition(next);
    if (m_pEditor)
        m_pEditor->m_nTypingReserve = 0;
    Invalidate();
}

void CTezomaView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (!m_pEditor) {
        // Before the initial update there is nothing to place; a repaint is all a hint can ask.
        if (lHint == 0 || lHint == HINT_PLACE_CARET)
            Invalidate();
        return;
    }
    (void)pHint;
    m_bInUpdate = TRUE;
    // Another view may have deleted statements this editor points to.
    const BOOL intact = m_pEditor->ValidateStatements();
    if (lHint == HINT_PLACE_CARET || !intact) {
        CDC& dc = PrepareClientDC();
        CARET& insert = m_pEditor->m_caretInsert;
        if (insert.m_pStatement)
            insert.m_pStatement->CaretToPoint(&dc, &insert, CARET_CURRENT);
        UpdateScrollSizes(&dc);
        // A pane that scrolls with the sender's row or column would pull the sender's caret out of sight.
        const CSplitterWnd* splitter = GetParentSplitter();
        if (!splitter || !splitter->SharesScrollBar(this, pSender))
            EnsureCaretVisible(&dc, &insert);
        if (!intact) {
            UpdateCaret();
            // The insertion point moved: what is typed next takes the format found there, not the format of
            // text that is gone.
            m_pEditor->UpdateFormatAt(&insert);
        } else if (HasCaret() && insert.m_pStatement) {
            // The caret shows where its point now is, as scrolled.
            SetCaretPos(CaretPointInPixels(PrepareClientDC()));
        }
    }
    if (lHint == 0 || lHint == HINT_PLACE_CARET || !intact)
        Invalidate();
    m_bInUpdate = FALSE;
}

void CTezomaView::OnSetFocus(QWidget* pOldWnd)
{
    // An object edited in place here takes the keys.
    if (COleClientItem* active = GetInPlaceActiveItem();
        active && active->GetItemState() == COleClientItem::activeUIState)
        if (QWidget* object = active->GetInPlaceWindow()) {
            object->setFocus(Qt::OtherFocusReason);
            return;
        }
    if (!m_pEditor) {
        CScrollView::OnSetFocus(pOldWnd);
        return;
    }
    CEditor& e = *m_pEditor;
    e.m_szShownFace.clear();
    e.m_nShownSize = -1;
    e.m_nShownColor = -1;
    // Focus back from a combo box leaves the combo boxes as the user set them.
    if (pOldWnd && !IsComboBox(pOldWnd))
        e.UpdateFormatCombos();
    if (m_bCaretCreated) {
        CDC& dc = PrepareClientDC();
        CreateSolidCaret(2, CaretSizeInPixels(dc).cy);
        SetCaretPos(CaretPointInPixels(dc));
        ShowCaret();
    }
    // The footnote bar shows the footnote at this view's insertion point, as the combo boxes show its format.
    UpdateFootnoteBar();
    CScrollView::OnSetFocus(pOldWnd);
}

void CTezomaView::OnSize(UINT nType, int cx, int cy)
{
    if (m_pEditor)
        UpdateScrollSizes(&PrepareClientDC());
    // An object edited in place follows its place in the view.
    if (COleClientItem* active = GetInPlaceActiveItem())
        active->SetItemRects();
    CScrollView::OnSize(nType, cx, cy);
}

void CTezomaView::RebuildSelectionRegion()
{
    if (!m_pEditor || !m_pEditor->m_pSelRgn)
        return;
    CDC& dc = PrepareClientDC();
    CEditor& e = *m_pEditor;
    e.m_pSelRgn = std::make_unique<CRgn>();
    e.m_caretSelStart.m_pStatement->CaretToPoint(&dc, &e.m_caretSelStart, CARET_CURRENT);
    e.m_caretSelEnd.m_pStatement->CaretToPoint(&dc, &e.m_caretSelEnd, CARET_CURRENT);
    e.AddToRegion(&dc, e.m_caretSelStart.m_pStatement, e.m_pSelRgn.get(), &e.m_caretSelStart, &e.m_caretSelEnd);
    if (e.m_bExpansionsSelected)
        e.SelectExpansions(&dc);
}

void CTezomaView::ClearSelection()
{
    if (!m_pEditor || !m_pEditor->m_pSelRgn)
        return;
    CEditor& e = *m_pEditor;
    CDC& dc = PrepareClientDC();
    if (e.m_bExpansionsSelected)
        e.UnselectExpansions(&dc);
    dc.InvertRgn(e.m_pSelRgn.get());
    if (m_pDiagram) {
        // The end statement is the start statement or a later sibling of it. Replace All repaints once at its
        // end, but the marks go now: a statement left marked would make its next match a statement selection.
        for (SCB* s = e.m_caretSelStart.m_pStatement; s; s = s->m_pNext) {
            s->m_bSelected = FALSE;
            if (!m_bReplaceAllRunning)
                s->DrawHandle(&dc, this, m_pDiagram->m_nIndent, TRUE);
            if (s == e.m_caretSelEnd.m_pStatement)
                break;
        }
    }
    e.m_pSelRgn.reset();
    e.m_bExpansionsSelected = FALSE;
    e.m_caretInsert = e.m_caretSelStart;
    PlaceCaret(&dc, CARET_CURRENT);
}

void CTezomaView::ReportChange(LPARAM hint)
{
    if (CDocument* doc = GetDocument()) {
        doc->SetModifiedFlag();
        doc->UpdateAllViews(this, hint);
    }
}

void CTezomaView::OnTimer(UINT nIDEvent)
{
    if (nIDEvent == TYPING_TIMER) {
        // The typed statement's expansion has waited long enough at its old place.
        if (m_pEditor)
            m_pEditor->m_nTypingReserve = 0;
        Invalidate();
        KillTimer(TYPING_TIMER);
    } else if (nIDEvent == AUTOSCROLL_TIMER) {
        // One step at a time: the step starts the timer again while the pointer stays at the edge.
        KillTimer(AUTOSCROLL_TIMER);
        m_nScrollTimer = 0;
        m_bSkipAutoScroll = FALSE;
        if (m_bMouseSelecting)
            AutoScroll(m_ptAutoScroll, TRUE);
    }
    CScrollView::OnTimer(nIDEvent);
}
