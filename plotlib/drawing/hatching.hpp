#pragma once
// Hatched polygons (the arrowhead record and the grid), the coordinate grid,
// the sheet's corner marks and hatched circle regions.

#include <span>
#include <string_view>

#include "plotlib/geometry/grid_layout.hpp"
#include "plotlib/geometry/hatching.hpp"
#include "plotlib/core/plot_context.hpp"

namespace plotlib {

// The values of a polygon hatching: bearing of the lines (degrees), their
// spacing (world units), a point one line passes through, and the polygon.
struct HatchRecord {
  double angle = 0;
  double spacing = 0;
  geometry::Point reference;
  std::span<const geometry::Point> points;
};

// Hatches the polygon. mode 1: rows of crosses along the lines; 2: plain
// lines; 3 and more: labelled lines where the spacing is at least 0.5 (else
// mode - 2). axis goes to the labels.
void hparah(PlotContext& ctx, int mode, int axis, const HatchRecord& record);

// The coordinate grid of a grid record over the area window; kinds 3 and 4
// label their lines in 3 mm characters, the text state put back afterwards.
void hpgrid(PlotContext& ctx, const geometry::GridRecord& record);

// The corner marks of a drawing sheet, width by height in millimetres times
// the plotter-unit factor. With flag non-zero the text goes up the left edge
// as the sheet's label, in 3 mm characters.
void hpbord(PlotContext& ctx, std::string_view text, int width, int height, int flag);

// The hatched region of a hatched-circle record.
void hpcirh(PlotContext& ctx, const geometry::CircleHatchRecord& record);

}  // namespace plotlib
