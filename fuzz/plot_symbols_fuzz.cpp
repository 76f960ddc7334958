// Symbols and symbol lines that a damaged plot record can carry: any symbol
// code, angle, point and symbol factor, symbol lines of any points and codes,
// with any line type, scale and window, on every device family: each ends,
// and nothing overruns.
#include <cmath>
#include <vector>

#include "fuzz/plot_fuzz.hpp"
#include "plotlib/drawing/symbols.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plot_fuzz::Reader in(data, size);
  plot_fuzz::Drawing d(in);
  d.area(in);
  d.pen(in);

  const double angle = in.real();
  d.ctx.symwk.sin_angle = std::sin(-angle);
  d.ctx.symwk.cos_angle = std::cos(-angle);
  d.ctx.symwk.x = in.real();
  d.ctx.symwk.y = in.real();
  d.ctx.symwk.code = in.integer();
  plotlib::hpsymb(d.ctx);

  std::vector<double> triples;
  const int points = in.byte() % 6;
  for (int k = 0; k < 3 * points; ++k) triples.push_back(in.real());
  // The count a record claims need not match the points it holds.
  plotlib::hplsym(d.ctx, in.integer(), triples);
  return 0;
}
