#pragma once

#include "platform/docview/dialog.h"

#include <string>

// The modal Footnote dialog: one edit field with the footnote text, OK, Cancel, Delete and Help. Delete ends
// the dialog as OK does, with m_bDelete set. The Footnote command of the view makes it on the stack.
class CFootnoteDlg : public CDialog {
public:
    explicit CFootnoteDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDelete();
    void OnHelp();

    const CCommandMap& GetCommandMap() const override;

    // Footnotes made here hold at most this many characters; a longer one read from a file keeps its length.
    static constexpr int kMaxChars = 90;

    BOOL m_bDelete = FALSE;
    std::string m_strFootnote;

private:
    int m_nMaxChars = kMaxChars; // set from the preset as the dialog opens
};
