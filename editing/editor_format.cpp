/*
 * Applies text formats and statement attributes to the selection, and keeps the editor's current
 * format and the combo boxes in step with them. A text format travels as a TEXTFORMAT with one
 * property set, which ApplyAndShow sends to the selected statements before it refreshes the boxes.
 * Statement attributes go through SetAttribute instead, which writes the integer fields of SCB
 * directly. Both ways the editor's own members take the new value even when the selection reaches
 * no statement. In the other direction ReadFormatAt loads those members from the text at a caret,
 * and UpdateFormatCombos shows them.
 */
#include "editing/editor.h"
#include "editing/face_table.h"
#include "editing/tezoma_view.h"
#include "model/diagram.h"
#include "model/font_table.h"
#include "model/scb.h"
#include "model/statement_walk.h"
#include "platform/docview/combo_box.h"
#include "resources/resource.h"
#include "resources/toolbars.h"

namespace {

// A format request that changes one property; the others are left unset.
TEXTFORMAT OneChange()
{
    TEXTFORMAT format;
    // ApplySize overwrites this; the other requests must keep the -1, or they would ask for a size
    // as well.
    format.m_nSize = -1;
    return format;
}

// The attribute on pStmt and on every statement of its expansion.
void SetSubtree(SCB* pStmt, int SCB::*attribute, int value)
{
    // The walk below starts at the first child, so the statement itself is set here.
    pStmt->*attribute = value;
    if (pStmt->m_pChild)
        WalkStatements(pStmt->m_pChild, true, [&](SCB& s, int) { s.*attribute = value; });
}

// The entry of the combo box whose item data is data, or CB_ERR.
int ItemWithData(const IComboBox& combo, DWORD data)
{
    for (int i = 0; i < combo.GetCount(); ++i)
        if (combo.GetItemData(i) == data)
            return i;
    return CB_ERR;
}

} // namespace

// Two equal carets enclose no text, but with m_bExpansionsSelected set the statement under them
// still counts.
bool CEditor::ReachesStatements() const
{
    return m_caretSelStart != m_caretSelEnd || m_bExpansionsSelected;
}

// Follows the siblings from the start caret's statement to the end caret's. Both must lie in one
// chain, start first; otherwise the loop runs on to the end of the chain.
void CEditor::ApplyToSelection(CDC* pDC, const TEXTFORMAT& format)
{
    if (!ReachesStatements() || !m_caretSelStart.m_pStatement)
        return;
    const int zoom = m_pDiagram ? m_pDiagram->m_nScale : 100;
    // Read before the loop, because ApplyFormat is handed the addresses of both carets.
    SCB* last = m_caretSelEnd.m_pStatement;
    for (SCB* s = m_caretSelStart.m_pStatement; s; s = s->m_pNext) {
        s->ApplyFormat(pDC, &m_caretSelStart, &m_caretSelEnd, format, zoom, &m_caretInsert);
        if (m_bExpansionsSelected)
            ApplyFormatRecursive(pDC, s, format);
        // Tested after the work, so a selection within a single statement is still formatted once.
        if (s == last)
            break;
    }
}

void CEditor::ApplyAndShow(CDC* pDC, const TEXTFORMAT& format)
{
    ApplyToSelection(pDC, format);
    UpdateFormatCombos();
}

// Formats only the expansion below pStmt; pStmt itself is left to the caller, which may have
// selected just part of its text.
void CEditor::ApplyFormatRecursive(CDC* pDC, SCB* pStmt, const TEXTFORMAT& format)
{
    if (!pStmt || !pStmt->m_pChild)
        return;
    const int zoom = m_pDiagram ? m_pDiagram->m_nScale : 100;
    WalkStatements(pStmt->m_pChild, true, [&](SCB& c, int) {
        // The selection's carets belong to other statements, so each statement here gets its own
        // pair around its whole text.
        CARET start = TextStart(&c);
        CARET end = TextEnd(&c);
        c.ApplyFormat(pDC, &start, &end, format, zoom, &m_caretInsert);
    });
}

