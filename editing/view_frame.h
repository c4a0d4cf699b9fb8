#pragma once

#include "platform/core/geometry.h"

#include <string>

class CTezomaView;
class CView;
class IComboBox;

// What a diagram view needs of the frame that holds its bars: the four combo boxes (by command id), the
// footnote bar and the drag in progress. The main frame provides it; so will the in-place frame.
class IViewFrame {
public:
    virtual ~IViewFrame() = default;
    // The combo box of the id (face, size, colour or scale), or null.
    virtual IComboBox* GetCombo(UINT id) = 0;
    virtual void SetFootnoteText(const std::string& text) = 0;
    // The view whose drag is running, or null; one drag at a time runs in the program.
    virtual CTezomaView* GetDragSourceView() const = 0;
    virtual void SetDragSourceView(CTezomaView* view) = 0;
};
