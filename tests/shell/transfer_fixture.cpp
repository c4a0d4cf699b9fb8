#include "transfer_fixture.h"

#include "model/diagram.h"
#include "platform/io/archive.h"
#include "selection_fixture.h"
#include "shell/tezoma_srvr_item.h"

#include <stdexcept>

TransferTest::~TransferTest()
{
    m_a.view.reset();
    m_b.view.reset();
}

void TransferTest::Open(CTestWindow& w, const std::string& outline, const std::map<std::string, std::string>& texts)
{
    ASSERT_TRUE(w.doc.OnNewDocument());
    CDiagram& d = *w.doc.GetDiagram();
    CDiagram::DeleteChain(d.m_pRoot);
    w.tree = CTreeBuilder();
    d.m_pRoot = w.tree.Build(outline);
    for (const auto& [name, s] : w.tree.m_names) {
        const auto text = texts.find(name);
        SetDescribed(*s, text == texts.end() ? name : text->second);
    }
    w.view = std::make_unique<CTezomaView>();
    w.view->SetMeasurer(&m_measurer);
    w.view->resize(800, 600);
    w.doc.AddView(w.view.get());
    w.view->OnInitialUpdate();
}

void TransferTest::SelectStatements(CTestWindow& w, SCB* first, SCB* last)
{
    SelectStatementRun(*w.view, first, last);
}

void TransferTest::SelectText(CTestWindow& w, CARET start, CARET end)
{
    CEditor& e = w.Editor();
    CDC& dc = w.view->PrepareClientDC();
    start.m_pStatement->CaretToPoint(&dc, &start, CARET_CURRENT);
    end.m_pStatement->CaretToPoint(&dc, &end, CARET_CURRENT);
    e.m_caretAnchor = start;
    e.m_caretActive = end;
    ASSERT_TRUE(e.CommitSelection(&dc));
    e.m_caretInsert = e.m_caretSelStart;
    ASSERT_EQ(e.GetSelectionKind(), SELKIND_TEXT);
}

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
    if (footnote)
        b.Add(Footnote(s.m_footnote.value_or("")));
    return b;
}
