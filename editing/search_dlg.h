#pragma once

#include "platform/docview/dialog.h"

#include <QPointer>
#include <string>

class CTezomaView;
class SCB;

// What the modeless Find and Replace dialogs share: the Find What text, Match Case, the Start choice and
// Search Hidden with their controls, where the next search goes on, the red end-of-diagram notice, and Find
// Next itself. A dialog searches the diagram view active in the main window, which need not be the view that
// opened it; once that view is gone, or while no diagram view is active, its buttons only beep. The dialog
// lives from its command to Cancel (or its close box) and then goes with its window; the opening view
// remembers it until then.
class CSearchDlg : public CDialog {
public:
    // The ids of the shared controls in a dialog's template.
    struct CControls {
        int findWhat;
        int firstStart; // "Current Statement", then "Diagram Beginning"
        int matchCase;
        int notice;
        DWORD helpContext;
    };

    CSearchDlg(UINT idTemplate, const CControls& controls, CTezomaView* view);

    // Clears where the search goes on and shows the dialog.
    BOOL Create(QWidget* parent = nullptr) override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    void OnFindNext();
    void OnHelp();
    // The text the notice shows now: the end of the diagram, or blanks.
    std::string GetNotice() const;

    // The edit fields take no more.
    static constexpr int kMaxChars = 50;
    static constexpr int START_CURRENT_STATEMENT = 0;
    static constexpr int START_DIAGRAM_BEGINNING = 1;

    std::string m_strFindWhat;
    BOOL m_bMatchCase = FALSE;
    int m_nStart = -1;
    BOOL m_bSearchHidden = FALSE;
    // The statement of the last match, where the next search goes on; null after the end of the diagram. It is
    // only compared with the insertion point's statement, never followed: it may have been deleted since.
    SCB* m_pSearchStatement = nullptr;
    int m_nSearchPos = 0; // the character position in that statement where the next search starts
    QPointer<CTezomaView> m_pView; // the view that opened the dialog

protected:
    // The diagram view the buttons act on, or null (after a beep) when there is none.
    CTezomaView* TargetView() const;
    // Find Next on the target: the start point, the remembered values, the walk and the notice. FALSE when
    // there was nothing to search for or nothing to search in.
    BOOL FindNextOn(CTezomaView& view);
    // The view's walk for this kind of dialog; the statement of the match or null.
    virtual SCB* Walk(CTezomaView& view) = 0;
    // Puts this dialog's values into the view's last values, which preset its next dialog of this kind.
    virtual void StoreLastValues(CTezomaView& view) const = 0;
    // The view no longer remembers this dialog.
    virtual void Forget(CTezomaView& view) = 0;
    virtual void OnMatchShown(CTezomaView&) { }

private:
    void ShowNotice(bool atEnd);

    CControls m_controls;
};
