/*
 * Puts the list-box style interface of IComboBox on a QComboBox. A shown text is either the
 * current entry or, with no entry selected, the placeholder, and the methods keep these two apart:
 * SetCurSel clears the placeholder and ShowText clears the selection. Changes made by code run
 * with signals blocked, while the user's choice reaches m_onSelChange and a closing list
 * m_onCloseUp, both with the id that Create stored.
 */
#include "platform/qt/qt_combo_box.h"

#include "platform/qt/qt_text.h"

#include <QAbstractItemView>

CComboBox::CComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // The box takes the focus by a click but is passed over by the Tab key.
    setFocusPolicy(Qt::ClickFocus);
    // The toolkit shows a text without an entry as a placeholder, greyed; here it is a value like the entries.
    QPalette shown = palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        shown.setColor(group, QPalette::PlaceholderText, shown.color(group, QPalette::ButtonText));
    setPalette(shown);
    // The activated signal comes from the user's choice only, and also when the same entry is
    // chosen again.
    connect(this, &QComboBox::activated, this, [this](int) {
        if (m_onSelChange)
            m_onSelChange(m_nID);
    });
}

BOOL CComboBox::Create(DWORD style, int width, int dropHeight, UINT id)
{
    m_nID = id;
    m_bSorted = (style & CBS_SORT) != 0;
    m_nDropHeight = dropHeight;
    setEditable(false);
    setFixedWidth(width);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The dropped list shows as many entries as its height holds.
    const int rows = std::max(1, dropHeight / std::max(1, fontMetrics().height() + 2) - 1);
    // With a drop height of 100 and a font 18 high, a row counts as 20 and 100 / 20 - 1 gives 4
    // entries. A height too small for that still gives one.
    setMaxVisibleItems(rows);
    return TRUE;
}

int CComboBox::GetCount() const
{
    return count();
}

int CComboBox::GetCurSel() const
{
    return currentIndex();
}

int CComboBox::SetCurSel(int index)
{
    const QSignalBlocker quiet(this);
    // Otherwise a text left by ShowText would reappear, and be returned by GetWindowText, once the
    // selection is cleared.
    setPlaceholderText(QString());
    // An index outside the list clears the selection, as -1 does.
    if (index < 0 || index >= count()) {
        setCurrentIndex(-1);
        // Asking for -1 is a normal request to clear; with three entries, index 7 clears as well
        // but reports CB_ERR.
        return index == -1 ? -1 : CB_ERR;
    }
    setCurrentIndex(index);
    return index;
}

void CComboBox::ShowText(const std::string& text)
{
    const QSignalBlocker quiet(this);
    // The placeholder is displayed only while no entry is current.
    setCurrentIndex(-1);
    setPlaceholderText(ToQString(text));
}

std::string CComboBox::GetWindowText() const
{
    const QString shown = currentIndex() >= 0 ? currentText() : placeholderText();
    // A text that cannot be converted comes back empty.
    return FromQString(shown).value_or(std::string());
}

// Selects the first entry after startAfter that begins with the text, ignoring case: "ar" finds
// "Arial". Pass -1 to search from the first entry; the search ends at the last one and does not
// wrap. Without a match the selection stays.
int CComboBox::SelectString(int startAfter, const std::string& text)
{
    const QString wanted = ToQString(text);
    for (int i = startAfter + 1; i < count(); ++i)
        if (itemText(i).startsWith(wanted, Qt::CaseInsensitive)) {
            SetCurSel(i);
            return i;
        }
    return CB_ERR;
}

// Compares the whole entry, ignoring case, where SelectString is content with its beginning; the
// selection does not change.
int CComboBox::FindStringExact(int startAfter, const std::string& text) const
{
    const QString wanted = ToQString(text);
    for (int i = startAfter + 1; i < count(); ++i)
        if (itemText(i).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return CB_ERR;
}

std::string CComboBox::GetLBText(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return FromQString(itemText(index)).value_or(std::string());
}

int CComboBox::AddString(const std::string& text)
{
    const QString item = ToQString(text);
    int at = count();
    // The new entry goes before the first one that sorts after it, so equals keep their order of
    // arrival: "b" added to "a", "B", "c" lands at index 2. This relies on the entries being in
    // order already.
    if (m_bSorted)
        for (int i = 0; i < count(); ++i)
            if (item.compare(itemText(i), Qt::CaseInsensitive) < 0) {
                at = i;
                break;
            }
    const QSignalBlocker quiet(this);
    // The toolkit selects the first entry of an empty list; a list box's selection stays as it was.
    const bool none = currentIndex() < 0;
    insertItem(at, item);
    // Only the index is reset, not the placeholder, so a text set by ShowText survives the filling
    // of the list.
    if (none)
        setCurrentIndex(-1);
    return at;
}

DWORD CComboBox::GetItemData(int index) const
{
    if (index < 0 || index >= count())
        return static_cast<DWORD>(CB_ERR);
    // An entry that was never given data yields 0.
    return itemData(index).toUInt();
}

int CComboBox::SetItemData(int index, DWORD data)
{
    if (index < 0 || index >= count())
        return CB_ERR;
    setItemData(index, static_cast<uint>(data));
    return 0;
}

// Returns TRUE when the box was disabled before the call, not when it was enabled.
BOOL CComboBox::EnableWindow(BOOL enable)
{
    const BOOL was = isEnabled() ? FALSE : TRUE;
    // The base class version is named on purpose: the override would call m_onCloseUp, and a list
    // closed by disabling reports nothing.
    if (!enable)
        QComboBox::hidePopup();
    setEnabled(enable != FALSE);
    return was;
}

BOOL CComboBox::IsWindowEnabled() const
{
    return isEnabled() ? TRUE : FALSE;
}

// The toolkit calls this to close the list. The callback comes last, so it finds the list already
// closed.
void CComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (m_onCloseUp)
        m_onCloseUp(m_nID);
}