// Each style has one code to set it and one to clear it, and the request carries the code as it
// is. The switch only keeps the editor's flag in step: STYLE_CLEAR_BOLD enters the bold case and,
// not being STYLE_SET_BOLD, makes m_bBold false.
void CEditor::ApplyStyle(CDC* pDC, int nCode)
{
    TEXTFORMAT format = OneChange();
    format.m_nStyle = nCode;
    switch (nCode) {
    case STYLE_SET_BOLD:
    case STYLE_CLEAR_BOLD:
        m_bBold = nCode == STYLE_SET_BOLD;
        break;
    case STYLE_SET_ITALIC:
    case STYLE_CLEAR_ITALIC:
        m_bItalic = nCode == STYLE_SET_ITALIC;
        break;
    case STYLE_SET_UNDERLINE:
    case STYLE_CLEAR_UNDERLINE:
        m_bUnderline = nCode == STYLE_SET_UNDERLINE;
        break;
    case STYLE_SET_STRIKEOUT:
    case STYLE_CLEAR_STRIKEOUT:
        m_bStrikeOut = nCode == STYLE_SET_STRIKEOUT;
        break;
    // Any other code leaves the four flags alone but still goes to the selection.
    default:
        break;
    }
    ApplyAndShow(pDC, format);
    m_pView->ReportChange(0);
}

void CEditor::ApplyFace(CDC* pDC, const std::string& face, int nPitchAndFamily)
{
    TEXTFORMAT format = OneChange();
    // ReadFormatAt cuts names to the same length, so a long face compares equal to m_szShownFace
    // whichever way it came in.
    m_szFace = format.m_face = face.substr(0, kMaxFaceLength);
    m_nPitchAndFamily = format.m_nPitchAndFamily = static_cast<BYTE>(nPitchAndFamily);
    ApplyAndShow(pDC, format);
}

void CEditor::ApplySize(CDC* pDC, int nPoints)
{
    TEXTFORMAT format = OneChange();
    m_nPointSize = format.m_nSize = nPoints;
    ApplyAndShow(pDC, format);
}

void CEditor::ApplyColor(CDC* pDC, int nColor)
{
    TEXTFORMAT format = OneChange();
    // An index, not a colour value: UpdateFormatCombos uses it as the position in the colour box.
    m_nColor = format.m_nColor = nColor;
    ApplyAndShow(pDC, format);
}

// The three pointers must name the same property: the field in a statement, the function that sets
// it through an expansion, and the editor's own copy.
void CEditor::SetAttribute(int SCB::*attribute, void (*subtree)(SCB*, int), int CCommonFormat::*common, int value)
{
    if (ReachesStatements() && m_caretSelStart.m_pStatement) {
        SCB* last = m_caretSelEnd.m_pStatement;
        for (SCB* s = m_caretSelStart.m_pStatement; s; s = s->m_pNext) {
            // The subtree function sets s as well, so the plain assignment is needed only without
            // expansions.
            if (m_bExpansionsSelected)
                subtree(s, value);
            else
                s->*attribute = value;
            if (s == last)
                break;
        }
    }
    this->*common = value;
    UpdateFormatCombos();
}

void CEditor::SetBracketFormat(int nBracket)
{
    SetAttribute(&SCB::m_nBracket, &SetBracketFormatSubtree, &CCommonFormat::m_nBracket, nBracket);
}

void CEditor::SetTextAlignment(int nAlign)
{
    SetAttribute(&SCB::m_nTextAlign, &SetTextAlignmentSubtree, &CCommonFormat::m_nTextAlign, nAlign);
}

void CEditor::SetOperatorAlignment(int nAlign)
{
    SetAttribute(&SCB::m_nOpAlign, &SetOperatorAlignmentSubtree, &CCommonFormat::m_nOpAlign, nAlign);
}

void CEditor::SetOrDisplay(int nOrWord)
{
    SetAttribute(&SCB::m_bOrWord, &SetOrDisplaySubtree, &CCommonFormat::m_bOrWord, nOrWord);
}

void CEditor::SetAndDisplay(int nAndWord)
{
    SetAttribute(&SCB::m_bAndWord, &SetAndDisplaySubtree, &CCommonFormat::m_bAndWord, nAndWord);
}

void CEditor::SetBracketFormatSubtree(SCB* pStmt, int nBracket)
{
    SetSubtree(pStmt, &SCB::m_nBracket, nBracket);
}

void CEditor::SetTextAlignmentSubtree(SCB* pStmt, int nAlign)
{
    SetSubtree(pStmt, &SCB::m_nTextAlign, nAlign);
}

void CEditor::SetOperatorAlignmentSubtree(SCB* pStmt, int nAlign)
{
    SetSubtree(pStmt, &SCB::m_nOpAlign, nAlign);
}

void CEditor::SetOrDisplaySubtree(SCB* pStmt, int nOrWord)
{
    SetSubtree(pStmt, &SCB::m_bOrWord, nOrWord);
}

void CEditor::SetAndDisplaySubtree(SCB* pStmt, int nAndWord)
{
    SetSubtree(pStmt, &SCB::m_bAndWord, nAndWord);
}

