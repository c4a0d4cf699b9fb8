/*
 * Exercises a single statement's text and its links to other statements: the state it starts in,
 * joining of runs, searching, size updates, the walk back to earlier text and the clearing of
 * hidden flags. The tests build lines out of runs on the fixture's font table, call one operation
 * and compare the text, the carets and often the font use counts. Normalizing and searching both
 * have to keep carets, given as line, run and offset, in step with the runs, so many expectations
 * are caret positions.
 */
#include "model/scb.h"
#include "support/model_fixture.h"

class StatementTest : public ModelTest { };

TEST_F(StatementTest, NewStatementHasOneEmptyRunOfTheDefaultFont)
{
    SCB s;
    ASSERT_EQ(s.m_lines.size(), 1u);
    ASSERT_EQ(s.m_lines[0].size(), 1u);
    // The first run names format 0, yet the use count of font 0 checked below stays at 0.
    const CStringBlock& run = s.m_lines[0][0];
    EXPECT_EQ(run.GetFormat(), 0);
    EXPECT_EQ(run.m_size, CSize(0, 56));
    EXPECT_EQ(run.m_nAscent, 45);
    EXPECT_EQ(s.m_sizeText, CSize(0, 56));
    EXPECT_EQ(s.m_nLines, 1);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.m_nOpAlign, 1);
    EXPECT_EQ(s.m_bOrWord, TRUE);
    EXPECT_EQ(s.m_bAndWord, TRUE);
    EXPECT_EQ(s.m_flags, 0u);
    EXPECT_FALSE(s.m_footnote.has_value());
    EXPECT_EQ(s.m_pFontTable, &m_table);
    EXPECT_EQ(m_table.GetUseCount(0), 0);

    // Constructed with TRUE, a statement has no line at all, and IsEmpty has to cope with that as
    // well as with the usual single empty run.
    SCB bare(TRUE);
    EXPECT_TRUE(bare.m_lines.empty());
    EXPECT_EQ(bare.m_nLines, 0);
    EXPECT_EQ(bare.m_sizeText, CSize(0, 0));
    EXPECT_TRUE(bare.IsEmpty());
}

