#pragma once

#include "platform/core/geometry.h"

constexpr int AD_COUNTERCLOCKWISE = 1;
constexpr int AD_CLOCKWISE = 2;

// Where an arc of the system's kind starts and how far it turns, in degrees as seen on the page:
// 0 at three o'clock, positive counter-clockwise. The arc runs on the ellipse in a bounding box from the
// point where the ray from the centre through the start point meets the ellipse to the one where the ray
// through the end point meets it; rays that coincide give the whole ellipse.
struct CArcSweep {
    double startDegrees = 0;
    // In (0, 360] counter-clockwise, [-360, 0) clockwise.
    double sweepDegrees = 0;
    // The start as the parameter t of (cx + a cos t, cy + b sin t) on the page, which is what toolkits that
    // draw ellipse arcs by parameter take; equal to startDegrees on a circle.
    double startParameter = 0;
    double sweepParameter = 0;
};

// All coordinates in one system; yUp tells whether its y grows up the page (logical units under the view's
// mapping) or down (device pixels). a and b are the half-width and half-height of the ellipse.
CArcSweep GetArcSweep(double cx, double cy, double a, double b, double sx, double sy, double ex, double ey, bool yUp,
    int direction = AD_COUNTERCLOCKWISE);

// The same for a bounding rectangle taken as it is given, corners in any order.
CArcSweep GetArcSweep(const CRect& rect, CPoint start, CPoint end, bool yUp, int direction = AD_COUNTERCLOCKWISE);
