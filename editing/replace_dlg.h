#pragma once

#include "editing/search_dlg.h"
#include "model/caret.h"

// The modeless Replace dialog: Find Next selects and remembers the next match in the active diagram window,
// Replace puts the Replace With text in place of the remembered match and searches on, Replace All does so
// up to the end of the diagram and puts the insertion point back where it was. Made on the heap by the view's
// Replace command, with the opening view as its parent window.
class CReplaceDlg : public CSearchDlg {
public:
    explicit CReplaceDlg(CTezomaView* view);

    BOOL Create(QWidget* parent = nullptr) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFindNext();
    void OnReplace();
    void OnReplaceAll();
    // Whether the view's selection is the text match this dialog found last. A statement selection never is,
    // so Replace cannot delete statements.
    bool IsRememberedMatch(const CTezomaView& view) const;

    const CCommandMap& GetCommandMap() const override;

    std::string m_strReplaceWith;
    // Set when this dialog's Find Next found a match, whose ends it remembers; cleared by Replace before it
    // searches on and by an empty Find What.
    BOOL m_bMatchFound = FALSE;
    CARET m_matchStart;
    CARET m_matchEnd;
    BOOL m_bReplaceAll = FALSE;

protected:
    SCB* Walk(CTezomaView& view) override;
    void StoreLastValues(CTezomaView& view) const override;
    void Forget(CTezomaView& view) override;
    void OnMatchShown(CTezomaView& view) override;

private:
    void FindNextIn(CTezomaView& view);
    // Replace on the view: FALSE when there was nothing to search for, or the view would not delete the
    // remembered match (it then stays remembered).
    BOOL ReplaceIn(CTezomaView& view);
};
