#pragma once
// The corner marks of a drawing sheet.

#include "plotlib/plot_context.hpp"

namespace plotlib {

// Sets the transformation to millimetres of paper (window minimum 0, scale
// 1:1000, no shifts) and draws two 3 mm strokes along the edges at each
// corner of the sheet. Width and height are the sheet size in mm times the
// plotter-unit factor.
void hpbord(PlotContext& ctx, int width, int height);

}  // namespace plotlib
