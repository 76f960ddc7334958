// Texts that a damaged plot-file set can carry: text defaults, text strings
// and text along lines with any sizes, fonts, angles, counts and points, in
// stroke or hardware characters on every device family: each ends, and
// nothing overruns.
#include "fuzz/plot_fuzz.hpp"
#include "plotlib/core/device_switch.hpp"
#include "plotlib/text/hatch_label.hpp"
#include "plotlib/text/text_state.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plot_fuzz::Reader in(data, size);
  plot_fuzz::Drawing d(in);
  plotlib::PlotContext& ctx = d.ctx;
  ctx.softch = in.byte() % 2;
  ctx.hplcom.window_width = in.integer() * 100;
  ctx.hplcom.window_height = in.integer() * 100;
  d.area(in);

  const double height = in.real();
  const int font = in.integer();
  const double denominator = in.real(), numerator = in.real(), slant = in.real();
  plotlib::hptxen(ctx, height, font, denominator, numerator, slant, in.integer());

  const double x1 = in.real(), y1 = in.real(), x2 = in.real(), y2 = in.real();
  const int type = in.integer();
  const double along = in.real(), across = in.real();
  const int count = in.byte() % 100;
  plotlib::hptxst(ctx, x1, y1, x2, y2, type, along, across, count, in.text(static_cast<std::size_t>(count)));

  const double line_height = in.real(), spacing = in.real();
  const int line_count = in.integer();
  plotlib::hptxln(ctx, line_height, spacing, line_count, in.text(12));
  for (int k = 0, segments = in.byte() % 2; k < segments; ++k) {
    const double from_x = in.real(), from_y = in.real(), to_x = in.real(), to_y = in.real();
    plotlib::hpdlin(ctx, from_x, from_y, to_x, to_y);
  }
  plotlib::hptxln(ctx, 0, 0, 0, "");

  ctx.worka1.x1 = in.real();
  ctx.worka1.y1 = in.real();
  ctx.worka1.x2 = in.real();
  ctx.worka1.y2 = in.real();
  ctx.worka2.decimals = in.integer();
  ctx.worka2.char_step_x = in.real();
  ctx.worka2.char_step_y = in.real();
  const int mode = in.byte() % 4 + 1, axis = in.byte() % 2;
  const double value = in.real(), hatch_spacing = in.real();
  plotlib::hpangr(ctx, mode, axis, value, hatch_spacing, in.real(), in.real());
  return 0;
}
