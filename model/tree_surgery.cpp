/*
 * Changes a diagram in place and takes the changes back from a single stack of old values. The
 * edit methods push a record before they write, and Restore pops the records and writes the old
 * values back. The destructor calls Restore too, which does nothing more if the stack is already
 * empty.
 */
#include "model/tree_surgery.h"

#include "model/diagram.h"
#include "model/embedded_item.h"
#include "model/scb.h"

CTreeSurgery::CTreeSurgery(CDiagram& diagram)
    : m_diagram(diagram)
{
}

CTreeSurgery::~CTreeSurgery()
{
    Restore();
}

void CTreeSurgery::CutNext(SCB* s)
{
    // If push_back throws, the link is still uncut and the earlier records still match the tree.
    m_records.push_back(Record { Change::next, s, s->m_pNext, FALSE, nullptr, {} });
    s->m_pNext = nullptr;
}

void CTreeSurgery::CutPrev(SCB* s)
{
    m_records.push_back(Record { Change::prev, s, s->m_pPrev, FALSE, nullptr, {} });
    s->m_pPrev = nullptr;
}

void CTreeSurgery::SetParent(SCB* s, SCB* parent)
{
    m_records.push_back(Record { Change::parent, s, s->m_pParent, FALSE, nullptr, {} });
    s->m_pParent = parent;
}

void CTreeSurgery::ClearSelected(SCB* s)
{
    m_records.push_back(Record { Change::selected, s, nullptr, s->m_bSelected, nullptr, {} });
    s->m_bSelected = FALSE;
}

void CTreeSurgery::KeepItemRect(CEmbeddedItem* item)
{
    // Nothing is changed here, so this has to be called before the layout that moves the item.
    m_records.push_back(Record { Change::itemRect, nullptr, nullptr, FALSE, item, item->GetRect() });
}

void CTreeSurgery::SetRoot(SCB* root)
{
    // The old root travels in the link field; there is no statement to name.
    m_records.push_back(Record { Change::root, nullptr, m_diagram.m_pRoot, FALSE, nullptr, {} });
    m_diagram.m_pRoot = root;
}

SCB* CTreeSurgery::AdoptStandIn(std::unique_ptr<SCB> standIn)
{
    // The returned pointer stays valid while m_standIns grows, but not past Restore, which frees
    // the statement.
    m_standIns.push_back(std::move(standIn));
    return m_standIns.back().get();
}

void CTreeSurgery::Restore()
{
    // Each change was recorded before it was made, so undoing needs no memory and cannot fail.
    while (!m_records.empty()) {
        // A copy, because pop_back destroys the record. Newest first matters when one field was
        // changed twice: a parent set from A to B to C goes back to B, then to A.
        const Record r = m_records.back();
        m_records.pop_back();
        switch (r.change) {
        case Change::next:
            r.statement->m_pNext = r.link;
            break;
        case Change::prev:
            r.statement->m_pPrev = r.link;
            break;
        case Change::parent:
            r.statement->m_pParent = r.link;
            break;
        case Change::selected:
            r.statement->m_bSelected = r.selected;
            break;
        case Change::itemRect:
            r.item->SetRect(r.rect);
            break;
        case Change::root:
            m_diagram.m_pRoot = r.link;
            break;
        }
    }
    for (std::unique_ptr<SCB>& standIn : m_standIns) {
        standIn->m_pChild = nullptr;
        standIn->m_pNext = nullptr;
    }
    m_standIns.clear();
}
