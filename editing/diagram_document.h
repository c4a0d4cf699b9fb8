#pragma once

#include "platform/core/geometry.h"

class CDiagram;

// What the diagram view needs of its document beyond the framework's: the diagram and the document extent.
// The shell's diagram document provides it.
class IDiagramDocument {
public:
    virtual ~IDiagramDocument() = default;
    virtual CDiagram* GetDiagram() const = 0;
    // The extent in logical units, which the view keeps equal to the diagram's size.
    virtual void SetExtent(int cx, int cy) = 0;
};
