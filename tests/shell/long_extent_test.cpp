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

// A statement record up to its footnote (which follows its expansion and its later siblings): lines lines of
// runs object runs each, without items, every run stored with the given extent.
CBytes StatementOfObjectRuns(unsigned hasNext, unsigned hasChild, unsigned lines, unsigned runs, CSize extent)
{
    CBytes run;
    run.Word(0xCFC7).Word(0).Word(0).Zeros(8).Word(static_cast<unsigned>(extent.cx));
    run.Word(static_cast<unsigned>(extent.cy)).Word(static_cast<unsigned>(extent.cy)).Byte(0);
    CBytes b;
    b.Byte(0).Word(0).Zeros(10).Byte(hasNext).Byte(hasChild).Word(0).Word(0).Word(0);
    b.Byte(0).Byte(1).Byte(0).Byte(1).Byte(1);
    b.Word(lines);
    for (unsigned l = 0; l < lines; ++l) {
        b.Word(runs);
        for (unsigned r = 0; r < runs; ++r)
            b.Add(run);
    }
    return b;
}

// "Contents" of a root with its children, every statement holding the same object runs, and no font in use.
CBytes RootAndChildrenOfObjectRuns(unsigned children, unsigned lines, unsigned runs, CSize extent)
{
    CBytes b;
    b.Byte(3).Add(DefaultHeaderBlock()).Zeros(200);
    b.Add(StatementOfObjectRuns(0, 1, lines, runs, extent));
    for (unsigned c = 0; c < children; ++c)
        b.Add(StatementOfObjectRuns(c + 1 < children ? 1 : 0, 0, lines, runs, extent));
    for (unsigned s = 0; s <= children; ++s)
        b.Word(0);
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
        CTezomaDoc doc;
        const CBytes contents = RootAndChildrenOfObjectRuns(c.children, c.lines, c.runs, c.extent);
        ASSERT_TRUE(doc.OnOpenDocument(WriteFile("long.tzd", contents))) << c.what;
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
        EXPECT_GT(size.cx, 0) << c.what;
        EXPECT_GT(size.cy, 0) << c.what;
        auto sane = [&](CPoint p) { return p.x >= 0 && p.x <= reach && p.y <= 0 && p.y >= -reach; };
        const SCB* root = d.m_pRoot;
        const SCB* previous = nullptr;
        for (const SCB* s = root->m_pChild; s; s = s->m_pNext) {
            EXPECT_GT(s->m_x, root->m_x) << c.what;
            EXPECT_LE(s->m_x, size.cx) << c.what;
            EXPECT_TRUE(sane({ s->m_x, s->m_y })) << c.what;
            if (previous) {
                EXPECT_LT(s->m_y, previous->m_y) << c.what;
            }
            previous = s;
        }
        EXPECT_TRUE(sane({ root->m_x, root->m_y })) << c.what;
        EXPECT_GE(root->m_nBracketTop, root->m_nBracketBottom) << c.what;
        ASSERT_FALSE(rec.Calls().empty()) << c.what;
        for (const CRecordedLine& line : rec.Get<CRecordedLine>())
            EXPECT_TRUE(sane(line.from) && sane(line.to)) << c.what;
        for (const CRecordedFill& fill : rec.Get<CRecordedFill>())
            EXPECT_TRUE(sane(fill.rect.TopLeft()) && sane(fill.rect.BottomRight())) << c.what;

        // The caret at the end of the root's text lies after its start, and a click there lands in the text.
        CARET end;
        end.m_pStatement = d.m_pRoot;
        d.m_pRoot->CaretToPoint(&m_dc, &end, CARET_TEXT_END);
        EXPECT_GT(end.m_point.x, root->m_x) << c.what;
        EXPECT_TRUE(sane(end.m_point)) << c.what;
        CARET hit;
        hit.m_pStatement = d.m_pRoot;
        d.m_pRoot->PointToCaret(&m_dc, &end.m_point, &hit, FALSE);
        EXPECT_GT(hit.m_point.x, root->m_x) << c.what;
        EXPECT_TRUE(sane(hit.m_point)) << c.what;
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
        EXPECT_FALSE(rects.empty()) << c.what;
        for (const CRect& r : rects)
            EXPECT_TRUE(sane(r.TopLeft()) && sane(r.BottomRight())) << c.what;
    }
}
