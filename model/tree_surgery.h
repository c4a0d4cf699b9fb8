#pragma once

#include "platform/core/geometry.h"

#include <memory>
#include <vector>

class CDiagram;
class CEmbeddedItem;
class SCB;

// The temporary changes made to a diagram while a piece of its tree is written, measured or drawn on its own:
// cut sibling links, statements hung under a stand-in parent, cleared selected marks, a stand-in root and the
// rectangles that embedded items get from a layout of that piece. Each change is recorded as it is made and
// undone, newest first, by Restore or at the latest when the guard leaves scope, whichever way it is left; a
// stand-in root the guard was given is then freed without the statements it held. Nothing of the tree is owned.
class CTreeSurgery {
public:
    explicit CTreeSurgery(CDiagram& diagram);
    ~CTreeSurgery();
    CTreeSurgery(const CTreeSurgery&) = delete;
    CTreeSurgery& operator=(const CTreeSurgery&) = delete;

    void CutNext(SCB* s);
    void CutPrev(SCB* s);
    void SetParent(SCB* s, SCB* parent);
    void ClearSelected(SCB* s);
    void KeepItemRect(CEmbeddedItem* item);
    // Makes root the diagram's root until the guard restores the real one.
    void SetRoot(SCB* root);
    // Keeps a stand-in root made for the while; its expansion is taken away from it before it is freed.
    SCB* AdoptStandIn(std::unique_ptr<SCB> standIn);

    // Undoes every change so far; the guard stays usable.
    void Restore();

private:
    enum class Change { next, prev, parent, selected, itemRect, root };
    struct Record {
        Change change;
        SCB* statement = nullptr;
        SCB* link = nullptr;
        BOOL selected = FALSE;
        CEmbeddedItem* item = nullptr;
        CRect rect;
    };

    CDiagram& m_diagram;
    std::vector<Record> m_records;
    std::vector<std::unique_ptr<SCB>> m_standIns;
};
