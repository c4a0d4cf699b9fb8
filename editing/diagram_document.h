#pragma once

#include "editing/transfer_item.h"
#include "platform/core/geometry.h"

#include <memory>

class CDiagram;
class CTezomaView;

// What the diagram view needs of its document beyond the framework's: the diagram, the document extent and
// the server items of data transfer. The shell's diagram document provides it.
class IDiagramDocument {
public:
    virtual ~IDiagramDocument() = default;
    virtual CDiagram* GetDiagram() const = 0;
    // The extent in logical units, which the view keeps equal to the diagram's size.
    virtual void SetExtent(int cx, int cy) = 0;
    // The server item of one copy, drag or paste of the kind given, for the view; null where the document has
    // none (then nothing is copied or pasted).
    virtual std::unique_ptr<CTransferItem> CreateTransferItem(int /*kind*/, CTezomaView* /*view*/) { return nullptr; }
};