// Without a statement the editor's format stays as it was. The attributes come from the caret's
// own statement, while the text format may come from an earlier one.
void CEditor::ReadFormatAt(CARET* pCaret)
{
    SCB* s = pCaret ? pCaret->m_pStatement : nullptr;
    if (!s)
        return;
    m_bOrWord = s->m_bOrWord;
    m_bAndWord = s->m_bAndWord;
    m_nTextAlign = s->m_nTextAlign;
    m_nOpAlign = s->m_nOpAlign;
    m_nBracket = s->m_nBracket;

    // The format of the run at the caret, or of the nearest text run before it: back along the line, the
    // earlier lines, the previous sibling, the parent.
    int format = 0;
    SCB* at = s;
    int line = pCaret->m_nLine;
    int run = pCaret->m_nRun;
    while (at) {
        const CStringBlock* r = at->GetRun(line, run);
        if (r && !r->IsObject()) {
            format = r->GetFormat();
            break;
        }
        if (r && run > 0) {
            --run;
        } else if (line > 0) {
            --line;
            // An empty line gives -1, which fails the run > 0 test above.
            run = static_cast<int>(at->m_lines[static_cast<std::size_t>(line)].size()) - 1;
        } else {
            at = at->m_pPrev ? at->m_pPrev : at->m_pParent;
            if (!at)
                break;
            line = at->GetLineCount() - 1;
            run = line >= 0 ? static_cast<int>(at->m_lines[static_cast<std::size_t>(line)].size()) - 1 : -1;
            if (line < 0)
                line = 0;
        }
    }
    // The format may have been found in another statement but is looked up in this one's table, so
    // the statements searched must share a table.
    CFontTable* table = s->m_pFontTable;
    if (!table)
        return;
    // A base that is gone draws as font 0; its face is font 0's too.
    const LOGFONT* lf = table->GetLogFont(format);
    if (!lf)
        lf = table->GetLogFont(0);
    if (lf) {
        m_szFace = lf->Face().substr(0, kMaxFaceLength);
        m_nPitchAndFamily = lf->lfPitchAndFamily;
    }
    // The table counts in tenths of a point and the fraction is dropped: 120 gives 12, 105 gives
    // 10.
    m_nPointSize = table->GetSize(format) / 10;
    m_nColor = table->GetColorIndex(format);
    // The style is read from the format number itself, without the table.
    const int style = FontStyleOf(format);
    m_bBold = (style & FS_BOLD) ? TRUE : FALSE;
    m_bItalic = (style & FS_ITALIC) ? TRUE : FALSE;
    m_bUnderline = (style & FS_UNDERLINE) ? TRUE : FALSE;
    m_bStrikeOut = (style & FS_STRIKEOUT) ? TRUE : FALSE;
}

// The m_szShownFace, m_nShownSize and m_nShownColor members remember what each box shows, and an
// equal value is skipped. Code that changes a box by another way must update them too, or the box
// keeps its wrong entry.
void CEditor::UpdateFormatCombos()
{
    if (IComboBox* face = m_pView->GetCombo(ID_COMBO_FACE)) {
        if (m_szFace.empty()) {
            face->SetCurSel(-1);
            // Forgetting the shown face makes the same name count as new when it returns.
            m_szShownFace.clear();
        } else if (m_szFace != m_szShownFace) {
            m_szShownFace = m_szFace;
            // The entry that stands for the face's own place in the table: a sorted list can hold a longer
            // name that begins with this one before it.
            const int index = FindFace(m_szFace);
            const int item = index >= 0 ? ItemWithData(*face, static_cast<DWORD>(index)) : CB_ERR;
            if (item != CB_ERR)
                face->SetCurSel(item);
            else
                face->ShowText(m_szFace); // a face of a file that this system's list lacks stays what it is
            face->EnableWindow(FALSE);
        }
    }
    // A value below 0 means the selection's runs differ: the box shows nothing.
    auto show = [this](int id, int value, int& shown, int index) {
        IComboBox* combo = m_pView->GetCombo(id);
        if (!combo)
            return;
        if (value < 0) {
            combo->SetCurSel(-1);
            shown = -1;
        } else if (value != shown) {
            shown = value;
            combo->SetCurSel(index);
            combo->EnableWindow(FALSE);
        }
    };
    // The size box is indexed by whole points from kFirstComboSize: that size is item 0, and one
    // three points larger is item 3.
    show(ID_COMBO_SIZE, m_nPointSize, m_nShownSize, m_nPointSize - kFirstComboSize);
    show(ID_COMBO_COLOR, m_nColor, m_nShownColor, m_nColor);
}

void CEditor::UpdateFormatAt(CARET* pCaret)
{
    ReadFormatAt(pCaret);
    UpdateFormatCombos();
}
