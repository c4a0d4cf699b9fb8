/*
 * Runs the text style toggles and the statement display attributes from tables. A command id finds
 * its row, and the row's member pointers say which flag or field to read and which setter to call,
 * so one handler serves a whole group. Styles go to the selection, or without one to the editor's
 * flag for the text typed next. Attributes pass through SetStatementAttribute to the selected
 * statements or to the insertion point's statement. The update handlers read the same rows to set
 * the checks.
 */
#include "editing/tezoma_view.h"
#include "model/scb.h"
#include "platform/docview/combo_box.h"
#include "resources/resource.h"

#include <algorithm>
#include <iterator>

namespace {

// A style toggle: the editor's flag it follows and the codes that set and clear it.
struct CStyleCommand {
    UINT id;
    // A pointer to a CCommonFormat member can be applied to the editor because CEditor derives
    // from that class.
    BOOL CCommonFormat::*flag;
    int set;
    int clear;
};

// The ids are registered as one range from bold to strikethrough. A row with an id outside it is
// not reached through that entry, and an id inside it without a row is ignored.
const CStyleCommand kStyleCommands[] = {
    { ID_FORMAT_BOLD, &CCommonFormat::m_bBold, STYLE_SET_BOLD, STYLE_CLEAR_BOLD },
    { ID_FORMAT_ITALIC, &CCommonFormat::m_bItalic, STYLE_SET_ITALIC, STYLE_CLEAR_ITALIC },
    { ID_FORMAT_UNDERLINE, &CCommonFormat::m_bUnderline, STYLE_SET_UNDERLINE, STYLE_CLEAR_UNDERLINE },
    { ID_FORMAT_STRIKETHROUGH, &CCommonFormat::m_bStrikeOut, STYLE_SET_STRIKEOUT, STYLE_CLEAR_STRIKEOUT },
};

// One of the five display attributes of a statement: how the view sets it, the statement's own member, and
// the editor's common value over a selection with the flag that says the selection agrees on it.
struct CAttribute {
    void (CTezomaView::*set)(int);
    int SCB::*statement;
    int CCommonFormat::*common;
    BOOL CCommonFormat::*same;
};

// The command rows below keep the addresses of these objects, so they must live as long as the
// table does.
constexpr CAttribute kTextAlign { &CTezomaView::SetTextAlignment, &SCB::m_nTextAlign, &CCommonFormat::m_nTextAlign,
    &CCommonFormat::m_bSameTextAlign };
constexpr CAttribute kOpAlign { &CTezomaView::SetOperatorAlignment, &SCB::m_nOpAlign, &CCommonFormat::m_nOpAlign,
    &CCommonFormat::m_bSameOpAlign };
constexpr CAttribute kOrDisplay { &CTezomaView::SetOrDisplay, &SCB::m_bOrWord, &CCommonFormat::m_bOrWord,
    &CCommonFormat::m_bSameOrWord };
constexpr CAttribute kAndDisplay { &CTezomaView::SetAndDisplay, &SCB::m_bAndWord, &CCommonFormat::m_bAndWord,
    &CCommonFormat::m_bSameAndWord };
constexpr CAttribute kBracket { &CTezomaView::SetBracketFormat, &SCB::m_nBracket, &CCommonFormat::m_nBracket,
    &CCommonFormat::m_bSameBracket };

// A menu item of an attribute: the value it sets. The boxed-word items are checked for any value but 0, the
// others for their own value only.
struct CAttributeCommand {
    UINT id;
    const CAttribute* attribute;
    int value;
    // With this set, a stored value of 2 still checks the item although its row sets 1.
    bool checkedUnlessZero = false;
};

const CAttributeCommand kAttributeCommands[] = {
    { ID_ALIGN_LEFT, &kTextAlign, 0 },
    { ID_ALIGN_CENTER, &kTextAlign, 1 },
    { ID_ALIGN_RIGHT, &kTextAlign, 2 },
    { ID_OPERATOR_LEFT, &kOpAlign, 0 },
    { ID_OPERATOR_CENTER, &kOpAlign, 1 },
    { ID_OR_TEXT, &kOrDisplay, 1, true },
    { ID_OR_SYMBOL, &kOrDisplay, 0 },
    { ID_AND_TEXT, &kAndDisplay, 1, true },
    { ID_AND_SYMBOL, &kAndDisplay, 0 },
    { ID_SQUARE_BRACKETS, &kBracket, 0 },
    { ID_BOLD_SQUARE_BRACKETS, &kBracket, 1 },
    { ID_ROUND_BRACKETS, &kBracket, 2 },
    { ID_BOLD_ROUND_BRACKETS, &kBracket, 3 },
};

// The array's length is deduced, so a new row needs no count changed elsewhere. The first row with
// the id wins, and an unknown id gives null, which callers must test.
template <class Command, std::size_t N> const Command* FindCommand(const Command (&table)[N], UINT id)
{
    const auto found = std::find_if(std::begin(table), std::end(table), [id](const Command& c) { return c.id == id; });
    return found == std::end(table) ? nullptr : found;
}

} // namespace

