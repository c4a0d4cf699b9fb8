#include "model/diagram.h"
#include "model/scb.h"
#include "platform/draw/rgn.h"
#include "platform/qt/painter_dc.h"
#include "platform/testing/recording_dc.h"
#include "support/fake_host.h"
#include "support/image_ink.h"
#include "support/model_fixture.h"
#include "support/view_mapping.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

// A diagram that uses every drawing feature, laid out with the real fonts and drawn at 100 % and 50 %, once
// onto a recording context (for geometry) and once onto an image that is kept under the build tree for a
// person to look at: all four bracket styles, OR and AND as words (centred and left) and as symbols,
// complement bars, a collapsed hidden expansion, a page break with its markers, several faces, sizes and
// colours, multi-line text in three alignments, a selected statement, an embedded object (selected) and a
// text selection inverted over the drawing.

namespace {

constexpr int DPI = 96;

class DiagramPictureTest : public ModelTest {
protected:
    struct Run {
        std::string text;
        const char* face = "Arial";
        int points = 10;
        int colour = 0;
        int style = 0; // FS_ bits
        bool object = false;
    };

    // A format id for a face, size, colour and style at the diagram's zoom.
    int Format(const Run& r)
    {
        int base = m_table.FindFont(r.face, 0, r.colour, r.points * 10, m_nZoom);
        if (base < 0) {
            LOGFONT lf;
            lf.lfHeight = -((r.points * 10 * 35 / 100) * m_nZoom / 100);
            lf.lfPitchAndFamily = VARIABLE_PITCH;
            lf.SetFace(r.face);
            base = m_table.AddFont(&lf, r.colour, r.points * 10, m_nZoom);
        }
        m_table.GetFont(base + r.style);
        return base + r.style;
    }

    CRunLine Line(std::initializer_list<Run> runs)
    {
        CRunLine line;
        for (const Run& r : runs) {
            if (r.object) {
                line.push_back(MakeRun(Obj()));
                continue;
            }
            CStringBlock run = CStringBlock::MakeText(r.text);
            run.SetFormat(Format(r), &m_table);
            line.push_back(std::move(run));
        }
        return line;
    }

    // A new statement as the last child of parent (or the root when parent is null).
    SCB* Add(SCB* parent, const std::string& name, std::vector<CRunLine> lines)
    {
        SCB* s = new SCB(FALSE);
        s->m_lines.clear();
        for (CRunLine& l : lines)
            s->m_lines.push_back(std::move(l));
        m_names[name] = s;
        if (!parent) {
            m_diagram.m_pRoot = s;
            return s;
        }
        s->m_pParent = parent;
        if (!parent->m_pChild) {
            parent->m_pChild = s;
        } else {
            SCB* last = parent->m_pChild;
            while (last->m_pNext)
                last = last->m_pNext;
            last->m_pNext = s;
            s->m_pPrev = last;
        }
        return s;
    }
    template <class... L> static std::vector<CRunLine> Lines(L&&... lines)
    {
        std::vector<CRunLine> all;
        (all.push_back(std::forward<L>(lines)), ...);
        return all;
    }

    DiagramPictureTest() { PrepareViewMapping(m_realDC); }

