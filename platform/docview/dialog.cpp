#include "platform/docview/dialog.h"

#include "platform/commands/resource_provider.h"
#include "platform/core/services.h"
#include "platform/docview/data_exchange.h"
#include "platform/qt/qt_resources.h"
#include "platform/qt/qt_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <algorithm>
#include <charconv>

namespace {

// Edit boxes hold Windows-1252 text, as the members they exchange with: a character without a byte there is
// refused with a beep as it is typed or pasted, rather than lost with the whole text on OK.
class CCp1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        if (FromQString(input))
            return Acceptable;
        MessageBeep(-1);
        return Invalid;
    }
};

// The font a template names; faces the system lacks fall back to the program's sans-serif face.
QFont TemplateFont(const CDialogTemplate& t)
{
    QFont font(QString::fromStdString(t.fontFace), t.fontPoints);
    font.setStyleHint(QFont::SansSerif);
    const QString family = QFontInfo(font).family();
    if (family.compare(QString::fromStdString(t.fontFace), Qt::CaseInsensitive) != 0) {
        font.setFamily("Arial");
        font.setPointSize(t.fontPoints);
    }
    return font;
}

// The right edge, in dialog units, that a left-aligned text at c may run to: the nearest control beside it
// on its row, the box around it, or else the dialog's edge.
int RoomToTheRight(const CDialogTemplate& t, const CDialogControl& c)
{
    int limit = t.cx;
    for (const CDialogControl& other : t.controls) {
        if (&other == &c || other.y >= c.y + c.cy || other.y + other.cy <= c.y)
            continue;
        const bool box = other.kind == CDialogControl::GroupBox || other.kind == CDialogControl::Frame;
        if (other.x >= c.x + c.cx)
            limit = std::min(limit, other.x);
        else if (box && other.x <= c.x && other.x + other.cx >= c.x + c.cx)
            limit = std::min(limit, other.x + other.cx);
    }
    return limit;
}

} // namespace

CDialog::CDialog(UINT idTemplate, QWidget* parent)
    : QDialog(parent)
    , m_nIDTemplate(idTemplate)
    , m_pTemplate(Resources().FindDialog(idTemplate))
{
}

CDialog::~CDialog() = default;

void CDialog::Build()
{
    if (m_bBuilt)
        return;
    m_bBuilt = true;
    if (!m_pTemplate)
        return;
    const CDialogTemplate& t = *m_pTemplate;
    const QFont font = TemplateFont(t);
    setFont(font);
    // Dialog units are those of the template's font as the system measures it (8-point "MS Sans Serif" has
    // base units of 6 x 13 pixels at 96 dots per inch), so pictures and controls keep their stored sizes
    // whatever face stands in for it here. Other fonts and sizes scale from it.
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
    const double scale = dpi / 96.0 * t.fontPoints / 8.0;
    m_unitX = 6.0 / 4.0 * scale;
    m_unitY = 13.0 / 8.0 * scale;
    auto place = [this](QWidget* w, const CDialogControl& c) {
        w->setGeometry(qRound(c.x * m_unitX), qRound(c.y * m_unitY), qRound(c.cx * m_unitX), qRound(c.cy * m_unitY));
        if (c.id != -1)
            m_items[c.id] = w;
    };
    // A check box or radio button whose text runs wider in the substitute face takes the free room beside it.
    auto widen = [this, &t](QAbstractButton* button, const CDialogControl& c) {
        const int needed = button->sizeHint().width();
        if (needed <= button->width())
            return;
        const int room = qRound(RoomToTheRight(t, c) * m_unitX) - button->x();
        button->resize(std::max(button->width(), std::min(needed, room)), button->height());
    };
    if (!t.caption.empty())
        setWindowTitle(ToQString(t.caption));
    if (!t.hasCaption)
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    else
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(qRound(t.cx * m_unitX), qRound(t.cy * m_unitY));

    QButtonGroup* radios = nullptr;
    for (const CDialogControl& c : t.controls) {
        const QString text = ToQString(c.text);
        if (c.kind != CDialogControl::Radio)
            radios = nullptr;
        switch (c.kind) {
        case CDialogControl::Static: {
            auto* label = new QLabel(text, this);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            place(label, c);
            // The face standing in for the template's may run wider. Such a text first takes the free room
            // beside it, so that it keeps the font of its neighbours; only what still does not fit is set a
            // little smaller rather than cut.
            QFont fitted = label->font();
            const int needed = QFontMetrics(fitted).horizontalAdvance(text);
            if (needed > label->width()) {
                const int room = qRound(RoomToTheRight(t, c) * m_unitX) - label->x();
                label->resize(std::max(label->width(), std::min(needed, room)), label->height());
            }
            while (fitted.pointSizeF() > 6.0 && QFontMetrics(fitted).horizontalAdvance(text) > label->width()) {
                fitted.setPointSizeF(fitted.pointSizeF() - 0.25);
                label->setFont(fitted);
            }
            break;
        }
        case CDialogControl::Icon: {
            // An icon control takes the icon's own size, as the system's does.
            auto* label = new QLabel(this);
            label->setPixmap(Pictures().Icon(c.image).pixmap(32, 32));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            place(label, c);
            label->resize(32, 32);
            break;
        }
        case CDialogControl::Picture: {
            auto* label = new QLabel(this);
            label->setPixmap(Pictures().Bitmap(c.image));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            place(label, c);
            break;
        }
        case CDialogControl::Button:
        case CDialogControl::DefButton: {
            auto* button = new QPushButton(text, this);
            button->setAutoDefault(false);
            button->setDefault(c.kind == CDialogControl::DefButton);
            place(button, c);
            const int id = c.id;
            connect(button, &QPushButton::clicked, this, [this, id] { OnButton(id); });
            break;
        }
        case CDialogControl::Edit: {
            auto* edit = new QLineEdit(this);
            edit->setValidator(new CCp1252Validator(edit));
            if (c.maxChars > 0)
                edit->setMaxLength(c.maxChars);
            place(edit, c);
            break;
        }
        case CDialogControl::CheckBox: {
            auto* box = new QCheckBox(text, this);
            place(box, c);
            widen(box, c);
            break;
        }
        case CDialogControl::Radio: {
            auto* radio = new QRadioButton(text, this);
            radio->setAutoExclusive(false);
            if (c.group || !radios) {
                radios = new QButtonGroup(this);
                radios->setExclusive(false);
            }
            radios->addButton(radio);
            // One checked button per group, as the class library's radio groups keep it.
            connect(radio, &QRadioButton::toggled, this, [radios, radio](bool on) {
                if (!on)
                    return;
                for (QAbstractButton* other : radios->buttons())
                    if (other != radio)
                        other->setChecked(false);
            });
            place(radio, c);
            widen(radio, c);
            break;
        }
        case CDialogControl::GroupBox: {
            auto* box = new QGroupBox(text, this);
            place(box, c);
            box->lower();
            break;
        }
        case CDialogControl::Frame: {
            auto* frame = new QFrame(this);
            frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
            place(frame, c);
            frame->lower();
            break;
        }
        }
    }
}

