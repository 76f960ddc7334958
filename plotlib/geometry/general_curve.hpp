#pragma once
// General curve of plot record 211: from one end point through the corner
// formed by the lines to a corner point, to the other end point.

#include "plotlib/geometry/point.hpp"

namespace plotlib::geometry {

// Parameter steps for which a chord keeps about 0.08 world units from the
// curve C + u w^e + v (1 - w)^e, at parameter w, with A = |u|^2, B = 2 u.v,
// C' = |v|^2 and D = |u x v| / 0.32; each between 0.01 and 0.3.
[[nodiscard]] double hp5(double a, double b, double c, double d, double w);
[[nodiscard]] double h1p5(double a, double b, double c, double d, double w);
[[nodiscard]] double h2(double a, double b, double c, double d, double w);
[[nodiscard]] double h3(double a, double b, double c, double d, double w);

// The exponent for a shape number E (ten times the exponent).
[[nodiscard]] double general_curve_exponent(double shape);

// The points from p1 to p2. Empty when the corner and p2 both lie outside
// the window; just p1 and p2 when the three points are on one line.
[[nodiscard]] Polyline general_curve_points(Point p1, Point p2, Point corner, double shape,
                                            const Window& window);

}  // namespace plotlib::geometry
