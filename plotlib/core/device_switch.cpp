#include "plotlib/core/device_switch.hpp"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "plotlib/text/annotated_line.hpp"
#include "plotlib/core/device_writer.hpp"
#include "plotlib/drawing/lines.hpp"
#include "plotlib/core/trace_text.hpp"

namespace plotlib {

namespace {

// The integer part, truncated toward zero, held inside the int range.
int truncate_held(double v) {
  if (std::isnan(v)) return 0;
  constexpr double kMax = std::numeric_limits<int>::max();
  constexpr double kMin = std::numeric_limits<int>::min();
  if (v >= kMax) return std::numeric_limits<int>::max();
  if (v <= kMin) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// NINT: the nearest whole number, halves away from zero.
double nint(double v) { return std::round(v); }

double to_plotter(double world, double origin, double scale, int shift, int offset, float factor) {
  const double u = nint((world - origin) * 1000.0 * 40.0 / scale);
  return static_cast<double>(factor) * (u + shift) - offset;
}

}  // namespace

PlotterPosition plotter_position(const PlotContext& ctx, double x, double y) {
  const Store& s = ctx.store;
  const Hplcom& h = ctx.hplcom;
  return {to_plotter(x, s.window_xmin, s.scale_x, h.shift_x, h.plotter_offset_x, s.unit_factor),
          to_plotter(y, s.window_ymin, s.scale_y, h.shift_y, h.plotter_offset_y, s.unit_factor)};
}

PlotterPoint whole_units(const PlotterPosition& p) { return {truncate_held(p.x), truncate_held(p.y)}; }

PlotterPoint hpconv(const PlotContext& ctx, double x, double y) { return whole_units(plotter_position(ctx, x, y)); }

namespace {

// The trace of a pen move, apart from the move itself: most runs have none.
[[gnu::noinline, gnu::cold]] void trace_move(PlotContext& ctx, double x, double y, int pen) {
  ctx.trace->message(hpgplt_line(x, y, pen));
}

}  // namespace

void hpgplt(PlotContext& ctx, double x, double y, int pen) {
  if (ctx.trace) [[unlikely]] trace_move(ctx, x, y, pen);
  // The point is kept across the writer's call as one pair, stored and read
  // back whole: kept as two halves and read back as a pair, the processor
  // could not hand the stores on to the read and waited on them, for every
  // point of every line and chord.
  struct alignas(16) Pair {
    double x, y;
  };
  const Pair point{x, y};
  ctx.writer().pen_move(ctx, x, y, pen);
  static_assert(offsetof(Worka1, last_x) == 0 && offsetof(Worka1, last_y) == sizeof(double));
  std::memcpy(static_cast<void*>(&ctx.worka1), &point, sizeof point);
  ctx.tool.pen = pen;
}

void hpdraw(PlotContext& ctx, double x1, double y1, double x2, double y2) {
  hpgplt(ctx, x1, y1, kPenUp);
  hpgplt(ctx, x2, y2, kPenDown);
}

void hpdlin(PlotContext& ctx, double x1, double y1, double x2, double y2) {
  if (ctx.store.annotated_line == 1) {
    hpanlt(ctx, std::hypot(x2 - x1, y2 - y1), x1, y1, x2, y2);
  } else {
    hpplin(ctx, x1, y1, x2, y2);
  }
}

}  // namespace plotlib
