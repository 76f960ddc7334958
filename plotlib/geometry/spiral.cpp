/*
 * Samples the clothoid from its zero-curvature end by arc length. The local coordinates come from
 * series in the tangent angle and are laid along the start bearing. A spiral given from its curved
 * end is turned around first and then sampled from the far end back, so the points still run from
 * the given point 1.
 */
#include "plotlib/geometry/spiral.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plotlib::geometry {
namespace {

// More chords than any drawable spiral needs; keeps absurd values finite.
constexpr double kMaxChords = 100000.0;

bool all_finite(const SpiralRecord& r) {
  return std::isfinite(r.bearing1) && std::isfinite(r.bearing2) && finite(r.point1) &&
         finite(r.point2) && std::isfinite(r.radius) && std::isfinite(r.length);
}

}  // namespace

Polyline spiral_points(const SpiralRecord& given, Scales scales) {
  if (!all_finite(given) || !scales.usable() || given.turn == 0) return {};
  SpiralRecord r = given;
  bool backwards = false;
  // Swapping the ends reverses the tangent at the new start by 180 degrees and mirrors the turn.
  if (r.origin != 1) {
    // A part range holds arc lengths in place of point 2, so there is no
    // second end to take the spiral from.
    if (r.bearing2 > 998.9) return {};
    std::swap(r.point1, r.point2);
    const double old_bearing1 = r.bearing1;
    r.bearing1 = r.bearing2 - 180.0;
    r.bearing2 = old_bearing1;
    r.turn = -r.turn;
    backwards = true;
  }
  double s_from = 0.0;
  double s_to = r.length;
  if (r.bearing2 > 998.9) {
    s_from = r.point2.x;
    s_to = r.point2.y;
  }
  const double range = s_to - s_from;
  if (range < 1e-5 || r.radius < static_cast<double>(1e-5f) || r.length <= 0.0) return {};

  const double alpha = r.bearing1 / 57.295779;
  const double turn = r.turn > 0 ? 1.0 : -1.0;
  // tau = k·s² is the tangent angle s²/(2RL). It is negative for a left turn, which sends the
  // offset y to the left of the bearing.
  const double k = 1.0 / (2.0 * -turn * r.radius * r.length);
  const double c216 = static_cast<double>(1.0f / 216.0f);
  const double c3 = static_cast<double>(1.0f / 3.0f);
  const double c1320 = static_cast<double>(1.0f / 1320.0f);
  const double ca = std::cos(alpha);
  const double sa = std::sin(alpha);
  const Point origin = r.point1;
  // Uses series terms up to τ⁶ for the clothoid's along and across coordinates. The result puts x
  // along the bearing direction (sin, cos) and y along its right-hand side (cos, −sin).
  auto at = [&](double s) {
    const double tau = k * s * s;
    const double t2 = tau * tau;
    const double x = s * (1.0 - t2 / 10.0 + t2 * t2 * c216 - t2 * t2 * t2 / 9360.0);
    const double y = s * tau * (c3 - t2 / 42.0 + t2 * t2 * c1320 - t2 * t2 * t2 / 75600.0);
    return Point{origin.x + ca * y + sa * x, origin.y + ca * x - sa * y};
  };

  // Chords are at most 5 mm on paper or 0.07 of the radius. At 1:1000 with radius 200 and range
  // 100, the chord is min(5, 14) = 5, giving 20 chords of 5 units. At least 2 chords are always
  // drawn.
  const double chord = std::min(0.005 * scales.x, 0.07 * r.radius);
  double n = std::round(range / chord);
  n = std::clamp(n, 2.0, kMaxChords);
  const int count = static_cast<int>(n);
  double ds = range / n;
  double s = s_from;
  if (backwards) {
    s = s_to;
    ds = -ds;
  }
  Polyline points;
  points.reserve(static_cast<std::size_t>(count) + 1);
  points.push_back(at(s));
  // Produces count + 1 points; the last lands on the far end of the range, up to rounding.
  for (int i = 1; i <= count; ++i) points.push_back(at(s + i * ds));
  return points;
}

}  // namespace plotlib::geometry
