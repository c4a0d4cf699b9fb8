#pragma once

#include "platform/core/geometry.h"
#include "platform/core/object.h"

#include <memory>

class CDC;

// What the model needs of an embedded object held in statement text. The container item of the shell
// implements it; destroying an item is the one way it leaves its document (its storage goes, and no view
// keeps it selected). Items are objects of the archive: statement text stores them with their class, and
// only classes derived from this one are read into an object run.
class CEmbeddedItem : public CObject {
public:
    ~CEmbeddedItem() override = default;

    // The object's rectangle in the diagram's logical units; (0, 0, 0, 0) while its text is out of view.
    virtual CRect GetRect() const = 0;
    virtual void SetRect(const CRect& rect) = 0;
    // A new item of the same document holding a copy of this one's data; null when the copy failed.
    virtual std::unique_ptr<CEmbeddedItem> Clone() const = 0;
    // Show the item as an icon from now on (a pasted copy is shown so).
    virtual void SetIconAspect() = 0;
    // Draws the object's presentation into rect; aspect -1 means the item's current aspect.
    virtual bool DrawItem(CDC* dc, const CRect& rect, int aspect = -1) = 0;

    const CRuntimeClass* GetRuntimeClass() const override { return &classCEmbeddedItem; }
    static const CRuntimeClass classCEmbeddedItem;
};
