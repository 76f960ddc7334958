/*
 * Resets the transformation to paper millimetres and draws the sheet's corner strokes through
 * hpdraw.
 */
#include "plotlib/sheet_border.hpp"

#include "plotlib/device_switch.hpp"
#include "plotlib/geometry/grid_layout.hpp"

namespace plotlib {

void hpbord(PlotContext& ctx, int width, int height) {
  Store& s = ctx.store;
  s.window_xmin = 0;
  s.window_ymin = 0;
  s.scale_x = 1000;
  s.scale_y = 1000;
  ctx.hplcom.shift_x = 0;
  ctx.hplcom.shift_y = 0;
  // Sizes come in plotter units. Dividing by unit_factor gives mm, with 1 used when it is zero.
  const double factor = s.unit_factor != 0 ? s.unit_factor : 1.0;
  for (const geometry::Segment& stroke : geometry::border_strokes(width / factor, height / factor))
    hpdraw(ctx, stroke.from.x, stroke.from.y, stroke.to.x, stroke.to.y);
}

}  // namespace plotlib
