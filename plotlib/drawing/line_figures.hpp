#pragma once
// The line types that draw small figures along the line (27, 28, 31, 37,
// 38, 39), and the paper frame of a segment that every line type walks in.

#include "plotlib/core/plot_context.hpp"

namespace plotlib {

struct WorldPoint {
  double x = 0;
  double y = 0;
};

// A segment seen on paper: its length in mm, the world vectors of one
// millimetre along it and to its right (looking along it), and the length
// factor f that scales every length of a pattern or figure. World units are
// metres at 1:N, so one mm on paper is 0.001 N world units along each axis
// with its own scale.
struct SegmentFrame {
  SegmentFrame(const Store& store, double x1, double y1, double x2, double y2, double f);

  // The point `along` mm from (x, y) and `right` mm to the right; a
  // negative `right` is to the left.
  [[nodiscard]] WorldPoint point(double x, double y, double along, double right = 0) const {
    return {x + along * ux + right * rx, y + along * uy + right * ry};
  }

  double length = 0;  // mm on paper, not scaled by f
  double f = 1;
  double ux = 0, uy = 0;  // one mm along
  double rx = 0, ry = 0;  // one mm to the right
};

// The figure routines draw the segment of the work points; the pen is at
// its start. Each leaves the last pen position at the segment end.
void hplt21(PlotContext& ctx, const SegmentFrame& frame);  // type 27: an open bracket at the middle
void hplt22(PlotContext& ctx, const SegmentFrame& frame);  // type 28: a cross bar at the middle
void hplt31(PlotContext& ctx, const SegmentFrame& frame);  // a bar across every 5 mm
void hplt37(PlotContext& ctx, const SegmentFrame& frame);  // a barb to the left every 4 mm
void hplt38(PlotContext& ctx, const SegmentFrame& frame);  // a barb to the right every 4 mm
void hplt39(PlotContext& ctx, const SegmentFrame& frame);  // a band 2 mm wide

}  // namespace plotlib
