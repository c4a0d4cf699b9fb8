#include "model/diagram.h"
#include "model/diagram_units.h"
#include "model/scb.h"
#include "platform/draw/rgn.h"
#include "platform/testing/recording_dc.h"
#include "shell/tezoma_doc.h"
#include "support/fake_host.h"
#include "support/shell_fixture.h"
#include "support/stored_bytes.h"
#include "support/view_mapping.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The "Contents" of a root and its children with no font in use, each statement holding lines lines of runs
// object runs without items, every run stored with the given extent.
CBytes RootAndChildrenOfObjectRuns(unsigned children, unsigned lines, unsigned runs, CSize extent)
{
    const CBytes run = ObjectRunHead(0, static_cast<unsigned>(extent.cx), static_cast<unsigned>(extent.cy));
    CBytes text;
    text.Word(lines);
    for (unsigned l = 0; l < lines; ++l) {
        text.Word(runs);
        for (unsigned r = 0; r < runs; ++r)
            text.Add(run);
    }
    CStatementFields root;
    root.child = 1;
    CBytes b;
    b.Byte(3).Add(DefaultHeaderBlock()).Add(UsedTable(0)).Add(StatementHead(root)).Add(text);
    for (unsigned c = 0; c < children; ++c) {
        CStatementFields child;
        child.next = c + 1 < children ? 1 : 0;
        b.Add(StatementHead(child)).Add(text);
    }
    // The footnotes follow the statements, the last child's first.
    for (unsigned s = 0; s <= children; ++s)
        b.Add(Footnote(""));
    b.Dword(1000).Dword(1000);
    return b;
}

class LongExtentTest : public ShellTest { };

} // namespace

// Stored extents are 16-bit, but 65,535 of them in a line, or 65,535 lines, add up to nearly 2^31 in one
// statement, and a second statement beside or below takes the sums past it.
TEST_F(LongExtentTest, ExtentsAddingUpPastTheIntRangeLayOutAndDrawWithoutWrapping)
{
    const struct Case {
        const char* what;
        unsigned children, lines, runs;
        CSize extent;
    } cases[] = {
        { "a root and a child, each a line of 65,535 runs 32,767 wide", 1, 1, 65535, { 32767, 130 } },
        { "a root and two children, each 65,535 lines 32,767 high", 2, 65535, 1, { 200, 32767 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTezomaDoc doc;
        const CBytes contents = RootAndChildrenOfObjectRuns(c.children, c.lines, c.runs, c.extent);
        ASSERT_TRUE(doc.OnOpenDocument(WriteFile("long.tzd", contents)));
        CDiagram& d = *doc.GetDiagram();
        CFakeHost host(&d, m_measurer);
        d.m_pRoot->MeasureText(&m_dc);
        d.Layout(nullptr, &host);
        CSize size;
        d.GetDiagramSize(size);
        CRecordingDC rec(m_measurer);
        PrepareViewMapping(rec);
        d.Draw(&rec, CRect(-(1 << 30), 1 << 30, 1 << 30, -(1 << 30)), &host);

        // The diagram lies right of x = 0 and below y = 0; wrapped sums land near +-2^31 instead.
        const int reach = 2 * kMaxLength;
        EXPECT_GT(size.cx, 0);
        EXPECT_GT(size.cy, 0);
        auto sane = [&](CPoint p) { return p.x >= 0 && p.x <= reach && p.y <= 0 && p.y >= -reach; };
        const SCB* root = d.m_pRoot;
        const SCB* previous = nullptr;
        for (const SCB* s = root->m_pChild; s; s = s->m_pNext) {
            EXPECT_GT(s->m_x, root->m_x);
            EXPECT_LE(s->m_x, size.cx);
            EXPECT_TRUE(sane({ s->m_x, s->m_y }));
            if (previous) {
                EXPECT_LT(s->m_y, previous->m_y);
            }
            previous = s;
        }
        EXPECT_TRUE(sane({ root->m_x, root->m_y }));
        EXPECT_GE(root->m_nBracketTop, root->m_nBracketBottom);
        ASSERT_FALSE(rec.Calls().empty());
        for (const CRecordedLine& line : rec.Get<CRecordedLine>())
            EXPECT_TRUE(sane(line.from) && sane(line.to));
        for (const CRecordedFill& fill : rec.Get<CRecordedFill>())
            EXPECT_TRUE(sane(fill.rect.TopLeft()) && sane(fill.rect.BottomRight()));

        // The caret at the end of the root's text lies after its start, and a click there lands in the text.
        CARET end;
        end.m_pStatement = d.m_pRoot;
        d.m_pRoot->CaretToPoint(&m_dc, &end, CARET_TEXT_END);
        EXPECT_GT(end.m_point.x, root->m_x);
        EXPECT_TRUE(sane(end.m_point));
        CARET hit;
        hit.m_pStatement = d.m_pRoot;
        d.m_pRoot->PointToCaret(&m_dc, &end.m_point, &hit, FALSE);
        EXPECT_GT(hit.m_point.x, root->m_x);
        EXPECT_TRUE(sane(hit.m_point));
        // The first line selected (each further line would measure the lines above it again).
        CARET start = end;
        d.m_pRoot->CaretToPoint(&m_dc, &start, CARET_TEXT_START);
        CARET lineEnd = start;
        lineEnd.m_nRun = static_cast<int>(c.runs) - 1;
        lineEnd.m_nOffset = 1;
        d.m_pRoot->CaretToPoint(&m_dc, &lineEnd, CARET_CURRENT);
        CRgn region;
        region.CreateRectRgn(0, 0, 0, 0);
        d.m_pRoot->GetSelectionRgn(nullptr, &region, start, lineEnd, d.m_nIndent);
        const std::vector<CRect> rects = region.GetRects();
        EXPECT_FALSE(rects.empty());
        for (const CRect& r : rects)
            EXPECT_TRUE(sane(r.TopLeft()) && sane(r.BottomRight()));
    }
}
