/*
 * Moves values between a dialog's members and its controls, in the direction m_bSaveAndValidate
 * gives, and checks them on the way back. A DDX function records its control in the CDataExchange
 * before it touches the value. The DDV functions take no id and rely on that record, so each has
 * to follow the DDX call for its own value. Fail throws, so the exchanges after a failed one don't
 * run and the members they would have filled stay as they were.
 */
#include "platform/docview/data_exchange.h"

#include "platform/commands/framework_texts.h"
#include "platform/commands/resource_provider.h"
#include "platform/core/services.h"
#include "platform/docview/dialog.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// A decimal integer with an optional sign, blanks around it allowed.
bool ParseInt(std::string_view text, int& value)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus, so a plus is taken off first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Refuses a number followed by other text (12a stops at the a) and one too large for int;
    // value is written only past this point, so a failure leaves it alone.
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

} // namespace

CDataExchange::CDataExchange(CDialog* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate)
    , m_pDlgWnd(dialog)
{
}

void CDataExchange::PrepareCtrl(int id)
{
    m_idLastControl = id;
    m_bEditLastControl = false;
}

void CDataExchange::PrepareEditCtrl(int id)
{
    m_idLastControl = id;
    m_bEditLastControl = true;
}

void CDataExchange::Fail()
{
    // Without such a control no focus is set, but the exchange still ends.
    if (QWidget* control = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
        control->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(control); edit && m_bEditLastControl)
            edit->selectAll();
    }
    throw CUserException();
}

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(id, std::to_string(value));
        return;
    }
    if (!ParseInt(pDX->m_pDlgWnd->GetDlgItemText(id), value)) {
        AfxMessageBox(kAfxParseInt, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value)
{
    pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        value = pDX->m_pDlgWnd->GetDlgItemText(id);
        return;
    }
    // A limit on typing never cuts a longer text the dialog is given: the field shows it whole.
    if (auto* edit = qobject_cast<QLineEdit*>(pDX->m_pDlgWnd->GetDlgItem(id)))
        edit->setMaxLength(std::max(edit->maxLength(), static_cast<int>(value.size())));
    // Has to follow the raised limit, as QLineEdit cuts set text to maxLength: 14 characters under
    // a limit of 10 raise it to 14 first.
    pDX->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Check(CDataExchange* pDX, int id, BOOL& value)
{
    pDX->PrepareCtrl(id);
    auto* box = qobject_cast<QAbstractButton*>(pDX->m_pDlgWnd->GetDlgItem(id));
    if (!box)
        return;
    if (pDX->m_bSaveAndValidate)
        value = box->isChecked() ? TRUE : FALSE;
    else
        box->setChecked(value != FALSE);
}

void DDX_Radio(CDataExchange* pDX, int id, int& value)
{
    pDX->PrepareCtrl(id);
    const std::vector<int> group = pDX->m_pDlgWnd->GetRadioGroup(id);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    for (std::size_t i = 0; i < group.size(); ++i) {
        auto* radio = qobject_cast<QAbstractButton*>(pDX->m_pDlgWnd->GetDlgItem(group[i]));
        if (!radio)
            continue;
        if (pDX->m_bSaveAndValidate) {
            // The first checked button wins; i counts the skipped entries too, so with the third
            // of three checked the value is 2.
            if (radio->isChecked() && value < 0)
                value = static_cast<int>(i);
        } else {
            radio->setChecked(static_cast<int>(i) == value);
        }
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum)
{
    // Both bounds are allowed: for 1 to 10, 10 passes and 11 fails.
    if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum))
        return;
    AfxMessageBox(
        FormatMessage(kAfxParseIntRange, std::to_string(minimum), std::to_string(maximum)), MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int count)
{
    if (!pDX->m_bSaveAndValidate) {
        // Reads the text already shown, so the DDX_Text call comes first: with a count of 8 and 12
        // characters shown the limit becomes 12.
        if (auto* edit = qobject_cast<QLineEdit*>(pDX->m_pDlgWnd->GetDlgItem(pDX->GetLastControl())))
            edit->setMaxLength(std::max(count, static_cast<int>(edit->text().size())));
        return;
    }
    if (static_cast<int>(value.size()) <= count)
        return;
    AfxMessageBox(FormatMessage(kAfxParseStringSize, std::to_string(count)), MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}
