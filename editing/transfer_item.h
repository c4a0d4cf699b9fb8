#pragma once

#include "platform/docview/clipboard_formats.h"
#include "platform/docview/ole_server_item.h"

// The kinds of data a transfer item writes or reads. A view copies, drags and pastes kinds 2, 3 and 5; the
// others are written on the way (4 and 6 with a statement copy, 5 with a text copy) or by the document (1).
constexpr int ITEM_DOCUMENT = 1;
constexpr int ITEM_STATEMENTS = 2;
constexpr int ITEM_TEXT = 3;
constexpr int ITEM_STATEMENT_OBJECT = 4;
constexpr int ITEM_TEXT_PLAIN = 5;
constexpr int ITEM_STATEMENTS_PLAIN = 6;

// The program's own transfer formats, registered by the first document; 0 until then.
extern CLIPFORMAT g_cfStatementsPrivate;
extern CLIPFORMAT g_cfTextPrivate;
// Registers both unless they are registered already.
void RegisterTransferFormats();

// What a view needs of the server item that carries one copy, drag or paste: the item's own formats through
// the framework's server item, and for pasted text a reading in two steps, so that a move can delete its
// source between reading and inserting. The document makes one for the view (IDiagramDocument); the view
// deletes it after the one operation.
class CTransferItem : public COleServerItem {
public:
    explicit CTransferItem(int kind)
        : m_nKind(kind)
    {
    }

    // What the item writes or reads now (ITEM_*).
    int m_nKind;
    // Reading text (kinds 3 and 5) keeps the lines it read for InsertReadLines instead of inserting them.
    BOOL m_bKeepReadLines = FALSE;
    // Set once reading changed the diagram, even when it failed after that (statements linked before the
    // data ran out stay in the tree).
    BOOL m_bChangedDiagram = FALSE;

    // Inserts the lines a kept reading left at the editor's insertion point.
    virtual void InsertReadLines() = 0;
};
