#include "plotlib/devices/hpgl_writer.hpp"

#include <ostream>
#include <string>

#include "plotfiles/fields.hpp"
#include "plotlib/core/device_switch.hpp"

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
  if (h.output) *h.output << line.str() << '\n';
  h.last_plotter_x = p.x;
  h.last_plotter_y = p.y;
}

}  // namespace plotlib
