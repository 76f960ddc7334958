#include "plotlib/drawing/lines.hpp"

#include <cmath>

#include "plotlib/drawing/clipping.hpp"
#include "plotlib/core/device_switch.hpp"
#include "plotlib/core/device_writer.hpp"
#include "plotlib/drawing/line_figures.hpp"
#include "plotlib/text/number_helpers.hpp"

namespace plotlib {

int effective_line_type(Store& store) {
  const int t = store.line_type;
  if ((t >= 1 && t <= 13) || t == 27 || t == 28 || t == 31 || (t >= 37 && t <= 39)) return t;
  if (t >= 51 && t <= 53) return t - 36;
  if (t >= 61 && t <= 63) return t - 43;
  if (t == 71 || t == 72) return t - 50;
  if (t == 81 || t == 82) return t - 58;
  if (t == 91 || t == 92) return t - 66;
  store.line_type = 1;
  return 1;
}

void hpline(PlotContext& ctx, std::span<const double> points) {
  for (std::size_t k = 0; k + 3 < points.size(); k += 2)
    hpdlin(ctx, points[k], points[k + 1], points[k + 2], points[k + 3]);
}

void hpplin(PlotContext& ctx, double x1, double y1, double x2, double y2) {
  const bool cut = !ctx.writer().clips_own_lines();
  if (ctx.store.line_type == 1 && !cut) {
    hpdraw(ctx, x1, y1, x2, y2);
    return;
  }
  if (cut && !cut_to_window(ctx.store, x1, y1, x2, y2)) return;
  Worka1& w = ctx.worka1;
  w.x1 = x1;
  w.y1 = y1;
  w.x2 = x2;
  w.y2 = y2;
  if (!ctx.writer().draws_line_styles(ctx)) {
    const SegmentFrame frame(ctx.store, x1, y1, x2, y2, 1.0);
    if (std::isfinite(frame.length) && frame.length >= 0.004) hpltyp(ctx);
  } else {
    hpdraw(ctx, x1, y1, x2, y2);
  }
}

namespace {

// The length factor of the patterns; one that is not a positive number
// (a pen record of "0.000", say) would never let a pattern end and counts
// as 1.
double pattern_factor(const Store& store) {
  const double f = store.length_factor;
  return std::isfinite(f) && f > 0 ? f : 1.0;
}

// The closing -1 of the pattern that starts at `start`.
int pattern_end(int start) {
  int k = start;
  while (Tool::pattern(k) != -1) ++k;
  return k;
}

// A walk along the segment from a pattern origin that may lie before the
// segment start: `along` is the distance in mm from that origin.
struct Walk {
  const SegmentFrame& frame;
  double ox, oy;    // pattern origin
  double length;    // mm from the origin to the segment end

