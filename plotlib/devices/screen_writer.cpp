/*
 * Passes the library's device calls to the screen interface in the context: draws become prline
 * calls from the last world point, area starts and scale changes become prcors with offsets,
 * scales, window and sheet, pen changes become prenvr and drawing ends predra. Every call except
 * the drawing start does nothing when the context has no screen. The drawing start only stores the
 * sheet size in info1, and start_area reads that size, so a drawing start has to come before its
 * areas.
 */
#include "plotlib/devices/screen_writer.hpp"

#include <cmath>

#include "plotlib/core/screen.hpp"

namespace plotlib {

namespace {

// Rebuilds the area from the saved window's offsets, sheet and area, with the store's current
// scales and window, for scales_changed.
ScreenArea screen_area(const PlotContext& ctx) {
  const Store& s = ctx.store;
  const WinSave& ws = ctx.win_save;
  return {ws.offset_x, ws.offset_y, s.scale_x, s.scale_y, s.window_xmin, s.window_xmax,
          s.window_ymin, s.window_ymax, ws.sheet_x, ws.sheet_y, ws.area};
}

}  // namespace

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

void ScreenWriter::change_pen(const PlotContext& ctx, int pen_code, int ink) {
  if (ctx.screen) ctx.screen->prenvr(pen_code, ink);
}

void ScreenWriter::end_drawing(const PlotContext& ctx) {
  if (ctx.screen) ctx.screen->predra();
}

void ScreenWriter::scales_changed(const PlotContext& ctx) {
  if (ctx.screen) ctx.screen->prcors(screen_area(ctx));
}

void ScreenWriter::text(PlotContext& ctx, const TextRun& run) {
  if (ctx.screen == nullptr) return;
  const double th = ctx.store.text_height;
  const double kx = ctx.store.scale_x / 1000;
  const double ky = ctx.store.scale_y / 1000;
  double x = run.x, y = run.y, size = 0;
  // On paper the size is the text height itself and the point moves half a height across the
  // baseline. Otherwise the size is the height vector scaled per axis: at angle 0, height 2 and
  // scale_y 500, size = 2 × 0.5 = 1.
  if (ctx.pman.print != 0) {
    size = th;
    x -= 0.5 * th * std::sin(run.angle) * kx;
    y += 0.5 * th * std::cos(run.angle) * ky;
  } else {
    size = std::hypot(th * std::sin(run.angle) * kx, th * std::cos(run.angle) * ky);
  }
  ctx.screen->prtext(static_cast<float>(x), static_cast<float>(y), static_cast<float>(size), run.angle, run.given);
}

}  // namespace plotlib
