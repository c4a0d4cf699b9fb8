#pragma once

#include "diagram_object_fixture.h"
#include "gui_fixture.h"
#include "platform/io/storage.h"

#include <string>

class CInPlaceFrame;
class CTezomaCntrItem;
class CTezomaView;

// The program running on a diagram file built here: the first statement "Outer" has two sub-statements,
// "Objects " followed by a diagram object (reading "Inner", itself holding one reading "Innermost") and another
// program's picture, and "Spare".
class EmbeddingGuiTest : public GuiTest {
protected:
    void SetUp() override;
    CTezomaView* View() const;
    CTezomaDoc* Doc() const;
    CTezomaCntrItem* DiagramObject() const;
    CTezomaCntrItem* ForeignObject() const;
    // The view repainted now, so that the objects stand where the user sees them.
    void Paint(CTezomaView* view = nullptr) const;
    // The centre of an object in the view's client pixels.
    QPoint CentreOf(CTezomaCntrItem* item, CTezomaView* view = nullptr) const;
    void Click(QPoint at, Qt::KeyboardModifiers keys = {}, CTezomaView* view = nullptr) const;
    // Press, release, double click, release, as the system sends them.
    void DoubleClick(QPoint at, Qt::KeyboardModifiers keys = {}, CTezomaView* view = nullptr) const;
    // The in-place frame of an item active in place, and its view.
    static CInPlaceFrame* FrameOf(CTezomaCntrItem* item);
    static CTezomaView* InnerView(CTezomaCntrItem* item);
    // The view that takes the keys of a running object: in place its inner view, else its own window's.
    static CTezomaView* ObjectView(CTezomaCntrItem* item);

    std::string m_path;
};
