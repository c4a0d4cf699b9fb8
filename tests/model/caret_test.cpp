/*
 * Exercises carets as values, without moving or drawing them: their order and equality, whether a
 * pair covers a statement, clamping into the text, and the format at a position. Tests build
 * statements line by line, then place carets by line, run and offset, so each expected index
 * depends on the order in which lines were pushed. The last test turns to object runs and the
 * document items tied to their lifetime.
 */
#include "model/caret.h"
#include "support/model_fixture.h"

class CaretTest : public ModelTest { };

// Within one statement line, run and offset decide; between statements the larger y comes first,
// so y 300 precedes y 120 despite indices 3,3,3 against 0,0,0.
TEST_F(CaretTest, Ordering)
{
    SCB a, b;
    struct Case {
        const char* name;
        CARET left, right;
        bool less, greater, equal;
    } cases[] = {
        { "object end before next run start", CaretAt(a, 0, 1, 1), CaretAt(a, 0, 2, 0), true, false, false },
        { "line decides first", CaretAt(a, 0, 5, 9), CaretAt(a, 1, 0, 0), true, false, false },
        { "offset within a run", CaretAt(a, 0, 1, 2), CaretAt(a, 0, 1, 1), false, true, false },
        { "higher statement first whatever the indices", CaretAt(a, 3, 3, 3, { 0, 300 }),
            CaretAt(b, 0, 0, 0, { 0, 120 }), true, false, false },
        { "same height in two statements orders neither way", CaretAt(a, 0, 0, 0, { 0, 50 }),
            CaretAt(b, 0, 0, 0, { 0, 50 }), false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left < c.right, c.less);
        EXPECT_EQ(c.right < c.left, c.greater);
        EXPECT_EQ(c.left == c.right, c.equal);
        // At equal height in two statements neither caret is less, so this holds although they are
        // not equal either.
        EXPECT_EQ(c.left.IsNotBefore(c.right), !c.less);
    }
}

TEST_F(CaretTest, EqualityIgnoresPointHeightAndFlag)
{
    SCB a;
    CARET x = CaretAt(a, 0, 0, 0, { 0, 10 });
    CARET y = CaretAt(a, 0, 0, 0, { 0, 99 });
    y.m_nHeight = 40;
    y.m_bEndOfLine = TRUE;
    EXPECT_TRUE(x == y);
    EXPECT_TRUE(x <= y);
    EXPECT_TRUE(x >= y);
    SCB b;
    // Indices and point match here, so the statement alone makes the difference.
    EXPECT_TRUE(x.IsOtherStatement(CaretAt(b, 0, 0, 0, { 0, 10 })));
    EXPECT_FALSE(x == CaretAt(b, 0, 0, 0, { 0, 10 }));
}

TEST_F(CaretTest, SpansWholeStatement)
{
    const int f = AddBase(120);
    SCB s;
    SetText(s, {});
    s.m_lines.push_back(MakeLine({ { "ab", f }, Obj() }));
    s.m_lines.push_back(MakeLine({ { "xyz", 0 } }));
    SCB empty;
    struct Case {
        const char* name;
        CARET start, end;
        bool spans;
    } cases[] = {
        { "start to end", CaretAt(s, 0, 0, 0), CaretAt(s, 1, 0, 3), true },
        { "end one short", CaretAt(s, 0, 0, 0), CaretAt(s, 1, 0, 2), false },
        { "start not at the beginning", CaretAt(s, 0, 0, 1), CaretAt(s, 1, 0, 3), false },
        { "end of the first line only", CaretAt(s, 0, 0, 0), CaretAt(s, 0, 1, 1), false },
        { "one empty run", CaretAt(empty, 0, 0, 0), CaretAt(empty, 0, 0, 0), true },
        { "other statement", CaretAt(s, 0, 0, 0), CaretAt(empty, 0, 0, 0), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.start.SpansWholeStatement(c.end), c.spans);
    }
}

TEST_F(CaretTest, ClampAndFormat)
{
    const int f = AddBase(120);
    SCB s;
    SetText(s, {});
    s.m_lines.push_back(MakeLine({ { "abc", f } }));
    s.m_lines.push_back(MakeLine({ { "de", 0 }, Obj(), { "fgh", f + FS_BOLD } }));

    CARET far = CaretAt(s, 5, 7, 9);
    far.Clamp();
    EXPECT_EQ(far, CaretAt(s, 1, 2, 3));
    CARET longOffset = CaretAt(s, 0, 0, 10);
    longOffset.Clamp();
    EXPECT_EQ(longOffset, CaretAt(s, 0, 0, 3));

    // An offset equal to the run's length still takes that run's format; one further gives 0.
    struct Case {
        CARET caret;
        int format;
    } cases[] = {
        { CaretAt(s, 0, 0, 2), f },
        { CaretAt(s, 0, 0, 3), f },
        { CaretAt(s, 0, 0, 4), 0 }, // past the run's end
        { CaretAt(s, 1, 1, 0), 0 }, // object run
        { CaretAt(s, 1, 2, 1), f + FS_BOLD },
        { CaretAt(s, 2, 0, 0), 0 }, // no such line
        { CARET(), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.caret.m_nLine << "," << c.caret.m_nRun << "," << c.caret.m_nOffset);
        EXPECT_EQ(c.caret.GetFormat(), c.format);
    }
}

TEST_F(CaretTest, DestroyingAnObjectRunRemovesItsItem)
{
    {
        SCB s;
        SetText(s, {});
        s.m_lines.push_back(MakeLine({ { "a", 0 }, Obj() }));
        // Without this item the emptiness checked after the pop would prove nothing.
        ASSERT_EQ(m_doc.m_items.size(), 1u);
        s.m_lines[0].pop_back();
        EXPECT_TRUE(m_doc.m_items.empty());
        s.m_lines[0].push_back(MakeRun(Obj()));
        EXPECT_EQ(m_doc.m_items.size(), 1u);
    }
    // The inner block has destroyed the statement, and its remaining object run took the item with
    // it.
    EXPECT_TRUE(m_doc.m_items.empty());
}
