#pragma once
// Straight lines with the current line type: solid, one of the dash
// patterns of the line-type table, or a line with small figures along it.
// The pattern runs on from one segment to the next when a segment starts
// where the last one ended, so that a polyline shows one pattern.

#include <span>

#include "plotlib/core/plot_context.hpp"

namespace plotlib {

// The line type a segment is drawn with: 51-53, 61-63, 71-72, 81-82, 91-92
// become 15-26; 1 to 13, 27, 28, 31, 37, 38 and 39 stand for themselves;
// every other type (14 and those below 1 among them) becomes 1, which is
// also written back to the drawing state.
[[nodiscard]] int effective_line_type(Store& store);

// A polyline of points (x1, y1, x2, y2, ...): each pair of neighbours as
// one segment with `hpdlin`.
void hpline(PlotContext& ctx, std::span<const double> points);

// One segment with the current line type: cut to the area window on the
// families that do not clip themselves; a segment shorter than 0.004 mm on
// paper draws nothing.
void hpplin(PlotContext& ctx, double x1, double y1, double x2, double y2);

// Draws the segment held in the work points with the current line type.
void hpltyp(PlotContext& ctx);

// Draws the segment of the work points with `hpdlin` from whichever end is
// nearer the last pen position (from the end when it is at least as near).
void hpnear(PlotContext& ctx);
// The same exchange of the ends without drawing.
void hpner2(PlotContext& ctx);

// Pen moves with the current line type: pen 2 draws from the point of the
// previous call to (x, y); every call remembers (x, y).
void hpptgn(PlotContext& ctx, double x, double y, int pen);

// A row of crosses along the line through the segment of the work points,
// on a grid through (x0, y0), at the spacing and size of the work values;
// the row runs from the segment start to the window edge.
void hpcrss(PlotContext& ctx, double x0, double y0);

}  // namespace plotlib
