#include "plotlib/devices/hpgl_writer.hpp"

#include <ostream>
#include <string>

#include <cmath>
#include <numbers>

#include "plotfiles/fields.hpp"
#include "plotlib/core/device_switch.hpp"
#include "plotlib/drawing/arcs.hpp"

namespace plotlib {

void HpglWriter::pen_move(PlotContext& ctx, double x, double y, int pen) {
  const PlotterPoint p = hpconv(ctx, x, y);
  Hplcom& h = ctx.hplcom;
  const bool down = pen == kPenDown;
  if (!down && p == PlotterPoint{h.last_plotter_x, h.last_plotter_y}) return;

  plotfiles::Line line;
  switch (family_) {
    case DeviceFamily::T4663:
      line.a(down ? " !AE!AY" : " !AE!AX").iw(p.x, 8).a(",").iw(p.y, 8).a("!AF;");
      break;
    case DeviceFamily::Hi:
      line.a(down ? " D" : " U").iw(p.x, 8).a(",").iw(p.y, 8).a(", ");
      break;
    default:
      line.a(down ? " PD" : " PU").iw(p.x, 8).a(",").iw(p.y, 8).a(";");
      break;
  }
  put(line.str());
  h.last_plotter_x = p.x;
  h.last_plotter_y = p.y;
}

void HpglWriter::hpcurv(PlotContext& ctx, double xs, double ys, double xc, double yc, double xe, double ye, int direction) {
  double sweep = (std::atan2(ye - yc, xe - xc) - std::atan2(ys - yc, xs - xc)) * 57.29577951;
  if (sweep <= 0) sweep += 360.0;
  if (direction == kClockwise) sweep -= 360.0;
  if (std::fabs(sweep) < 0.001) sweep = 360.0;
  const PlotterPoint start = hpconv(ctx, xs, ys);
  const PlotterPoint end = hpconv(ctx, xe, ye);
  const PlotterPoint centre = hpconv(ctx, xc, yc);
  Hplcom& h = ctx.hplcom;
  if (start.x != h.last_plotter_x || start.y != h.last_plotter_y) {
    put(plotfiles::Line().a(" PU").i(start.x, 8).a(",").i(start.y, 8).a(";PD;").str());
  }
  put(plotfiles::Line().a(" AA").i(centre.x, 12).a(",").i(centre.y, 12).a(",").f(sweep, 8, 3).a(",1;").str());
  h.last_plotter_x = end.x;
  h.last_plotter_y = end.y;
  ctx.worka1.last_x = xe;
  ctx.worka1.last_y = ye;
  ctx.tool.pen = kPenDown;
}

bool HpglWriter::arc(PlotContext& ctx, double xs, double ys, double xc, double yc, double xe, double ye,
                     int direction) {
  if (family_ != DeviceFamily::Hp) return false;
  hpcurv(ctx, xs, ys, xc, yc, xe, ye, direction);
  return true;
}

void HpglWriter::text_defaults(PlotContext& ctx) {
  constexpr double kPlotterUnitMm = 0.025;
  const float f = ctx.store.unit_factor;
  auto& tek = ctx.tekfac.factors;
  plotfiles::Line line;
  if (family_ == DeviceFamily::T4663) {
    tek[2] = ctx.store.char_height * 40 * f;
    tek[3] = ctx.store.char_width * 40 * 0.6F * f;
    line.a(" !AE!ABG").fw(ctx.store.slant * 180 / std::numbers::pi, 8, 3).a("!AF;");
  } else if (family_ == DeviceFamily::Hp || family_ == DeviceFamily::Alpha) {
    const int width = ctx.hplcom.window_width;
    const int height = ctx.hplcom.window_height;
    // Before a drawing start there are no scaling points to size against.
    if (width == 0 || height == 0) return;
    tek[2] = static_cast<float>(100 * ctx.store.char_height * f / (kPlotterUnitMm * height));
    tek[3] = static_cast<float>(100 * 0.6 * ctx.store.char_width * f / (kPlotterUnitMm * width));
    line.a(" SR").fw(tek[3], 9, 3).a(",").fw(tek[2], 9, 3).a(";SL").fw(std::tan(ctx.store.slant), 8, 3).a(";");
  } else {
    return;
  }
  put(line.str());
}

}  // namespace plotlib
