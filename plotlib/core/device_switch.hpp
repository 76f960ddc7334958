#pragma once
// The device switch: every pen move of the library ends in `hpgplt`, which
// hands it to the writer of the current device family. Around it, the
// conversion from world coordinates to plotter units and the two-point
// line helpers.

#include "plotlib/core/plot_context.hpp"

namespace plotlib {

struct PlotterPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PlotterPoint&, const PlotterPoint&) = default;
};

// A world point in plotter units as an exact position, before it is cut to
// a whole number: it may lie anywhere, far beyond the integer range.
struct PlotterPosition {
  double x = 0;
  double y = 0;
};
[[nodiscard]] PlotterPosition plotter_position(const PlotContext& ctx, double x, double y);
// The whole plotter units of a position: truncated toward zero, held at the
// ends of the integer range; not a number gives 0.
[[nodiscard]] PlotterPoint whole_units(const PlotterPosition& p);

// World point (metres) to HP-GL plotter units (1/40 mm at the area's scale),
// with the plotter-unit factor, shifts and offsets of the drawing state. A
// value past the integer range (a scale of 0, a huge coordinate) is held at
// the range's end; not a number gives 0.
[[nodiscard]] PlotterPoint hpconv(const PlotContext& ctx, double x, double y);

// One pen move: pen 2 draws to (x, y), any other value moves there.
void hpgplt(PlotContext& ctx, double x, double y, int pen);

// One straight segment: a move to the start, a draw to the end.
void hpdraw(PlotContext& ctx, double x1, double y1, double x2, double y2);

// One segment with the current line type, or along the annotated line
// while that is switched on.
void hpdlin(PlotContext& ctx, double x1, double y1, double x2, double y2);

// The line routine of the "XVIEW" family: it draws nothing.
inline void xline(double /*x*/, int /*pen*/) {}

}  // namespace plotlib
