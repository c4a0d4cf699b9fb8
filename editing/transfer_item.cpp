/*
 * Holds the ids of the two private clipboard formats and registers each while it is 0, so later
 * calls leave registered ids alone.
 */
#include "editing/transfer_item.h"

CLIPFORMAT g_cfStatementsPrivate = 0;
CLIPFORMAT g_cfTextPrivate = 0;

void RegisterTransferFormats()
{
    if (!g_cfStatementsPrivate)
        g_cfStatementsPrivate
            = RegisterClipboardFormat("Tezoma Statements Private", "application/x-tezoma-statements-private");
    if (!g_cfTextPrivate)
        g_cfTextPrivate = RegisterClipboardFormat("Tezoma Text Private", "application/x-tezoma-text-private");
}
