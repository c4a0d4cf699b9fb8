/*
 * Runs the view's format commands and combo notifications through its message routing and checks
 * four things after each: the editor's state, the statements, the font table's reference counts,
 * and what the document and its other views are told. The fixture puts a framed view and a
 * hint-recording view on one document. Tests usually call Reset before a command, so that the
 * modified flag and the recorded hints can only come from that command. Menu state is read back
 * through the update handlers, so a command and its check mark are tested together.
 */
#include "editing/face_table.h"
#include "format_fixture.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "resources/resource.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Fixture for one framed view. m_hints is a second view on the same document and collects the
// hints of each update, so a test can compare both how many updates went out and which kind they
// were.
class ViewFormatTest : public FormatTest {
protected:
    ViewFormatTest()
    {
        m_view = NewFramedView();
        m_diagramDoc.AddView(&m_hints);
        // Setting up the diagram and the views must not count as an edit, since tests read the
        // flag as proof that a command changed something.
        m_diagramDoc.SetModifiedFlag(FALSE);
    }

    CDiagram& Diagram() { return m_diagramDoc.m_diagram; }
    // What the update handler of the command says, as a menu item or button would show it.
    CCmdUI State(UINT id)
    {
        CCmdUI ui;
        ui.m_nID = id;
        UpdateCommandUI(*m_view, ui);
        return ui;
    }
    BOOL Run(UINT id) { return ExecuteCommand(*m_view, id); }
    BOOL Notify(UINT id, int code) { return m_view->OnCmdMsg(id, code, nullptr); }
    // Forgets earlier effects. Without this, a hint left from the previous case would make the
    // exact comparisons with a one-element vector fail, and a modified flag left set would hide a
    // command that forgot to set it.
    void Reset()
    {
        m_diagramDoc.SetModifiedFlag(FALSE);
        m_hints.m_hints.clear();
    }
    // The references the tree's runs hold, and the diagram's own on its label font, against the table.
    testing::AssertionResult LabelAndRunRefsMatch()
    {
        CFontRefCheck check;
        check.Tree(Diagram().m_pRoot);
        // The walk over the tree only finds the fonts of text runs. The label font is held by the
        // diagram itself, so it is added by hand or the counts would not agree with the table.
        check.Extra(Diagram().m_nRefFont);
        return check.Matches(m_table);
    }

    CTezomaView* m_view = nullptr;
    CHintView m_hints;
};

} // namespace

