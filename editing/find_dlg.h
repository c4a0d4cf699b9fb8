#pragma once

#include "editing/search_dlg.h"

// The modeless Find dialog: Find Next selects the next match in the active diagram window, Cancel closes it.
// Made on the heap by the view's Find command, owned by the main window.
class CFindDlg : public CSearchDlg {
public:
    explicit CFindDlg(CTezomaView* view);

    const CCommandMap& GetCommandMap() const override;

protected:
    SCB* Walk(CTezomaView& view) override;
    void StoreLastValues(CTezomaView& view) const override;
    void Forget(CTezomaView& view) override;
};
