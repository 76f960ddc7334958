#pragma once
// Circular arcs and full circles. Devices that draw arcs themselves get the
// arc whole; everywhere else, and whenever a line type or the annotated line
// is in force, the arc is cut to the area window quarter circle by quarter
// circle and drawn as chords with the current line type, its dash pattern
// running on from the line or arc before it.

#include "plotlib/core/plot_context.hpp"

namespace plotlib {

// Direction codes of an arc.
inline constexpr int kAnticlockwise = 1;
inline constexpr int kClockwise = -1;
inline constexpr int kFullCircle = 2;

// One arc from (xs, ys) about (xc, yc) to the direction of (xe, ye), or a
// full circle through (xs, ys). A direction other than 1, -1 and 2 counts as
// 1. A full circle drawn as chords sets `direction` to 1.
void hpdarc(PlotContext& ctx, double xs, double ys, double xc, double yc, double xe, double ye, int& direction);

// True when the arc's whole circle stays within 10 m on paper of the area's
// origin, so that a device may draw it as one arc: a larger circle passes
// what a plotter's numbers and a PostScript interpreter's coordinates hold,
// and the arc is drawn as chords cut to the window instead.
[[nodiscard]] bool arc_within_reach(const PlotContext& ctx, double xc, double yc, double r);

// Start and end angle of an arc in degrees as the PostScript arc takes them.
struct ArcDegrees {
  double start = 0;
  double end = 0;
};
[[nodiscard]] ArcDegrees postscript_arc_degrees(double xs, double ys, double xc, double yc, double xe, double ye);

}  // namespace plotlib
