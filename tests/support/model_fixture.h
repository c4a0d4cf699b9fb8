#pragma once

#include "model/font_table.h"
#include "model/scb.h"
#include "platform/draw/dc.h"
#include "platform/draw/text_measurer.h"
#include "platform/testing/recording_services.h"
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
    // The same base without the fixture's reference: it goes as soon as the last run using it lets go.
    int AddUnheldBase(int size, int colour = 0, const char* face = "Arial");
    // The font-reference recount of the given trees plus the fixture's own references.
    testing::AssertionResult RefsMatch(
        std::initializer_list<const SCB*> roots = {}, std::initializer_list<const CLineList*> lists = {}) const;

    // Pins any other font (a variant, a font the code under test made) the way AddBase pins its bases.
    void HoldFont(int id);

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
    // The reverse of Describe: "ab(16)|<obj>/(16)" gives two lines, the text ab in format 16 and an object, then
    // an empty run in format 16. Runs are measured and hold their references; objects are 200 x 130.
    CLineList Lines(const std::string& description);
    void SetDescribed(SCB& s, const std::string& description);

    // Links statements the test owns, both ways: the children under parent in their order; next as first's later
    // sibling.
    static void Children(SCB& parent, std::initializer_list<SCB*> children);
    static void After(SCB& first, SCB& next);

    // A format as the editor hands it to the text: face, pitch and family, colour, size in points and style bits
    // (or a style code below 0).
    static TEXTFORMAT Format(
        int colour, int points, int style = 0, const char* face = "Arial", BYTE pitchAndFamily = VARIABLE_PITCH);

    // A caret in s at (line, run, offset) with the given point; its height is 0 and its end-of-line flag off.
    static CARET CaretAt(SCB& s, int line, int run, int offset, CPoint point = {});
    // "line,run,offset" of a caret.
    static std::string Where(const CARET& c);

    CFontTable m_table;
    CFakeMeasurer m_measurer;
    CDC m_dc { m_measurer };
    CRecordingServices m_services;
    CFakeItemDocument m_doc;

private:
    CFontTable* m_pPreviousTable;
    std::vector<int> m_pinned;
};
