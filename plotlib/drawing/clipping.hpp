#pragma once
// Keeping drawing inside the current area's window (window X minimum to
// X maximum, Y minimum to Y maximum of the drawing state, world units).
// A point on an edge counts as inside.

#include "plotlib/core/plot_context.hpp"

namespace plotlib {

// Cuts the segment (a1, b1)-(a2, b2) at the edge a = `edge`, where a is the
// coordinate cut (x, or y with the pairs passed swapped). side +1 keeps the
// part with a <= edge, -1 the part with a >= edge. Does nothing when `flag`
// is 1 or more on entry; sets it to 1 when the segment lies outside (a
// segment that only touches the edge from outside is outside). The kept
// end is moved onto the edge in place.
void chline(double& a1, double& b1, double& a2, double& b2, double edge, int side, int& flag);

// Cuts a segment to the area window, edge by edge (X maximum, X minimum,
// Y maximum, Y minimum). False, with the ends unchanged or partly cut,
// when nothing of it lies inside.
[[nodiscard]] bool cut_to_window(const Store& window, double& x1, double& y1, double& x2, double& y2);

// Sets `flag` to 1 when (x, y) lies outside the area window; leaves it
// unchanged otherwise.
void chpnt(const Store& window, double x, double y, int& flag);

// Moves the arc point P = (x, y) onto the window edge between P and its
// neighbour Q = (qx, qy) on the same arc: `ex` is the X edge and `ey` the
// Y edge to try, `r` the radius, (cx, cy) the centre and `quadrant` (1 to 4)
// the quadrant of the circle where the crossing lies. `flag` becomes 1 when
// P was moved.
void chcirc(const Store& window, double& x, double& y, double qx, double qy, double ex, double ey, double r,
            double cx, double cy, int quadrant, int& flag);

}  // namespace plotlib
