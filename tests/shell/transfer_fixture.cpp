/*
 * Sets up two diagram windows for transfer tests and moves data between them as Qt drag events,
 * clipboard data or raw archive bytes. Open gives a window its document, tree and view. The
 * selection helpers then set the editor's carets, from which DataOf and Written produce data.
 * PixelOf and PixelAt search for client points by running the diagram's own hit test, and
 * DragOver, Drop and the installed drag loop send their events to such points through SendDrop.
 */
#include "transfer_fixture.h"

#include "model/diagram.h"
#include "model/text_index.h"
#include "platform/docview/ole_data_source.h"
#include "platform/draw/dc.h"
#include "platform/io/archive.h"
#include "platform/qt/qt_drop_actions.h"
#include "shell/tezoma_srvr_item.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <stdexcept>

namespace {

// Enter, move and drop at one point of a view's window; the drop's action, or IgnoreAction when refused.
Qt::DropAction SendDrop(CTezomaView& view, const QMimeData& data, CPoint pixel, Qt::KeyboardModifiers keys,
    Qt::DropActions allowed, bool drop)
{
    // The enter comes first because Qt passes moves and drops on to the widget that accepted the
    // enter.
    const QPoint at(pixel.x, pixel.y);
    QDragEnterEvent enter(at, allowed, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(view.viewport(), &enter);
    QDragMoveEvent move(at, allowed, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(view.viewport(), &move);
    // The leave ends the drag without a drop; the answer is still read from the move event, which
    // holds what the feedback showed.
    if (!drop) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(view.viewport(), &leave);
        return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    }
    // The drop is sent even after a refused move, so the result is the drop handler's own answer.
    // No button is held, since releasing it is what drops.
    QDropEvent dropped(QPointF(at), allowed, &data, Qt::NoButton, keys);
    QApplication::sendEvent(view.viewport(), &dropped);
    return dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction;
}

} // namespace

// The run count and formats are recorded before the target is looked at, so they are kept for
// drops on another program too. The data live until Run returns, which covers all events that
// point to them.
DROPEFFECT CDropAtLoop::Run(QWidget*, std::unique_ptr<QMimeData> data, DROPEFFECT allowed)
{
    ++m_nRuns;
    m_formats = data->formats();
    if (!m_pTarget)
        return m_otherProgram;
    return DropEffectOf(SendDrop(*m_pTarget, *data, m_point, m_keys, DropActionsOf(allowed), true));
}

// m_loop must stay declared before m_pPreviousLoop, so that it is already constructed when this
// initializer installs it.
TransferTest::TransferTest()
    : m_pPreviousLoop(SetDragLoop(&m_loop))
{
}

TransferTest::~TransferTest()
{
    // The views go while m_loop is still installed; the previous loop must be back before m_loop
    // itself is destroyed, or the global slot would point to a dead object.
    m_a.view.reset();
    m_b.view.reset();
    SetDragLoop(m_pPreviousLoop);
}

std::unique_ptr<QMimeData> TransferTest::DataOf(CTestWindow& w)
{
    CTezomaSrvrItem item(&w.doc, w.Editor().GetSelectionKind(), w.view.get());
    return item.OnGetClipboardData(FALSE, nullptr, nullptr)->CreateMimeData();
}

// Scans 81 pixels from top to bottom through the middle of the text and returns the topmost that
// hits the code on s itself, not on a neighbour. A match puts m_caretHit back, but the hit request
// stays HITREQ_CLICK.
CPoint TransferTest::PixelOf(CTestWindow& w, SCB* s, int code)
{
    CEditor& e = w.Editor();
    CDC& dc = w.view->PrepareClientDC();
    // The minimum of 6 keeps the column inside a statement without text: width 0 gives m_x + 3,
    // width 100 gives m_x + 50.
    CPoint centre(s->m_x + std::max(s->GetTextWidth(), 6) / 2, s->m_y);
    dc.LPtoDP(&centre);
    const CARET saved = e.m_caretHit;
    for (int dy = -40; dy <= 40; ++dy) {
        CPoint logical(centre.x, centre.y + dy);
        dc.DPtoLP(&logical);
        e.m_nHitRequest = HITREQ_CLICK;
        w.view->GetDiagram()->HitTest(&dc, logical, w.view.get());
        if (e.GetHitCode() == code && e.m_caretHit.m_pStatement == s) {
            e.m_caretHit = saved;
            return { centre.x, centre.y + dy };
        }
    }
    ADD_FAILURE() << "no pixel hits code " << code;
    return {};
}

// Works out the caret's place on a copy, then tries the nearest pixels first, up to 3 to either
// side, because rounding to device pixels can land on the neighbouring position.
CPoint TransferTest::PixelAt(CTestWindow& w, const CARET& at)
{
    CEditor& e = w.Editor();
    CDC& dc = w.view->PrepareClientDC();
    CARET placed = at;
    at.m_pStatement->CaretToPoint(&dc, &placed, CARET_CURRENT);
    CPoint p(placed.m_point.x, placed.m_point.y - placed.m_nHeight / 2);
    dc.LPtoDP(&p);
    // Comparing text indexes accepts a hit whose line, run and offset differ from the caret's but
    // count to the same position.
    const int want = TextIndexOf(at);
    const CARET saved = e.m_caretHit;
    for (int dx : { 0, 1, -1, 2, -2, 3, -3 }) {
        CPoint logical(p.x + dx, p.y);
        dc.DPtoLP(&logical);
        e.m_nHitRequest = HITREQ_CLICK;
        w.view->GetDiagram()->HitTest(&dc, logical, w.view.get());
        if (e.GetHitCode() == HIT_TEXT && e.m_caretHit.m_pStatement == at.m_pStatement
            && TextIndexOf(e.m_caretHit) == want) {
            e.m_caretHit = saved;
            return { p.x + dx, p.y };
        }
    }
    ADD_FAILURE() << "no pixel hits text position " << want;
    return p;
}

Qt::DropAction TransferTest::DragOver(
    CTestWindow& w, const QMimeData& data, CPoint pixel, Qt::KeyboardModifiers keys, Qt::DropActions allowed)
{
    return SendDrop(*w.view, data, pixel, keys, allowed, false);
}

bool TransferTest::Drop(
    CTestWindow& w, const QMimeData& data, CPoint pixel, Qt::KeyboardModifiers keys, Qt::DropActions allowed)
{
    return SendDrop(*w.view, data, pixel, keys, allowed, true) != Qt::IgnoreAction;
}

// A name in texts that the outline lacks is ignored. A failed assertion leaves only this function,
// so the caller runs on without a new view.
void TransferTest::Open(CTestWindow& w, const std::string& outline, const std::map<std::string, std::string>& texts)
{
    ASSERT_TRUE(w.doc.OnNewDocument());
    CDiagram& d = *w.doc.GetDiagram();
    CDiagram::DeleteChain(d.m_pRoot);
    // A fresh builder drops the names of an earlier tree, whose statements have just been deleted.
    w.tree = CTreeBuilder();
    d.m_pRoot = w.tree.Build(outline);
    for (const auto& [name, s] : w.tree.m_names) {
        const auto text = texts.find(name);
        SetDescribed(*s, text == texts.end() ? name : text->second);
    }
    w.view = std::make_unique<CTezomaView>();
    // Frame, measurer, size and document are all in place before OnInitialUpdate, so that it
    // already works with the fake metrics and the 800 x 600 window.
    w.view->m_pMainFrame = &m_frame;
    w.view->RegisterDropTarget();
    w.view->SetMeasurer(&m_measurer);
    w.view->resize(800, 600);
    w.doc.AddView(w.view.get());
    w.view->OnInitialUpdate();
}

CARET TransferTest::At(SCB* s, int line, int run, int offset, BOOL endOfLine)
{
    CARET c = CaretAt(*s, line, run, offset);
    c.m_bEndOfLine = endOfLine;
    return c;
}

void TransferTest::SelectStatements(CTestWindow& w, SCB* first, SCB* last)
{
    CEditor& e = w.Editor();
    CDC& dc = w.view->PrepareClientDC();
    // Starting from empty carets keeps no line, run or offset of an earlier selection.
    e.m_caretAnchor = CARET();
    e.m_caretAnchor.m_pStatement = first;
    first->CaretToPoint(&dc, &e.m_caretAnchor, CARET_TEXT_START);
    e.m_caretActive = CARET();
    e.m_caretActive.m_pStatement = last;
    last->CaretToPoint(&dc, &e.m_caretActive, CARET_TEXT_END);
    ASSERT_TRUE(e.CommitSelection(&dc));
    // One statement is selected as a whole the way a double click selects it.
    first->m_bSelected = TRUE;
    ASSERT_EQ(e.GetSelectionKind(), SELKIND_STATEMENTS);
}

// The carets come by value because their points are recalculated here; callers need to give only
// the text position.
void TransferTest::SelectText(CTestWindow& w, CARET start, CARET end)
{
    CEditor& e = w.Editor();
    CDC& dc = w.view->PrepareClientDC();
    start.m_pStatement->CaretToPoint(&dc, &start, CARET_CURRENT);
    end.m_pStatement->CaretToPoint(&dc, &end, CARET_CURRENT);
    e.m_caretAnchor = start;
    e.m_caretActive = end;
    ASSERT_TRUE(e.CommitSelection(&dc));
    // Taken from the committed selection, so this has to follow CommitSelection.
    e.m_caretInsert = e.m_caretSelStart;
    ASSERT_EQ(e.GetSelectionKind(), SELKIND_TEXT);
}

// An archive made without data is the writing one; Read makes its archive from bytes, and the same
// Serialize then loads.
std::vector<BYTE> TransferTest::Written(CTestWindow& w, int kind)
{
    CTezomaSrvrItem item(&w.doc, kind, w.view.get());
    CArchive ar;
    ar.m_pDocument = &w.doc;
    item.Serialize(ar);
    return ar.TakeBuffer();
}

bool TransferTest::Read(CTestWindow& w, int kind, const std::vector<BYTE>& data)
{
    CTezomaSrvrItem item(&w.doc, kind, w.view.get());
    CArchive ar(data);
    ar.m_pDocument = &w.doc;
    try {
        item.Serialize(ar);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Counts come before their contents. The text length includes the closing zero: "ab" is written as
// 3, a, b, 0, and an empty run as 1, 0.
CBytes TransferTest::TextPartOf(const CLineList& lines)
{
    CBytes b;
    b.Word(static_cast<unsigned>(lines.size()));
    for (const CRunLine& line : lines) {
        b.Word(static_cast<unsigned>(line.size()));
        for (const CStringBlock& run : line) {
            b.Word(static_cast<unsigned>(run.GetFormat())).Word(static_cast<unsigned>(run.m_text.size() + 1));
            b.Text(run.m_text).Byte(0);
            b.Word(static_cast<unsigned>(run.m_size.cx)).Word(static_cast<unsigned>(run.m_size.cy));
            b.Word(static_cast<unsigned>(run.m_nAscent));
        }
    }
    return b;
}

// The links are parameters because the statement holds pointers, not stored values. Fields not set
// here keep the defaults of CStatementFields.
CBytes TransferTest::RecordOf(const SCB& s, unsigned next, unsigned child, bool footnote)
{
    CStatementFields f;
    f.x = static_cast<unsigned>(s.m_x);
    f.y = static_cast<unsigned>(s.m_y);
    f.above = static_cast<unsigned>(s.m_nAbove);
    f.below = static_cast<unsigned>(s.m_nBelow);
    f.width = static_cast<unsigned>(s.m_nWidth);
    f.next = next;
    f.child = child;
    f.page = static_cast<unsigned>(s.m_nPage);
    f.top = static_cast<unsigned>(s.m_nBracketTop);
    f.bottom = static_cast<unsigned>(s.m_nBracketBottom);
    CBytes b = StatementHead(f).Add(TextPartOf(s.m_lines));
    // A statement without a footnote gets the record of an empty one when footnote is set.
    if (footnote)
        b.Add(Footnote(s.m_footnote.value_or("")));
    return b;
}
