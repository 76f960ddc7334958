#include "plotlib/drawing/arcs.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <vector>

#include "plotfiles/fields.hpp"
#include "plotlib/drawing/clipping.hpp"
#include "plotlib/core/device_switch.hpp"
#include "plotlib/core/device_writer.hpp"
#include "plotlib/core/screen.hpp"
#include "plotlib/drawing/lines.hpp"
#include "plotlib/text/number_helpers.hpp"

namespace plotlib {
namespace {

constexpr double kTwoPi = 6.283185308;
constexpr double kPi = 3.14159265358979;
constexpr double kHalfPi = kPi / 2.0;
// More chords than any arc on a sheet needs (a whole circle of 100 m radius
// on paper takes some 10 000): the most one arc draws, all its dashes
// together, so that absurd radii and patterns end quickly.
constexpr double kMaxChords = 1.0e4;
// More pattern than one arc should take: 10 m of pattern on paper, as for
// straight lines. Only a damaged record makes an arc this long.
constexpr double kMostArcPattern = 1.0e4;
// A circle crosses the four window edges at most eight times; with the
// quarter steps of two turns the walk needs far fewer steps than this.
constexpr int kMaxWalkSteps = 64;

// The line type an arc is drawn with: the straight-line mapping of the
// grouped codes, with 14 to 26 taken as they are; types without a pattern on
// arcs (the figure types but 31, 0 and below) are drawn solid.
int arc_line_type(const Store& store) {
  const int t = store.line_type;
  if (t >= 14 && t <= 26) return t;
  Store copy = store;
  const int mapped = effective_line_type(copy);
  return (mapped >= 1 && mapped <= 26) || mapped == 31 ? mapped : 1;
}

double pattern_unit(const Store& store) {
  const double f = store.length_factor;
  return std::isfinite(f) && f > 0 ? f : 1.0;
}

// Quarter circles are numbered from 1 (0 to 90 degrees) on, 5 and up after a
// full turn.
int quarter_of(double angle) { return static_cast<int>(angle / kHalfPi + 1.0); }

// The arc being drawn on the chord path.
class ChordArc {
 public:
  ChordArc(PlotContext& ctx, double xc, double yc, double r, int d)
      : ctx_(ctx), xc_(xc), yc_(yc), r_(r), d_(d), rp_(r * 1000.0 / ctx.store.scale_x),
        delta_(0.2 * d / std::sqrt(rp_)), unit_(pattern_unit(ctx.store)), gamma_(unit_ * d / rp_),
        rotating_(ctx.writer().draws_pixels()), step_(pixel_step(ctx, r, d, delta_)), cos_step_(std::cos(step_)),
        sin_step_(std::sin(step_)) {}

  [[nodiscard]] double paper_radius() const { return rp_; }
  [[nodiscard]] double x_at(double a) const { return xc_ + r_ * std::cos(a); }
  [[nodiscard]] double y_at(double a) const { return yc_ + r_ * std::sin(a); }

  // Chords from the current angle to a2 with the pen; a move for pen 3.
  void chords_to(double a2, int pen) {
    if (pen == kPenUp) {
      hpgplt(ctx_, x_at(a2), y_at(a2), kPenUp);
      current_ = a2;
      return;
    }
    double steps = std::trunc((a2 - current_) / step_ + 0.01);
    if (!(steps >= 0)) return;
    steps = std::min(steps, chords_left_);
    chords_left_ -= steps;
    const int n = static_cast<int>(steps);
    if (rotating_) {
      rotated_chords(n, pen);
    } else {
      for (int k = 1; k <= n; ++k) {
        const double a = current_ + k * step_;
        hpgplt(ctx_, x_at(a), y_at(a), pen);
      }
    }
    hpgplt(ctx_, x_at(a2), y_at(a2), pen);
    current_ = a2;
  }

  // A stroke across the arc at angle b: the offset (p, q) in pattern units
  // along and across, turned with the arc and made world units.
  [[nodiscard]] std::array<double, 2> offset(double b, double along, double across) const {
    const double c = std::cos(b);
    const double s = std::sin(b);
    const double dx = unit_ * d_ * (c * along + s * across);
    const double dy = unit_ * d_ * (s * along - c * across);
    return {dx * ctx_.store.scale_x * 0.001, dy * ctx_.store.scale_y * 0.001};
  }