std::vector<CCommandMap::Entry> CTezomaView::FormatCommandEntries()
{
    using C = CommandsOf<CTezomaView>;
    std::vector<CCommandMap::Entry> entries {
        C::OnRange(
            ID_FORMAT_BOLD, ID_FORMAT_STRIKETHROUGH, &CTezomaView::OnFormatStyle, &CTezomaView::OnUpdateFormatStyle),
        C::OnRange(ID_SCALE_200, ID_SCALE_25, &CTezomaView::OnScalePercent, &CTezomaView::OnUpdateScalePercent),
        C::On(ID_HELP_SEARCH, &CTezomaView::OnHelpSearch, &CTezomaView::OnUpdateHelp),
        C::On(ID_HELP_TUTORIAL, &CTezomaView::OnHelpTutorial, &CTezomaView::OnUpdateHelp),
        C::OnNotify(ID_COMBO_FACE, CBN_SELCHANGE, &CTezomaView::OnSelChangeTextFont),
        C::OnNotify(ID_COMBO_SIZE, CBN_SELCHANGE, &CTezomaView::OnSelChangeTextSize),
        C::OnNotify(ID_COMBO_COLOR, CBN_SELCHANGE, &CTezomaView::OnSelChangeTextColor),
        C::OnNotify(ID_COMBO_SCALE, CBN_SELCHANGE, &CTezomaView::OnSelChangeScale),
    };
    // A range of a single id is used because the range handlers are given the command id, which
    // OnAttribute needs to find its row. A new row in the table is registered here without further
    // code.
    for (const CAttributeCommand& c : kAttributeCommands)
        entries.push_back(C::OnRange(c.id, c.id, &CTezomaView::OnAttribute, &CTezomaView::OnUpdateAttribute));
    // The four combo boxes share one way of giving back the focus and one enabling rule, whichever
    // handler takes their choice.
    for (UINT id : { ID_COMBO_FACE, ID_COMBO_SIZE, ID_COMBO_COLOR, ID_COMBO_SCALE }) {
        entries.push_back(C::OnNotify(id, CBN_CLOSEUP, &CTezomaView::OnCloseUpComboBox));
        entries.push_back(C::OnUpdate(id, &CTezomaView::OnUpdateComboBox));
    }
    return entries;
}

void CTezomaView::OnFormatStyle(UINT nID)
{
    const CStyleCommand* c = FindCommand(kStyleCommands, nID);
    if (!c || !m_pEditor)
        return;
    CEditor& e = *m_pEditor;
    if (!e.m_pSelRgn) {
        // Only what is typed next takes the style; nothing the file stores has changed.
        e.*c->flag = e.*c->flag ? FALSE : TRUE;
        return;
    }
    CDC& dc = PrepareClientDC();
    // The editor's flag picks one direction for the whole selection: if bold is on, the clear code
    // goes to all of it, otherwise the set code does.
    e.ApplyStyle(&dc, e.*c->flag ? c->clear : c->set);
    RefreshAfterTextFormat(dc);
}

