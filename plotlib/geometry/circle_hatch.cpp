/*
 * Lays out hatch lines for a circular region given by a record: in mode 1 the segment between an
 * arc and its chord, otherwise the region between an arc and the tangents at its two ends. All
 * points are first turned into a frame in which hatch lines run along constant V. place_lines puts
 * the lines on a grid through the reference point's V, each line is cut against the region's
 * boundary, and the resulting spans are turned back to world coordinates. On failure the layout
 * comes back with an error and no lines.
 */
#include <algorithm>
#include <cmath>

#include "plotlib/geometry/hatching.hpp"

namespace plotlib::geometry {
namespace {

// Used to wrap angles into one turn past the arc's start.
constexpr double kTwoPi = 6.283185308;

// Direction angle of to seen from from, 0 to 2 pi; 0 for points that
// (nearly) coincide.
double direction(Point from, Point to) {
  const Point d = to - from;
  // Squared distance up to 1e-7 counts as the same point.
  if (d.x * d.x + d.y * d.y <= 1e-7) return 0.0;
  double a = std::atan2(d.y, d.x);
  if (a < 0.0) a += 6.283185307;
  return a;
}

// Rotation with cosine c and sine s: in turns a point back by the angle and out turns (u, v)
// forward, so for a unit (c, s) out undoes in.
struct Frame {
  double c;
  double s;
  [[nodiscard]] Point in(Point p) const { return {c * p.x + s * p.y, -s * p.x + c * p.y}; }
  [[nodiscard]] Point out(double u, double v) const { return {c * u - s * v, s * u + c * v}; }
};

// The arc between two angles seen from the centre, anticlockwise.
struct ArcSpan {
  double a1;
  double a2;
  // The angle is lifted into (a1, a1 + 2 pi] and then tested against a2. With a1 = 5.5 and a2 =
  // 6.8, which wraps past 0, the angle 0.5 becomes 6.78 and is held.
  [[nodiscard]] bool holds(double a) const {
    while (a <= a1) a += kTwoPi;
    return a < a2;
  }
};

// Hatch lines V = h from just below vtop down to vbot, on the grid through
// the reference V; false when none or 1000 or more would be needed.
bool place_lines(double v_ref, double spacing, double vtop, double vbot, double& h0, int& count) {
  // trunc rounds toward zero, and the next line keeps h0 strictly below vtop. With v_ref 0 and
  // spacing 1: vtop 2.5 gives 2; vtop -2.5 gives -2, which is then lowered to -3; vtop 2 gives 1.
  h0 = v_ref + spacing * std::trunc((vtop - v_ref) / spacing);
  if (h0 >= vtop) h0 -= spacing;
  // With h0 = 2 and vbot = -2.5, n = 4.5 and 5 lines follow: 2, 1, 0, -1, -2.
  const double n = (h0 - vbot) / spacing;
  // The negated test also rejects a NaN n.
  if (!(n > 0.0 && n < 1000.0)) return false;
  count = static_cast<int>(n) + 1;
  return true;
}

}  // namespace

HatchLayout circle_hatch(const CircleHatchRecord& r, double y_scale) {
  HatchLayout layout;
  // The record's spacing is in thousandths and is scaled by y_scale; zero, negative and non-finite
  // results draw nothing.
  const double spacing = r.spacing * y_scale * 0.001;
  if (!(spacing > 0.0) || !std::isfinite(spacing)) {
    layout.error = kHatchNoLines;
    return layout;
  }
  // 90 degrees minus the bearing, in radians, so that hatch lines in the frame follow the bearing.
  const double theta = 1.5707963 - r.bearing * 0.0174533;
  const Frame frame{std::cos(theta), std::sin(theta)};
  const Point p1 = frame.in(r.reference);
  const Point p2 = frame.in(r.arc_start);
  const Point p3 = frame.in(r.arc_end);
  const Point centre = frame.in(r.centre);
  // The arc runs anticlockwise from start to end; a negative direction swaps its ends, and a2 is
  // then raised so that it lies above a1.
  ArcSpan arc{direction(centre, p2), direction(centre, p3)};
  if (r.direction < 0) std::swap(arc.a1, arc.a2);
  if (arc.a2 <= arc.a1) arc.a2 += kTwoPi;
  auto on_arc = [&](double u, double v) { return arc.holds(direction(centre, {u, v})); };
  // w holds start, end pairs along the line; an odd last value is dropped, and a line with no span
  // is left out but the others keep their numbers k.
  auto add_line = [&](int number, std::vector<double>& w, double h) {
    HatchLine line{number, {}};
    for (std::size_t i = 0; i + 1 < w.size(); i += 2) {
      line.segments.push_back({frame.out(w[i], h), frame.out(w[i + 1], h)});
    }
    if (!line.segments.empty()) layout.lines.push_back(std::move(line));
  };

  double h0 = 0.0;
  int count = 0;
  if (r.mode == 1) {
    // The segment between the arc and its chord.
    if (!place_lines(p1.y, spacing, centre.y + r.radius, centre.y - r.radius, h0, count)) {
      layout.error = kHatchNoLines;
      return layout;
    }
    for (int k = 1; k <= count; ++k) {
      const double h = h0 - (k - 1) * spacing;
      const double d2 = p2.y - h;
      const double d3 = p3.y - h;
      // The chord crosses the line when its ends lie on opposite sides or one end lies on it; a
      // chord lying along the line does not count.
      const bool chord = (d2 > 0.0 && d3 <= 0.0) || (d2 == 0.0 && d3 != 0.0) || (d2 < 0.0 && d3 >= 0.0);
      // Inside the circle the product equals dv^2 - r^2 and is negative, so fabs turns it into r^2
      // - dv^2, the squared half-width.
      const double w = std::sqrt(std::fabs((h - centre.y + r.radius) * (h - centre.y - r.radius)));
      std::vector<double> taken;
      for (double u : {centre.x + w, centre.x - w}) {
        if (on_arc(u, h)) taken.push_back(u);
      }
      std::vector<double> ends;  // start, end
      // One circle crossing on the arc plus the chord crossing, found by linear interpolation
      // between p2 and p3, bound the span.
      if (chord && taken.size() == 1) {
        ends = {(d2 * p3.x - d3 * p2.x) / (d2 - d3), taken[0]};
      } else if (!chord && taken.size() == 2) {
        ends = {taken[1], taken[0]};
      }
      add_line(k, ends, h);
    }
    return layout;
  }

  // The region between the arc and the tangents at its ends.
  if (arc.a2 >= arc.a1 + static_cast<double>(3.14f)) {
    layout.error = kHatchNonConvex;
    return layout;
  }
  const double t2 = std::tan(direction(p2, centre));
  const double t3 = std::tan(direction(p3, centre));
  Point x;  // where the two tangents meet
  // Each tangent is taken as u + t v = b, with t the tangent of the direction from the end to the
  // centre; a |t| of 1e7 or more is treated as a horizontal tangent v = p.y.
  if (std::fabs(t2) >= 1e7) {
    x = {p3.x + t3 * (p3.y - p2.y), p2.y};
  } else if (std::fabs(t3) >= 1e7) {
    x = {p2.x + t2 * (p2.y - p3.y), p3.y};
  } else {
    const double b2 = p2.x + t2 * p2.y;
    const double b3 = p3.x + t3 * p3.y;
    x.y = (b3 - b2) / (t3 - t2);
    x.x = b2 - t2 * x.y;
  }
  // Lines span the triangle formed by the two ends and the point where the tangents meet.
  const double vtop = std::max({x.y, p2.y, p3.y});
  const double vbot = std::min({x.y, p2.y, p3.y});
  if (!place_lines(p1.y, spacing, vtop, vbot, h0, count)) {
    layout.error = kHatchNoLines;
    return layout;
  }
  for (int k = 1; k <= count; ++k) {
    const double h = h0 - (k - 1) * spacing;
    std::vector<double> w;
    const double e2 = p2.y - h;
    const double e3 = p3.y - h;
    const double ex = x.y - h;
    if (ex == 0.0) {
      if (e2 * e3 < 0.0) w.push_back(x.x);
    } else {
      // Where the line crosses each tangent between its end and the meeting point, by linear
      // interpolation.
      if (e2 * ex < 0.0) w.push_back((x.x * e2 - ex * p2.x) / (e2 - ex));
      if (e3 * ex <= 0.0) w.push_back((x.x * e3 - ex * p3.x) / (e3 - ex));
    }
    const double dv = h - centre.y;
    if (dv * dv < r.radius * r.radius) {
      const double half = std::sqrt(r.radius * r.radius - dv * dv);
      for (double u : {centre.x + half, centre.x - half}) {
        if (on_arc(u, h)) w.push_back(u);
      }
    }
    // A line with fewer than two crossings has no span to draw.
    if (w.size() < 2) continue;
    if (w.size() > 2) sort_alternating(w, k);
    add_line(k, w, h);
  }
  return layout;
}

}  // namespace plotlib::geometry
