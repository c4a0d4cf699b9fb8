#pragma once

#include "editing/tezoma_view.h"
#include "model/scb.h"
#include "shell/tezoma_doc.h"
#include "support/shell_fixture.h"
#include "support/stored_bytes.h"
#include "support/tree_builder.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// One diagram document shown in one view that measures with the fake metrics, offscreen at 800 x 600.
struct CTestWindow {
    CEditor& Editor() const { return *view->GetEditor(); }
    SCB* operator[](const std::string& name) const { return tree[name]; }

    CTezomaDoc doc;
    std::unique_ptr<CTezomaView> view;
    CTreeBuilder tree;
};

// Two such windows, A and B, for data that go from one diagram to another.
class TransferTest : public ShellTest {
protected:
    ~TransferTest() override;

    // Opens w on a new diagram of the outline ("root(a b(c))"); each statement's text is its name, or the
    // description given for it (ModelTest::Lines: "ab|cd(16)/ef").
    void Open(CTestWindow& w, const std::string& outline, const std::map<std::string, std::string>& texts = {});
    // A statement selection of first and its later siblings up to last, as a mouse selection makes one.
    void SelectStatements(CTestWindow& w, SCB* first, SCB* last);
    // A text selection between two carets of one statement.
    void SelectText(CTestWindow& w, CARET start, CARET end);
    // The bytes an item of the kind writes of w's selection.
    std::vector<BYTE> Written(CTestWindow& w, int kind);
    // Reads data with an item of the kind into w at the places set in its editor; false when the item gave up.
    bool Read(CTestWindow& w, int kind, const std::vector<BYTE>& data);

    // One statement record as the tables give it: the fields with the statement's own values, its links as
    // given, the text part of its lines (text runs only), then its footnote when it follows at once (it waits
    // behind the statement's expansion and later siblings).
    static CBytes RecordOf(const SCB& s, unsigned next, unsigned child, bool footnote);
    static CBytes TextPartOf(const CLineList& lines);

    CTestWindow m_a;
    CTestWindow m_b;
};
