// The view's data transfer: Copy, Cut, Paste Text and Paste Statement with their update rules, the reading of
// clipboard and dropped data, the view as drop target, and the drag of its selection with the hand-shake
// between the view a drag comes from and the view it lands in.
#include "editing/diagram_document.h"
#include "editing/log.h"
#include "editing/tezoma_view.h"
#include "editing/transfer_item.h"
#include "editing/view_frame.h"
#include "model/diagram.h"
#include "model/scb.h"
#include "model/text_index.h"
#include "platform/commands/cmd_target.h"
#include "platform/commands/framework_ids.h"
#include "platform/commands/framework_texts.h"
#include "platform/core/scope_guard.h"
#include "platform/core/services.h"
#include "platform/docview/frame_wnd.h"
#include "platform/docview/ole_data_object.h"
#include "platform/docview/wait_cursor.h"
#include "platform/docview/win_app.h"
#include "platform/draw/dc.h"
#include "platform/io/archive.h"
#include "platform/io/storage.h"
#include "resources/resource.h"

#include <new>

std::vector<CCommandMap::Entry> CTezomaView::ClipboardCommandEntries()
{
    using C = CommandsOf<CTezomaView>;
    return {
        C::On(ID_EDIT_COPY, &CTezomaView::OnEditCopy, &CTezomaView::OnUpdateEditCopy),
        C::On(ID_EDIT_CUT, &CTezomaView::OnEditCut, &CTezomaView::OnUpdateEditCut),
        C::On(ID_EDIT_PASTE, &CTezomaView::OnEditPaste, &CTezomaView::OnUpdateEditPaste),
        C::On(ID_PASTE_STATEMENT, &CTezomaView::OnPasteStatement, &CTezomaView::OnUpdatePasteStatement),
    };
}

namespace {

IViewFrame* ViewFrame(CFrameWnd* main)
{
    return dynamic_cast<IViewFrame*>(main ? main : AfxGetMainWnd());
}

// The kind a paste or drop reads: the program's statements, else its text, else plain text; 0 for none.
int TransferKindOf(const COleDataObject& data)
{
    if (data.IsDataAvailable(g_cfStatementsPrivate))
        return ITEM_STATEMENTS;
    if (data.IsDataAvailable(g_cfTextPrivate))
        return ITEM_TEXT;
    if (data.IsDataAvailable(CF_TEXT))
        return ITEM_TEXT_PLAIN;
    return 0;
}

CLIPFORMAT FormatOfKind(int kind)
{
    switch (kind) {
    case ITEM_STATEMENTS:
        return g_cfStatementsPrivate;
    case ITEM_TEXT:
        return g_cfTextPrivate;
    default:
        return CF_TEXT;
    }
}

CARET TextStartOf(SCB* s)
{
    CARET c;
    c.m_pStatement = s;
    s->CaretToPoint(nullptr, &c, CARET_TEXT_START);
    return c;
}

// Whether a text position lies in the selection of an editor, both ends included.
bool InSelectedText(const CEditor& e, const CARET& at)
{
    return at.m_pStatement == e.m_caretSelStart.m_pStatement && e.m_caretSelStart <= at && at <= e.m_caretSelEnd;
}

// After data went into the diagram: a new layout and scroll sizes, the document marked modified, the other
// views told, and a repaint.
void ShowReadData(CTezomaView& view)
{
    CDC& dc = view.PrepareClientDC();
    view.RecalcLayout(&dc);
    view.UpdateScrollSizes(&dc);
    view.ReportChange(0);
    view.Invalidate();
}

// What the framework tells the user when the data of a copy could not be built.
void ReportCopyFailure(const std::exception& e)
{
    qCWarning(lcEditing, "The selection could not be copied: %s", e.what());
    if (dynamic_cast<const std::bad_alloc*>(&e)) {
        AfxMessageBox(kAfxOutOfMemory, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::string text = kAfxArchiveGeneric;
    text.replace(text.find("%1"), 2, kAfxUnnamedFile);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// Puts the view's selection on the clipboard; false when there was none or its data could not be built (the
// user has been told then).
bool CopySelection(CTezomaView& view)
{
    CEditor* e = view.GetEditor();
    IDiagramDocument* doc = view.GetDiagramDocument();
    const int kind = e ? e->GetSelectionKind() : SELKIND_NONE;
    if (kind == SELKIND_NONE || !doc)
        return false;
    const std::unique_ptr<CTransferItem> item = doc->CreateTransferItem(kind, &view);
    if (!item)
        return false;
    try {
        item->CopyToClipboard(FALSE);
        return true;
    } catch (const CArchiveException& e) {
        ReportCopyFailure(e);
    } catch (const CStorageException& e) {
        ReportCopyFailure(e);
    } catch (const std::bad_alloc& e) {
        ReportCopyFailure(e);
    }
    return false;
}

} // namespace

// Copy and Cut

void CTezomaView::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pEditor && m_pEditor->GetSelectionKind() != SELKIND_NONE);
}

void CTezomaView::OnUpdateEditCut(CCmdUI* pCmdUI)
{
    OnUpdateEditCopy(pCmdUI);
}

void CTezomaView::OnEditCopy()
{
    CopySelection(*this);
}

void CTezomaView::OnEditCut()
{
    // A copy that failed put nothing on the clipboard: then nothing is deleted either.
    if (CopySelection(*this))
        OnDeleteSelection();
}

// Paste Text and Paste Statement

void CTezomaView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    COleDataObject data;
    data.AttachClipboard();
    // Statements always come with their plain text; Paste Text leaves them to Paste Statement.
    pCmdUI->Enable(m_pEditor && !data.IsDataAvailable(g_cfStatementsPrivate)
        && (data.IsDataAvailable(g_cfTextPrivate) || data.IsDataAvailable(CF_TEXT)));
}

