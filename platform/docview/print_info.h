#pragma once

#include "platform/core/geometry.h"

#include <memory>

class QPrinter;

// Flags of the print dialog, with the system's values.
constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

// What the print dialog is asked and answers: its flags and the page range.
struct PRINTDLG {
    DWORD Flags = 0;
    WORD nFromPage = 0xFFFF;
    WORD nToPage = 0;
    WORD nMinPage = 1;
    WORD nMaxPage = 0xFFFF;
    WORD nCopies = 1;
};

// The print dialog of a job as the view sees it before it runs and after it was answered.
class CPrintDialog {
public:
    explicit CPrintDialog(DWORD flags) { m_pd.Flags = flags; }
    PRINTDLG m_pd;
};

// One print job or one preview as the framework hands it to the view's printing overrides: the print
// dialog's choices, the page range the view sets, the page being printed and whether to go on. It owns the
// printer of the job once the print dialog (or, in preview, the printer set up) gave one.
class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT page) { m_pPD->m_pd.nMinPage = static_cast<WORD>(page); }
    void SetMaxPage(UINT page) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(page); }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    // The range chosen in the print dialog; the whole document (from the first page to the last that the view
    // set) when no range was chosen.
    UINT GetFromPage() const;
    UINT GetToPage() const;

    std::unique_ptr<CPrintDialog> m_pPD;
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    // Pages the preview shows side by side, from the application's profile; 0 until first chosen.
    UINT m_nNumPreviewPages = 0;
    // The printer of the job (owned), null until DoPreparePrinting found one.
    std::unique_ptr<QPrinter> m_pPrinter;
};
