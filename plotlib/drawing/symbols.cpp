/*
 * Draws single symbols and symbol lines. hplsym turns its triples into points and has the geometry
 * helper plan the line pieces and symbol placements. It draws the pieces with hpdlin and, for each
 * symbol, fills the symbol work block before calling hpsymb, which reads only that block. hpsymb
 * first offers the symbol to the writer as a macro; otherwise it draws the strokes solid and then
 * restores the line type.
 */
#include "plotlib/drawing/symbols.hpp"

#include <algorithm>
#include <vector>

#include "plotlib/drawing/arcs.hpp"
#include "plotlib/drawing/clipping.hpp"
#include "plotlib/core/device_switch.hpp"
#include "plotlib/core/device_writer.hpp"
#include "plotlib/geometry/symbol_figure.hpp"
#include "plotlib/geometry/symbol_table.hpp"
#include "plotlib/drawing/lines.hpp"

namespace plotlib {

void hpsymb(PlotContext& ctx) {
  const Symwk& sym = ctx.symwk;
  // When the writer accepts the macro, nothing is drawn here.
  if (ctx.writer().symbol_macro(ctx, geometry::symbol_dogs_name(sym.code), sym.x, sym.y)) return;
  const geometry::SymbolPlacement placement{sym.cos_angle, sym.sin_angle, {sym.x, sym.y}, sym.code};
  const geometry::SymbolFigure figure =
      geometry::symbol_figure(placement, ctx.store.area_scales(), ctx.store.symbol_factor);
  // Returning before the line type is changed means nothing needs restoring.
  if (figure.polylines.empty() && figure.arcs.empty()) return;
  // Symbols are drawn solid.
  const int line_type = ctx.store.line_type;
  ctx.store.line_type = 1;
  if (sym.code == 99) {
    for (const geometry::Segment& s : geometry::symbol99_ticks({sym.x, sym.y}, ctx.store.symbol_factor))
      hpdraw(ctx, s.from.x, s.from.y, s.to.x, s.to.y);
  }
  for (const geometry::Polyline& line : figure.polylines) {
    // The pieces go through hpplin, so they are cut to the window on device families that do not
    // clip their own lines.
    for (std::size_t i = 1; i < line.size(); ++i) hpplin(ctx, line[i - 1].x, line[i - 1].y, line[i].x, line[i].y);
  }
  for (const geometry::SymbolArcStroke& a : figure.arcs) {
    int direction = a.direction;
    hpdarc(ctx, a.start.x, a.start.y, a.centre.x, a.centre.y, a.end.x, a.end.y, direction);
  }
  ctx.store.line_type = line_type;
}

void hplsym(PlotContext& ctx, int n, std::span<const double> triples) {
  // A negative n counts as 0, and n is capped by whole triples: n 5 with 13 values gives 4 points.
  const std::size_t count = std::min<std::size_t>(n > 0 ? static_cast<std::size_t>(n) : 0, triples.size() / 3);
  std::vector<geometry::SymbolLinePoint> points;
  points.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    points.push_back({{triples[3 * i], triples[3 * i + 1]}, geometry::symbol_code(triples[3 * i + 2])});
  }
  const auto steps = geometry::symbol_line(points, ctx.store.area_scales(), ctx.store.symbol_factor,
                                           ctx.writer().symbols_as_macros());
  for (const geometry::SymbolLineStep& step : steps) {
    if (step.segment) hpdlin(ctx, step.segment->from.x, step.segment->from.y, step.segment->to.x, step.segment->to.y);
    if (step.symbol) {
      // hpsymb reads the symbol only from this block, so the block is filled before each call.
      ctx.symwk.cos_angle = step.symbol->cos;
      ctx.symwk.sin_angle = step.symbol->sin;
      ctx.symwk.x = step.symbol->at.x;
      ctx.symwk.y = step.symbol->at.y;
      ctx.symwk.code = step.symbol->number;
      hpsymb(ctx);
    }
  }
}

}  // namespace plotlib