void CTezomaView::OnEditPaste()
{
    if (!m_pEditor)
        return;
    COleDataObject data;
    data.AttachClipboard();
    if ((data.IsDataAvailable(g_cfTextPrivate) || data.IsDataAvailable(CF_TEXT)) && m_pEditor->m_pSelRgn)
        OnDeleteSelection();
    PasteFromDataObject(&data);
    PlaceCaret(&PrepareClientDC(), CARET_CURRENT);
}

void CTezomaView::OnUpdatePasteStatement(CCmdUI* pCmdUI)
{
    COleDataObject data;
    data.AttachClipboard();
    const CEditor* e = m_pEditor.get();
    pCmdUI->Enable(e && data.IsDataAvailable(g_cfStatementsPrivate) && e->m_caretInsert.m_pStatement
        && e->m_caretInsert.m_pStatement->m_pParent && e->GetSelectionKind() != SELKIND_STATEMENTS);
}

void CTezomaView::OnPasteStatement()
{
    if (!m_pEditor || !m_pEditor->m_caretInsert.m_pStatement)
        return;
    CEditor& e = *m_pEditor;
    if (e.GetSelectionKind() == SELKIND_TEXT)
        ClearSelection();
    COleDataObject data;
    data.AttachClipboard();
    e.m_pPasteTarget = e.m_caretInsert.m_pStatement;
    e.m_nPastePlace = LINK_BEFORE;
    PasteFromDataObject(&data);
    PlaceCaret(&PrepareClientDC(), CARET_TEXT_START);
}

// Reading

