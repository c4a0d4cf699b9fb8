/*
 * Turns the editor's selection into archive bytes and back, and draws and sizes either the whole
 * diagram or the selected statements. Serialize picks a writer or reader from m_nKind and the
 * archive's direction; the clipboard path switches m_nKind for a while to get further forms of one
 * selection. Plain statement text, statement objects and statement pictures are made from the live
 * tree: CTreeSurgery cuts and relinks it for the time being instead of copying it. Sizing and
 * drawing statements also disturb the diagram's layout, so the links must be restored first and
 * the layout run again after. Pasted text is parked in m_readLines and goes into the tree through
 * InsertReadLines, at once or when the holder calls it.
 */
#include "shell/tezoma_srvr_item.h"

#include "editing/editor.h"
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/run_measure.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "model/stored_font_map.h"
#include "model/tree_surgery.h"
#include "platform/core/scope_guard.h"
#include "platform/docview/ole_data_source.h"
#include "platform/draw/dc.h"
#include "platform/draw/text_measurer.h"
#include "platform/io/archive.h"
#include "shell/statement_block.h"
#include "shell/tezoma_cntr_item.h"
#include "shell/tezoma_doc.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr BYTE kBareForm = 0xFF;
// A pasted plain-text line holds at most so many characters; a longer one goes on in the next line.
constexpr std::size_t kPlainLineLength = 300;
constexpr int kExportIndent = 10;
// HIMETRIC is taken as logical units (1/300 inch) times 10, and a picture is never proposed smaller than an
// inch wide.
constexpr int kHimetricPerUnit = 10;
constexpr int kMinPicture = 2540;
// The drawing clip of a picture: everything the diagram can hold.
const CRect kPictureClip(0, 0, 32000, -32000);

// The product is formed in 64 bits and clamped to the int range: 300 gives 3000, 300000000 gives
// 2147483647 instead of wrapping, and a negative size gives 0.
CSize ToHimetric(CSize logical)
{
    const auto scaled
        = [](int v) { return static_cast<int>(std::clamp<long long>(1LL * v * kHimetricPerUnit, 0, 0x7FFFFFFF)); };
    return { scaled(logical.cx), scaled(logical.cy) };
}

// The selected statements: from the first to the last along the next links, never past a null link.
template <class Visit> void ForEachSelected(SCB* first, SCB* last, Visit&& visit)
{
    const int n = CountStatementRun(first, last);
    SCB* s = first;
    for (int i = 0; i < n; ++i) {
        // Taken before the visit, so a visitor may cut the next link of s without ending the walk.
        SCB* next = s->m_pNext;
        visit(s, i == n - 1);
        s = next;
    }
}

// The end of a text selection. It lies in the start's statement; should it not, the copy goes to the end of
// that statement's text.
CARET TextSelectionEnd(const CEditor& e)
{
    CARET end = e.m_caretSelEnd;
    SCB* s = e.m_caretSelStart.m_pStatement;
    if (end.m_pStatement == s)
        return end;
    end.m_pStatement = s;
    end.m_nLine = s->GetLineCount() - 1;
    s->CaretEnd(&end);
    // WriteText stores this flag, and FALSE makes ReadText choose INSERT_LINES_AT_CARET.
    end.m_bEndOfLine = FALSE;
    return end;
}

} // namespace

// The view may be null for an item of the document kind, whose Serialize and extent do without it.
// The other kinds reach the selection or the paste place through Editor() and need a view.
CTezomaSrvrItem::CTezomaSrvrItem(CTezomaDoc* doc, int kind, CTezomaView* view)
    : CTransferItem(kind)
    , m_pView(view)
    , m_pDocument(doc)
{
}

CTezomaSrvrItem::~CTezomaSrvrItem() = default;

// Needs a document that has a diagram; a failed open leaves it with none.
CDiagram& CTezomaSrvrItem::Diagram() const
{
    return *m_pDocument->GetDiagram();
}

CEditor& CTezomaSrvrItem::Editor() const
{
    return *m_pView->GetEditor();
}

CTextMeasurer& CTezomaSrvrItem::GetPictureMeasurer()
{
    return m_pView ? m_pView->GetMeasurer() : RealTextMeasurer();
}