  void piece(double a1, double a2, int type);

 private:
  // The chord step on a screen of pixels. Where the paper's step (0.005 mm
  // from the arc on paper, some hundredth of a pixel) makes chords of a
  // pixel or more, chords that stay within a sixteenth of a pixel of the arc
  // (the sagitta r (1 - cos(step / 2)) being about r step^2 / 8); where it
  // makes chords shorter than a pixel, each a dot on its end's pixel, dots
  // 0.9 pixels apart, so that the arc still leaves a dot in each pixel it
  // crosses. Never coarser than a twelfth of a turn, nor finer than the
  // paper's step.
  static double pixel_step(const PlotContext& ctx, double r, int d, double delta) {
    if (!ctx.writer().draws_pixels() || ctx.screen == nullptr) return delta;
    const double pixel = ctx.screen->world_per_pixel();
    if (!(pixel > 0) || !(r > 0)) return delta;
    constexpr double kMostStep = 0.5;
    const bool dots = r * std::fabs(delta) < pixel;
    const double step = std::min(dots ? 0.9 * pixel / r : std::sqrt(pixel / (2.0 * r)), kMostStep);
    return step > std::fabs(delta) ? step * d : delta;
  }

  // The n chord points after the current angle, on a device of pixels: the
  // radius is turned on by the step's cosine and sine from point to point,
  // and put back on its exact angle every few points, so that what the
  // turning gathers of rounding stays some 1e-14 of the radius, far below a
  // pixel. The written devices take every point's own cosine and sine.
  void rotated_chords(int n, int pen) {
    constexpr int kAnchorEvery = 16;
    double c = std::cos(current_);
    double s = std::sin(current_);
    for (int k = 1; k <= n; ++k) {
      if (k % kAnchorEvery == 0) {
        const double a = current_ + k * step_;
        c = std::cos(a);
        s = std::sin(a);
      } else {
        const double turned = c * cos_step_ - s * sin_step_;
        s = s * cos_step_ + c * sin_step_;
        c = turned;
      }
      hpgplt(ctx_, xc_ + r_ * c, yc_ + r_ * s, pen);
    }
  }

  void dashes(double base, double a2, double length, int type);
  void dash_and_tick(double base, double a2, double length);
  void teeth(double base, double a2, double length, int type);
  void ticks(double a1, double a2, double length);

