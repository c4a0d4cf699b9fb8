#include "model/caret.h"
#include "model/scb.h"
#include "model/text_index.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>

namespace {

class TextIndexTest : public ModelTest {
protected:
    TextIndexTest()
    {
        // ab|cd / <obj>|e / (empty)
        SetDescribed(m_s, "ab|cd(16)/<obj>|e/");
    }
    SCB m_s;
};

} // namespace

TEST_F(TextIndexTest, CountsCharactersObjectsAndLineBreaksBothWays)
{
    struct Case {
        int line, run, offset, index;
    } cases[] = {
        { 0, 0, 0, 0 },
        { 0, 0, 1, 1 },
        { 0, 0, 2, 2 }, // the end of a run is where the next one starts
        { 0, 1, 1, 3 },
        { 0, 1, 2, 4 },
        { 1, 0, 0, 5 }, // after the line break
        { 1, 0, 1, 6 }, // after the object
        { 1, 1, 1, 7 },
        { 2, 0, 0, 8 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << "," << c.run << "," << c.offset);
        EXPECT_EQ(TextIndexOf(CaretAt(m_s, c.line, c.run, c.offset)), c.index);
        const CARET back = CaretAtTextIndex(&m_s, c.index);
        EXPECT_EQ(TextIndexOf(back), c.index);
        EXPECT_EQ(back.m_pStatement, &m_s);
    }
    // A count at a run's end stays in that run; one at a line's end stays on that line.
    EXPECT_EQ(Where(CaretAtTextIndex(&m_s, 2)), "0,0,2");
    EXPECT_EQ(Where(CaretAtTextIndex(&m_s, 4)), "0,1,2");
    EXPECT_EQ(Where(CaretAtTextIndex(&m_s, 5)), "1,0,0");
}

TEST_F(TextIndexTest, CountsOutsideTheTextAreBroughtInside)
{
    EXPECT_EQ(Where(CaretAtTextIndex(&m_s, 99)), "2,0,0");
    EXPECT_EQ(Where(CaretAtTextIndex(&m_s, -3)), "0,0,0");
    EXPECT_EQ(TextIndexOf(CaretAt(m_s, 7, 0, 0)), 8);
    EXPECT_EQ(TextIndexOf(CaretAt(m_s, 0, 0, 50)), 2);
}