BOOL CTezomaView::PasteFromDataObject(COleDataObject* pDataObject, const std::function<void()>& beforeInsert)
{
    IDiagramDocument* doc = GetDiagramDocument();
    const int kind = TransferKindOf(*pDataObject);
    if (!m_pEditor || !doc || kind == 0)
        return FALSE;
    const CWaitCursor wait;
    const std::unique_ptr<CTransferItem> item = doc->CreateTransferItem(kind, this);
    if (!item)
        return FALSE;
    item->m_bKeepReadLines = beforeInsert ? TRUE : FALSE;
    try {
        return ReadTransferData(pDataObject, item.get(), beforeInsert);
    } catch (const std::exception& e) {
        // Damaged or foreign data are dropped without a message. Statements linked before the data ran out
        // stay, so the diagram is laid out and shown with them.
        qCInfo(lcEditing, "Pasted data dropped: %s", e.what());
        if (item->m_bChangedDiagram)
            ShowReadData(*this);
        return FALSE;
    }
}

BOOL CTezomaView::ReadTransferData(
    COleDataObject* pDataObject, CTransferItem* pItem, const std::function<void()>& beforeInsert)
{
    const std::vector<BYTE> bytes = pDataObject->GetFileData(FormatOfKind(pItem->m_nKind));
    // Nothing came (a fetch from another program can time out): that is no paste, and a move must not go on
    // to delete its source.
    if (bytes.empty())
        return FALSE;
    CArchive ar(bytes);
    ar.m_pDocument = GetDocument();
    pItem->Serialize(ar);
    if (beforeInsert) {
        beforeInsert();
        pItem->InsertReadLines();
    }
    ShowReadData(*this);
    return TRUE;
}

// The view as drop target

BOOL CTezomaView::IsDropTargetFor(COleDataObject* pDataObject) const
{
    return TransferKindOf(*pDataObject) != 0 ? TRUE : FALSE;
}

DROPEFFECT CTezomaView::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CTezomaView::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    m_dropEffect = DROPEFFECT_NONE;
    if (!m_pEditor || !m_pDiagram || !m_pDiagram->m_pRoot)
        return m_dropEffect;
    CEditor& e = *m_pEditor;
    CDC& dc = PrepareClientDC();
    CPoint logical = point;
    dc.DPtoLP(&logical);
    const DROPEFFECT byKeys = (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    IViewFrame* frame = ViewFrame(m_pMainFrame);
    CTezomaView* source = frame ? frame->GetDragSourceView() : nullptr;
    const bool sameDocument = source && source->GetDocument() == GetDocument() && source->GetEditor();
    const auto hitTest = [&] {
        e.m_nHitRequest = HITREQ_CLICK;
        m_pDiagram->HitTest(&dc, logical, this);
        return e.GetHitCode();
    };

    if (pDataObject->IsDataAvailable(g_cfStatementsPrivate)) {
        if (sameDocument && !(dwKeyState & MK_CONTROL)) {
            // A move onto the dragged statements, beside them or into their expansions is no move.
            const CEditor& se = *source->GetEditor();
            const SCB* first = se.m_caretSelStart.m_pStatement;
            const SCB* last = se.m_caretSelEnd.m_pStatement;
            const int halfIndent = m_pDiagram->m_nIndent / 2;
            CRect guard(
                first->m_x, first->m_y + first->m_nAbove + halfIndent, 32767, last->m_y - last->m_nBelow - halfIndent);
            dc.LPtoDP(&guard);
            guard.NormalizeRect();
            guard.bottom += 1;
            if (guard.PtInRect(point))
                return m_dropEffect;
        }
        const int code = hitTest();
        if ((code == HIT_ABOVE || code == HIT_BELOW) && e.m_caretHit.m_pStatement != m_pDiagram->m_pRoot)
            m_dropEffect = byKeys;
    } else if (pDataObject->IsDataAvailable(g_cfTextPrivate)) {
        if (hitTest() == HIT_TEXT)
            m_dropEffect = m_bDragSource && InSelectedText(e, e.m_caretHit) ? DROPEFFECT_NONE : byKeys;
    } else if (pDataObject->IsDataAvailable(CF_TEXT)) {
        if (hitTest() == HIT_TEXT)
            m_dropEffect = byKeys;
    }
    return m_dropEffect;
}

void CTezomaView::OnDragLeave()
{
    m_dropEffect = DROPEFFECT_NONE;
}

