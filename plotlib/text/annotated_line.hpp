#pragma once
// Lines with texts laid along them: while the annotated-line switch is on,
// every segment drawn with the current line type comes here.

#include "plotlib/core/plot_context.hpp"

namespace plotlib {

// One segment of the annotated line, `length` its length in world units.
void hpanlt(PlotContext& ctx, double length, double x1, double y1, double x2, double y2);

}  // namespace plotlib
