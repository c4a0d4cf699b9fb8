#pragma once

#include "model/font_table.h"

// One input's world: a font table of its own, installed as the process's while the input runs, so that no
// input sees the fonts an earlier one left behind and a crash replays alone as it happened in a campaign.
// Documents of the input must go before it.
class CFuzzInput {
public:
    CFuzzInput();
    ~CFuzzInput();
    CFuzzInput(const CFuzzInput&) = delete;
    CFuzzInput& operator=(const CFuzzInput&) = delete;

    CFontTable m_table;

private:
    CFontTable* m_pPrevious;
};