    void BuildFixture(int zoom)
    {
        m_nZoom = zoom;
        m_diagram.SetScale(zoom);
        m_diagram.m_nRefFont = Format({ "", "Arial", 10 });

        SCB* root = Add(nullptr, "root", Lines(Line({ { "Ship the release", "Arial", 14, 4, FS_BOLD } })));
        SCB* tests = Add(root, "tests",
            Lines(Line({ { "Tests pass", "Arial", 12, 1 } }), Line({ { "on every build", "Arial", 10 } })));
        tests->m_nTextAlign = 1;
        tests->m_flags |= SCB_OR;
        tests->m_nOpAlign = 1;
        tests->m_nBracket = 2;
        Add(tests, "unit", Lines(Line({ { "unit tests" } })));
        Add(tests, "gui", Lines(Line({ { "GUI tests", "Courier New", 10, 7 } })));

        SCB* review = Add(root, "review", Lines(Line({ { "Reviewed by two", "Times New Roman", 12, 5, FS_ITALIC } })));
        review->m_flags |= SCB_AND | SCB_HIDDEN;
        review->m_nOpAlign = 0;
        Add(review, "hidden1", Lines(Line({ { "never drawn" } })));

        SCB* waived = Add(root, "waived",
            Lines(Line({ { "Waived by ", "Arial", 10 }, { "the lead", "Times New Roman", 16, 3, FS_BOLD } }),
                Line({ { "in writing", "Arial", 9, 6, FS_UNDERLINE } })));
        waived->m_flags |= SCB_COMPLEMENT;
        waived->m_nTextAlign = 2;
        waived->m_nBracket = 3;
        SCB* signedBy = Add(waived, "signed", Lines(Line({ { "Signed", "Arial", 10, 2 } })));
        signedBy->m_flags |= SCB_OR;
        signedBy->m_bOrWord = FALSE;
        signedBy->m_nOpAlign = 0;
        SCB* dated = Add(waived, "dated", Lines(Line({ { "Dated", "Arial", 10, 2 } })));
        dated->m_flags |= SCB_AND;
        dated->m_bAndWord = FALSE;
        dated->m_nOpAlign = 1;
        Add(waived, "filed", Lines(Line({ { "Filed with ", "Arial", 10 }, { "", "", 0, 0, 0, true } })));

        SCB* docs = Add(root, "docs", Lines(Line({ { "Docs updated", "Times New Roman", 12 } })));
        docs->m_flags |= SCB_PAGEBREAK;
        docs->m_nPage = 2;
        Add(docs, "guide", Lines(Line({ { "user guide" } })));

        SCB* packaged = Add(root, "packaged", Lines(Line({ { "Packaged", "Arial", 20, 0, FS_BOLD | FS_ITALIC } })));
        packaged->m_nBracket = 1;
        packaged->m_bSelected = TRUE;
        Add(packaged, "deb", Lines(Line({ { "deb", "Courier New", 10, 7 } })));
        Add(packaged, "tar", Lines(Line({ { "tarball", "Courier New", 10, 7, FS_STRIKEOUT } })));

        CDiagram::Relink(root, nullptr, nullptr);
        root->MeasureText(&m_realDC);
        m_host.m_pSelectedItem = m_names["filed"]->m_lines[0][1].m_pHolder->m_pItem.get();
        // A printed tree page: page-break statements show their markers; the root sits at the margin.
        m_diagram.m_bPrintPaged = TRUE;
    }

    void LayOut(CDC& dc)
    {
        m_diagram.CalcExtents(&dc, m_diagram.m_pRoot, &m_host);
        m_diagram.m_nPrintTop = m_diagram.m_pRoot->m_nAbove + m_diagram.GetMargin();
        m_diagram.Layout(&dc, &m_host);
    }

    // The selection from the middle of the tests statement's first line to the middle of its second.
    CRgn Selection(CDC& dc)
    {
        SCB* s = m_names["tests"];
        CARET start;
        start.m_pStatement = s;
        start.m_nOffset = 6;
        CARET end = start;
        end.m_nLine = 1;
        end.m_nOffset = 5;
        s->CaretToPoint(&dc, &start, CARET_CURRENT);
        s->CaretToPoint(&dc, &end, CARET_CURRENT);
        CRgn region;
        s->GetSelectionRgn(nullptr, &region, start, end, m_diagram.m_nIndent);
        return region;
    }

    // The laid-out diagram on an image as large as it, with the selection inverted; at a pixel ratio above 1
    // each pixel of the picture is that many of the image's each way.
    QImage Draw(int ratio = 1)
    {
        LayOut(m_realDC);
        CSize size;
        m_diagram.GetDiagramSize(size);
        QImage image(
            (MulDiv(size.cx, DPI, 300) + 1) * ratio, (MulDiv(size.cy, DPI, 300) + 1) * ratio, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            CPainterDC dc(painter);
            PrepareViewMapping(dc);
            LayOut(dc);
            m_diagram.Draw(&dc, CRect(0, 0, size.cx, -size.cy), &m_host);
            CRgn selection = Selection(dc);
            dc.InvertRgn(&selection);
        }
        image.setDevicePixelRatio(1);
        return image;
    }

    std::string Picture(int zoom)
    {
        const QImage image = Draw();
        const QString dir = QStringLiteral(TEZOMA_TEST_OUTPUT);
        QDir().mkpath(dir);
        const QString path = dir + QStringLiteral("/diagram_%1.png").arg(zoom);
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        m_image = image;
        return path.toStdString();
    }

    SCB* S(const std::string& name) { return m_names.at(name); }
    static int Top(const SCB* s) { return s->m_y + s->m_sizeText.cy / 2; }
    static int Bottom(const SCB* s) { return s->m_y - s->m_sizeText.cy / 2; }

    CDiagram m_diagram;
    CDC m_realDC { RealTextMeasurer() };
    CFakeHost m_host { &m_diagram, RealTextMeasurer() };
    std::map<std::string, SCB*> m_names;
    int m_nZoom = 100;
    QImage m_image;
};

int CountColour(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    }
    return count;
}

