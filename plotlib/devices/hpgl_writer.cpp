#include "plotlib/devices/hpgl_writer.hpp"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include <cmath>
#include <numbers>

#include "plotfiles/fields.hpp"
#include "plotlib/core/device_switch.hpp"
#include "plotlib/devices/hpgl_commands.hpp"
#include "plotlib/drawing/arcs.hpp"
#include "plotlib/drawing/clipping.hpp"

namespace plotlib {

Store HpglWriter::reach() const {
  // The sheet between P1 and P2, grown on every side by its own size, so
  // that the label beside the sheet and lines over its edge stay as they
  // are.
  const double width = std::abs(p2_.x - p1_.x), height = std::abs(p2_.y - p1_.y);
  Store s;
  s.window_xmin = std::min(p1_.x, p2_.x) - width;
  s.window_xmax = std::max(p1_.x, p2_.x) + width;
  s.window_ymin = std::min(p1_.y, p2_.y) - height;
  s.window_ymax = std::max(p1_.y, p2_.y) + height;
  return s;
}

bool HpglWriter::within_reach(const PlotterPosition& p) const {
  if (!have_window_) return true;
  int outside = 0;
  chpnt(reach(), p.x, p.y, outside);
  return outside == 0;
}

void HpglWriter::send(PlotContext& ctx, PlotterPoint p, bool down) {
  Hplcom& h = ctx.hplcom;
  if (!down && p == PlotterPoint{h.last_plotter_x, h.last_plotter_y}) return;

  const int base = ctx.bufcom.encoding_base;
  plotfiles::Line line;
  switch (family_) {
    case DeviceFamily::T4663:
      line.a(down ? " !AE!AY" : " !AE!AX").iw(p.x, 8).a(",").iw(p.y, 8).a("!AF;");
      break;
    case DeviceFamily::Hi:
      line.a(down ? " D" : " U").iw(p.x, 8).a(",").iw(p.y, 8).a(", ");
      break;
    default:
      if (family_ == DeviceFamily::Hp && ctx.dev_flags.hpgl2 != 0 && (base == 32 || base == 64))
        line.a(polycode(down ? "=" : "<=", p.x, p.y, base));
      else
        line.a(down ? " PD" : " PU").iw(p.x, 8).a(",").iw(p.y, 8).a(";");
      break;
  }
  put(line.str());
  h.last_plotter_x = p.x;
  h.last_plotter_y = p.y;
}

void HpglWriter::pen_move(PlotContext& ctx, double x, double y, int pen) {
  const bool down = pen == kPenDown;
  const PlotterPosition to = plotter_position(ctx, x, y);
  if (!down) {
    // A move out of reach waits for the line that comes back.
    if (within_reach(to)) send(ctx, whole_units(to), false);
    return;
  }
  PlotterPosition from = plotter_position(ctx, ctx.worka1.last_x, ctx.worka1.last_y);
  if (within_reach(to) && within_reach(from)) {
    send(ctx, whole_units(to), true);
    return;
  }
  // Only the part of the line within reach is sent: the plotter cuts it at
  // its window anyway, and coordinates far off the sheet (an area at 1:0.01)
  // pass what a plotter's numbers hold.
  PlotterPosition end = to;
  if (!cut_to_window(reach(), from.x, from.y, end.x, end.y)) return;
  send(ctx, whole_units(from), false);
  send(ctx, whole_units(end), true);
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
    put(plotfiles::Line().a(" PU").iw(start.x, 8).a(",").iw(start.y, 8).a(";PD;").str());
  }
  put(plotfiles::Line().a(" AA").iw(centre.x, 12).a(",").iw(centre.y, 12).a(",").fw(sweep, 8, 3).a(",1;").str());
  h.last_plotter_x = end.x;
  h.last_plotter_y = end.y;
  ctx.worka1.last_x = xe;
  ctx.worka1.last_y = ye;
  ctx.tool.pen = kPenDown;
}

bool HpglWriter::arc(PlotContext& ctx, double xs, double ys, double xc, double yc, double xe, double ye,
                     int direction) {
  if (family_ != DeviceFamily::Hp) return false;
  // A circle reaching past 10 m on paper passes what the plotter's numbers
  // hold: the library draws it as chords in the window.
  if (!arc_within_reach(ctx, xc, yc, std::hypot(xs - xc, ys - yc))) return false;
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
