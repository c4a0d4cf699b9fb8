/*
 * Puts a test's own font table in place as the process's and builds runs, lines and statements
 * against it. Every text run is measured through the fake metrics and takes its font reference
 * from m_table, while m_pinned lists the references the fixture itself took. RefsMatch adds both
 * up and compares the sum with the table. Describe and Lines turn line lists into strings and
 * back.
 */
#include "support/model_fixture.h"

#include "model/color_table.h"
#include "model/run_measure.h"
#include "support/tree_check.h"

ModelTest::ModelTest()
    : m_pPreviousTable(GetAppFontTable())
{
    // The table in use before was saved by the initializer list, so it must be read before this
    // call.
    SetAppFontTable(&m_table);
    InitColorTable();
}

ModelTest::~ModelTest()
{
    // Runs before the members are destroyed, so the process is not left pointing at a table that
    // is gone.
    SetAppFontTable(m_pPreviousTable);
}

int ModelTest::AddUnheldBase(int size, int colour, const char* face)
{
    LOGFONT lf;
    // Size is in tenths of a point and the division truncates: 100 gives -35, 125 gives -43.
    // Negative asks for the character height.
    lf.lfHeight = -(size * 35 / 100);
    lf.lfPitchAndFamily = VARIABLE_PITCH;
    lf.SetFace(face);
    return m_table.AddFont(&lf, colour, size, 100);
}

int ModelTest::AddBase(int size, int colour, const char* face)
{
    const int id = AddUnheldBase(size, colour, face);
    m_table.AddRef(id);
    m_pinned.push_back(id);
    return id;
}

testing::AssertionResult ModelTest::RefsMatch(
    std::initializer_list<const SCB*> roots, std::initializer_list<const CLineList*> lists) const
{
    // One check gathers everything, so each tree or list whose runs are still alive has to be
    // passed in.
    CFontRefCheck check;
    for (const SCB* root : roots)
        check.Tree(root);
    for (const CLineList* lines : lists)
        check.Lines(*lines);
    for (int id : m_pinned)
        check.Extra(id);
    return check.Matches(m_table);
}

// Holding the same id twice adds two references and two pins, so the recount still agrees.
void ModelTest::HoldFont(int id)
{
    m_table.GetFont(id);
    m_table.AddRef(id);
    m_pinned.push_back(id);
}

CStringBlock ModelTest::MakeRun(const RunSpec& spec)
{
    // An object run takes no font reference, and the spec's text and format are ignored. Its
    // ascent equals its height, so nothing hangs below the baseline.
    if (spec.object) {
        auto holder = std::make_unique<CObjectHolder>();
        holder->m_pItem = std::make_unique<CFakeItem>(m_doc);
        CStringBlock run = CStringBlock::MakeObject(std::move(holder));
        run.m_size = { 200, 130 };
        run.m_nAscent = 130;
        return run;
    }
    CStringBlock run = CStringBlock::MakeText(spec.text);
    m_table.GetFont(spec.format);
    run.SetFormat(spec.format, &m_table);
    MeasureRun(m_dc, m_table, run, EmptyRunRule::ZeroWidthFontHeight, AscentRule::Measure);
    return run;
}

CRunLine ModelTest::MakeLine(std::initializer_list<RunSpec> runs)
{
    CRunLine line;
    for (const RunSpec& r : runs)
        line.push_back(MakeRun(r));
    return line;
}

void ModelTest::SetText(SCB& s, std::vector<CRunLine> lines)
{
    s.m_lines.clear();
    for (CRunLine& l : lines)
        s.m_lines.push_back(std::move(l));
    s.RecalcTextSize();
}

std::string ModelTest::Describe(const CLineList& lines)
{
    return DescribeLines(lines);
}

std::string ModelTest::Describe(const SCB& s)
{
    return Describe(s.m_lines);
}

CLineList ModelTest::Lines(const std::string& description)
{
    CLineList lines;
    std::size_t pos = 0;
    for (;;) {
        CRunLine& line = lines.emplace_back();
        for (;;) {
            // For "ab(16)|<obj>/(16)" the stops are at 6, 12 and then none. The last piece has its
            // parenthesis at 0, giving an empty text in format 16. A piece without one gets format
            // 0, and an empty description gives one line with one empty run.
            const std::size_t stop = description.find_first_of("|/", pos);
            const std::string piece = description.substr(pos, stop == std::string::npos ? stop : stop - pos);
            if (piece == "<obj>") {
                line.push_back(MakeRun(Obj()));
            } else {
                const std::size_t open = piece.find('(');
                const int format = open == std::string::npos ? 0 : std::stoi(piece.substr(open + 1));
                line.push_back(MakeRun({ piece.substr(0, open), format }));
            }
            if (stop == std::string::npos)
                return lines;
            pos = stop + 1;
            if (description[stop] == '/')
                break;
        }
    }
}

void ModelTest::SetDescribed(SCB& s, const std::string& description)
{
    s.m_lines = Lines(description);
    s.RecalcTextSize();
}

// The last child's m_pNext is left as it was, and an empty list leaves the parent's m_pChild
// alone.
void ModelTest::Children(SCB& parent, std::initializer_list<SCB*> children)
{
    SCB* previous = nullptr;
    for (SCB* child : children) {
        child->m_pParent = &parent;
        child->m_pPrev = previous;
        if (previous)
            previous->m_pNext = child;
        else
            parent.m_pChild = child;
        previous = child;
    }
}

void ModelTest::After(SCB& first, SCB& next)
{
    first.m_pNext = &next;
    next.m_pPrev = &first;
    // The parent is copied from first, so first must already be linked under its own.
    next.m_pParent = first.m_pParent;
}

TEXTFORMAT ModelTest::Format(int colour, int points, int style, const char* face, BYTE pitchAndFamily)
{
    TEXTFORMAT f;
    f.m_face = face;
    f.m_nPitchAndFamily = pitchAndFamily;
    f.m_nColor = colour;
    f.m_nSize = points;
    f.m_nStyle = style;
    return f;
}

CARET ModelTest::CaretAt(SCB& s, int line, int run, int offset, CPoint point)
{
    CARET c;
    c.m_pStatement = &s;
    c.m_nLine = line;
    c.m_nRun = run;
    c.m_nOffset = offset;
    c.m_point = point;
    return c;
}

std::string ModelTest::Where(const CARET& c)
{
    return std::to_string(c.m_nLine) + "," + std::to_string(c.m_nRun) + "," + std::to_string(c.m_nOffset);
}