void CTezomaSrvrItem::Serialize(CArchive& ar)
{
    const bool storing = ar.IsStoring();
    // Everything but the document itself leaves the document: its objects' data go along inline.
    ar.m_bTransfer = m_nKind != ITEM_DOCUMENT;
    switch (m_nKind) {
    case ITEM_DOCUMENT:
        m_pDocument->Serialize(ar);
        break;
    case ITEM_STATEMENTS:
        storing ? WriteStatements(ar) : ReadStatements(ar);
        break;
    case ITEM_TEXT:
        storing ? WriteText(ar) : ReadText(ar);
        break;
    // This kind and ITEM_STATEMENTS_PLAIN can be written but not read: loading them takes nothing
    // from the archive and reports no error.
    case ITEM_STATEMENT_OBJECT:
        if (storing)
            WriteStatementObject(ar);
        break;
    case ITEM_TEXT_PLAIN:
        storing ? WritePlainText(ar) : ReadPlainText(ar);
        break;
    case ITEM_STATEMENTS_PLAIN:
        if (storing)
            WriteStatementsPlain(ar);
        break;
    default:
        break;
    }
}

// The private formats must be added before the kind changes, as AddPrivateFormats does nothing for
// ITEM_STATEMENT_OBJECT. For the same reason a second call on an item of statements would return
// an empty source, so an item serves one such call.
std::unique_ptr<COleDataSource> CTezomaSrvrItem::OnGetClipboardData(
    BOOL includeLink, const CPoint* offset, const CSize* size)
{
    auto source = std::make_unique<COleDataSource>();
    AddPrivateFormats(source.get());
    if (m_nKind == ITEM_STATEMENTS) {
        // The picture is that of the statements as an object; the item keeps that kind from now on.
        m_nKind = ITEM_STATEMENT_OBJECT;
        GetClipboardData(source.get(), includeLink, offset, size);
    }
    return source;
}

// Both forms are rendered here into buffers, so they show the selection as it is at this moment.
void CTezomaSrvrItem::AddPrivateFormats(COleDataSource* source)
{
    const int kind = m_nKind;
    if (kind != ITEM_STATEMENTS && kind != ITEM_TEXT)
        return;
    CArchive data;
    data.m_pDocument = m_pDocument;
    Serialize(data);
    source->CacheGlobalData(kind == ITEM_STATEMENTS ? g_cfStatementsPrivate : g_cfTextPrivate, data.TakeBuffer());

    // Puts the kind back even when Serialize throws; OnGetClipboardData tests it afterwards to
    // decide on the picture.
    const CScopeGuard back([this, kind] { m_nKind = kind; });
    m_nKind = kind == ITEM_STATEMENTS ? ITEM_STATEMENTS_PLAIN : ITEM_TEXT_PLAIN;
    CArchive plain;
    plain.m_pDocument = m_pDocument;
    Serialize(plain);
    source->CacheGlobalData(CF_TEXT, plain.TakeBuffer());
}

// Statements

void CTezomaSrvrItem::WriteStatements(CArchive& ar)
{
    CEditor& e = Editor();
    WriteStatementBlock(ar, *m_pDocument, e.m_caretSelStart.m_pStatement, e.m_caretSelEnd.m_pStatement);
}

void CTezomaSrvrItem::ReadStatements(CArchive& ar)
{
    CEditor& e = Editor();
    // Kept in a local because the callback overwrites m_pPasteTarget with the first pasted
    // statement, while pasting above still needs the original target.
    SCB* anchor = e.m_pPasteTarget;
    const int place = e.m_nPastePlace;
    if (!anchor || (place != LINK_BEFORE && place != LINK_AFTER))
        throw CArchiveException(CArchiveException::generic, "no place to paste statements");
    // With target T and a block A, B, C, pasting after moves the anchor along and gives T, A, B,
    // C; pasting before keeps T as the anchor and gives A, B, C, T. The block's order survives
    // both ways.
    const int linked = ReadStatementBlock(ar, *m_pDocument, [&](SCB* s) {
        if (!e.LinkStatement(s, anchor, place))
            return FALSE;
        // m_bChangedDiagram is still false for the first statement linked, so the paste target
        // ends up as the topmost pasted one.
        if (!m_bChangedDiagram)
            e.m_pPasteTarget = s;
        m_bChangedDiagram = TRUE;
        // Below the target each follows the one before; above it each goes right above the target.
        if (place == LINK_AFTER)
            anchor = s;
        return TRUE;
    });
    // A block of which at least one statement was linked counts as pasted.
    if (linked == 0)
        throw CArchiveException(CArchiveException::generic, "no statement pasted");
}

