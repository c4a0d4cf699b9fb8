#pragma once

#include "platform/core/geometry.h"

#include <string>

class CFontTable;

// A font wanted by what it is: face, pitch and family, colour, size in tenths of a point, zoom and style bits,
// with the height a new base is made with (each caller has its own rule for it).
struct CFontRequest {
    std::string face;
    BYTE pitchAndFamily = 0;
    int colour = 0;
    int size = 100;
    int zoom = 100;
    int style = 0;
    int height = -35;
};

// The format id of the requested font: an existing variant of that style, else the variant made on an
// existing equal base, else a new base (and its variant). Looking for the base before adding one keeps equal
// bases from piling up when a style is used for the first time. Takes no reference.
int FindOrAddFont(CFontTable& table, const CFontRequest& request);

// The request that describes the font of format id as it is (an id without a base describes font 0's face),
// so a caller changes only what it means to change. Height is the stored-size rule at the entry's zoom.
CFontRequest DescribeFont(const CFontTable& table, int id);

// The colour an entry was made with, as FindFont compares it (GetColorIndex brings it into 0..7).
int EntryColourOf(const CFontTable& table, int id);
