/*
 * Carries each plot step into the shared drawing state and then hands it to the current family's
 * writer, which may change or add to that state. start_plot resets the line type and factors.
 * start_drawing and start_area fix the sheet size, window and preview placement. end_drawing
 * reports whether the device output took the whole drawing.
 */
#include "plotlib/core/drawing_steps.hpp"

#include "plotlib/core/device_writer.hpp"

namespace plotlib {

void start_plot(PlotContext& ctx) {
  ctx.store.length_factor = 1.0;
  ctx.store.symbol_factor = 1.0;
  ctx.store.line_type = 1;
  // The writer runs after the resets, so it sees line type 1 and factors of 1.
  ctx.writer().start_plot(ctx);
}

void start_file(PlotContext& ctx) { ctx.writer().start_file(ctx); }

void start_drawing(PlotContext& ctx, const DrawingStart& drawing) {
  // With a unit factor of 2 and a 210 by 297 mm record, the sheet is 420 by 594.
  ctx.info1.sheet_x = ctx.store.unit_factor * static_cast<float>(drawing.width);
  ctx.info1.sheet_y = ctx.store.unit_factor * static_cast<float>(drawing.height);
  ctx.writer().start_drawing(ctx, drawing);
  // These are copied after the writer's drawing start, so the preview placement takes any sheet
  // size that the writer set.
  ctx.win_save.sheet_x = ctx.info1.sheet_x;
  ctx.win_save.sheet_y = ctx.info1.sheet_y;
}

void start_area(PlotContext& ctx, const AreaStart& area) {
  Store& s = ctx.store;
  s.area_value = area.value;
  s.scale_x = area.scale_x;
  s.scale_y = area.scale_y;
  s.window_xmin = area.xmin;
  s.window_xmax = area.xmax;
  s.window_ymin = area.ymin;
  s.window_ymax = area.ymax;
  // A new area drops the previous area's reference point until set_reference_point sets one again.
  s.reference_flag = 0;
  ctx.worka1.last_x = kFarAway;
  ctx.worka1.last_y = kFarAway;
  ctx.win_save.sheet_x = ctx.info1.sheet_x;
  ctx.win_save.sheet_y = ctx.info1.sheet_y;
  ctx.win_save.offset_x = area.offset_x;
  ctx.win_save.offset_y = area.offset_y;
  ctx.win_save.area = area.area;
  ctx.writer().start_area(ctx, area);
}

void set_reference_point(PlotContext& ctx, double x, double y, double value) {
  ctx.store.reference_x = x;
  ctx.store.reference_y = y;
  ctx.store.reference_value = value;
  ctx.store.reference_flag = 1;
}

void set_line_type(PlotContext& ctx, int line_type, double length_factor, double symbol_factor) {
  ctx.tool.last_line_type = ctx.store.line_type;
  ctx.store.line_type = line_type == 21 ? 27 : line_type == 22 ? 28 : line_type;
  ctx.store.length_factor = length_factor;
  ctx.store.symbol_factor = symbol_factor;
}

void change_pen(PlotContext& ctx, int pen_code, int ink) {
  ctx.writer().change_pen(ctx, pen_code, ink);
  // This is set after the writer's pen change, so the writer still sees the last point of the old
  // pen.
  ctx.worka1.last_x = -999999.0;
  ctx.worka1.last_y = -999999.0;
}

void end_curve(PlotContext& ctx) { ctx.writer().end_curve(ctx); }

bool end_drawing(PlotContext& ctx) {
  ctx.writer().end_drawing(ctx);
  // The drawing end is written before the flush, so the result covers the writer's closing output.
  return ctx.writer().flush_output();
}

}  // namespace plotlib