void CTezomaSrvrItem::WriteStatementsPlain(CArchive& ar)
{
    CEditor& e = Editor();
    CTreeSurgery surgery(Diagram());
    ForEachSelected(e.m_caretSelStart.m_pStatement, e.m_caretSelEnd.m_pStatement, [&](SCB* s, bool) {
        // With its next link cut, the statement is exported without the siblings below it; the
        // link is restored before the next one is visited.
        surgery.CutNext(s);
        s->ExportText(ar, kExportIndent);
        surgery.Restore();
    });
    // CF_TEXT data ends with a zero byte.
    ar << static_cast<BYTE>(0);
}

SCB* CTezomaSrvrItem::RootSelectedStatements(CTreeSurgery& surgery, CDC& dc)
{
    CEditor& e = Editor();
    SCB* first = e.m_caretSelStart.m_pStatement;
    SCB* last = e.m_caretSelEnd.m_pStatement;
    if (CountStatementRun(first, last) == 1) {
        surgery.CutNext(first);
        return first;
    }
    // Several: a new statement holding one blank stands above them.
    auto standIn = std::make_unique<SCB>();
    CStringBlock blank = CStringBlock::MakeText(" ");
    // The blank is measured before RecalcTextSize, which needs the run's size to work out that of
    // the text.
    MeasureRun(dc, *standIn->m_pFontTable, blank, EmptyRunRule::ZeroWidthFontHeight, AscentRule::Measure);
    standIn->m_lines.front().front() = std::move(blank);
    standIn->RecalcTextSize();
    SCB* root = surgery.AdoptStandIn(std::move(standIn));
    root->m_pChild = first;
    surgery.CutPrev(first);
    ForEachSelected(first, last, [&](SCB* s, bool isLast) {
        surgery.SetParent(s, root);
        if (isLast)
            surgery.CutNext(s);
    });
    return root;
}

void CTezomaSrvrItem::WriteStatementObject(CArchive& ar)
{
    ar << kBareForm;
    CTreeSurgery surgery(Diagram());
    // SerializeStatementTree also writes the later siblings of the statement it is given; the cut
    // next link keeps unselected ones out.
    m_pDocument->SerializeStatementTree(ar, RootSelectedStatements(surgery, m_pView->PrepareClientDC()));
}

CSize CTezomaSrvrItem::LayOutSelectedStatements(CTreeSurgery& surgery, CDC& measure)
{
    SCB* root = RootSelectedStatements(surgery, measure);
    // The piece's layout gives the objects in it places of the piece; the diagram's own come back after.
    for (CTezomaCntrItem* item : m_pDocument->GetItems())
        surgery.KeepItemRect(item);
    surgery.SetRoot(root);
    Diagram().Layout(&m_pView->PrepareClientDC(), m_pView);
    CSize size;
    return Diagram().GetDiagramSize(size);
}

// Call it after the surgery is restored; before that it would lay out the piece again.
void CTezomaSrvrItem::LayOutAgain()
{
    Diagram().Layout(&m_pView->PrepareClientDC(), m_pView);
}

// Text

void CTezomaSrvrItem::WriteText(CArchive& ar)
{
    CEditor& e = Editor();
    SCB* s = e.m_caretSelStart.m_pStatement;
    const CARET end = TextSelectionEnd(e);
    CDC& dc = m_pView->PrepareClientDC();
    // The stream holds the fonts, then the end-of-line byte, then the lines. ReadText takes them
    // in this order, since the lines are read with the font map.
    CStoredFontMap fonts;
    fonts.MarkTree(s);
    fonts.Write(ar, *s->m_pFontTable);
    CLineList copy = s->CopyText(&dc, &e.m_caretSelStart, &end);
    SCB::SaveItemRects(copy);
    ar << static_cast<BYTE>(end.m_bEndOfLine ? 1 : 0);
    int lineCount = 0;
    s->SerializeText(ar, copy, lineCount, fonts);
}