TEST_F(ViewFormatTest, EachScaleRefontsTheTreeAndTheLabelAndSetsTheLayoutConstants)
{
    const int slotsBefore = m_table.GetSlotCount();
    // Indent and gap are 44 and 30 at 100 %, scaled with the fraction dropped: at 75 %, 30 * 75 /
    // 100 = 22.5 gives 22, and at 10 %, 44 * 10 / 100 = 4.4 gives 4. The caret follows the same
    // rule, 35 * 75 / 100 = 26. The first case must differ from the starting 100 %, because
    // setting the scale in force changes nothing, and 100 must come last, because the checks after
    // the loop expect the original fonts.
    struct Case {
        UINT command;
        int scale;
        int indent;
        int gap;
        int comboItem;
    } cases[] = {
        { ID_SCALE_75, 75, 33, 22, 3 },
        { ID_SCALE_25, 25, 11, 7, 5 },
        { ID_SCALE_10, 10, 4, 3, 6 },
        { ID_SCALE_200, 200, 88, 60, 0 },
        { ID_SCALE_150, 150, 66, 45, 1 },
        { ID_SCALE_50, 50, 22, 15, 4 },
        { ID_SCALE_100, 100, 44, 30, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Reset();
        ASSERT_TRUE(Run(c.command));
        EXPECT_EQ(Diagram().m_nScale, c.scale);
        EXPECT_EQ(Diagram().m_nIndent, c.indent);
        EXPECT_EQ(Diagram().m_nGap, c.gap);
        WalkStatements(Diagram().m_pRoot, true, [&](const SCB& s, int) {
            for (const CRunLine& line : s.m_lines)
                for (const CStringBlock& run : line)
                    EXPECT_EQ(m_table.GetEntry(run.GetFormat())->m_nZoom, c.scale) << run.m_text;
        });
        EXPECT_EQ(m_table.GetEntry(Diagram().m_nRefFont)->m_nZoom, c.scale);
        EXPECT_TRUE(LabelAndRunRefsMatch());
        EXPECT_EQ(m_frame.m_scale.GetCurSel(), c.comboItem);
        // The caret takes the height of the text at the new scale (35 units at 100 %).
        EXPECT_EQ(Editor().m_caretInsert.m_nHeight, 35 * c.scale / 100);
        EXPECT_TRUE(m_diagramDoc.IsModified());
        // Exactly one update, and of the kind that places the caret; the style and attribute
        // commands below send 0 instead.
        EXPECT_EQ(m_hints.m_hints, std::vector<LPARAM> { HINT_PLACE_CARET });
        // Goes through all seven items, so that the mark of the previous scale is seen to go as
        // well as the new one to appear.
        for (UINT other :
            { ID_SCALE_200, ID_SCALE_150, ID_SCALE_100, ID_SCALE_75, ID_SCALE_50, ID_SCALE_25, ID_SCALE_10 }) {
            EXPECT_EQ(State(other).m_nCheck, other == c.command ? 1 : 0) << other;
            EXPECT_TRUE(State(other).m_bEnabled);
        }
    }
    // Back at 100 % the fonts made on the way are gone again, the label font is font 0 and holds nothing.
    EXPECT_EQ(Diagram().m_nRefFont, 0);
    // The table may keep the slots it grew, so the test asks for empty slots and not for the old
    // slot count. A font still present here would mean that a reference was not given back during
    // one of the scale changes.
    for (int id = slotsBefore; id < m_table.GetSlotCount(); ++id)
        EXPECT_EQ(m_table.GetEntry(id), nullptr) << id;
    EXPECT_TRUE(RefsMatch({ Diagram().m_pRoot }));
}

TEST_F(ViewFormatTest, TheScaleInForceChangesNothingNotEvenTheSelection)
{
    Editor().SelectLevel(m_tree["alpha"]);
    ASSERT_EQ(Editor().GetSelectionKind(), SELKIND_STATEMENTS);
    Reset();
    // Calls SetScale directly with the value already in force. It has to return before it drops
    // the selection, marks the document or sends a hint, which is what the next three checks tell
    // apart.
    m_view->SetScale(100);
    EXPECT_EQ(Editor().GetSelectionKind(), SELKIND_STATEMENTS);
    EXPECT_FALSE(m_diagramDoc.IsModified());
    EXPECT_TRUE(m_hints.m_hints.empty());
    // Another scale drops the selection first.
    m_view->SetScale(50);
    // The selection is recorded twice, as the editor's kind and as a flag on each statement; both
    // have to be cleared or the statement would still count as selected.
    EXPECT_EQ(Editor().GetSelectionKind(), SELKIND_NONE);
    EXPECT_FALSE(m_tree["alpha"]->m_bSelected);
}

TEST_F(ViewFormatTest, StyleTogglesWithoutASelectionOnlyChangeWhatIsTypedNext)
{
    // A textual picture of the root statement, compared after each toggle to show that no existing
    // run was touched.
    const std::string before = Describe(*m_tree["root"]);
    struct Case {
        UINT command;
        BOOL CCommonFormat::*flag;
    } cases[] = {
        { ID_FORMAT_BOLD, &CCommonFormat::m_bBold },
        { ID_FORMAT_ITALIC, &CCommonFormat::m_bItalic },
        { ID_FORMAT_UNDERLINE, &CCommonFormat::m_bUnderline },
        { ID_FORMAT_STRIKETHROUGH, &CCommonFormat::m_bStrikeOut },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Reset();
        EXPECT_EQ(State(c.command).m_nCheck, 0);
        ASSERT_TRUE(Run(c.command));
        EXPECT_TRUE(Editor().*c.flag);
        EXPECT_EQ(State(c.command).m_nCheck, 1);
        EXPECT_TRUE(State(c.command).m_bEnabled);
        EXPECT_EQ(Describe(*m_tree["root"]), before);
        EXPECT_FALSE(m_diagramDoc.IsModified());
        EXPECT_TRUE(m_hints.m_hints.empty());
        // The second run switches the flag off again, so each case starts from plain text and
        // finds its item unchecked.
        ASSERT_TRUE(Run(c.command));
        EXPECT_FALSE(Editor().*c.flag);
    }
    // A view that has no editor yet runs them as nothing.
    CTezomaView bare;
    // The command still counts as handled on the bare view. State asks m_view and not bare, so the
    // second check shows that the fixture's own editor was left alone.
    for (const Case& c : cases) {
        EXPECT_TRUE(ExecuteCommand(bare, c.command));
        EXPECT_EQ(State(c.command).m_nCheck, 0);
    }
}

TEST_F(ViewFormatTest, StyleTogglesOverASelectionFollowTheFlagAtItsStart)
{
    const int bold = FS_BOLD;
    SCB* alpha = m_tree["alpha"];
    // Two runs, one bold and one plain, give a selection without a common value. The editor then
    // holds FALSE for bold, so the first toggle sets bold everywhere instead of clearing it in
    // "al".
    SetLines(*alpha, MakeLine({ { "al", bold }, { "pha", 0 } }));
    // Selecting alpha's level takes in its siblings too. That is why gamma changes below, while
    // root, one level up, stays plain.
    Editor().SelectLevel(alpha);
    ASSERT_TRUE(Editor().m_bBold == FALSE) << "the selection mixes plain and bold runs";
    // Not all bold: bold for all.
    Reset();
    ASSERT_TRUE(Run(ID_FORMAT_BOLD));
    EXPECT_EQ(Describe(*alpha), "alpha(1)");
    EXPECT_EQ(Describe(*m_tree["gamma"]), "gamma(1)/delta(1)") << "the level is selected";
    EXPECT_EQ(Describe(*m_tree["root"]), "root");
    EXPECT_TRUE(m_diagramDoc.IsModified());
    EXPECT_EQ(m_hints.m_hints, std::vector<LPARAM> { 0 });
    EXPECT_EQ(State(ID_FORMAT_BOLD).m_nCheck, 1);
    EXPECT_TRUE(RefsMatch({ Diagram().m_pRoot }));
    // All bold: clearing.
    ASSERT_TRUE(Run(ID_FORMAT_BOLD));
    EXPECT_EQ(Describe(*alpha), "alpha");
    EXPECT_TRUE(RefsMatch({ Diagram().m_pRoot }));
    EXPECT_EQ(Editor().GetSelectionKind(), SELKIND_STATEMENTS) << "the selection stays";
}

TEST_F(ViewFormatTest, AttributeChecksFollowTheCommonValueOrTheCurrentStatement)
{
    SCB* alpha = m_tree["alpha"];
    SCB* gamma = m_tree["gamma"];
    // One number is given to all five attributes of a statement. With 2 that means right-aligned
    // text, round brackets and, because any value but 0 counts as a word, OR and AND Text. In the
    // first case gamma holds 0, so a check taken from the wrong statement would show up.
    struct Case {
        const char* what;
        int alphaValue, gammaValue; // of each attribute, for both statements
        bool select; // alpha to gamma; else the insertion point in alpha
        std::vector<UINT> checked;
    } cases[] = {
        { "the current statement's values", 2, 0, false,
            { ID_ALIGN_RIGHT, ID_OR_TEXT, ID_AND_TEXT, ID_ROUND_BRACKETS } },
        { "OR and AND Text are checked for any value but 0; operator alignment 2 checks neither", 2, 2, true,
            { ID_ALIGN_RIGHT, ID_OR_TEXT, ID_AND_TEXT, ID_ROUND_BRACKETS } },
        { "a value of 1", 1, 1, true,
            { ID_ALIGN_CENTER, ID_OPERATOR_CENTER, ID_OR_TEXT, ID_AND_TEXT, ID_BOLD_SQUARE_BRACKETS } },
        { "the symbols and the left-hand items", 0, 0, true,
            { ID_ALIGN_LEFT, ID_OPERATOR_LEFT, ID_OR_SYMBOL, ID_AND_SYMBOL, ID_SQUARE_BRACKETS } },
        { "a selection that mixes values checks no item of any group", 0, 1, true, {} },
    };
    // The items of every group, whether a case expects them checked or not. ID_BOLD_ROUND_BRACKETS
    // is in no case's list and so has to stay unchecked throughout.
    const UINT items[] = { ID_ALIGN_LEFT, ID_ALIGN_CENTER, ID_ALIGN_RIGHT, ID_OPERATOR_LEFT, ID_OPERATOR_CENTER,
        ID_OR_TEXT, ID_OR_SYMBOL, ID_AND_TEXT, ID_AND_SYMBOL, ID_SQUARE_BRACKETS, ID_BOLD_SQUARE_BRACKETS,
        ID_ROUND_BRACKETS, ID_BOLD_ROUND_BRACKETS };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_view->ClearSelection();
        // Gives alpha its own value and each sibling after it gammaValue, so that statements lying
        // between alpha and gamma cannot bring in a third value.
        for (SCB* s = alpha; s; s = s->m_pNext) {
            const int v = s == alpha ? c.alphaValue : c.gammaValue;
            s->m_nTextAlign = s->m_nOpAlign = s->m_nBracket = s->m_bOrWord = s->m_bAndWord = v;
        }
        if (c.select) {
            // From alpha to gamma, with the text of each in the region that narrows the common values.
            CARET start = StartOf(alpha);
            CARET end = EndOf(gamma);
            Editor().m_caretAnchor = start;
            Editor().m_caretActive = end;
            Editor().CommitSelection(&m_view->PrepareClientDC());
        } else {
            Editor().m_caretInsert = StartOf(alpha);
            m_view->PlaceCaret(&m_view->PrepareClientDC(), CARET_TEXT_START);
        }
        for (UINT id : items) {
            // Compares each item both ways: a missing mark fails, and so does one left over from
            // another group or case. The items stay enabled even when the values are mixed.
            const bool wanted = std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end();
            EXPECT_EQ(State(id).m_nCheck, wanted ? 1 : 0) << id;
            EXPECT_TRUE(State(id).m_bEnabled) << id;
        }
    }
}

