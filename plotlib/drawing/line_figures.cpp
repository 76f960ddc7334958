/*
 * Converts a world segment into a paper frame of millimetres along and across it, and draws the
 * figure line types on that frame with hpgplt pen moves from the work points' start to their end.
 * Types 27, 28 and 39 reset the shared tool position to 0. The periodic types keep the distance
 * since their last figure there, so the spacing runs on into the next segment.
 */
#include "plotlib/drawing/line_figures.hpp"

#include <cmath>

#include "plotlib/core/device_switch.hpp"

namespace plotlib {

SegmentFrame::SegmentFrame(const Store& store, double x1, double y1, double x2, double y2, double factor)
    : f(factor) {
  // World to paper: at scale_x 500 a world difference of 1 is 2 mm.
  const double dx = (x2 - x1) * 1000.0 / store.scale_x;
  const double dy = (y2 - y1) * 1000.0 / store.scale_y;
  length = std::sqrt(dx * dx + dy * dy);
  // The negated test also catches NaN; a zero or non-finite length leaves every unit vector 0, so
  // point() returns its input.
  if (!(length > 0) || !std::isfinite(length)) return;
  ux = 0.001 * store.scale_x * dx / length;
  uy = 0.001 * store.scale_y * dy / length;
  // (dy, -dx) is the direction turned clockwise, which is to the right when looking along the
  // segment.
  rx = 0.001 * store.scale_x * dy / length;
  ry = -0.001 * store.scale_y * dx / length;
}

namespace {

void go(PlotContext& ctx, const WorldPoint& p, int pen) { hpgplt(ctx, p.x, p.y, pen); }

void to_end(PlotContext& ctx, int pen) { hpgplt(ctx, ctx.worka1.x2, ctx.worka1.y2, pen); }

// Types 31, 37, 38: a figure every `period` mm, the phase running on across
// segments through the position (mm since the last figure).
template <typename Figure>
void periodic(PlotContext& ctx, const SegmentFrame& fr, double period, Figure figure) {
  const Worka1 w = ctx.worka1;
  const double f = fr.f;
  const double position = std::isfinite(ctx.tool.position) && ctx.tool.position >= 0 ? ctx.tool.position : 0;
  // The first figure comes one period after the last one: period 5, f 1 and position 3 put it 2 mm
  // in.
  double d = period * f - position;
  // When no figure falls on the segment, the new position is the length plus the old one, so 1 mm
  // after 3 gives 4.
  double last = -position;
  while (d <= fr.length) {
    const WorldPoint q = fr.point(w.x1, w.y1, d);
    figure(q);
    last = d;
    d += period * f;
  }
  to_end(ctx, kPenDown);
  ctx.tool.position = fr.length - last;
}

}  // namespace

void hplt21(PlotContext& ctx, const SegmentFrame& fr) {
  const Worka1 w = ctx.worka1;
  const double f = fr.f;
  // Segments shorter than 7 mm times f get no figure, only the plain line.
  if (fr.length >= 7 * f) {
    const WorldPoint m = fr.point(w.x1, w.y1, fr.length / 2);
    go(ctx, m, kPenDown);
    const WorldPoint mm = fr.point(m.x, m.y, 0.5 * f);
    // The pen lifts over the 0.5 mm from the middle to the bracket, and again from 0.75 to 1.5 mm
    // past it.
    go(ctx, fr.point(mm.x, mm.y, 1 * f, 1 * f), kPenUp);
    go(ctx, fr.point(mm.x, mm.y, 0, 1 * f), kPenDown);
    go(ctx, fr.point(mm.x, mm.y, 0, -1 * f), kPenDown);
    go(ctx, fr.point(mm.x, mm.y, 1 * f, -1 * f), kPenDown);
    go(ctx, mm, kPenUp);
    go(ctx, fr.point(mm.x, mm.y, 0.75 * f), kPenDown);
    go(ctx, fr.point(mm.x, mm.y, 1.5 * f), kPenUp);
  }
  to_end(ctx, kPenDown);
  ctx.tool.position = 0;
}

void hplt22(PlotContext& ctx, const SegmentFrame& fr) {
  const Worka1 w = ctx.worka1;
  const double f = fr.f;
  if (fr.length >= 7 * f) {
    const WorldPoint m = fr.point(w.x1, w.y1, fr.length / 2);
    go(ctx, m, kPenDown);
    // The bar crosses 1 mm past the middle, a foot runs along its left end, and the line resumes 2
    // mm past the middle.
    go(ctx, fr.point(m.x, m.y, 1 * f, 1 * f), kPenUp);
    go(ctx, fr.point(m.x, m.y, 1 * f, -1 * f), kPenDown);
    go(ctx, fr.point(m.x, m.y, 0.5 * f, -1 * f), kPenDown);
    go(ctx, fr.point(m.x, m.y, 1.5 * f, -1 * f), kPenDown);
    go(ctx, fr.point(m.x, m.y, 2 * f), kPenUp);
  }
  to_end(ctx, kPenDown);
  ctx.tool.position = 0;
}

void hplt31(PlotContext& ctx, const SegmentFrame& fr) {
  const double f = fr.f;
  periodic(ctx, fr, 5, [&](const WorldPoint& q) {
    go(ctx, q, kPenDown);
    go(ctx, fr.point(q.x, q.y, 0, 0.5 * f), kPenDown);
    go(ctx, fr.point(q.x, q.y, 0, -0.5 * f), kPenDown);
    go(ctx, q, kPenDown);
  });
}

void hplt37(PlotContext& ctx, const SegmentFrame& fr) {
  const double f = fr.f;
  periodic(ctx, fr, 4, [&](const WorldPoint& q) {
    go(ctx, q, kPenDown);
    // Going 1.414 along and 1.414 across makes the barb 2 mm long, pointing back at 45 degrees.
    go(ctx, fr.point(q.x, q.y, -1.414 * f, -1.414 * f), kPenDown);
    go(ctx, q, kPenDown);
  });
}

void hplt38(PlotContext& ctx, const SegmentFrame& fr) {
  const double f = fr.f;
  periodic(ctx, fr, 4, [&](const WorldPoint& q) {
    go(ctx, q, kPenDown);
    go(ctx, fr.point(q.x, q.y, -1.414 * f, 1.414 * f), kPenDown);
    go(ctx, q, kPenDown);
  });
}

void hplt39(PlotContext& ctx, const SegmentFrame& fr) {
  const Worka1 w = ctx.worka1;
  const double f = fr.f;
  // Across the 2 mm band from corner to opposite corner: start 1 mm left,
  // end 1 mm right, end 1 mm left, start 1 mm right, back to the start; the
  // line itself is not drawn.
  go(ctx, fr.point(w.x1, w.y1, 0, -1 * f), kPenDown);
  go(ctx, fr.point(w.x2, w.y2, 0, 1 * f), kPenDown);
  go(ctx, fr.point(w.x2, w.y2, 0, -1 * f), kPenDown);
  go(ctx, fr.point(w.x1, w.y1, 0, 1 * f), kPenDown);
  go(ctx, {w.x1, w.y1}, kPenDown);
  // The pen is lifted here, so the line itself stays undrawn while the pen still ends at the
  // segment end.
  to_end(ctx, kPenUp);
  ctx.tool.position = 0;
}

}  // namespace plotlib
