#include "platform/docview/data_exchange.h"

#include "platform/commands/framework_texts.h"
#include "platform/commands/resource_provider.h"
#include "platform/core/services.h"
#include "platform/docview/dialog.h"
#include "platform/qt/qt_text.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <algorithm>

namespace {

QLineEdit* EditOf(CDataExchange* pDX, int id)
{
    return qobject_cast<QLineEdit*>(pDX->m_pDlgWnd->GetDlgItem(id));
}

} // namespace

void CDataExchange::Fail()
{
    m_bFailed = true;
    if (QWidget* control = m_pDlgWnd->GetDlgItem(m_idLastControl))
        control->setFocus();
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value)
{
    pDX->m_idLastControl = id;
    QLineEdit* edit = EditOf(pDX, id);
    if (!edit)
        return;
    if (pDX->m_bSaveAndValidate) {
        // The field takes no character without a Windows-1252 byte, so the conversion holds.
        value = FromQString(edit->text()).value_or(value);
        return;
    }
    const QString text = ToQString(value);
    edit->setMaxLength(std::max(edit->maxLength(), static_cast<int>(text.size())));
    edit->setText(text);
}

void DDX_Check(CDataExchange* pDX, int id, BOOL& value)
{
    pDX->m_idLastControl = id;
    auto* box = qobject_cast<QAbstractButton*>(pDX->m_pDlgWnd->GetDlgItem(id));
    if (!box)
        return;
    if (pDX->m_bSaveAndValidate)
        value = box->isChecked() ? TRUE : FALSE;
    else
        box->setChecked(value != 0);
}

void DDX_Radio(CDataExchange* pDX, int firstId, int& value)
{
    pDX->m_idLastControl = firstId;
    auto* first = qobject_cast<QAbstractButton*>(pDX->m_pDlgWnd->GetDlgItem(firstId));
    if (!first || !first->group())
        return;
    const QList<QAbstractButton*> buttons = first->group()->buttons();
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked())
                value = i;
        return;
    }
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(i == value);
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int maxChars)
{
    if (pDX->m_bSaveAndValidate) {
        if (static_cast<int>(value.size()) > maxChars) {
            AfxMessageBox(FormatMessage(kAfxParseStringSize, std::to_string(maxChars)), MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        return;
    }
    if (QLineEdit* edit = EditOf(pDX, pDX->m_idLastControl))
        edit->setMaxLength(std::max(maxChars, static_cast<int>(edit->text().size())));
}
