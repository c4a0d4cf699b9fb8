#pragma once

#include "platform/docview/combo_box.h"

#include <QComboBox>
#include <functional>

// Combo-box styles.
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_SORT = 0x0100;

// A drop-down list on the toolkit's combo box. The user's choice and the closing of the list are told
// through the callbacks (the notifications CBN_SELCHANGE and CBN_CLOSEUP); code that sets the selection
// tells nothing.
class CComboBox : public QComboBox, public IComboBox {
public:
    explicit CComboBox(QWidget* parent = nullptr);

    // The list is `dropHeight` pixels high when open; sorted lists keep their entries in order.
    BOOL Create(DWORD style, int width, int dropHeight, UINT id);
    UINT GetDlgCtrlID() const { return m_nID; }

    int GetCount() const override;
    int GetCurSel() const override;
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
    BOOL IsWindowEnabled() const override;

    std::function<void(UINT id)> m_onSelChange;
    std::function<void(UINT id)> m_onCloseUp;

protected:
    void hidePopup() override;

private:
    UINT m_nID = 0;
    bool m_bSorted = false;
    int m_nDropHeight = 0;
};
