#pragma once
// Parabola from a start to an end point touching the lines to a corner point
// (plot record 231, and the short pieces of the best-fit curve).

#include "plotlib/geometry/point.hpp"

namespace plotlib::geometry {

// The points from p1 to p3, p1 first and p3 exactly last, in steps of 0.5 to
// 5 mm on paper, at most `most_steps` on each side of the corner (the rest
// of a side straight). Empty for values that are not finite or unusable
// scales.
[[nodiscard]] Polyline parabola_points(Point p1, Point p3, Point corner, Scales scales,
                                       double most_steps = 100000.0);

}  // namespace plotlib::geometry
