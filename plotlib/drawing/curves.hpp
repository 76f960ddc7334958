#pragma once
// Curves the library works out itself: the parabola, the transition spiral,
// the general curve and the best-fit curve, each drawn as straight pieces
// with the current line type.

#include <span>
#include <vector>

#include "plotlib/geometry/point.hpp"
#include "plotlib/geometry/spiral.hpp"
#include "plotlib/core/plot_context.hpp"

namespace plotlib {

// The parabola from (x1, y1) to (x3, y3) touching the lines to (xm, ym).
void hpparb(PlotContext& ctx, double x1, double y1, double x3, double y3, double xm, double ym);

// The transition spiral of a spiral record.
void hpspir(PlotContext& ctx, const geometry::SpiralRecord& record);

// The general curve from p1 to p2 through the corner at c, shape number e.
void hpgncv(PlotContext& ctx, double x1, double y1, double x2, double y2, double xc, double yc, double e);

// The best-fit curve through the points, its ends leaning toward the two
// bearings. Points dropped as too close are overwritten in the list. A
// device that fits curves itself (DOGS) gets the points instead: `first` is
// 1 on the first record of a curve, and `device_fit` is set while its fit
// stays open for the records that follow (cleared after a curve of two
// points drawn straight).
void hpbest(PlotContext& ctx, double start_bearing, double end_bearing, int first,
            std::vector<geometry::Point>& points, int& device_fit);

}  // namespace plotlib
