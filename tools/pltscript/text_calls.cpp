#include <string>

#include "plotlib/text/hatch_label.hpp"
#include "plotlib/text/text_state.hpp"
#include "tools/pltscript/plt_script.hpp"

namespace pltscript {

using plotlib::PlotContext;
using tool_scripts::Args;

void add_text_calls(CallTable& table) {
  table["softch"] = [](Args& a) {
    const int value = a.i();
    return Action([=](PlotContext& ctx) { ctx.softch = value; });
  };
  table["textdef"] = [](Args& a) {
    const double height = a.r();
    const int font = a.i();
    const double denominator = a.r(), numerator = a.r(), slant = a.r();
    const int second = a.i();
    return Action([=](PlotContext& ctx) { plotlib::hptxen(ctx, height, font, denominator, numerator, slant, second); });
  };
  table["text"] = [](Args& a) {
    const auto base = a.reals<4>();
    const int type = a.i();
    const double along = a.r(), across = a.r();
    const std::string text = a.t();
    return Action([=](PlotContext& ctx) {
      plotlib::hptxst(ctx, base[0], base[1], base[2], base[3], type, along, across, static_cast<int>(text.size()),
                      text);
    });
  };
  table["textline"] = [](Args& a) {
    const double height = a.r(), spacing = a.r();
    const int count = a.i();
    const std::string text = a.t();
    return Action([=](PlotContext& ctx) { plotlib::hptxln(ctx, height, spacing, count, text); });
  };
  table["number"] = [](Args& a) {
    const int mode = a.i(), axis = a.i();
    const double value = a.r();
    const auto line = a.reals<4>();
    const int decimals = a.i();
    const auto rest = a.reals<5>();  // label steps X and Y, spacing, cross point
    return Action([=](PlotContext& ctx) {
      ctx.worka1.x1 = line[0];
      ctx.worka1.y1 = line[1];
      ctx.worka1.x2 = line[2];
      ctx.worka1.y2 = line[3];
      ctx.worka2.decimals = decimals;
      ctx.worka2.char_step_x = rest[0];
      ctx.worka2.char_step_y = rest[1];
      plotlib::hpangr(ctx, mode, axis, value, rest[2], rest[3], rest[4]);
    });
  };
}

}  // namespace pltscript
