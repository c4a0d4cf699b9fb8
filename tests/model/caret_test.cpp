#include "model/caret.h"
#include "support/model_fixture.h"

namespace {

CARET At(SCB* s, int line, int run, int offset, int y = 0)
{
    CARET c;
    c.m_pStatement = s;
    c.m_nLine = line;
    c.m_nRun = run;
    c.m_nOffset = offset;
    c.m_point = { 0, y };
    return c;
}

} // namespace

class CaretTest : public ModelTest { };

TEST_F(CaretTest, Ordering)
{
    SCB a, b;
    struct Case {
        const char* name;
        CARET left, right;
        bool less, greater, equal;
    } cases[] = {
        { "object end before next run start", At(&a, 0, 1, 1), At(&a, 0, 2, 0), true, false, false },
        { "line decides first", At(&a, 0, 5, 9), At(&a, 1, 0, 0), true, false, false },
        { "offset within a run", At(&a, 0, 1, 2), At(&a, 0, 1, 1), false, true, false },
        { "higher statement first whatever the indices", At(&a, 3, 3, 3, 300), At(&b, 0, 0, 0, 120), true, false,
            false },
        { "same height in two statements orders neither way", At(&a, 0, 0, 0, 50), At(&b, 0, 0, 0, 50), false, false,
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left < c.right, c.less);
        EXPECT_EQ(c.right < c.left, c.greater);
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.left.IsNotBefore(c.right), !c.less);
    }
}

TEST_F(CaretTest, EqualityIgnoresPointHeightAndFlag)
{
    SCB a;
    CARET x = At(&a, 0, 0, 0, 10);
    CARET y = At(&a, 0, 0, 0, 99);
    y.m_nHeight = 40;
    y.m_bEndOfLine = TRUE;
    EXPECT_TRUE(x == y);
    EXPECT_TRUE(x <= y);
    EXPECT_TRUE(x >= y);
    SCB b;
    EXPECT_TRUE(x.IsOtherStatement(At(&b, 0, 0, 0, 10)));
    EXPECT_FALSE(x == At(&b, 0, 0, 0, 10));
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
        { "start to end", At(&s, 0, 0, 0), At(&s, 1, 0, 3), true },
        { "end one short", At(&s, 0, 0, 0), At(&s, 1, 0, 2), false },
        { "start not at the beginning", At(&s, 0, 0, 1), At(&s, 1, 0, 3), false },
        { "end of the first line only", At(&s, 0, 0, 0), At(&s, 0, 1, 1), false },
        { "one empty run", At(&empty, 0, 0, 0), At(&empty, 0, 0, 0), true },
        { "other statement", At(&s, 0, 0, 0), At(&empty, 0, 0, 0), false },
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

    CARET far = At(&s, 5, 7, 9);
    far.Clamp();
    EXPECT_EQ(far, At(&s, 1, 2, 3));
    CARET longOffset = At(&s, 0, 0, 10);
    longOffset.Clamp();
    EXPECT_EQ(longOffset, At(&s, 0, 0, 3));

    struct Case {
        CARET caret;
        int format;
    } cases[] = {
        { At(&s, 0, 0, 2), f },
        { At(&s, 0, 0, 3), f },
        { At(&s, 0, 0, 4), 0 }, // past the run's end
        { At(&s, 1, 1, 0), 0 }, // object run
        { At(&s, 1, 2, 1), f + FS_BOLD },
        { At(&s, 2, 0, 0), 0 }, // no such line
        { At(nullptr, 0, 0, 0), 0 },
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
        ASSERT_EQ(m_doc.m_items.size(), 1u);
        s.m_lines[0].pop_back();
        EXPECT_TRUE(m_doc.m_items.empty());
        s.m_lines[0].push_back(MakeRun(Obj()));
        EXPECT_EQ(m_doc.m_items.size(), 1u);
    }
    EXPECT_TRUE(m_doc.m_items.empty());
}
