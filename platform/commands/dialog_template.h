#pragma once

#include "platform/core/geometry.h"

#include <string>
#include <vector>

// A dialog as stored data: caption, size and font, and its controls, all placed in dialog units (a quarter
// of the font's average character width across, an eighth of its height down). Texts are Windows-1252.
struct CDialogControl {
    enum Kind {
        Static, // text, left aligned
        Icon, // the icon resource `image`
        Picture, // the bitmap resource `image`
        Button,
        DefButton,
        Edit,
        CheckBox,
        Radio,
        GroupBox,
        Frame, // an unnamed etched rectangle
    };

    Kind kind = Static;
    int id = -1; // -1: a control without an id
    std::string text;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT image = 0;
    bool group = false; // starts a group of radio buttons
    int maxChars = 0; // edits: 0 no limit
    bool autoScroll = true; // edits: scroll horizontally while typing
};

struct CDialogTemplate {
    UINT id = 0;
    std::string caption;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::string fontFace = "MS Sans Serif";
    int fontPoints = 8;
    bool hasCaption = true;
    std::vector<CDialogControl> controls;

    const CDialogControl* Find(int controlId) const;
};
