#include "plotlib/devices/screen_writer.hpp"

#include "plotlib/core/screen.hpp"

namespace plotlib {

void ScreenWriter::pen_move(PlotContext& ctx, double x, double y, int pen) {
  // Every draw reaches the screen, also one that stays on its point: a
  // single-point mark is a dot in the preview and a point to snap to.
  if (pen != kPenDown || !ctx.screen) return;
  ctx.screen->prline(ctx.worka1.last_x, ctx.worka1.last_y, x, y);
}

void ScreenWriter::start_drawing(PlotContext& ctx, const DrawingStart& drawing) {
  ctx.info1.sheet_x = static_cast<float>(drawing.width);
  ctx.info1.sheet_y = static_cast<float>(drawing.height);
}

void ScreenWriter::start_area(PlotContext& ctx, const AreaStart& area) {
  if (!ctx.screen) return;
  ScreenArea a;
  a.offset_x = area.offset_x;
  a.offset_y = area.offset_y;
  a.scale_x = area.scale_x;
  a.scale_y = area.scale_y;
  a.xmin = area.xmin;
  a.xmax = area.xmax;
  a.ymin = area.ymin;
  a.ymax = area.ymax;
  a.sheet_width = ctx.info1.sheet_x;
  a.sheet_height = ctx.info1.sheet_y;
  a.area = area.area;
  ctx.screen->prcors(a);
}

void ScreenWriter::change_pen(PlotContext& ctx, int pen_code, int ink) {
  if (ctx.screen) ctx.screen->prenvr(pen_code, ink);
}

void ScreenWriter::end_drawing(PlotContext& ctx) {
  if (ctx.screen) ctx.screen->predra();
}

}  // namespace plotlib
