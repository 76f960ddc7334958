/*
 * Turns a grid record into a plan: the grid origin, the cross size and spacing, and one line
 * family for kind 1 or two for the other kinds, labelled for kinds 3 and 4. Also gives the
 * window's corner polygon and the corner marks of a border.
 */
#include "plotlib/geometry/grid_layout.hpp"

#include <cmath>

namespace plotlib::geometry {
namespace {

// Rounds an interval to hundredths: 0.254 gives 0.25 and 0.256 gives 0.26.
double label_step(double interval) { return 0.01 * std::trunc((interval + 0.005) * 100.0); }

}  // namespace

GridPlan grid_plan(const GridRecord& record, Point reference, double rotation) {
  GridPlan plan;
  const double xi = record.x_interval;
  const double yi = record.y_interval;
  if (!(record.size > 0.05) || !(xi > 0.01) || !(yi > 0.01) || record.kind < 1 ||
      record.kind > 4 || !finite(reference) || !std::isfinite(rotation) ||
      !std::isfinite(xi) || !std::isfinite(yi)) {
    plan.error = kGridError;
    return plan;
  }
  plan.cross_size = record.size;
  plan.cross_spacing = yi;
  // The nearest grid multiple toward zero: with interval 2, a reference of 7.3 gives 6 and -7.3
  // gives -6.
  const Point grid_point{xi * std::trunc(reference.x / xi), yi * std::trunc(reference.y / yi)};
  const Point d = grid_point - reference;
  const double r = rotation * 3.14159265358979 / 180.0;
  // The offset to the grid point, turned by the rotation in degrees about the reference.
  plan.origin = reference + Point{d.x * std::cos(r) - d.y * std::sin(r),
                                  d.x * std::sin(r) + d.y * std::cos(r)};
  const GridFamily equal_y{90.0 - rotation, yi, record.kind, 0, grid_point.y, label_step(yi)};
  const GridFamily equal_x{180.0 - rotation, xi, record.kind, 1, grid_point.x, label_step(xi)};
  if (record.kind == 1) {
    plan.families = {equal_x};
  } else {
    plan.families = {equal_y, equal_x};
    plan.labelled = record.kind >= 3;
  }
  return plan;
}

std::vector<Point> window_polygon(const Window& w) {
  return {{w.xmin, w.ymin}, {w.xmin, w.ymax}, {w.xmax, w.ymax}, {w.xmax, w.ymin}};
}

// Eight marks 3 units long, two at each corner of a w by h frame, one along each edge.
std::array<Segment, 8> border_strokes(double w, double h) {
  return {{{{0, 0}, {0, 3}},
           {{0, h - 3}, {0, h}},
           {{0, h}, {3, h}},
           {{w - 3, h}, {w, h}},
           {{w, h}, {w, h - 3}},
           {{w, 3}, {w, 0}},
           {{w, 0}, {w - 3, 0}},
           {{3, 0}, {0, 0}}}};
}

}  // namespace plotlib::geometry
