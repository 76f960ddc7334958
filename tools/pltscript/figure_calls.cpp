// The calls of arcs, symbols, hatching, the grid and border, and curves.

#include <cmath>
#include <string>
#include <vector>

#include "plotlib/drawing/arcs.hpp"
#include "plotlib/drawing/curves.hpp"
#include "plotlib/drawing/hatching.hpp"
#include "plotlib/drawing/symbols.hpp"
#include "tools/pltscript/plt_script.hpp"

namespace pltscript {

using plotlib::PlotContext;
using tool_scripts::Args;

namespace {

std::vector<plotlib::geometry::Point> points_of(const std::vector<double>& xy) {
  std::vector<plotlib::geometry::Point> points;
  for (std::size_t i = 0; i + 1 < xy.size(); i += 2) points.push_back({xy[i], xy[i + 1]});
  return points;
}

}  // namespace

void add_figure_calls(CallTable& table) {
  table["arc"] = [](Args& a) {
    const auto v = a.reals<6>();
    const int direction = a.i();
    return Action([=](PlotContext& ctx) {
      int d = direction;
      plotlib::hpdarc(ctx, v[0], v[1], v[2], v[3], v[4], v[5], d);
    });
  };
  table["circle"] = [](Args& a) {
    const double xc = a.r(), yc = a.r(), r = a.r();
    return Action([=](PlotContext& ctx) {
      int d = plotlib::kFullCircle;
      plotlib::hpdarc(ctx, xc - r, yc, xc, yc, xc - r, yc, d);
    });
  };
  table["chatch"] = [](Args& a) {
    plotlib::geometry::CircleHatchRecord r;
    r.bearing = a.r();
    r.spacing = a.r();
    r.reference = {a.r(), a.r()};
    r.arc_start = {a.r(), a.r()};
    r.arc_end = {a.r(), a.r()};
    r.centre = {a.r(), a.r()};
    r.radius = a.r();
    r.direction = a.i();
    r.mode = a.i();
    return Action([=](PlotContext& ctx) { plotlib::hpcirh(ctx, r); });
  };
  table["symbol"] = [](Args& a) {
    const int number = a.i();
    const double x = a.r(), y = a.r(), angle = a.r();
    return Action([=](PlotContext& ctx) {
      // A positive angle turns the symbol clockwise.
      const double turn = -angle * 3.14159265358979 / 180.0;
      ctx.symwk = {std::sin(turn), std::cos(turn), x, y, number};
      plotlib::hpsymb(ctx);
    });
  };
  table["symline"] = [](Args& a) {
    const std::vector<double> triples = a.rest(3);
    return Action([=](PlotContext& ctx) {
      plotlib::hplsym(ctx, static_cast<int>(triples.size() / 3), triples);
    });
  };
  table["grid"] = [](Args& a) {
    plotlib::geometry::GridRecord g;
    g.x_interval = a.r();
    g.y_interval = a.r();
    g.kind = a.i();
    g.size = a.r();
    return Action([=](PlotContext& ctx) { plotlib::hpgrid(ctx, g); });
  };
  table["border"] = [](Args& a) {
    const int width = a.i(), height = a.i(), flag = a.i();
    const std::string text = a.t();
    return Action([=](PlotContext& ctx) { plotlib::hpbord(ctx, text, width, height, flag); });
  };
  table["arrow"] = [](Args& a) {
    const double angle = a.r(), spacing = a.r(), x0 = a.r(), y0 = a.r();
    const auto points = points_of(a.rest(2));
    return Action([=](PlotContext& ctx) {
      plotlib::hparah(ctx, 2, 0, {angle, spacing, {x0, y0}, points});
    });
  };
  table["curve"] = [](Args& a) {
    const auto v = a.reals<7>();
    return Action([=](PlotContext& ctx) { plotlib::hpgncv(ctx, v[0], v[1], v[2], v[3], v[4], v[5], v[6]); });
  };
  table["bestfit"] = [](Args& a) {
    const double start = a.r(), end = a.r();
    const auto points = points_of(a.rest(2));
    return Action([=](PlotContext& ctx) {
      auto held = points;
      int dogs_fit = 1;
      plotlib::hpbest(ctx, start, end, 1, held, dogs_fit);
    });
  };
  table["parabola"] = [](Args& a) {
    const auto v = a.reals<6>();
    return Action([=](PlotContext& ctx) { plotlib::hpparb(ctx, v[0], v[1], v[2], v[3], v[4], v[5]); });
  };
  table["spiral"] = [](Args& a) {
    plotlib::geometry::SpiralRecord s;
    s.bearing1 = a.r();
    s.bearing2 = a.r();
    s.point1 = {a.r(), a.r()};
    s.point2 = {a.r(), a.r()};
    s.radius = a.r();
    s.length = a.r();
    s.turn = a.i();
    s.origin = a.i();
    return Action([=](PlotContext& ctx) { plotlib::hpspir(ctx, s); });
  };
}

}  // namespace pltscript
