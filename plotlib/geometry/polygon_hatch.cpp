/*
 * Turns the polygon into a frame where hatch lines run along u at a fixed w. It then walks down
 * from the highest line that lies a whole number of spacings from the reference, collecting the u
 * of every edge crossing, pairing the crossings into segments and turning those back to world
 * units. A line's number still advances when the line meets fewer than two edges and so draws
 * nothing.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "plotlib/geometry/hatching.hpp"

namespace plotlib::geometry {
namespace {

// More crossings than this on one line stop the hatching with kHatchNonConvex; the lines already
// laid are kept.
constexpr int kMaxCrossings = 10;

}  // namespace

HatchLayout polygon_hatch(double angle, double spacing, Point reference,
                          const std::vector<Point>& polygon) {
  HatchLayout layout;
  // The test is written negated so that a NaN spacing also fails.
  if (!(spacing > 0.001) || !std::isfinite(spacing)) {
    layout.error = kHatchSpacingTooSmall;
    return layout;
  }
  if (polygon.empty()) {
    layout.error = kHatchNoLines;
    return layout;
  }
  const double b = 1.5707963 - angle * 0.0174533;
  const double c = std::cos(b);
  const double s = std::sin(b);
  std::vector<Point> uw;  // along, across
  uw.reserve(polygon.size() + 1);
  for (const Point& p : polygon) uw.push_back({s * p.y + c * p.x, c * p.y - s * p.x});
  uw.push_back(uw.front());
  double wlo = uw.front().y;
  double whi = uw.front().y;
  for (const Point& q : uw) {
    wlo = std::min(wlo, q.y);
    whi = std::max(whi, q.y);
  }
  // Shrinking the band keeps a line that would only touch the highest or lowest vertex from being
  // laid.
  wlo += 0.001;
  whi -= 0.001;

  const double w0 = c * reference.y - s * reference.x;
  // trunc rounds toward zero. With the reference below the top, t lands at or under whi; above it,
  // t lands at or over whi, and the step down handles that case and the equal one. Example: w0 0,
  // whi 25.3, spacing 10 and wlo 3 give t 20, m 1.7 and two lines, at 20 and 10.
  layout.first_steps = std::trunc((whi - w0) / spacing);
  double t = w0 + layout.first_steps * spacing;
  if (!(t < whi)) {
    t -= spacing;
    layout.moved_down = true;
  }
  const double m = (t - wlo) / spacing;
  if (!(m > 0.0 && m < 1000.0)) {
    layout.error = kHatchNoLines;
    return layout;
  }
  const int count = static_cast<int>(m) + 1;
  const double u_first = uw.front().x;
  for (int number = 1; number <= count; ++number, t -= spacing) {
    std::vector<double> crossings;
    double last_kept = -1000000.0;
    for (std::size_t i = 0; i + 1 < uw.size(); ++i) {
      const double d1 = uw[i].y - t;
      const double d2 = uw[i + 1].y - t;
      // These tests are half-open. A vertex lying on the line is counted by the edge ending there
      // and again by the edge leaving it, and the check below drops the repeat when the two u lie
      // within 0.004. An edge lying along the line counts nowhere.
      const bool counts = (d1 > 0.0 && d2 <= 0.0) || (d1 == 0.0 && d2 != 0.0) || (d1 < 0.0 && d2 >= 0.0);
      if (!counts) continue;
      // Interpolates linearly to the u where w equals t.
      const double u = (d1 * uw[i + 1].x - d2 * uw[i].x) / (d1 - d2);
      if (std::fabs(u - last_kept) * 250.0 < 1.0) continue;
      if (static_cast<int>(crossings.size()) == kMaxCrossings) {
        layout.error = kHatchNonConvex;
        return layout;
      }
      crossings.push_back(u);
      last_kept = u;
    }
    if (crossings.size() < 2) continue;
    // With exactly two crossings, the order in which the edges met them is kept, unsorted.
    if (crossings.size() > 2) {
      // A line through the first point meets it again on the closing edge.
      if (uw.front().y == t && std::fabs(crossings.back() - u_first) * 250.0 < 1.0) crossings.pop_back();
      sort_alternating(crossings, number);
    }
    HatchLine line{number, {}};
    // Crossings pair off in order, and an odd last one is left unused.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      line.segments.push_back({{c * crossings[i] - s * t, s * crossings[i] + c * t},
                               {c * crossings[i + 1] - s * t, s * crossings[i + 1] + c * t}});
    }
    layout.lines.push_back(std::move(line));
  }
  return layout;
}

double hatch_label_value(const HatchLayout& layout, int line_number, double origin_value,
                         double step) {
  const double first = step * std::round(layout.first_steps + origin_value / step);
  return first - step * ((layout.moved_down ? 1 : 0) + line_number - 1);
}

void sort_alternating(std::vector<double>& crossings, int line_number) {
  // Sorts odd lines descending and even lines ascending in u, so consecutive lines are drawn in
  // opposite directions.
  if (line_number % 2 != 0) {
    std::sort(crossings.begin(), crossings.end(), std::greater<>());
  } else {
    std::sort(crossings.begin(), crossings.end());
  }
}

}  // namespace plotlib::geometry