BOOL CTezomaView::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    OnDragLeave();
    IViewFrame* frame = ViewFrame(m_pMainFrame);
    CTezomaView* source = frame ? frame->GetDragSourceView() : nullptr;
    if (source)
        source->m_pDropView = this;
    if (!m_pEditor || !m_pDiagram || !m_pDiagram->m_pRoot)
        return FALSE;
    CEditor& e = *m_pEditor;
    CPoint logical = point;
    PrepareClientDC().DPtoLP(&logical);
    const auto hitTest = [&] {
        e.m_nHitRequest = HITREQ_CLICK;
        m_pDiagram->HitTest(&PrepareClientDC(), logical, this);
        return e.GetHitCode();
    };
    const bool move = dropEffect == DROPEFFECT_MOVE;
    const auto showInsertionPoint = [&] {
        UpdateCaret();
        e.ReadFormatAt(&e.m_caretInsert);
        e.UpdateFormatCombos();
    };

    if (pDataObject->IsDataAvailable(g_cfStatementsPrivate)) {
        if (!m_bDragSource)
            ClearSelection();
        const int code = hitTest();
        SCB* hit = e.m_caretHit.m_pStatement;
        if (!hit || hit == m_pDiagram->m_pRoot || (code != HIT_ABOVE && code != HIT_BELOW))
            return FALSE;
        e.m_pPasteTarget = hit;
        e.m_nPastePlace = code == HIT_ABOVE ? LINK_BEFORE : LINK_AFTER;
        if (m_bDragSource && !move) {
            ClearSelection();
            e.m_bCaretPlaced = TRUE;
        }
        if (!PasteFromDataObject(pDataObject))
            return FALSE;
        // The copies stand; the originals go from wherever they were dragged out of.
        if (move && source)
            source->OnDeleteSelection();
        e.m_caretInsert = TextStartOf(e.m_pPasteTarget);
        CDC& dc = PrepareClientDC();
        RecalcLayout(&dc);
        EnsureCaretVisible(&dc, &e.m_caretInsert);
        showInsertionPoint();
        return TRUE;
    }

    if (pDataObject->IsDataAvailable(g_cfTextPrivate)) {
        if (hitTest() != HIT_TEXT)
            return FALSE;
        const CARET drop = e.m_caretHit;
        const bool sameDocument = source && source->GetDocument() == GetDocument() && source->GetEditor();
        CEditor* se = sameDocument ? source->GetEditor() : nullptr;
        if (se) {
            // Onto the dragged text itself, or a move of text that spans statements: nothing to do. This view
            // keeps its own carets and selection.
            if (InSelectedText(*se, drop) || se->m_caretSelStart.IsOtherStatement(se->m_caretSelEnd))
                return FALSE;
            // Another view of the diagram drops its own selection before it takes over the dragged one.
            if (source != this)
                ClearSelection();
            e.m_caretSelStart = se->m_caretSelStart;
            e.m_caretSelEnd = se->m_caretSelEnd;
            e.m_caretInsert = se->m_caretInsert;
        }
        const CARET start = e.m_caretSelStart;
        const CARET end = e.m_caretSelEnd;
        e.m_caretInsert = drop;
        std::function<void()> beforeInsert;
        if (!move) {
            if (source)
                source->ClearSelection();
            e.m_caretInsert = drop;
        } else if (!se) {
            // Read first, then delete the source, then insert: a paste that fails leaves the source whole.
            if (source)
                beforeInsert = [source] { source->OnDeleteSelection(); };
        } else {
            if (source != this) {
                e.m_pSelRgn = std::move(se->m_pSelRgn);
                e.m_bExpansionsSelected = se->m_bExpansionsSelected;
                se->m_bExpansionsSelected = FALSE;
            }
            beforeInsert = [this, &e, drop, start, end] {
                if (drop.m_pStatement == start.m_pStatement && !(drop < end)) {
                    // The drop point keeps its place in the text around it: counted before the deletion,
                    // less what the deletion takes, and found again after it.
                    const int taken = TextIndexOf(end) + (end.m_bEndOfLine ? 1 : 0) - TextIndexOf(start);
                    const int at = TextIndexOf(drop) - taken;
                    OnDeleteSelection();
                    e.m_caretInsert = CaretAtTextIndex(drop.m_pStatement, at);
                } else {
                    OnDeleteSelection();
                    e.m_caretInsert = drop;
                    e.m_caretInsert.Clamp();
                }
            };
        }
        if (!PasteFromDataObject(pDataObject, beforeInsert))
            return FALSE;
        CDC& dc = PrepareClientDC();
        e.m_caretInsert.m_pStatement->CaretToPoint(&dc, &e.m_caretInsert, CARET_CURRENT);
        EnsureCaretVisible(&dc, &e.m_caretInsert);
        if (se) {
            se->m_caretSelStart = e.m_caretSelStart;
            se->m_caretSelEnd = e.m_caretSelEnd;
            se->m_caretInsert = e.m_caretInsert;
        }
        showInsertionPoint();
        return TRUE;
    }

    if (pDataObject->IsDataAvailable(CF_TEXT)) {
        if (hitTest() != HIT_TEXT)
            return FALSE;
        e.m_caretInsert = e.m_caretHit;
        return PasteFromDataObject(pDataObject);
    }
    return FALSE;
}

