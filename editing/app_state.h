#pragma once

#include "platform/core/geometry.h"

class CFontTable;

// What every view shares through the application object: the font table and whether the printer's page
// must be read again. The application object is one of these; the views find it through the framework.
class CTezomaAppState {
public:
    CTezomaAppState();
    virtual ~CTezomaAppState();
    CTezomaAppState(const CTezomaAppState&) = delete;
    CTezomaAppState& operator=(const CTezomaAppState&) = delete;

    // A Print Setup ran (whatever the user chose): the next paint of every diagram reads its page again.
    void PrinterChanged();

    // TRUE from the start and after every Print Setup; a view's first paint clears it.
    BOOL m_bPrinterChanged = TRUE;
    // Counts printer settings: a diagram remembers the one its page size came from, so every diagram (not
    // only the first painted) takes a new setting.
    int m_nPrinterGeneration = 1;
    CFontTable* m_pFontTable = nullptr; // not owned here; the application object owns it

    // The state of the running application, or null when none exists (a test without one).
    static CTezomaAppState* Get();

private:
    static CTezomaAppState* s_pCurrent;
};
