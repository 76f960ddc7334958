#pragma once
// Transition spiral (clothoid) of plot record 241, as the chain of points the
// line routine joins.

#include "plotlib/geometry/point.hpp"

namespace plotlib::geometry {

struct SpiralRecord {
  double bearing1 = 0.0;  // degrees clockwise from +Y, tangent at point 1
  double bearing2 = 0.0;  // tangent at point 2; above 998.9 marks a part range
  Point point1;
  Point point2;           // or, with a part range, the first and last arc length
  double radius = 0.0;    // at the curved end
  double length = 0.0;
  int turn = 1;           // 1 left, -1 right, seen from point 1 to point 2
  int origin = 1;         // 1: point 1 is the zero-curvature end
};

// The points from point 1 to point 2 (or over the part range). Empty when
// nothing is drawn: a range or radius below 1e-5, a length of 0 or below, a
// turn of 0, a part range described from the curved end, or values that are
// not finite. A turn other than 1 or -1 counts by its sign.
[[nodiscard]] Polyline spiral_points(const SpiralRecord& record, Scales scales);

}  // namespace plotlib::geometry