void CTezomaSrvrItem::ReadText(CArchive& ar)
{
    CEditor& e = Editor();
    SCB* s = e.m_caretInsert.m_pStatement;
    if (!s)
        throw CArchiveException(CArchiveException::generic, "no place to paste text");
    CDC& dc = m_pView->PrepareClientDC();
    CStoredFontMap fonts;
    fonts.Read(ar, *s->m_pFontTable);
    const int mode = ar.ReadByte() ? INSERT_LINES_THEN_BREAK : INSERT_LINES_AT_CARET;
    CLineList lines;
    int lineCount = 0;
    s->SerializeText(ar, lines, lineCount, fonts);
    // The lines come with the sizes of the diagram they were copied from and are brought to this
    // one's scale before they go in.
    s->RescaleFonts(&dc, lines, Diagram().m_nScale);
    m_readLines = std::move(lines);
    m_nReadMode = mode;
    m_bHasReadLines = TRUE;
    if (!m_bKeepReadLines)
        InsertReadLines();
}

void CTezomaSrvrItem::WritePlainText(CArchive& ar)
{
    CEditor& e = Editor();
    SCB* s = e.m_caretSelStart.m_pStatement;
    const CARET end = TextSelectionEnd(e);
    const CLineList copy = s->CopyText(&m_pView->PrepareClientDC(), &e.m_caretSelStart, &end);
    for (const CRunLine& line : copy) {
        // Runs that are not text add nothing, so a line holding just an object becomes a bare line
        // end. A run's text stops at its first zero byte, or at its full length if it has none.
        for (const CStringBlock& run : line) {
            if (run.IsText())
                ar.Write(run.m_text.data(), strnlen(run.m_text.data(), run.m_text.size()));
        }
        ar << static_cast<BYTE>('\r');
    }
    ar << static_cast<BYTE>(0);
}

void CTezomaSrvrItem::ReadPlainText(CArchive& ar)
{
    CEditor& e = Editor();
    SCB* s = e.m_caretInsert.m_pStatement;
    if (!s)
        throw CArchiveException(CArchiveException::generic, "no place to paste text");
    CDC& dc = m_pView->PrepareClientDC();
    const int format = e.m_caretInsert.GetFormat();
    CLineList lines;
    std::string buffer;
    // Ends the line gathered so far, even an empty one, which becomes a line with one empty run.
    // The buffer is cleared because a moved-from string has no defined content.
    const auto endLine = [&] {
        CStringBlock run = CStringBlock::MakeText(std::move(buffer));
        buffer.clear();
        s->SetBlockFormat(&run, format);
        MeasureRun(dc, *s->m_pFontTable, run, EmptyRunRule::ZeroWidthFontHeight, AscentRule::Measure);
        lines.emplace_back().push_back(std::move(run));
    };
    bool ended = false;
    while (!ended && ar.BytesLeft() > 0) {
        const char c = static_cast<char>(ar.ReadByte());
        // Skipping line feeds lets both "\r\n" and the bare "\r" of WritePlainText end a line
        // once.
        if (c == '\n')
            continue;
        // A zero ends the line as well as the text, and bytes after it are not read: "ab\r\0"
        // gives "ab" and an empty line.
        if (c == '\r' || c == '\0') {
            endLine();
            ended = c == '\0';
            continue;
        }
        // Tested before the character is added, so 300 characters and a line end make one line,
        // while 700 make lines of 300, 300 and 100.
        if (buffer.size() >= kPlainLineLength)
            endLine();
        buffer.push_back(c);
    }
    // Text that stops without a line end (as the desktop's text often does) keeps its last line.
    if (!ended && !buffer.empty())
        endLine();
    // Reached when the data is empty or holds nothing but line feeds.
    if (lines.empty())
        throw CArchiveException(CArchiveException::endOfFile, "no plain text");
    m_readLines = std::move(lines);
    m_nReadMode = INSERT_LINES_AT_CARET;
    m_bHasReadLines = TRUE;
    if (!m_bKeepReadLines)
        InsertReadLines();
}

void CTezomaSrvrItem::InsertReadLines()
{
    if (!m_bHasReadLines)
        return;
    CEditor& e = Editor();
    SCB* s = e.m_caretInsert.m_pStatement;
    if (!s)
        throw CArchiveException(CArchiveException::generic, "no place to paste text");
    // Cleared before the insertion, so a second call, even after InsertLines threw, does not
    // insert the lines twice. The check above comes first, so without a place to paste the reading
    // stays kept.
    m_bHasReadLines = FALSE;
    m_bChangedDiagram = TRUE;
    s->InsertLines(&m_pView->PrepareClientDC(), &e.m_caretInsert, m_readLines, m_nReadMode, nullptr);
    m_readLines.clear();
}

