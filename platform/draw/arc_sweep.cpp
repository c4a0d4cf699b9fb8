/*
 * Computes an arc's start and sweep in degrees, both as ray angles and as ellipse parameters,
 * measured with y up. Starts lie in [0, 360); sweeps are negative for AD_CLOCKWISE and positive
 * otherwise. The rectangle overload derives centre and half axes and calls the other.
 */
#include "platform/draw/arc_sweep.h"

#include <cmath>
#include <numbers>

namespace {

double Degrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

// Into [0, 360).
double Wrap(double degrees)
{
    double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360 : d;
}

} // namespace

CArcSweep GetArcSweep(
    double cx, double cy, double a, double b, double sx, double sy, double ex, double ey, bool yUp, int direction)
{
    // Page vectors: y up, whatever the coordinates do.
    const double flip = yUp ? 1 : -1;
    const double vsx = sx - cx, vsy = (sy - cy) * flip;
    const double vex = ex - cx, vey = (ey - cy) * flip;

    CArcSweep sweep;
    sweep.startDegrees = Wrap(Degrees(std::atan2(vsy, vsx)));
    // The parameter of the point where a ray meets the ellipse: tan t = (a / b) tan(angle).
    sweep.startParameter = Wrap(Degrees(std::atan2(a * vsy, b * vsx)));
    const double endDegrees = Wrap(Degrees(std::atan2(vey, vex)));
    const double endParameter = Wrap(Degrees(std::atan2(a * vey, b * vex)));

    // Start and end on one ray from the centre, or either at the centre itself, mean a full turn,
    // not an empty arc.
    const bool sameRay = vsx * vey - vsy * vex == 0 && vsx * vex + vsy * vey >= 0;
    if (sameRay) {
        sweep.sweepDegrees = sweep.sweepParameter = direction == AD_CLOCKWISE ? -360 : 360;
        return sweep;
    }
    // From 90 to 0 degrees, clockwise gives -90 and the other direction Wrap(-90) = 270.
    if (direction == AD_CLOCKWISE) {
        sweep.sweepDegrees = -Wrap(sweep.startDegrees - endDegrees);
        sweep.sweepParameter = -Wrap(sweep.startParameter - endParameter);
    } else {
        sweep.sweepDegrees = Wrap(endDegrees - sweep.startDegrees);
        sweep.sweepParameter = Wrap(endParameter - sweep.startParameter);
    }
    return sweep;
}

CArcSweep GetArcSweep(const CRect& rect, CPoint start, CPoint end, bool yUp, int direction)
{
    // Normalizing keeps the half axes from being negative.
    const CRect r = rect.NormalizedRect();
    return GetArcSweep((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0, r.Width() / 2.0, r.Height() / 2.0, start.x,
        start.y, end.x, end.y, yUp, direction);
}
