#pragma once

#include "model/font_table.h"
#include "model/scb.h"

#include <gtest/gtest.h>
#include <map>

// Recounts the font references that runs hold and compares them with the table's use counts, so a test can
// check after every operation that no reference was lost or taken twice. Font 0 is skipped: it is never
// released, so its count means nothing.
class CFontRefCheck {
public:
    // Counts the runs of one list of lines.
    CFontRefCheck& Lines(const CLineList& lines);
    // Counts one statement's text.
    CFontRefCheck& Statement(const SCB& statement);
    // Counts a statement, its expansion and its later siblings.
    CFontRefCheck& Tree(const SCB* root);
    // A reference held by something that is not a run (a diagram's label font, a header item).
    CFontRefCheck& Extra(int id);

    testing::AssertionResult Matches(const CFontTable& table) const;

private:
    std::map<int, int> m_expected; // per slot: references to it, plus those to its variants for a base
};

// EXPECT_TRUE(FontRefsMatch(table, statement)) for the common case of one tree.
testing::AssertionResult FontRefsMatch(const CFontTable& table, const SCB* root);
