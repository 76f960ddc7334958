// Hatching that a damaged plot record can carry: hatched polygons in every
// mode, coordinate grids of every kind, hatched circle regions and the sheet's
// corner marks, with any spacing, bearing, points, scale and window, on every
// device family: each ends, and nothing overruns.
#include <vector>

#include "fuzz/plot_fuzz.hpp"
#include "plotlib/drawing/hatching.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plot_fuzz::Reader in(data, size);
  plot_fuzz::Drawing d(in);
  d.ctx.softch = in.byte() % 2;
  d.area(in);
  d.pen(in);
  if (in.byte() % 2 != 0) {
    const double x = in.real(), y = in.real();
    plotlib::set_reference_point(d.ctx, x, y, in.real());
  }

  // The grid's work values as a damaged record may leave them for a hatching.
  for (double& v : d.ctx.worka2.values) v = in.real();
  d.ctx.worka2.decimals = in.integer();
  d.ctx.worka2.char_step_x = in.real();
  d.ctx.worka2.char_step_y = in.real();
  std::vector<plotlib::geometry::Point> polygon;
  for (int k = 0, n = in.byte() % 7; k < n; ++k) {
    const double x = in.real();
    polygon.push_back({x, in.real()});
  }
  const int mode = in.integer(), axis = in.integer();
  plotlib::HatchRecord hatch;
  hatch.angle = in.real();
  hatch.spacing = in.real();
  hatch.reference = {in.real(), in.real()};
  hatch.points = polygon;
  plotlib::hparah(d.ctx, mode, axis, hatch);

  plotlib::geometry::GridRecord grid;
  grid.x_interval = in.real();
  grid.y_interval = in.real();
  grid.kind = in.integer();
  grid.size = in.real();
  plotlib::hpgrid(d.ctx, grid);

  plotlib::geometry::CircleHatchRecord circle;
  circle.bearing = in.real();
  circle.spacing = in.real();
  circle.reference = {in.real(), in.real()};
  circle.arc_start = {in.real(), in.real()};
  circle.arc_end = {in.real(), in.real()};
  circle.centre = {in.real(), in.real()};
  circle.radius = in.real();
  circle.direction = in.integer();
  circle.mode = in.integer();
  plotlib::hpcirh(d.ctx, circle);

  const int width = in.integer() * 1000, height = in.integer() * 1000, flag = in.integer();
  plotlib::hpbord(d.ctx, in.text(in.byte() % 100), width, height, flag);
  return 0;
}