// A logical rectangle on the 96 dpi image.
QRect OnImage(const CRect& logical)
{
    CDC dc;
    PrepareViewMapping(dc);
    CRect r = logical;
    dc.LPtoDP(&r);
    r.NormalizeRect();
    return QRect(r.left, r.top, r.Width(), r.Height());
}

class DiagramPicture : public DiagramPictureTest, public testing::WithParamInterface<int> { };

} // namespace

TEST_P(DiagramPicture, GeometryOfEveryFeature)
{
    BuildFixture(GetParam());
    const int I = m_diagram.m_nIndent;
    const int G = m_diagram.m_nGap;
    CRecordingDC rec(RealTextMeasurer());
    PrepareViewMapping(rec);
    LayOut(rec);
    m_diagram.Draw(&rec, CRect(0, 0, 100000, -100000), &m_host);
    const auto texts = rec.Get<CRecordedText>();
    auto text = [&](const std::string& t) -> const CRecordedText* {
        for (const CRecordedText& r : texts) {
            if (r.text == t)
                return &r;
        }
        return nullptr;
    };

    // Siblings stand one below the other, at least a gap apart, each expansion 2I right of its bracket's
    // anchor, inside the bracket.
    for (const char* parent : { "root", "tests", "waived", "packaged" }) {
        SCOPED_TRACE(parent);
        const SCB* p = S(parent);
        ASSERT_NE(p->m_pChild, nullptr);
        for (const SCB* c = p->m_pChild; c; c = c->m_pNext) {
            EXPECT_EQ(c->m_x, p->m_ptBracket.x + 2 * I);
            if (c->m_pNext) {
                EXPECT_GE(Bottom(c) - Top(c->m_pNext), G);
            }
        }
        const SCB* last = p->m_pChild;
        while (last->m_pNext)
            last = last->m_pNext;
        EXPECT_GE(p->m_nBracketTop, Top(p->m_pChild));
        EXPECT_LE(p->m_nBracketBottom, Bottom(last));
        EXPECT_EQ(p->m_ptBracket.y, p->m_y);
    }

    // Bracket pens: I/10, doubled for the bold styles; the selected statement's bracket is red.
    int redLines = 0;
    for (const CRecordedLine& l : rec.Get<CRecordedLine>()) {
        redLines += l.pen.lopnColor == RGB(255, 0, 0) && l.pen.lopnWidth == 2 * (I / 10) ? 1 : 0;
    }
    EXPECT_EQ(redLines, 4); // the bold square bracket of the selected statement
    int roundArcs = 0, boldRoundArcs = 0;
    for (const CRecordedArc& a : rec.Get<CRecordedArc>()) {
        roundArcs += a.pen.lopnWidth == I / 10 ? 1 : 0;
        boldRoundArcs += a.pen.lopnWidth == 2 * (I / 10) ? 1 : 0;
    }
    EXPECT_EQ(roundArcs, 4);
    EXPECT_EQ(boldRoundArcs, 4);

    // Labels as words lie in the room between the carrier's text and the next statement's.
    for (const auto& [carrier, word] : { std::pair { "tests", "OR" }, std::pair { "review", "AND" } }) {
        SCOPED_TRACE(word);
        const CRecordedText* label = text(word);
        ASSERT_NE(label, nullptr);
        const SCB* t = S(carrier);
        EXPECT_LE(label->topLeft.y, Bottom(t));
        EXPECT_GE(label->topLeft.y - rec.GetTextExtent(word).cy, Top(t->m_pNext) - 1);
    }
    // The AND word is left-aligned: it starts 2 x (I/15) right of its carrier's text.
    EXPECT_EQ(text("AND")->topLeft.x, S("review")->m_x + 2 * (I / 15));
    // The OR symbol between signed and dated is a full circle at one indent right of signed's text left.
    const auto arcs = rec.Get<CRecordedArc>();
    const auto circle = std::find_if(arcs.begin(), arcs.end(), [](const CRecordedArc& a) { return a.start == a.end; });
    ASSERT_NE(circle, arcs.end());
    EXPECT_EQ(circle->rect.CenterPoint().x, S("signed")->m_x + I);
    EXPECT_LT(circle->rect.CenterPoint().y, Bottom(S("signed")));
    EXPECT_GT(circle->rect.CenterPoint().y, Top(S("dated")));

    // The collapsed hidden expansion and the page break's expansion are not drawn; the markers are.
    EXPECT_EQ(text("never drawn"), nullptr);
    EXPECT_EQ(text("user guide"), nullptr);
    const CRecordedText* expanded = text("Expanded");
    const CRecordedText* page = text("Page # 2");
    ASSERT_NE(expanded, nullptr);
    ASSERT_NE(page, nullptr);
    const SCB* docs = S("docs");
    EXPECT_EQ(expanded->topLeft.x, docs->m_x + docs->m_sizeText.cx + 2 * I);
    EXPECT_EQ(page->topLeft.y, expanded->topLeft.y - I);

    // The complement bar spans the text I/8 below its top.
    const SCB* waived = S("waived");
    int bars = 0;
    for (const CRecordedLine& l : rec.Get<CRecordedLine>()) {
        bars += l.from == CPoint(waived->m_x, Top(waived) - I / 8)
                && l.to == CPoint(waived->m_x + waived->m_sizeText.cx, Top(waived) - I / 8)
            ? 1
            : 0;
    }
    EXPECT_EQ(bars, 1);

    // The object is 200 x 130 whatever the scale, framed in red as the selected item.
    const CRect item = m_host.m_pSelectedItem->GetRect();
    EXPECT_EQ(item.Width(), 200);
    EXPECT_EQ(item.Height(), -130);
    EXPECT_EQ(item.left, S("filed")->m_x + S("filed")->m_lines[0][0].m_size.cx);

    // Runs keep their fonts and colours.
    const CRecordedText* lead = text("the lead");
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(lead->font.Face(), "Times New Roman");
    EXPECT_EQ(lead->font.lfWeight, FW_SEMIBOLD);
    EXPECT_EQ(lead->color, RGB(255, 0, 0));
    EXPECT_EQ(lead->font.lfHeight, -((160 * 35 / 100) * GetParam() / 100));
}

