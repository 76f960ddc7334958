/*
 * Draws parabolas, spirals, general curves and best-fit curves as the point lists that the
 * geometry functions return. Parabolas and spirals use the area's scales; general curves are drawn
 * point by point through hpptgn within the window; best-fit curves are drawn by the device where
 * it can.
 */
#include "plotlib/drawing/curves.hpp"

#include "plotlib/core/device_switch.hpp"
#include "plotlib/core/device_writer.hpp"
#include "plotlib/geometry/best_fit.hpp"
#include "plotlib/geometry/general_curve.hpp"
#include "plotlib/geometry/parabola.hpp"
#include "plotlib/drawing/lines.hpp"

namespace plotlib {
namespace {


void draw_polyline(PlotContext& ctx, const geometry::Polyline& points) {
  // Each pair of neighbours becomes one hpdlin segment, so a list of fewer than two points draws
  // nothing.
  for (std::size_t i = 1; i < points.size(); ++i)
    hpdlin(ctx, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
}

}  // namespace

void hpparb(PlotContext& ctx, double x1, double y1, double x3, double y3, double xm, double ym) {
  draw_polyline(ctx, geometry::parabola_points({x1, y1}, {x3, y3}, {xm, ym}, ctx.store.area_scales()));
}

void hpspir(PlotContext& ctx, const geometry::SpiralRecord& record) {
  draw_polyline(ctx, geometry::spiral_points(record, ctx.store.area_scales()));
}

void hpgncv(PlotContext& ctx, double x1, double y1, double x2, double y2, double xc, double yc, double e) {
  const Store& s = ctx.store;
  const geometry::Polyline points = geometry::general_curve_points(
      {x1, y1}, {x2, y2}, {xc, yc}, e, {s.window_xmin, s.window_xmax, s.window_ymin, s.window_ymax});
  if (points.empty()) return;
  // Pen code 1 starts the curve at its first point, and the rest are drawn to.
  hpptgn(ctx, points.front().x, points.front().y, 1);
  for (std::size_t i = 1; i < points.size(); ++i) hpptgn(ctx, points[i].x, points[i].y, kPenDown);
}

void hpbest(PlotContext& ctx, double start_bearing, double end_bearing, int first,
            std::vector<geometry::Point>& points, int& device_fit) {
  // When the device fits the curve itself, nothing more is drawn here.
  if (ctx.writer().best_fit(ctx, first, points, device_fit)) return;
  for (const geometry::Polyline& line :
       geometry::best_fit_curve(start_bearing, end_bearing, points, ctx.store.area_scales()))
    draw_polyline(ctx, line);
}

}  // namespace plotlib