  PlotContext& ctx_;
  double xc_;
  double yc_;
  double r_;
  int d_;
  double rp_;
  double delta_;
  double unit_;
  double gamma_;
  bool rotating_;
  double step_;  // the chord step: delta_, or coarser on a screen of pixels
  double cos_step_;
  double sin_step_;
  double current_ = 0;
  double chords_left_ = kMaxChords;
};

void ChordArc::piece(double a1, double a2, int type) {
  Tool& tool = ctx_.tool;
  Worka1& w = ctx_.worka1;
  double length = std::fabs(a2 - a1) * rp_;
  const double px = x_at(a1);
  const double py = y_at(a1);
  current_ = a1;
  bool fresh = false;
  if (std::fabs(px - w.last_x) > 0.003 || std::fabs(py - w.last_y) > 0.003) {
    hpgplt(ctx_, px, py, kPenUp);
    fresh = true;
  } else if (tool.last_line_type != type) {
    fresh = true;
  }
  tool.last_line_type = type;
  tool.length_factor = unit_;
  const double position = std::isfinite(tool.position) && tool.position >= 0 ? tool.position : 0.0;
  if (length / unit_ > kMostArcPattern) {
    // Drawn solid: walking its pattern would not end in any useful time.
    chords_to(a2, kPenDown);
    tool.pen = kPenDown;
    tool.position = 0;
    tool.pattern_index = Tool::kStarts[0];
    return;
  }
  if (type == 31) {
    if (fresh) tool.position = 0;
    ticks(a1, a2, length);
    return;
  }
  double base = a1;
  if (fresh) {
    tool.pen = kPenDown;
    if (type != 8 && type != 25 && type != 26) tool.pattern_index = Tool::kStarts[static_cast<std::size_t>(type - 1)];
    tool.position = 0;
  } else {
    // Positions count from the start of the interrupted cycle; the chords
    // still start at the piece's first point.
    base = a1 - position * unit_ * d_ / rp_;
    length += position * unit_;
  }
  if (type == 8) {
    dash_and_tick(base, a2, length);
  } else if (type == 25 || type == 26) {
    teeth(base, a2, length, type);
  } else {
    dashes(base, a2, length, type);
  }
}

void ChordArc::dashes(double base, double a2, double length, int type) {
  Tool& tool = ctx_.tool;
  const int start = Tool::kStarts[static_cast<std::size_t>(type - 1)];
  int end = start;
  while (Tool::pattern(end) >= 0) ++end;
  int index = tool.pattern_index >= start && tool.pattern_index <= end ? tool.pattern_index : start;
  int pen = tool.pen == kPenUp ? kPenUp : kPenDown;
  for (;;) {
    const double e = Tool::pattern(index);
    if (e < 0) {
      const double cycle = Tool::pattern(index - 1);
      length -= cycle * unit_;
      base += cycle * gamma_;
      index = start;
      continue;
    }
    if (length - e * unit_ < 0) break;
    chords_to(base + e * gamma_, pen);
    pen = 5 - pen;
    ++index;
  }
  chords_to(a2, pen);
  tool.pen = pen;
  tool.pattern_index = index;
  tool.position = length / unit_;
}

void ChordArc::dash_and_tick(double base, double a2, double length) {
  Tool& tool = ctx_.tool;
  // A continued cycle comes in where it was left: in the dash, before the
  // tick, or after it.
  const double position = (current_ - base) / gamma_;
  int step = position < 7 ? 1 : position < 8.5 ? 3 : 5;
  int pen = kPenDown;
  for (;;) {
    if (step == 1) {
      if (length < 7 * unit_) {
        chords_to(a2, kPenDown);
        pen = kPenDown;
        break;
      }
      chords_to(base + 7 * gamma_, kPenDown);
      step = 3;
    }
    if (step == 3) {
      if (length <= 8.5 * unit_) {
        chords_to(a2, kPenUp);
        pen = kPenUp;
        break;
      }
      // A stroke 1.5 units long crossing the arc at 60 degrees.
      const double b = base + 8.5 * gamma_;
      const auto dd = offset(b, 0.649575, 0.375);
      hpgplt(ctx_, x_at(b) + dd[0], y_at(b) + dd[1], kPenUp);
      hpgplt(ctx_, x_at(b) - dd[0], y_at(b) - dd[1], kPenDown);
      step = 5;
    }
    if (length <= 10 * unit_) {
      chords_to(a2, kPenUp);
      pen = kPenUp;
      break;
    }
    base += 10 * gamma_;
    chords_to(base, kPenUp);
    length -= 10 * unit_;
    step = 1;
  }
  tool.pen = pen;
  tool.position = length / unit_;
}

void ChordArc::teeth(double base, double a2, double length, int type) {
  Tool& tool = ctx_.tool;
  const double s = Tool::pattern(type == 25 ? 89 : 90);
  while (length >= (s + 2) * unit_) {
    chords_to(base + s * gamma_, kPenDown);
    const double b = base + (s + 1) * gamma_;
    const auto dd = offset(b, 0.8661, 0.5);
    hpgplt(ctx_, x_at(b) + dd[0], y_at(b) + dd[1], kPenDown);
    hpgplt(ctx_, x_at(b) - dd[0], y_at(b) - dd[1], kPenDown);
    base = b + gamma_;
    hpgplt(ctx_, x_at(base), y_at(base), kPenDown);
    current_ = base;
    length -= (s + 2) * unit_;
  }
  if (length > s * unit_) length = (s - 1) * unit_;
  chords_to(a2, kPenDown);
  tool.pen = kPenDown;
  tool.position = length / unit_;
}

void ChordArc::ticks(double a1, double a2, double length) {
  Tool& tool = ctx_.tool;
  double t = std::isfinite(tool.position) && tool.position >= 0 ? tool.position : 0.0;
  length += t;
  while (length >= 5 * unit_) {
    const double b = a1 + (5 - t / unit_) * gamma_;
    chords_to(b, kPenDown);
    const double qx = x_at(b);
    const double qy = y_at(b);
    const double tx = 0.5 * unit_ * ctx_.store.scale_x * 0.001 * std::cos(b);
    const double ty = 0.5 * unit_ * ctx_.store.scale_y * 0.001 * std::sin(b);
    hpgplt(ctx_, qx + tx, qy + ty, kPenDown);
    hpgplt(ctx_, qx - tx, qy - ty, kPenDown);
    hpgplt(ctx_, qx, qy, kPenDown);
    t = 0;
    length -= 5 * unit_;
    a1 = b;
  }
  chords_to(a2, kPenDown);
  tool.pen = kPenDown;
  tool.position = length;
}

// The window edges through which an arc turning in direction d leaves
// quarter q while inside, or comes in while outside.
std::array<double, 2> crossing_edges(const Store& s, int q, int d, bool inside) {
  const int k = (q - 1) % 4;  // 0 to 3
  // Anticlockwise, leaving: X min / Y max, X min / Y min, X max / Y min, X max / Y max.
  static constexpr std::array<std::array<bool, 2>, 4> kLeaveAnti = {{{false, true}, {false, false}, {true, false}, {true, true}}};
  // Clockwise, leaving: X max / Y min, X max / Y max, X min / Y max, X min / Y min.
  static constexpr std::array<std::array<bool, 2>, 4> kLeaveClock = {{{true, false}, {true, true}, {false, true}, {false, false}}};
  std::array<bool, 2> maxima = d > 0 ? kLeaveAnti[static_cast<std::size_t>(k)] : kLeaveClock[static_cast<std::size_t>(k)];
  if (!inside) maxima = {!maxima[0], !maxima[1]};
  return {maxima[0] ? s.window_xmax : s.window_xmin, maxima[1] ? s.window_ymax : s.window_ymin};
}

// The arc held in the work points, drawn as chords in direction d (1 or -1).
void hpparc(PlotContext& ctx, int d) {
  Worka1& w = ctx.worka1;
  const double xs = w.x1, ys = w.y1, xe = w.x2, ye = w.y2, xc = w.centre_x, yc = w.centre_y;
  const int type = arc_line_type(ctx.store);
  const double r = std::hypot(xs - xc, ys - yc);
  ChordArc arc(ctx, xc, yc, r, d);
  // An arc of at most 0.004 mm on paper, a start on the centre among them,
  // is too small to draw.
  if (!(arc.paper_radius() > 0.004) || !std::isfinite(arc.paper_radius())) return;

  double as = angler(xc, yc, xs, ys);
  double ae = angler(xc, yc, xe, ye);
  if (d == 1 && as >= ae) ae += kTwoPi;
  if (d == -1 && ae >= as) as += kTwoPi;

  // Walk the arc quarter by quarter; each bound is where it comes into the
  // window or leaves it.
  auto boundary = [&](int k) {
    const double a = (k - 1) * kHalfPi;
    return std::array<double, 2>{xc + r * std::cos(a), yc + r * std::sin(a)};
  };
  std::vector<double> bounds;
  int q = quarter_of(as);
  const int qe = quarter_of(ae);
  std::array<double, 2> p1{xs, ys};
  std::array<double, 2> p2 = boundary(d == 1 ? q + 1 : q);
  bool inside = false;
  bool probe = true;
  // An arc whose whole circle lies inside the window, clear of its edges,
  // crosses none: the walk would find it coming in at its start and find
  // nothing after, so it ends there.
  const Store& st = ctx.store;
  constexpr double kClear = 1e-3;
  const bool whole_inside = xc - r > st.window_xmin + kClear && xc + r < st.window_xmax - kClear &&
                            yc - r > st.window_ymin + kClear && yc + r < st.window_ymax - kClear;
  for (int steps = 0; steps < kMaxWalkSteps; ++steps) {
    if (probe) {
      double a = angler(xc, yc, p1[0], p1[1]);
      for (int k = q - 4; k >= 0 && (k > 0 || a < 0.1); k -= 4) a += 2.0 * kPi;
      if ((a - ae) * d > 0) break;
      const double ap = a + 0.004 * d / r;
      int outside = 0;
      chpnt(ctx.store, arc.x_at(ap), arc.y_at(ap), outside);
      if ((outside == 0) != inside) {
        bounds.push_back(a);
        inside = outside == 0;
      }
      if (whole_inside) break;
      p1 = {arc.x_at(ap), arc.y_at(ap)};
      // Compared as reals: a radius of almost nothing makes the probe
      // step far larger than any whole number.
      if (std::trunc(ap / kHalfPi) != q - 1) {
        probe = false;
        continue;
      }
    } else {
      q += d;
      if ((q - qe) * d > 0) break;
      p1 = boundary(d == 1 ? q : q + 1);
      p2 = boundary(d == 1 ? q + 1 : q);
    }
    const auto edges = crossing_edges(ctx.store, q, d, inside);
    int found = 0;
    chcirc(ctx.store, p1[0], p1[1], p2[0], p2[1], edges[0], edges[1], r, xc, yc, (q - 1) % 4 + 1, found);
    probe = found != 0;
  }
  bounds.push_back(ae);

  for (std::size_t i = 0; i + 1 < bounds.size(); i += 2) arc.piece(bounds[i], bounds[i + 1], type);
  if (bounds.size() < 2) return;
  ctx.tool.last_line_type = type;
  w.last_x = xe;
  w.last_y = ye;
}

}  // namespace

ArcDegrees postscript_arc_degrees(double xs, double ys, double xc, double yc, double xe, double ye) {
  const double to_degrees = 180.0 * static_cast<double>(0.31830995f);
  return {angler(xc, yc, xs, ys) * to_degrees, angler(xc, yc, xe, ye) * to_degrees};
}

bool arc_within_reach(const PlotContext& ctx, double xc, double yc, double r) {
  constexpr double kReachMm = 10000.0;
  const Store& s = ctx.store;
  const double f = s.unit_factor;
  const double cx = std::fabs((xc - s.window_xmin) * 1000.0 / s.scale_x * f);
  const double cy = std::fabs((yc - s.window_ymin) * 1000.0 / s.scale_y * f);
  const double rx = std::fabs(r * 1000.0 / s.scale_x * f);
  const double ry = std::fabs(r * 1000.0 / s.scale_y * f);
  // Written so that a value that is not a number answers false.
  return cx + rx <= kReachMm && cy + ry <= kReachMm;
}

void hpdarc(PlotContext& ctx, double xs, double ys, double xc, double yc, double xe, double ye, int& direction) {
  if (direction != kClockwise && direction != kFullCircle) direction = kAnticlockwise;
  DeviceWriter& writer = ctx.writer();
  const bool chords = ctx.store.annotated_line == 1 || (ctx.store.line_type != 1 && !writer.draws_line_styles(ctx));
  if (!chords && writer.arc(ctx, xs, ys, xc, yc, xe, ye, direction)) return;
  Worka1& w = ctx.worka1;
  w.x1 = xs;
  w.y1 = ys;
  w.x2 = xe;
  w.y2 = ye;
  w.centre_x = xc;
  w.centre_y = yc;
  if (direction != kFullCircle) {
    hpparc(ctx, direction);
    return;
  }
  // A full circle is drawn round on paper whatever the area's two scales:
  // Y positions are taken to the X scale while it is drawn.
  Store& s = ctx.store;
  const double scale_y = s.scale_y;
  const double ymin = s.window_ymin;
  const double ymax = s.window_ymax;
  const double k = s.scale_x / s.scale_y;
  w.y1 *= k;
  w.centre_y *= k;
  w.y2 = w.y1;
  s.window_ymin *= k;
  s.window_ymax *= k;
  s.scale_y = s.scale_x;
  direction = kAnticlockwise;
  writer.scales_changed(ctx);
  hpparc(ctx, kAnticlockwise);
  s.scale_y = scale_y;
  s.window_ymin = ymin;
  s.window_ymax = ymax;
  writer.scales_changed(ctx);
}

}  // namespace plotlib
