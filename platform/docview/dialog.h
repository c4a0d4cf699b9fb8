#pragma once

#include "platform/commands/cmd_target.h"
#include "platform/commands/dialog_template.h"

#include <QDialog>
#include <map>
#include <string>

class CDataExchange;
class QPushButton;

// A dialog built from its template in the resources: controls at their dialog-unit places converted
// with the template font's base units. Buttons send their ids as commands (IDOK to OnOK, IDCANCEL to
// OnCancel); Enter is OK and Esc is Cancel even without such buttons. Modal through DoModal, or modeless
// through Create. Edit fields take only characters with a Windows-1252 byte. The controls show the members
// that DoDataExchange names once the dialog is initialised, and OK saves them back before it ends the dialog.
class CDialog : public QDialog, public CCmdTarget {
public:
    explicit CDialog(UINT idTemplate, QWidget* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally; IDOK, IDCANCEL or the code given to EndDialog.
    virtual int DoModal();
    // Shows the dialog without a modal loop.
    virtual BOOL Create(QWidget* parent = nullptr);
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel() { EndDialog(2); }
    // FALSE when saving failed a validation.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange*) { }
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* pCmdUI) override;

    QWidget* GetDlgItem(int id) const;
    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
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
