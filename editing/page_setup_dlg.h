#pragma once

#include "model/page_setup_data.h"
#include "platform/docview/dialog.h"

// The Page Setup dialog: the ten header and footer items of a diagram and its print options, in the rows and
// boxes of dialog template 110. The caller fills the values from the diagram's header block, runs it modally
// on the stack and stores the values back on OK.
class CPageSetupDlg : public CDialog, public CPageSetupData {
public:
    explicit CPageSetupDlg(QWidget* parent = nullptr);

    // Row by row in the order the values are checked: Date, Page Number, text rows 1 to 7, Time, then the
    // options; a line must be 1 to 4, a size 6 to 30 points, a text of rows 1 to 6 at most 30 characters.
    void DoDataExchange(CDataExchange* pDX) override;
    const CCommandMap& GetCommandMap() const override;

    void OnHelp();
};