  [[nodiscard]] WorldPoint at(double along, double right = 0) const { return frame.point(ox, oy, along, right); }
  void advance(double mm) {
    const WorldPoint p = at(mm);
    ox = p.x;
    oy = p.y;
    length -= mm;
  }
};

Walk start_walk(const SegmentFrame& frame, const Worka1& w, double position_mm) {
  Walk walk{frame, w.x1, w.y1, frame.length};
  walk.advance(-position_mm);
  return walk;
}

void move_to(PlotContext& ctx, const WorldPoint& p, int pen) { hpgplt(ctx, p.x, p.y, pen); }

// The dash patterns: boundaries b1, b2, ... of the pattern, the pen
// switching between dash and gap at each.
void draw_dashes(PlotContext& ctx, const SegmentFrame& frame, int type, bool go_on, double f) {
  Tool& tool = ctx.tool;
  const int start = Tool::kStarts[static_cast<std::size_t>(type - 1)];
  const int end = pattern_end(start);
  int pen = kPenDown;
  int index = start;
  double position = 0;
  if (go_on && tool.pattern_index >= start && tool.pattern_index <= end &&
      (tool.pen == kPenDown || tool.pen == kPenUp) && std::isfinite(tool.position) && tool.position >= 0) {
    pen = tool.pen;
    index = tool.pattern_index;
    position = tool.position;
  }
  Walk walk = start_walk(frame, ctx.worka1, position * f);
  for (;;) {
    const double b = Tool::pattern(index);
    if (b == -1) {
      walk.advance(Tool::pattern(index - 1) * f);
      index = start;
      continue;
    }
    if (walk.length - b * f < 0) break;
    move_to(ctx, walk.at(b * f), pen);
    pen = 5 - pen;
    ++index;
  }
  hpgplt(ctx, ctx.worka1.x2, ctx.worka1.y2, pen);
  tool.position = walk.length / f;
  tool.pattern_index = index;
}

// Type 8: a 7 mm dash with a slash across the line at 8.5 mm, every 10 mm.
void draw_dash_slash(PlotContext& ctx, const SegmentFrame& frame, bool go_on, double f) {
  Tool& tool = ctx.tool;
  const double position = go_on && std::isfinite(tool.position) && tool.position >= 0 ? tool.position : 0;
  Walk walk = start_walk(frame, ctx.worka1, position * f);
  enum class Phase { Dash, Slash, PeriodEnd } phase =
      position < 7 ? Phase::Dash : position < 8.5 ? Phase::Slash : Phase::PeriodEnd;
  for (;;) {
    if (phase == Phase::Dash) {
      if (walk.length < 7 * f) {
        hpgplt(ctx, ctx.worka1.x2, ctx.worka1.y2, kPenDown);
        break;
      }
      move_to(ctx, walk.at(7 * f), kPenDown);
      phase = Phase::Slash;
    }
    if (phase == Phase::Slash) {
      if (walk.length > 8.5 * f) {
        move_to(ctx, walk.at(8.125 * f, 0.65 * f), kPenUp);
        move_to(ctx, walk.at(8.875 * f, -0.65 * f), kPenDown);
      }
      phase = Phase::PeriodEnd;
    }
    if (walk.length > 10 * f) {
      move_to(ctx, walk.at(10 * f), kPenUp);
      walk.advance(10 * f);
      phase = Phase::Dash;
    } else {
      hpgplt(ctx, ctx.worka1.x2, ctx.worka1.y2, kPenUp);
      break;
    }
  }
  tool.position = walk.length / f;
}

// Types 25 and 26: a solid line with a zigzag tooth every 12 or 20 mm.
void draw_teeth(PlotContext& ctx, const SegmentFrame& frame, int type, bool go_on, double f) {
  Tool& tool = ctx.tool;
  const double s = Tool::pattern(type == 25 ? 89 : 90);
  const double position = go_on && std::isfinite(tool.position) && tool.position >= 0 ? tool.position : 0;
  Walk walk = start_walk(frame, ctx.worka1, position * f);
  while (walk.length - (s + 2) * f >= 0) {
    move_to(ctx, walk.at(s * f), kPenDown);
    move_to(ctx, walk.at((s + 0.5) * f, 0.8661 * f), kPenDown);
    move_to(ctx, walk.at((s + 1.5) * f, -0.8661 * f), kPenDown);
    move_to(ctx, walk.at((s + 2) * f), kPenDown);
    walk.advance((s + 2) * f);
  }
  tool.position = walk.length > s * f ? s - 1 : walk.length / f;
  hpgplt(ctx, ctx.worka1.x2, ctx.worka1.y2, kPenDown);
}

// More pattern than a walk along one segment should take: 10 m of pattern
// on paper, the length of the solid pattern, longer than any sheet's line.
// Only a damaged record (coordinates or a window of thousands of kilometres,
// a length factor near 0) makes a segment this long; a record of a few such
// segments with teeth must still end quickly.
constexpr double kMostPattern = 1.0e4;

void draw_with_type(PlotContext& ctx, const SegmentFrame& frame, int type, bool go_on, double f) {
  switch (type) {
    case 27: hplt21(ctx, frame); break;
    case 28: hplt22(ctx, frame); break;
    case 39: hplt39(ctx, frame); break;
    case 31:
    case 37:
    case 38:
      if (!go_on) ctx.tool.position = 0;
      if (type == 31) hplt31(ctx, frame);
      else if (type == 37) hplt37(ctx, frame);
      else hplt38(ctx, frame);
      break;
    case 8: draw_dash_slash(ctx, frame, go_on, f); break;
    case 25:
    case 26: draw_teeth(ctx, frame, type, go_on, f); break;
    default: draw_dashes(ctx, frame, type, go_on, f); break;
  }
}

}  // namespace

void hpltyp(PlotContext& ctx) {
  const int type = effective_line_type(ctx.store);
  const double f = pattern_factor(ctx.store);
  Worka1& w = ctx.worka1;
  Tool& tool = ctx.tool;
  const SegmentFrame frame(ctx.store, w.x1, w.y1, w.x2, w.y2, f);

  bool go_on = false;
  if (std::fabs(w.x1 - w.last_x) > 0.003 || std::fabs(w.y1 - w.last_y) > 0.003) {
    hpgplt(ctx, w.x1, w.y1, kPenUp);
  } else {
    go_on = type == tool.last_line_type;
  }

  if (frame.length / f > kMostPattern) {
    // Drawn solid: walking its pattern would not end in any useful time.
    hpgplt(ctx, w.x2, w.y2, kPenDown);
    tool.position = 0;
    tool.pattern_index = Tool::kStarts[0];
  } else {
    draw_with_type(ctx, frame, type, go_on, f);
  }
  w.last_x = w.x2;
  w.last_y = w.y2;
  tool.last_line_type = type;
  tool.length_factor = f;
}

void hpner2(PlotContext& ctx) {
  Worka1& w = ctx.worka1;
  const double to_start = std::hypot(w.x1 - w.last_x, w.y1 - w.last_y);
  const double to_end = std::hypot(w.x2 - w.last_x, w.y2 - w.last_y);
  if (to_end <= to_start) {
    std::swap(w.x1, w.x2);
    std::swap(w.y1, w.y2);
  }
}

void hpnear(PlotContext& ctx) {
  hpner2(ctx);
  const Worka1 w = ctx.worka1;
  hpdlin(ctx, w.x1, w.y1, w.x2, w.y2);
  ctx.worka1.last_x = w.x2;
  ctx.worka1.last_y = w.y2;
}

void hpptgn(PlotContext& ctx, double x, double y, int pen) {
  if (pen == kPenDown) hpdlin(ctx, ctx.path_x, ctx.path_y, x, y);
  ctx.path_x = x;
  ctx.path_y = y;
}

// A row holds fewer crosses than this, as a hatching holds fewer lines:
// more only come from a damaged record whose spacing is far too small for
// its window, and the row then ends there.
constexpr int kMostCrosses = 1000;

void hpcrss(PlotContext& ctx, double x0, double y0) {
  const Store& s = ctx.store;
  const Worka1 w = ctx.worka1;
  const double spacing = ctx.worka2.values[5];
  const double size = ctx.worka2.values[4];
  if (!std::isfinite(spacing) || spacing <= 0) return;
  const bool window_finite = std::isfinite(s.window_xmin) && std::isfinite(s.window_xmax) &&
                             std::isfinite(s.window_ymin) && std::isfinite(s.window_ymax);

  const double a = angler(w.x1, w.y1, w.x2, w.y2);
  const double c = std::cos(a);
  const double sn = std::sin(a);
  const double t0 = x0 * c + y0 * sn;
  const double ts = w.x1 * c + w.y1 * sn;
  const double vs = w.y1 * c - w.x1 * sn;
  const double half_x = size * 0.001 * 3.125 * s.scale_x;
  const double half_y = size * 0.001 * 3.125 * s.scale_y;

  double t = t0 + std::ceil((ts - t0) / spacing) * spacing;
  if (!std::isfinite(t)) return;
  for (int crosses = 1; crosses <= kMostCrosses; ++crosses) {
    const double x = t * c - vs * sn;
    const double y = t * sn + vs * c;
    hpdlin(ctx, x + half_x * sn, y - half_y * c, x - half_x * sn, y + half_y * c);
    hpdlin(ctx, x - half_x * c, y - half_x * sn, x + half_x * c, y + half_x * sn);
    if (!window_finite) break;
    const double next = t + spacing;
    if (next == t) break;
    t = next;
    int outside = 0;
    chpnt(s, t * c - vs * sn, t * sn + vs * c, outside);
    if (outside) break;
  }
}

}  // namespace plotlib
