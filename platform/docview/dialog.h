#pragma once

#include "platform/commands/cmd_target.h"
#include "platform/commands/dialog_template.h"

#include <QDialog>
#include <map>
#include <string>
#include <vector>

class CDataExchange;
class QPushButton;

// A dialog built from its template in the resources: controls at their dialog-unit places converted
// with the template font's base units. Buttons send their ids as commands (IDOK to OnOK, IDCANCEL to
// OnCancel); Enter is OK and Esc is Cancel even without such buttons. Modal through DoModal, or modeless
// through Create.
class CDialog : public QDialog, public CCmdTarget {
public:
    explicit CDialog(UINT idTemplate, QWidget* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally; IDOK, IDCANCEL or the code given to EndDialog.
    virtual int DoModal();
    // Shows the dialog without a modal loop.
    virtual BOOL Create(QWidget* parent = nullptr);
    void EndDialog(int result);

    // Shows the members in the controls.
    virtual BOOL OnInitDialog();
    // Takes the members back from the controls with validation and closes with IDOK when they are valid.
    virtual void OnOK();
    virtual void OnCancel() { EndDialog(2); }
    // The dialog's exchange of its members with its controls; none in the base.
    virtual void DoDataExchange(CDataExchange* pDX) { (void)pDX; }
    // Toward the controls, or back from them with validation: FALSE when a validation failed (the user has
    // been told, and the control has the focus).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* pCmdUI) override;

    QWidget* GetDlgItem(int id) const;
    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    // The number in an edit box; translated is set to whether its text was one.
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    // The ids of the radio buttons of the group that starts at firstId, in the template's order.
    std::vector<int> GetRadioGroup(int firstId) const;
    const CDialogTemplate* GetTemplate() const { return m_pTemplate; }
    UINT GetTemplateId() const { return m_nIDTemplate; }
    // Pixels of one dialog unit across and down, with the template's font.
    double UnitX() const { return m_unitX; }
    double UnitY() const { return m_unitY; }
    int GetResult() const { return m_nResult; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void OnButton(int id);

    UINT m_nIDTemplate;
    const CDialogTemplate* m_pTemplate = nullptr;
    std::map<int, QWidget*> m_items;
    bool m_bBuilt = false;
    bool m_bModal = false;
    int m_nResult = 0;
    double m_unitX = 1.5;
    double m_unitY = 1.625;
};
