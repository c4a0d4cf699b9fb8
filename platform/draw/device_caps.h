#pragma once

// Indexes of GetDeviceCaps.
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;

// What a device context tells of its device: resolution in pixels per inch, the drawable area in pixels and
// millimetres, and for printers the whole sheet and where the drawable area lies on it (0 elsewhere).
struct CDeviceCaps {
    int logPixelsX = 96;
    int logPixelsY = 96;
    int horzRes = 0;
    int vertRes = 0;
    int horzSize = 0;
    int vertSize = 0;
    int physicalWidth = 0;
    int physicalHeight = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;

    bool operator==(const CDeviceCaps&) const = default;
};