void CTezomaView::OnUpdateFormatStyle(CCmdUI* pCmdUI)
{
    const CStyleCommand* c = FindCommand(kStyleCommands, pCmdUI->m_nID);
    // A smart pointer has no operator for member pointers, hence the plain pointer from get().
    pCmdUI->SetCheck(c && m_pEditor && m_pEditor.get()->*c->flag ? 1 : 0);
}

// Needs an editor with a standing selection; callers test both first.
void CTezomaView::RefreshAfterTextFormat(CDC& dc)
{
    CEditor& e = *m_pEditor;
    // The layout comes first, since the selection region, the scroll range and the caret's place
    // all follow from where the text now stands.
    RecalcLayout(&dc);
    RebuildSelectionRegion();
    UpdateScrollSizes(&dc);
    EnsureCaretVisible(&dc, &e.m_caretSelStart);
    Invalidate();
}

void CTezomaView::OnAttribute(UINT nID)
{
    if (const CAttributeCommand* c = FindCommand(kAttributeCommands, nID))
        (this->*c->attribute->set)(c->value);
}

void CTezomaView::OnUpdateAttribute(CCmdUI* pCmdUI)
{
    const CAttributeCommand* c = FindCommand(kAttributeCommands, pCmdUI->m_nID);
    if (!c || !m_pEditor) {
        pCmdUI->SetCheck(0);
        return;
    }
    const CEditor& e = *m_pEditor;
    const CAttribute& a = *c->attribute;
    // A selection that mixes values checks no item of the group, and the flag stays off until the next one.
    if (!(e.*a.same)) {
        pCmdUI->SetCheck(0);
        return;
    }
    const SCB* current = e.m_caretInsert.m_pStatement;
    // During a selection the statement at the insertion point may differ from the others, so the
    // common value is used. Without a selection the statement's own value counts, and the editor's
    // value stands in only when there is no statement.
    const int value = e.m_pSelRgn || !current ? e.*a.common : current->*a.statement;
    // For brackets a value of 3 checks only the bold round item; for the OR display any value but
    // 0 checks the word item.
    pCmdUI->SetCheck((c->checkedUnlessZero ? value != 0 : value == c->value) ? 1 : 0);
}

// The two pointers name the same attribute twice: the editor's setter for a selection and the
// statement's member for the insertion point. They must be passed as a matching pair.
void CTezomaView::SetStatementAttribute(
    void (CEditor::*setSelected)(int), int SCB::*attribute, int value, bool reposition)
{
    if (!m_pEditor)
        return;
    CEditor& e = *m_pEditor;
    if (e.m_pSelRgn) {
        (e.*setSelected)(value);
        // An attribute that shifts text leaves the old region, or the caret in the other branch,
        // at the wrong place until it is worked out again.
        if (reposition)
            RebuildSelectionRegion();
    } else if (SCB* s = e.m_caretInsert.m_pStatement) {
        s->*attribute = value;
        if (reposition)
            PlaceCaret(&PrepareClientDC(), CARET_CURRENT);
    }
    Invalidate();
    ReportChange(0);
}

void CTezomaView::SetTextAlignment(int nAlign)
{
    SetStatementAttribute(&CEditor::SetTextAlignment, &SCB::m_nTextAlign, nAlign, true);
}

void CTezomaView::SetOperatorAlignment(int nAlign)
{
    SetStatementAttribute(&CEditor::SetOperatorAlignment, &SCB::m_nOpAlign, nAlign, true);
}

void CTezomaView::SetOrDisplay(int nOrWord)
{
    SetStatementAttribute(&CEditor::SetOrDisplay, &SCB::m_bOrWord, nOrWord, true);
}

void CTezomaView::SetAndDisplay(int nAndWord)
{
    SetStatementAttribute(&CEditor::SetAndDisplay, &SCB::m_bAndWord, nAndWord, true);
}

void CTezomaView::SetBracketFormat(int nBracket)
{
    // Brackets are the one attribute passed without repositioning: the region and the caret are
    // kept, and the repaint alone shows the change.
    SetStatementAttribute(&CEditor::SetBracketFormat, &SCB::m_nBracket, nBracket, false);
}
