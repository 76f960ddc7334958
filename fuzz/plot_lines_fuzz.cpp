// Lines with every line type, length factor, scale and window that a
// damaged plot record can carry, on every device family: each ends, and
// nothing overruns.
#include <vector>

#include "fuzz/plot_fuzz.hpp"
#include "plotlib/drawing/lines.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plot_fuzz::Reader in(data, size);
  plot_fuzz::Drawing d(in);
  plotlib::PlotContext& ctx = d.ctx;
  ctx.hplcom.dogs_line_styles = in.byte() % 2;
  d.area(in);
  const int line_type = plot_fuzz::kLineTypes[in.byte() % plot_fuzz::kLineTypes.size()];
  const double length_factor = in.real();
  plotlib::set_line_type(ctx, line_type, length_factor, 1.0);

  // At most four segments: each may walk up to the longest pattern.
  std::vector<double> points;
  const int count = 2 + in.byte() % 4;
  for (int k = 0; k < count; ++k) {
    points.push_back(in.real());
    points.push_back(in.real());
  }
  plotlib::hpline(ctx, points);
  return 0;
}