// The view as drag source

void CTezomaView::DragSelection(UINT nFlags, CPoint point)
{
    IDiagramDocument* doc = GetDiagramDocument();
    if (!m_pEditor || !doc)
        return;
    const int kind = m_pEditor->GetSelectionKind();
    if (!CopySelection(*this))
        return;
    const std::unique_ptr<CTransferItem> item = doc->CreateTransferItem(kind, this);
    if (!item)
        return;
    IViewFrame* frame = ViewFrame(m_pMainFrame);
    m_bDragSource = TRUE;
    m_pDropView = nullptr;
    if (frame)
        frame->SetDragSourceView(this);
    DROPEFFECT effect = DROPEFFECT_NONE;
    {
        const CScopeGuard endDrag([this, frame] {
            if (frame)
                frame->SetDragSourceView(nullptr);
        });
        try {
            effect = item->DoDragDrop(this, FALSE, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL);
        } catch (const CArchiveException& e) {
            ReportCopyFailure(e);
        } catch (const CStorageException& e) {
            ReportCopyFailure(e);
        } catch (const std::bad_alloc& e) {
            ReportCopyFailure(e);
        }
    }
    const CScopeGuard endSource([this] { m_bDragSource = FALSE; });
    CTezomaView* target = m_pDropView;
    const auto focusTarget = [target] {
        target->setFocus(Qt::OtherFocusReason);
        if (CEditor* te = target->GetEditor())
            te->m_bCaretPlaced = TRUE;
    };
    switch (effect) {
    case DROPEFFECT_MOVE:
        // Into another program: the data left, so the source goes. Into a view of this program, that view's
        // drop has deleted it already.
        if (!target)
            OnDeleteSelection();
        else if (target != this)
            focusTarget();
        ReportChange(0);
        break;
    case DROPEFFECT_COPY:
        if (target != this) {
            ClearSelection();
            m_pEditor->m_bCaretPlaced = TRUE;
        }
        if (target && target != this)
            focusTarget();
        ReportChange(0);
        break;
    case DROPEFFECT_NONE:
        // Released before a drag began: a press on text was a click; a statement selection goes.
        if (kind == SELKIND_TEXT)
            OnLButtonUp(nFlags, point);
        else
            ClearSelection();
        break;
    default:
        break;
    }
    if (kind == SELKIND_TEXT && target == this) {
        m_pEditor->ReadFormatAt(&m_pEditor->m_caretInsert);
        m_pEditor->UpdateFormatCombos();
    }
}
