#pragma once
// Symbols of the symbol set drawn at a point, and symbol lines: polylines
// whose points carry symbols, the line stopping short of each symbol.

#include <span>

#include "plotlib/core/plot_context.hpp"

namespace plotlib {

// Draws the symbol described by the symbol placement block: solid, turned
// and scaled by the symbol factor; on the DOGS family a symbol with a macro
// name is handed to the writer as that macro.
void hpsymb(PlotContext& ctx);

// A symbol line of n points held as triples (x, y, code); a positive code
// puts that symbol on its point, turned to the segment that reaches it.
void hplsym(PlotContext& ctx, int n, std::span<const double> triples);

}  // namespace plotlib
