/*
 * Backs the formatting tests with in-memory combo boxes and a frame that hands them out by control
 * id. Selecting, showing text and enabling append to a box's log, while filling its entries does
 * not, so a test reads the log to see what the editor wrote. The fixture fills the face table,
 * lists it in the frame and ties new views to that frame, which must outlive them.
 */
#include "format_fixture.h"

#include "editing/face_table.h"
#include "model/scb.h"
#include "resources/resource.h"
#include "resources/toolbars.h"

#include <algorithm>

CARET StartOf(SCB* s)
{
    CARET c;
    c.m_pStatement = s;
    s->CaretToPoint(nullptr, &c, CARET_TEXT_START);
    return c;
}

CARET EndOf(SCB* s)
{
    CARET c;
    c.m_pStatement = s;
    s->CaretToPoint(nullptr, &c, CARET_TEXT_END);
    return c;
}

// Typed text is dropped even when the index is out of range; a bad index also clears the selection
// and logs "clear".
int CRecordingCombo::SetCurSel(int index)
{
    m_shown.clear();
    if (index < 0 || index >= GetCount()) {
        m_nCurSel = -1;
        m_log.push_back("clear");
        return index == -1 ? -1 : CB_ERR;
    }
    m_nCurSel = index;
    m_log.push_back("select " + m_entries[static_cast<std::size_t>(index)].first);
    return index;
}

void CRecordingCombo::ShowText(const std::string& text)
{
    m_nCurSel = -1;
    m_shown = text;
    m_log.push_back("show " + text);
}

std::string CRecordingCombo::GetWindowText() const
{
    // A selected entry wins over text set by ShowText, which is why ShowText first resets the
    // selection to -1.
    return m_nCurSel >= 0 ? m_entries[static_cast<std::size_t>(m_nCurSel)].first : m_shown;
}

int CRecordingCombo::SelectString(int startAfter, const std::string& text)
{
    // The search starts after startAfter and does not wrap, so -1 covers the whole list. The first
    // prefix match wins: with entries "4" to "127", "1" selects "10". A miss leaves selection and
    // log untouched.
    for (int i = startAfter + 1; i < GetCount(); ++i)
        if (m_entries[static_cast<std::size_t>(i)].first.rfind(text, 0) == 0)
            return SetCurSel(i);
    return CB_ERR;
}

int CRecordingCombo::FindStringExact(int startAfter, const std::string& text) const
{
    for (int i = startAfter + 1; i < GetCount(); ++i)
        if (m_entries[static_cast<std::size_t>(i)].first == text)
            return i;
    return CB_ERR;
}

std::string CRecordingCombo::GetLBText(int index) const
{
    return index >= 0 && index < GetCount() ? m_entries[static_cast<std::size_t>(index)].first : std::string();
}

int CRecordingCombo::AddString(const std::string& text)
{
    m_entries.emplace_back(text, 0);
    return GetCount() - 1;
}

DWORD CRecordingCombo::GetItemData(int index) const
{
    return index >= 0 && index < GetCount() ? m_entries[static_cast<std::size_t>(index)].second
                                            : static_cast<DWORD>(CB_ERR);
}

int CRecordingCombo::SetItemData(int index, DWORD data)
{
    if (index < 0 || index >= GetCount())
        return CB_ERR;
    m_entries[static_cast<std::size_t>(index)].second = data;
    return 0;
}

BOOL CRecordingCombo::EnableWindow(BOOL enable)
{
    // The result tells whether the box was disabled before, as the Windows call does.
    const BOOL was = m_bEnabled ? FALSE : TRUE;
    m_bEnabled = enable;
    m_log.push_back(enable ? "enable" : "disable");
    return was;
}

CRecordingFrame::CRecordingFrame()
{
    ListFaces();
    for (int size = kFirstComboSize; size <= kLastComboSize; ++size)
        m_size.m_entries.emplace_back(std::to_string(size), static_cast<DWORD>(size));
    for (const COLORNAME* c = g_colorNames; c->name; ++c)
        m_color.m_entries.emplace_back(c->name, static_cast<DWORD>(c->number));
    for (const CScaleEntry& e : ScaleEntries())
        m_scale.m_entries.emplace_back(e.text, static_cast<DWORD>(e.data));
}

void CRecordingFrame::ListFaces()
{
    m_face.m_entries.clear();
    for (int i = 0; i < g_faceCount; ++i)
        m_face.m_entries.emplace_back(g_faceTable[i].m_szName, static_cast<DWORD>(i));
    // Pairs sort by name first, and each keeps its table index as data, so an entry's position may
    // differ from its data.
    std::sort(m_face.m_entries.begin(), m_face.m_entries.end());
    m_face.m_nCurSel = -1;
}

void CRecordingFrame::ClearLogs()
{
    for (CRecordingCombo* c : { &m_face, &m_size, &m_color, &m_scale })
        c->m_log.clear();
}

IComboBox* CRecordingFrame::GetCombo(UINT id)
{
    switch (id) {
    case ID_COMBO_FACE:
        return &m_face;
    case ID_COMBO_SIZE:
        return &m_size;
    case ID_COMBO_COLOR:
        return &m_color;
    case ID_COMBO_SCALE:
        return &m_scale;
    default:
        return nullptr;
    }
}

FormatTest::FormatTest()
{
    FillFaceTable({ { "Liberation Sans Narrow", FF_SWISS }, { "Times New Roman", FF_ROMAN } });
    // The frame was built before this body ran, so its face list predates the table filled above.
    m_frame.ListFaces();
}

FormatTest::~FormatTest()
{
    // m_frame is destroyed before the base class's members, so views pointing to it must go first.
    m_views.clear();
}

CTezomaView* FormatTest::NewFramedView()
{
    CTezomaView* view = NewView();
    view->m_pMainFrame = &m_frame;
    CEditor& e = *view->GetEditor();
    // Resetting what the editor remembers as shown keeps the update from taking the boxes as
    // already current.
    e.m_szShownFace.clear();
    e.m_nShownSize = -1;
    e.m_nShownColor = -1;
    e.UpdateFormatCombos();
    // Drops the entries from this first fill, so tests see only later writes.
    m_frame.ClearLogs();
    return view;
}
