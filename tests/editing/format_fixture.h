#pragma once

#include "editing/view_frame.h"
#include "editing_fixture.h"
#include "platform/docview/combo_box.h"
#include "platform/docview/frame_wnd.h"
#include "platform/docview/view.h"

#include <string>
#include <utility>
#include <vector>

// A combo box that records what the program writes into it: "select <entry text>", "clear", "show <text>",
// "disable", "enable". Selecting by a prefix works as the toolkit's box does, so a search by prefix shows.
class CRecordingCombo : public IComboBox {
public:
    int GetCount() const override { return static_cast<int>(m_entries.size()); }
    int GetCurSel() const override { return m_nCurSel; }
    int SetCurSel(int index) override;
    void ShowText(const std::string& text) override;
    std::string GetWindowText() const override;
    int SelectString(int startAfter, const std::string& text) override;
    int FindStringExact(int startAfter, const std::string& text) const override;
    std::string GetLBText(int index) const override;
    int AddString(const std::string& text) override;
    DWORD GetItemData(int index) const override;
    int SetItemData(int index, DWORD data) override;
    BOOL EnableWindow(BOOL enable = TRUE) override;
    BOOL IsWindowEnabled() const override { return m_bEnabled; }

    std::vector<std::pair<std::string, DWORD>> m_entries;
    int m_nCurSel = -1;
    std::string m_shown;
    BOOL m_bEnabled = TRUE;
    std::vector<std::string> m_log;
};

// A main window with recording combo boxes: the face box lists the face table as the real one does (sorted,
// each entry's data its place in the table), the size box 4 to 127, the colour box the 8 colours.
class CRecordingFrame : public CFrameWnd, public IViewFrame {
public:
    CRecordingFrame();
    IComboBox* GetCombo(UINT id) override;
    void SetFootnoteText(const std::string&) override { }
    CTezomaView* GetDragSourceView() const override { return nullptr; }
    void SetDragSourceView(CTezomaView*) override { }
    // Fills the face box again from the face table.
    void ListFaces();
    void ClearLogs();

    CRecordingCombo m_face;
    CRecordingCombo m_size;
    CRecordingCombo m_color;
    CRecordingCombo m_scale;
};

// A view of the document that only records the update hints it gets.
class CHintView : public CView {
public:
    void OnDraw(CDC*) override { }
    void OnUpdate(CView*, LPARAM hint, CObject*) override { m_hints.push_back(hint); }
    std::vector<LPARAM> m_hints;
};

// A caret at the start or the end of a statement's text.
CARET StartOf(SCB* s);
CARET EndOf(SCB* s);

// The editing fixture with the view's combo boxes on a recording frame.
class FormatTest : public EditingTest {
protected:
    FormatTest();
    ~FormatTest() override;
    // A view shown on the recording frame, its combo boxes written afresh.
    CTezomaView* NewFramedView();

    CRecordingFrame m_frame;
};