int CDialog::DoModal()
{
    Build();
    m_bModal = true;
    m_nResult = 0;
    if (!OnInitDialog()) {
        m_bModal = false;
        return -1;
    }
    QDialog::exec();
    m_bModal = false;
    return m_nResult;
}

BOOL CDialog::Create(QWidget* parent)
{
    if (parent)
        setParent(parent, windowFlags());
    Build();
    m_nResult = 0;
    if (!OnInitDialog())
        return FALSE;
    show();
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    m_nResult = result;
    done(result);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::OnCmdMsg(UINT id, int code, CCmdUI* pCmdUI)
{
    return DispatchOwnCommand(id, code, pCmdUI);
}

void CDialog::OnButton(int id)
{
    if (id == 1) {
        OnOK();
        return;
    }
    if (id == 2) {
        OnCancel();
        return;
    }
    ExecuteCommand(*this, static_cast<UINT>(id));
}

QWidget* CDialog::GetDlgItem(int id) const
{
    auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

void CDialog::SetDlgItemText(int id, const std::string& text)
{
    QWidget* w = GetDlgItem(id);
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(ToQString(text));
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(ToQString(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(ToQString(text));
    else if (auto* box = qobject_cast<QGroupBox*>(w))
        box->setTitle(ToQString(text));
}

std::string CDialog::GetDlgItemText(int id) const
{
    QWidget* w = GetDlgItem(id);
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w))
        text = label->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        text = edit->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        text = button->text();
    else if (auto* box = qobject_cast<QGroupBox*>(w))
        text = box->title();
    return FromQString(text).value_or(std::string());
}

UINT CDialog::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    std::string text = GetDlgItemText(id);
    const std::size_t start = text.find_first_not_of(' ');
    text.erase(0, start == std::string::npos ? text.size() : start);
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Leading blanks are skipped; anything else than the number, or a number beyond 32 bits, is none.
    const long long lowest = isSigned ? INT32_MIN : 0;
    const long long highest = isSigned ? INT32_MAX : UINT32_MAX;
    const bool ok = error == std::errc() && stop == end && !text.empty() && value >= lowest && value <= highest;
    if (translated)
        *translated = ok ? TRUE : FALSE;
    return ok ? static_cast<UINT>(value) : 0;
}

std::vector<int> CDialog::GetRadioGroup(int firstId) const
{
    std::vector<int> ids;
    if (!m_pTemplate)
        return ids;
    const std::vector<CDialogControl>& controls = m_pTemplate->controls;
    auto it = std::find_if(
        controls.begin(), controls.end(), [firstId](const CDialogControl& c) { return c.id == firstId; });
    for (; it != controls.end() && it->kind == CDialogControl::Radio; ++it) {
        if (it->group && !ids.empty())
            break;
        ids.push_back(it->id);
    }
    return ids;
}

void CDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Enter presses the default button, or is OK where there is none.
            for (QPushButton* b : findChildren<QPushButton*>())
                if (b->isDefault() && b->isEnabled()) {
                    b->click();
                    return;
                }
            OnOK();
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            OnCancel();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void CDialog::reject()
{
    OnCancel();
}

void CDialog::closeEvent(QCloseEvent* event)
{
    // The close box is Cancel.
    if (isVisible() && m_nResult == 0) {
        event->ignore();
        OnCancel();
        return;
    }
    QDialog::closeEvent(event);
}