// Extent and picture

CSize CTezomaSrvrItem::CappedDocumentExtent() const
{
    // A diagram of 3000 by 1000 units is 30000 by 10000 in HIMETRIC and comes back as 15240 by
    // 5080, its proportions kept up to rounding down.
    CSize logical;
    CSize size = ToHimetric(Diagram().GetDiagramSize(logical));
    if (size.cx < kMaxExtent && size.cy < kMaxExtent)
        return size;
    if (size.cx == size.cy)
        return { kMaxExtent, kMaxExtent };
    if (size.cx > size.cy)
        return { kMaxExtent, static_cast<int>(1LL * size.cy * kMaxExtent / size.cx) };
    return { static_cast<int>(1LL * size.cx * kMaxExtent / size.cy), kMaxExtent };
}

BOOL CTezomaSrvrItem::OnGetExtent(DWORD aspect, CSize& size)
{
    if (aspect != DVASPECT_CONTENT)
        return COleServerItem::OnGetExtent(aspect, size);
    if (m_nKind == ITEM_DOCUMENT) {
        size = CappedDocumentExtent();
        return TRUE;
    }
    if (m_nKind != ITEM_STATEMENT_OBJECT || !m_pView)
        return COleServerItem::OnGetExtent(aspect, size);
    CTreeSurgery surgery(Diagram());
    try {
        size = ToHimetric(LayOutSelectedStatements(surgery, m_pView->PrepareClientDC()));
    } catch (...) {
        // The links go back before the layout, so the view's diagram is whole and in place again
        // when the exception leaves.
        surgery.Restore();
        LayOutAgain();
        throw;
    }
    surgery.Restore();
    LayOutAgain();
    return TRUE;
}

BOOL CTezomaSrvrItem::OnDraw(CDC* dc, CSize& size)
{
    CSize logical;
    const CSize whole = ToHimetric(Diagram().GetDiagramSize(logical));
    // A diagram that reaches the cap overrides the size passed in; otherwise a size is proposed
    // just for a width of 0. At 200 units wide the width would be 2000, below kMinPicture, so the
    // proposal is 2540 by 2540 whatever the height.
    if (whole.cx >= kMaxExtent || whole.cy >= kMaxExtent)
        size = CappedDocumentExtent();
    else if (size.cx == 0)
        size = whole.cx < kMinPicture ? CSize(kMinPicture, kMinPicture) : whole;

    if (m_nKind == ITEM_DOCUMENT) {
        CDiagramStateGuard state(Diagram());
        Diagram().m_bMetafile = TRUE;
        // The mode must be set before the window extent, which GDI ignores in the mapping modes
        // with fixed units. The negative height matches the diagram's y axis, which runs downward
        // into negative values.
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowOrg(0, 0);
        dc->SetWindowExt(logical.cx, -logical.cy);
        Diagram().Draw(dc, kPictureClip, m_pView);
        return TRUE;
    }
    if (m_nKind != ITEM_STATEMENT_OBJECT || !m_pView)
        return FALSE;

    CEditor& e = Editor();
    CTreeSurgery surgery(Diagram());
    try {
        // The picture shows the statements as they are, not as selected.
        ForEachSelected(e.m_caretSelStart.m_pStatement, e.m_caretSelEnd.m_pStatement, [&](SCB* first, bool) {
            WalkStatements(first, false, [&](SCB& s, int) {
                if (s.m_bSelected)
                    surgery.ClearSelected(&s);
            });
        });
        const CSize object = LayOutSelectedStatements(surgery, *dc);
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowOrg(0, 0);
        dc->SetWindowExt(object.cx, -object.cy);
        size = ToHimetric(object);
        // The guard's scope ends with the try block, so it is gone before the links are restored
        // and the diagram is laid out again.
        CDiagramStateGuard state(Diagram());
        Diagram().m_bMetafile = TRUE;
        Diagram().Draw(dc, kPictureClip, m_pView);
    } catch (...) {
        surgery.Restore();
        LayOutAgain();
        throw;
    }
    surgery.Restore();
    LayOutAgain();
    return TRUE;
}