TEST_P(DiagramPicture, ImageShowsTheDiagramRightSideUp)
{
    BuildFixture(GetParam());
    const std::string path = Picture(GetParam());
    const QImage saved(QString::fromStdString(path));
    ASSERT_FALSE(saved.isNull()) << path;
    EXPECT_EQ(saved.size(), m_image.size());

    // Every drawn statement's text box holds ink where the layout put it, so the picture is mapped with y
    // up and no statement fell off the page.
    auto box = [&](const char* name) {
        const SCB* s = S(name);
        return OnImage(CRect(s->m_x, Top(s), s->m_x + s->m_sizeText.cx, Bottom(s)));
    };
    for (const char* name : { "root", "tests", "unit", "gui", "review", "waived", "signed", "dated", "filed", "docs",
             "packaged", "deb", "tar" })
        EXPECT_GT(InkIn(m_image, box(name)).amount, 0) << name;
    // The first child is above the last one on the page.
    EXPECT_LT(box("tests").bottom(), box("packaged").top());
    // The selected statement's handle and bracket are red.
    const SCB* packaged = S("packaged");
    const int I = m_diagram.m_nIndent;
    EXPECT_GT(CountColour(m_image,
                  OnImage(CRect(packaged->m_ptBracket.x, packaged->m_nBracketTop, packaged->m_ptBracket.x + 2 * I,
                      packaged->m_nBracketBottom)),
                  qRgb(255, 0, 0)),
        0);
    // The hidden expansion's text is nowhere: the area right of its statement is empty.
    const SCB* review = S("review");
    const QRect rightOfReview = OnImage(CRect(review->m_x + review->m_sizeText.cx + 2 * I, Top(review),
        review->m_x + review->m_sizeText.cx + 10 * I, Bottom(review)));
    EXPECT_EQ(InkIn(m_image, rightOfReview).amount, 0);
}

// Regression: at a pixel ratio of 2 the thin brackets, the label boxes and the complement bar were drawn half
// as wide as the rest of the picture. Brought back to the size of the picture at 1, each black pixel there is
// dark here too, except for a few on the steps of curves and the smoothed edges of text.
TEST_P(DiagramPicture, PictureAtAPixelRatioOfTwoIsThePictureOfOneTwiceAsLarge)
{
    BuildFixture(GetParam());
    const QImage one = Draw(1);
    const QImage two = Draw(2);
    ASSERT_EQ(two.size(), one.size() * 2);
    int black = 0, lighter = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if ((one.pixel(x, y) & 0xFFFFFF) != 0)
                continue;
            ++black;
            int grey = 0;
            for (int i = 0; i < 4; ++i)
                grey += qGray(two.pixel(2 * x + i % 2, 2 * y + i / 2));
            lighter += grey / 4 >= 96;
        }
    }
    ASSERT_GT(black, 300);
    EXPECT_LT(lighter, black / 20);
}

INSTANTIATE_TEST_SUITE_P(Zoom, DiagramPicture, testing::Values(100, 50));
