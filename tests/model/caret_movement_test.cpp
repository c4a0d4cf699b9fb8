#include "model/scb.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// line 0: "ab" | "cd" | "" (an empty run: the format typing there takes)
// line 1: object | "e"
// line 2: "f" | object
class CaretMovement : public ModelTest {
protected:
    void SetUp() override
    {
        const int other = AddBase(120);
        SetLines(m_s, MakeLine({ { "ab", 0 }, { "cd", other }, { "", 0 } }), MakeLine({ Obj(), { "e", 0 } }),
            MakeLine({ { "f", 0 }, Obj() }));
    }

    // A caret of the statement with a point and height that the moves leave to their callers.
    CARET Caret(int line, int run, int offset)
    {
        CARET c = CaretAt(m_s, line, run, offset, { 11, 22 });
        c.m_nHeight = 33;
        return c;
    }

    SCB m_s;
};

TEST_F(CaretMovement, LeftAndRightSequences)
{
    struct Step {
        char key; // L or R
        BOOL moved;
        const char* after;
    };
    struct Case {
        int line, run, offset;
        Step steps[6];
    };
    const Case cases[] = {
        // From the start of a run, Left first hops to the end of the run before, at the same place.
        { 0, 1, 0,
            { { 'L', TRUE, "0,0,2" }, { 'L', TRUE, "0,0,1" }, { 'L', TRUE, "0,0,0" }, { 'L', FALSE, "0,0,0" } } },
        // Right always passes one character: from the end of ab to after c.
        { 0, 0, 2,
            { { 'R', TRUE, "0,1,1" }, { 'R', TRUE, "0,1,2" }, { 'R', TRUE, "0,2,0" }, { 'R', TRUE, "1,0,0" },
                { 'R', TRUE, "1,0,1" }, { 'R', TRUE, "1,1,1" } } },
        // Over the object and the line break backwards.
        { 1, 1, 0, { { 'L', TRUE, "1,0,1" }, { 'L', TRUE, "1,0,0" }, { 'L', TRUE, "0,2,0" }, { 'L', TRUE, "0,1,2" } } },
        { 2, 1, 0,
            { { 'R', TRUE, "2,1,1" }, { 'R', FALSE, "2,1,1" }, { 'L', TRUE, "2,1,0" }, { 'L', TRUE, "2,0,1" } } },
        { 1, 1, 1, { { 'R', TRUE, "2,0,0" }, { 'R', TRUE, "2,0,1" }, { 'R', TRUE, "2,1,1" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.line << "," << c.run << "," << c.offset);
        CARET caret = Caret(c.line, c.run, c.offset);
        caret.m_bEndOfLine = TRUE;
        for (const Step& step : c.steps) {
            if (!step.key)
                break;
            SCOPED_TRACE(testing::Message() << "key " << step.key);
            const BOOL moved = step.key == 'L' ? m_s.CaretLeft(&caret) : m_s.CaretRight(&caret);
            EXPECT_EQ(moved, step.moved);
            EXPECT_EQ(Where(caret), step.after);
        }
        // The moves leave the point, height and flag to the caller.
        EXPECT_EQ(caret.m_point, CPoint(11, 22));
        EXPECT_EQ(caret.m_nHeight, 33);
        EXPECT_EQ(caret.m_bEndOfLine, TRUE);
    }
}

TEST_F(CaretMovement, HomeEndAndSkipBlockEnd)
{
    struct Case {
        char op; // H home, E end, S skip block end
        int line, run, offset;
        const char* after;
    };
    const Case cases[] = {
        { 'H', 0, 1, 1, "0,0,0" }, { 'E', 0, 1, 1, "0,2,0" }, { 'E', 1, 0, 0, "1,1,1" }, { 'E', 2, 0, 0, "2,1,1" },
        { 'S', 0, 0, 2, "0,1,0" }, // end of a text run before a text run
        { 'S', 0, 1, 2, "0,2,0" }, // the next text run may be empty
        { 'S', 0, 0, 1, "0,0,1" }, // not at the run's end
        { 'S', 0, 2, 0, "0,2,0" }, // the line's last run
        { 'S', 1, 0, 1, "1,0,1" }, // on an object
        { 'S', 2, 0, 1, "2,0,1" }, // the next run is an object
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.op << " from " << c.line << "," << c.run << "," << c.offset);
        CARET caret = Caret(c.line, c.run, c.offset);
        switch (c.op) {
        case 'H':
            EXPECT_EQ(m_s.CaretHome(&caret), TRUE);
            break;
        case 'E':
            EXPECT_EQ(m_s.CaretEnd(&caret), TRUE);
            break;
        default:
            m_s.SkipBlockEnd(&caret);
        }
        EXPECT_EQ(Where(caret), c.after);
    }
}

TEST_F(CaretMovement, StepBackAndForwardReturnToTheSamePlace)
{
    struct Case {
        int line, run, offset;
        const char* back;
        bool moved, samePlace;
    };
    const Case cases[] = {
        { 0, 1, 0, "0,0,2", true, true }, // start of a run after another: only the hop, not undone
        { 0, 1, 1, "0,1,0", true, false }, { 1, 0, 0, "0,2,0", true, false }, // over a line break
        { 1, 1, 0, "1,0,1", true, true }, // after an object
        { 0, 0, 0, "0,0,0", false, false }, // the start of the text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << "," << c.run << "," << c.offset);
        const CARET start = Caret(c.line, c.run, c.offset);
        const CCaretStepBack back = m_s.StepBackBeforeChange(start);
        EXPECT_EQ(Where(back.m_caret), c.back);
        EXPECT_EQ(back.m_bMoved, c.moved);
        EXPECT_EQ(back.m_bSamePlace, c.samePlace);
        // With the text unchanged, the forward step lands on the same place again; a hop stays where it went.
        const CARET forward = m_s.StepForwardAfterChange(back);
        EXPECT_EQ(Where(forward), c.samePlace ? c.back : Where(start));
    }
}

TEST_F(CaretMovement, MovesOnAStatementWithoutLinesReportNoMove)
{
    SCB bare(TRUE);
    CARET c = Caret(0, 0, 0);
    c.m_pStatement = &bare;
    EXPECT_EQ(bare.CaretLeft(&c), FALSE);
    EXPECT_EQ(bare.CaretRight(&c), FALSE);
    EXPECT_EQ(bare.CaretEnd(&c), TRUE);
    bare.SkipBlockEnd(&c);
    EXPECT_EQ(Where(c), "0,0,0");
}

} // namespace