TEST_F(StatementTest, IsEmpty)
{
    // A statement is empty when its one line holds one run without text, whatever the format of
    // that run. A second run or a second line makes it non-empty even if no character is there,
    // and an object counts as content.
    const int f = AddBase(120);
    struct Case {
        const char* name;
        std::vector<std::vector<RunSpec>> lines;
        bool empty;
    } cases[] = {
        { "one empty run in another format", { { { "", f } } }, true },
        { "one object run", { { Obj() } }, false },
        { "two empty runs", { { { "", 0 }, { "", f } } }, false },
        { "two empty lines", { { { "", 0 } }, { { "", 0 } } }, false },
        { "text", { { { "a", 0 } } }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCB s;
        s.m_lines.clear();
        for (const auto& line : c.lines) {
            CRunLine l;
            for (const RunSpec& r : line)
                l.push_back(MakeRun(r));
            s.m_lines.push_back(std::move(l));
        }
        EXPECT_EQ(s.IsEmpty() != FALSE, c.empty);
    }
}

TEST_F(StatementTest, NormalizeKeepsCaretsOnTheirCharacters)
{
    // The first base lands in slot 16 and the second in 32, the numbers that appear in brackets in
    // the expected texts.
    const int f = AddBase(120);
    const int g = AddBase(140);
    struct CaretMove {
        int run, offset; // before
        int toRun, toOffset; // after
    };
    // In the first case the caret at run 2, offset 1 stands after the "c" of "cd". Dropping the
    // leading empty run and joining "ab" with "cd" moves it to run 0, offset 2 + 1 = 3. A caret on
    // a dropped last run goes to the end of the run before it, which for an object is offset 1.
    struct Case {
        const char* name;
        std::vector<RunSpec> runs;
        std::string after;
        std::vector<CaretMove> carets; // up to three: caret, second caret, insertion point
    } cases[] = {
        { "empty ends and a join", { { "", 0 }, { "ab", f }, { "cd", f }, { "", 0 } }, "abcd(16)",
            { { 2, 1, 0, 3 }, { 3, 0, 0, 4 }, { 1, 2, 0, 2 } } },
        { "two objects stay apart", { Obj(), Obj() }, "<obj>|<obj>", { { 1, 1, 1, 1 } } },
        { "formats apart only join as neighbours", { { "a", 0 }, { "b", f }, { "c", 0 } }, "a|b(16)|c",
            { { 2, 1, 2, 1 } } },
        { "only empty run stays", { { "", f } }, "(16)", { { 0, 0, 0, 0 } } },
        { "three in one format join", { { "a", g }, { "b", g }, { "c", g } }, "abc(32)",
            { { 2, 1, 0, 3 }, { 1, 0, 0, 1 } } },
        { "empty run between equal formats", { { "ab", f }, { "", g }, { "cd", f } }, "abcd(16)",
            { { 1, 0, 0, 2 }, { 2, 1, 0, 3 } } },
        { "empty run before an object", { { "x", 0 }, { "", f }, Obj() }, "x|<obj>", { { 2, 1, 1, 1 } } },
        { "object never joins text", { { "a", 0 }, Obj(), { "", 0 } }, "a|<obj>", { { 2, 0, 1, 1 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCB s;
        s.m_lines.clear();
        CRunLine line;
        for (const RunSpec& r : c.runs)
            line.push_back(MakeRun(r));
        s.m_lines.push_back(std::move(line));
        SCB other;
        std::vector<CARET> carets;
        for (const CaretMove& m : c.carets)
            carets.push_back(CaretAt(s, 0, m.run, m.offset));
        while (carets.size() < 3)
            carets.push_back(CaretAt(other, 0, 1, 1)); // another statement's caret is left alone
        // Three carets are corrected in the same pass, because joining runs changes the run
        // numbers and offsets for all carets in the statement.
        s.NormalizeBoth(&m_dc, &carets[0], &carets[1], &carets[2]);
        EXPECT_EQ(Describe(s), c.after);
        for (std::size_t i = 0; i < c.carets.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "caret " << i);
            EXPECT_EQ(carets[i].m_nRun, c.carets[i].toRun);
            EXPECT_EQ(carets[i].m_nOffset, c.carets[i].toOffset);
        }
        // Run 1, offset 1 would become run 0, offset 1 in the first case if this caret were taken
        // for one of s, so a missing check of the caret's statement shows up here.
        for (std::size_t i = c.carets.size(); i < 3; ++i)
            EXPECT_EQ(carets[i], CaretAt(other, 0, 1, 1));
        EXPECT_TRUE(RefsMatch({ &s }));
    }
    // The statements of the loop are gone by now and their runs have given back their references.
    EXPECT_EQ(m_table.GetUseCount(f), 1); // the fixture's own
    EXPECT_EQ(m_table.GetUseCount(g), 1);
}

TEST_F(StatementTest, NormalizeMeasuresJoinedRunsAndDropsTheirReferences)
{
    const int f = AddBase(200); // height -70 with the fake metrics: 35 per character
    SCB s;
    // An empty list leaves the statement without lines, so the lines pushed next are numbered from
    // 0.
    SetText(s, {});
    s.m_lines.push_back(MakeLine({ { "ab", f }, { "cd", f }, { "e", f } }));
    s.m_lines.push_back(MakeLine({ { "", f }, { "x", 0 } }));
    // Four runs name f, the empty one included. After the joins one is left, so three references
    // must have been released.
    ASSERT_EQ(m_table.GetUseCount(f), 1 + 4);
    s.m_lines[0][0].m_nAscent = 7; // a join keeps the ascent
    CARET caret = CaretAt(s, 1, 1, 1);
    s.Normalize(&m_dc, &caret, nullptr);
    EXPECT_EQ(Describe(s), "abcde(16)/x");
    EXPECT_EQ(s.m_lines[0][0].m_size, CSize(5 * 35, 70));
    EXPECT_EQ(s.m_lines[0][0].m_nAscent, 7);
    EXPECT_EQ(m_table.GetUseCount(f), 1 + 1);
    EXPECT_EQ(caret.m_nRun, 0);
    EXPECT_EQ(caret.m_nOffset, 1);
    EXPECT_TRUE(RefsMatch({ &s }));
}

TEST_F(StatementTest, FindText)
{
    const int f = AddBase(120);
    SCB s;
    SetText(s, {});
    s.m_lines.push_back(MakeLine({ { "ab", 0 }, Obj(), { "cd", f } }));
    s.m_lines.push_back(MakeLine({ { "xa", f }, { "by", 0 } }));
    s.m_lines.push_back(MakeLine({ { "caf\xe9 cd", 0 } }));
    struct Case {
        const char* pattern;
        int from;
        bool matchCase;
        int result;
        int line, startRun, startOffset, endRun, endOffset;
    } cases[] = {
        { "cd", 0, TRUE, 4, 0, 2, 0, 2, 2 },
        { "cd", 4, TRUE, 15, 2, 0, 5, 0, 7 }, // next occurrence, counted over all lines
        { "bc", 0, TRUE, -1, 0, 0, 0, 0, 0 }, // an object ends a match
        { "dx", 0, TRUE, -1, 0, 0, 0, 0, 0 }, // and so does a line end
        { "c", 0, TRUE, 3, 0, 2, 0, 2, 1 }, // right after the object
        { "b", 0, TRUE, 2, 0, 0, 1, 0, 2 }, // right before it
        { "AB", 0, TRUE, -1, 0, 0, 0, 0, 0 },
        { "AB", 0, FALSE, 2, 0, 0, 0, 0, 2 },
        { "AB", 2, FALSE, 7, 1, 0, 1, 1, 1 }, // "xaby": across two runs
        { "\xc9", 0, FALSE, 12, 2, 0, 3, 0, 4 }, // e acute matches its capital
        { "a", 5, FALSE, 6, 1, 0, 1, 0, 2 },
        { "", 0, FALSE, -1, 0, 0, 0, 0, 0 },
        { "zz", 0, FALSE, -1, 0, 0, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " from " << c.from);
        CARET start, end;
        const int result = s.FindText(c.pattern, &start, &end, c.from, c.matchCase);
        EXPECT_EQ(result, c.result);
        // The start caret names the statement even when nothing was found, so the statement in it
        // is no sign of a match.
        EXPECT_EQ(start.m_pStatement, &s);
        if (result < 0 || c.result < 0)
            continue;
        EXPECT_EQ(start.m_nLine, c.line);
        EXPECT_EQ(end.m_nLine, c.line);
        EXPECT_EQ(start.m_nRun, c.startRun);
        EXPECT_EQ(start.m_nOffset, c.startOffset);
        EXPECT_EQ(end.m_nRun, c.endRun);
        EXPECT_EQ(end.m_nOffset, c.endOffset);
    }
    // The last "cd" covers positions 13 and 14, so a search from 14 starts behind its "c" and
    // fails.
    CARET start, end;
    EXPECT_EQ(s.FindText("cd", &start, &end, 14, TRUE), -1);
    // A position past the text (the text got shorter since) finds nothing; one before it searches from the
    // start.
    EXPECT_EQ(s.FindText("a", &start, &end, 1000, FALSE), -1);
    EXPECT_EQ(s.FindText("a", &start, &end, -5, FALSE), 1);
}

TEST_F(StatementTest, FindTextSkipsAnOccurrenceAcrossAnObjectForALaterOne)
{
    SCB s;
    SetText(s, {});
    s.m_lines.push_back(MakeLine({ { "xa", 0 }, Obj(), { "bab", 0 } }));
    CARET start, end;
    // The "a" before the object and the "b" after it are neighbours in the character count but do
    // not match. The later "ab" ends after x, a, b, a, b, hence 5.
    EXPECT_EQ(s.FindText("ab", &start, &end, 0, TRUE), 5);
    EXPECT_EQ(start.m_nRun, 2);
    EXPECT_EQ(start.m_nOffset, 1);
    EXPECT_EQ(end.m_nRun, 2);
    EXPECT_EQ(end.m_nOffset, 3);
}

TEST_F(StatementTest, FindTextUpperCasesHighBytesSafely)
{
    SCB s;
    SetText(s, {});
    std::string all;
    // Byte b is the b-th character of the text, so a match of one character returns the value of
    // the byte it found.
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    s.m_lines.push_back(MakeLine({ { all, 0 } }));
    CARET start, end;
    // 0xFF upper-cases to 0x9F, so searching for y-diaeresis finds the capital first.
    EXPECT_EQ(s.FindText("\xff", &start, &end, 0, FALSE), 0x9F);
    EXPECT_EQ(s.FindText("\xff", &start, &end, 0, TRUE), 0xFF);
}

TEST_F(StatementTest, RecalcTextSizeAtCaretCopiesToLinkedNeighbours)
{
    const int f = AddBase(200);
    SCB a, b, c;
    After(a, b);
    After(b, c);
    // The flag sits on the later statement of a pair and ties it to the one before, which is why a
    // receives the size without being flagged itself.
    b.m_flags |= SCB_LINKED;
    c.m_flags |= SCB_LINKED;
    SetText(b, {});
    b.m_lines.push_back(MakeLine({ { "abc", f } }));
    b.m_lines.push_back(MakeLine({ { "d", 0 } }));
    CARET caret = CaretAt(b, 1, 0, 1);
    b.RecalcTextSizeAtCaret(&caret);
    // With font f "abc" is 3 x 35 = 105 wide and 70 high; the second line adds 35 to the height.
    // The caret's height is that of its own line, not of the text.
    EXPECT_EQ(b.m_sizeText, CSize(105, 70 + 35));
    EXPECT_EQ(b.m_nLines, 2);
    EXPECT_EQ(caret.m_nHeight, 35);
    EXPECT_EQ(a.m_sizeText, b.m_sizeText); // b is linked to a
    EXPECT_EQ(c.m_sizeText, b.m_sizeText); // c is linked to b

    // A caret on a line that no longer exists gets no height rather than a read past the text.
    b.m_lines.clear();
    CARET gone = CaretAt(b, 0, 0, 0);
    gone.m_nHeight = 9;
    b.RecalcTextSizeAtCaret(&gone);
    EXPECT_EQ(gone.m_nHeight, 0);
    EXPECT_EQ(b.m_sizeText, CSize(0, 0));
}

TEST_F(StatementTest, FindPrevTextRun)
{
    SCB parent, first, second, child;
    // The walk goes from a statement to its previous sibling and, where there is none, to its
    // parent. Within a statement the last line comes first, so "p2" is found before "p1".
    Children(parent, { &first, &second });
    Children(second, { &child });
    SetText(parent, {});
    parent.m_lines.push_back(MakeLine({ { "p1", 0 } }));
    parent.m_lines.push_back(MakeLine({ { "p2", 0 }, Obj() }));
    // first holds one empty run: the walk goes on to the parent and skips its object run.
    EXPECT_EQ(second.FindPrevTextRun(), &parent.m_lines[1][0]);
    // A statement's own text is not searched; a child starts in its parent.
    EXPECT_EQ(child.FindPrevTextRun(), &parent.m_lines[1][0]);
    // The root (no parent, no previous sibling) answers its own last line's first run, even an empty one.
    SCB root;
    EXPECT_EQ(root.FindPrevTextRun(), &root.m_lines[0][0]);
    // Nothing of nonzero width anywhere: null.
    SetText(parent, {});
    // With an object as the parent's sole run and empty runs in the children, no candidate is left
    // on the way up.
    parent.m_lines.push_back(MakeLine({ Obj() }));
    EXPECT_EQ(second.FindPrevTextRun(), nullptr);
    SCB bareRoot(TRUE);
    EXPECT_EQ(bareRoot.FindPrevTextRun(), nullptr);
}

TEST_F(StatementTest, UnhideAncestorsClearsTheChainUpToTheRoot)
{
    // Only parent pointers are set, since the walk upwards needs no child or sibling links.
    SCB root, mid, leaf, sibling;
    mid.m_pParent = &root;
    leaf.m_pParent = &mid;
    sibling.m_pParent = &root;
    // A second flag is set along with the hidden one to show that the other bits survive.
    for (SCB* s : { &root, &mid, &leaf, &sibling })
        s->m_flags = SCB_HIDDEN | SCB_OR;
    leaf.UnhideAncestors(&leaf);
    for (SCB* s : { &root, &mid, &leaf })
        EXPECT_EQ(s->m_flags, SCB_OR);
    EXPECT_EQ(sibling.m_flags, SCB_HIDDEN | SCB_OR);
}

TEST_F(StatementTest, RefCheckNoticesAStrayReference)
{
    const int f = AddBase(120);
    SCB s;
    SetText(s, {});
    s.m_lines.push_back(MakeLine({ { "a", f } }));
    // Takes a reference that no run accounts for. The other tests rely on RefsMatch to notice
    // leaks, so it has to fail here and succeed again once the count is put right.
    m_table.AddRef(f);
    EXPECT_FALSE(RefsMatch({ &s }));
    m_table.Release(f);
    EXPECT_TRUE(RefsMatch({ &s }));
}
