#pragma once
// The steps of a plot that change the drawing state: each plot-file set
// drawn, each drawing and area start, reference point, pen change and
// drawing end. Each step sets the state every family shares and then calls
// the current family's writer, which adds what its device needs.

#include "plotlib/core/plot_context.hpp"

namespace plotlib {

struct DrawingStart {
  int drawing = 0;
  int second = 0;
  int width = 0;   // sheet size in mm
  int height = 0;
};

struct AreaStart {
  int area = 0;
  double value = 0;
  double scale_x = 0;
  double scale_y = 0;
  int offset_x = 0;   // sheet offsets of the area, whole mm
  int offset_y = 0;
  double xmin = 0;    // window; its minimum corner is the area's origin
  double xmax = 0;
  double ymin = 0;
  double ymax = 0;
  int record_code = 21;  // 21, or 32 for an area that asks for no view
};

// Each plot-file set drawn: line type 1, length and symbol factors 1.
void start_plot(PlotContext& ctx);

// The device's initialisation once its output file is open (HP-GL/2
// initialisation and palette; PostScript paper).
void start_file(PlotContext& ctx);

// Sheet size (the plotter-unit factor times the record's sizes, unless the
// family's writer sets it otherwise), then the writer's drawing start.
void start_drawing(PlotContext& ctx, const DrawingStart& drawing);

// Scales, window and area value; no reference point; the last world point
// far away; the preview placement; then the writer's area start.
void start_area(PlotContext& ctx, const AreaStart& area);

void set_reference_point(PlotContext& ctx, double x, double y, double value);

// The line type and factors of a pen record. The line type in force goes to
// the pattern state as the last one, so that a changed type starts afresh;
// record line types 21 and 22 become 27 and 28.
void set_line_type(PlotContext& ctx, int line_type, double length_factor, double symbol_factor);

// A new pen: the writer's pen change, then the last world point far away.
void change_pen(PlotContext& ctx, int pen_code, int ink);

// The end of a curve that the device fits itself, before a record of
// another kind.
void end_curve(PlotContext& ctx);

// The writer's drawing end; false when the device file did not take all of
// the drawing (a write failed).
[[nodiscard]] bool end_drawing(PlotContext& ctx);

}  // namespace plotlib