TEST_F(ViewFormatTest, AttributeSettersMarkTheDocumentAndReachOnlyWhatIsSelected)
{
    // This test needs a statement with an expansion and siblings after it, so it builds its own
    // tree. State and Run go through m_view, which therefore has to be set to a view made for the
    // new tree.
    m_views.clear();
    Build("root(alpha(beta) gamma omega)");
    for (auto& [name, s] : m_tree.m_names)
        SetLines(*s, MakeLine({ { name } }));
    m_view = NewFramedView();
    SCB* alpha = m_tree["alpha"];
    struct Case {
        UINT command;
        int SCB::*member;
        int value;
    } cases[] = {
        { ID_ALIGN_CENTER, &SCB::m_nTextAlign, 1 },
        { ID_OPERATOR_LEFT, &SCB::m_nOpAlign, 0 },
        { ID_OR_SYMBOL, &SCB::m_bOrWord, 0 },
        { ID_AND_SYMBOL, &SCB::m_bAndWord, 0 },
        { ID_ROUND_BRACKETS, &SCB::m_nBracket, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Without a selection: the insertion point's statement alone, not its expansion.
        m_view->ClearSelection();
        Editor().m_caretInsert = StartOf(alpha);
        m_view->PlaceCaret(&m_view->PrepareClientDC(), CARET_TEXT_START);
        // Read from beta but also used for gamma and root, and at the end to restore every
        // statement. This relies on all statements starting with the same value of the attribute.
        const int was = m_tree["beta"]->*c.member;
        Reset();
        ASSERT_TRUE(Run(c.command));
        EXPECT_EQ(alpha->*c.member, c.value);
        EXPECT_EQ(m_tree["beta"]->*c.member, was);
        EXPECT_EQ(m_tree["gamma"]->*c.member, was);
        EXPECT_TRUE(m_diagramDoc.IsModified());
        EXPECT_EQ(m_hints.m_hints, std::vector<LPARAM> { 0 });
        EXPECT_EQ(State(c.command).m_nCheck, 1);

        // Over a selection of gamma and omega.
        CARET start = StartOf(m_tree["gamma"]);
        CARET end = EndOf(m_tree["omega"]);
        Editor().m_caretAnchor = start;
        Editor().m_caretActive = end;
        Editor().CommitSelection(&m_view->PrepareClientDC());
        Reset();
        ASSERT_TRUE(Run(c.command));
        EXPECT_EQ(m_tree["gamma"]->*c.member, c.value);
        EXPECT_EQ(m_tree["omega"]->*c.member, c.value);
        // root stands for what lies outside the selection. alpha cannot serve here, since the
        // first half of the case has already given it the value.
        EXPECT_EQ(m_tree["root"]->*c.member, was);
        EXPECT_TRUE(m_diagramDoc.IsModified());
        EXPECT_EQ(m_hints.m_hints, std::vector<LPARAM> { 0 });
        EXPECT_EQ(State(c.command).m_nCheck, 1);
        for (auto& [name, s] : m_tree.m_names)
            s->*c.member = was;
    }
}

TEST_F(ViewFormatTest, ComboChoicesMapTheirItemDataAndMarkTheDocumentWithoutASelection)
{
    CEditor& e = Editor();
    // The item's position and its data are kept apart on purpose: position 20 in the size box
    // carries the size 24, so a handler that used the position would fail. Each took function
    // checks the value for typing and the value shown in the box, which must move together.
    struct Case {
        const char* what;
        UINT id;
        CRecordingCombo* combo;
        int item;
        std::function<bool()> took;
    } cases[] = {
        { "the second colour entry is colour index 1", ID_COMBO_COLOR, &m_frame.m_color, 1,
            [&] { return e.m_nColor == 1 && e.m_nShownColor == 1; } },
        { "the last colour, magenta", ID_COMBO_COLOR, &m_frame.m_color, 7,
            [&] { return e.m_nColor == 7 && e.m_nShownColor == 7; } },
        { "the size entry's data is the size", ID_COMBO_SIZE, &m_frame.m_size, 20,
            [&] { return e.m_nPointSize == 24 && e.m_nShownSize == 24; } },
        { "a face entry's data is its place in the face table", ID_COMBO_FACE, &m_frame.m_face, 1,
            [&] {
                return e.m_szFace == "Liberation Sans Narrow" && e.m_szShownFace == e.m_szFace
                    && e.m_nPitchAndFamily == FF_SWISS;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        // Sets the box's choice first and then sends the notification, because the handler reads
        // the current entry from the box.
        c.combo->m_nCurSel = c.item;
        ASSERT_TRUE(Notify(c.id, CBN_SELCHANGE));
        EXPECT_TRUE(c.took());
        EXPECT_EQ(Describe(*m_tree["root"]), "root");
        // Unlike the style toggles, a combo choice marks the document even though no text has
        // changed.
        EXPECT_TRUE(m_diagramDoc.IsModified());
    }
    // The scale box's data are the seven scales in order; any other data does nothing.
    const int scales[] = { 200, 150, 100, 75, 50, 25, 10 };
    for (DWORD data = 0; data < 7; ++data) {
        m_frame.m_scale.m_nCurSel = static_cast<int>(data);
        ASSERT_TRUE(Notify(ID_COMBO_SCALE, CBN_SELCHANGE));
        EXPECT_EQ(Diagram().m_nScale, scales[data]);
    }
    // The box holds seven entries, 0 to 6, so the new one lands at position 7 and carries data
    // just past the last known scale. The scale must stay at 10, where the loop left it.
    m_frame.m_scale.m_entries.emplace_back("5%", 7);
    m_frame.m_scale.m_nCurSel = 7;
    Reset();
    Notify(ID_COMBO_SCALE, CBN_SELCHANGE);
    EXPECT_EQ(Diagram().m_nScale, 10);
    EXPECT_FALSE(m_diagramDoc.IsModified());
    // No entry chosen: nothing happens.
    const int colour = e.m_nColor;
    // -1 is what a combo box reports when no entry is selected; it must not be used to look up
    // item data.
    m_frame.m_color.m_nCurSel = -1;
    Notify(ID_COMBO_COLOR, CBN_SELCHANGE);
    EXPECT_EQ(e.m_nColor, colour);
    EXPECT_FALSE(m_diagramDoc.IsModified());
}

TEST_F(ViewFormatTest, ComboBoxesAreEnabledWhileTheCaretIsPlacedOrASelectionExists)
{
    const UINT combos[] = { ID_COMBO_FACE, ID_COMBO_SIZE, ID_COMBO_COLOR, ID_COMBO_SCALE };
    for (UINT id : combos)
        EXPECT_TRUE(State(id).m_bEnabled) << id;
    Editor().m_bCaretPlaced = FALSE;
    for (UINT id : combos)
        EXPECT_FALSE(State(id).m_bEnabled) << id;
    // The caret is still marked as not placed here, so the selection alone has to enable the
    // boxes.
    Editor().SelectLevel(m_tree["alpha"]);
    for (UINT id : combos)
        EXPECT_TRUE(State(id).m_bEnabled) << id;
    CTezomaView bare;
    for (UINT id : combos) {
        CCmdUI ui;
        ui.m_nID = id;
        UpdateCommandUI(bare, ui);
        EXPECT_FALSE(ui.m_bEnabled) << id;
    }
}

TEST_F(ViewFormatTest, StatementsDeletedBeforeAZoomComeBackAtTheNewScale)
{
    const int big = AddBase(140, 3);
    SCB* gamma = m_tree["gamma"];
    // Two runs with different fonts, so that undo has to bring back more than the default one. The
    // second run combines a base font of size 140 with bold.
    SetLines(*gamma, MakeLine({ { "gam", 0 }, { "ma", big | FS_BOLD } }));
    Editor().SelectWholeStatement(gamma);
    ASSERT_TRUE(Run(ID_DELETE_SELECTION));
    ASSERT_EQ(m_tree["empty"]->m_pNext, m_tree["omega"]) << "gamma went into the undelete buffer";
    // gamma is outside the tree while the scale changes, so refonting the tree does not reach it.
    // Its runs have to be brought to the new zoom by other means before or when undo puts them
    // back.
    ASSERT_TRUE(Run(ID_SCALE_50));
    ASSERT_TRUE(Run(ID_EDIT_UNDO));
    SCB* back = m_tree["empty"]->m_pNext;
    ASSERT_NE(back, m_tree["omega"]);
    EXPECT_EQ(back->m_lines[0][0].m_text + back->m_lines[0][1].m_text, "gamma");
    for (const CStringBlock& run : back->m_lines[0])
        EXPECT_EQ(m_table.GetEntry(run.GetFormat())->m_nZoom, 50) << run.m_text;
    // The zoom leaves the nominal size alone: the run still reports 140 although its font is made
    // for 50 %.
    EXPECT_EQ(m_table.GetSize(back->m_lines[0][1].GetFormat()), 140);
    EXPECT_TRUE(CFontRefCheck().Tree(Diagram().m_pRoot).Extra(Diagram().m_nRefFont).Extra(big).Matches(m_table));
    // Its text measures as the rest of the diagram does at 50 %: a line of 10 points is 17 high.
    EXPECT_EQ(back->m_lines[0][0].m_size.cy, 17);
}
