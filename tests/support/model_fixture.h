#pragma once

#include "model/font_table.h"
#include "model/scb.h"
#include "platform/dc.h"
#include "platform/recording_services.h"
#include "platform/text_measurer.h"
#include "support/fake_item.h"
#include "support/font_ref_check.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

// A fresh font table installed as the process's, the colour table filled, a measuring context with the
// deterministic metrics, recorded beeps and messages, and a document for embedded items.
class ModelTest : public testing::Test {
protected:
    ModelTest();
    ~ModelTest() override;

    // A base font of face Arial at the given size (tenths), colour and zoom 100; returns its id. The fixture
    // holds one reference to it, so it outlives the runs of one case; RefsMatch counts that reference.
    int AddBase(int size, int colour = 0, const char* face = "Arial");
    // The font-reference recount of the given trees plus the fixture's own references.
    testing::AssertionResult RefsMatch(
        std::initializer_list<const SCB*> roots = {}, std::initializer_list<const CLineList*> lists = {}) const;

    // One run of a test line: text in a format, or an embedded object.
    struct RunSpec {
        std::string text;
        int format = 0;
        bool object = false;
    };
    static RunSpec Obj() { return { "", OBJECT_FORMAT, true }; }
    // A text run (or object run) measured with the fake metrics, holding its reference.
    CStringBlock MakeRun(const RunSpec& spec);
    CRunLine MakeLine(std::initializer_list<RunSpec> runs);
    // Replaces a statement's text and recalculates its size.
    void SetText(SCB& s, std::vector<CRunLine> lines);
    // The same for lines made in place: SetLines(s, MakeLine(...), MakeLine(...)). Runs are move-only, so an
    // initializer list of lines cannot be passed.
    template <class... Lines> void SetLines(SCB& s, Lines&&... lines)
    {
        std::vector<CRunLine> all;
        (all.push_back(std::forward<Lines>(lines)), ...);
        SetText(s, std::move(all));
    }
    // "ab|cd/ef": runs of each line joined by |, lines by /; for checking results.
    static std::string Describe(const SCB& s);
    static std::string Describe(const CLineList& lines);

    CFontTable m_table;
    CFakeMeasurer m_measurer;
    CDC m_dc { m_measurer };
    CRecordingServices m_services;
    CFakeItemDocument m_doc;

private:
    CFontTable* m_pPreviousTable;
    std::vector<int> m_pinned;
};
