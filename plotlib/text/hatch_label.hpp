#pragma once
// Hatch lines labelled with their coordinate value, for the labelled grids.

#include <string>

#include "plotlib/core/plot_context.hpp"

namespace plotlib {

// The label of a hatch line: the value cut to `decimals` decimals, then "N"
// for axis 0 or "E" for any other axis ("-0.5N", "1200E").
[[nodiscard]] std::string hatch_label(double value, int decimals, int axis);

// Draws the hatch line held in the work points (P1 to P2) with its labels:
// one near P1, and one near P2 when the line is at least twice the label
// room plus the hatch spacing long; reading from left to right. Mode 3
// draws no line, and for axis 1 a row of crosses through the cross point.
// A line too short for one label is drawn alone.
void hpangr(PlotContext& ctx, int mode, int axis, double value, double spacing, double cross_x, double cross_y);

}  // namespace plotlib
