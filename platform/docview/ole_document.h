#pragma once

#include "platform/docview/document.h"

#include <functional>
#include <vector>

class COleClientItem;

// A document that holds embedded objects. The items belong to the document's data; the document lists them
// in its order while both live, closes the running ones before it asks to be saved or goes, and tells its
// views when an item goes so that none keeps pointing at it.
class COleDocument : public CDocument {
public:
    COleDocument();
    ~COleDocument() override;

    virtual void AddItem(COleClientItem* item);
    void RemoveItem(COleClientItem* item);
    const std::vector<COleClientItem*>& GetClientItems() const { return m_clientItems; }
    // The item active in place in view, or null.
    COleClientItem* GetInPlaceActiveItem(const CView* view) const;

    // Every open or active object writes its changes back and stops, then the save prompt comes.
    BOOL SaveModified() override;
    void OnCloseDocument() override;
    // An object active in the view stops (with its changes) before the view leaves.
    void RemoveView(CView* view) override;
    // Ends every running object, with its changes or without.
    void CloseRunningItems(BOOL save);
    // Every running object with changes writes them into its storage and runs on, so that a file written
    // next holds what the objects show.
    void UpdateRunningItems();

private:
    // The step on every object that runs, while it is still in the document.
    void ForEachRunningItem(const std::function<void(COleClientItem&)>& step);

    std::vector<COleClientItem*> m_clientItems; // not owned
};
