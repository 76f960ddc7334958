#include "tools/pltscript/plt_script.hpp"

#include <vector>

#include "plotlib/core/device_switch.hpp"
#include "plotlib/core/drawing_steps.hpp"
#include "plotlib/drawing/lines.hpp"
#include "plotlib/core/messages.hpp"
#include "tools/common/script_items.hpp"

namespace pltscript {

using plotlib::PlotContext;
using tool_scripts::Args;

void add_state_calls(CallTable& table) {
  table["family"] = [](Args& a) {
    const std::string name = a.word();
    return Action([=](PlotContext& ctx) { ctx.set_family(name); });
  };
  table["drawing"] = [](Args& a) {
    const plotlib::DrawingStart d{a.i(), a.i(), a.i(), a.i()};
    return Action([=](PlotContext& ctx) { plotlib::start_drawing(ctx, d); });
  };
  table["area"] = [](Args& a) {
    const plotlib::AreaStart s{a.i(), a.r(), a.r(), a.r(), a.i(), a.i(), a.r(), a.r(), a.r(), a.r()};
    return Action([=](PlotContext& ctx) { plotlib::start_area(ctx, s); });
  };
  table["refpoint"] = [](Args& a) {
    const double x = a.r(), y = a.r(), value = a.r();
    return Action([=](PlotContext& ctx) { plotlib::set_reference_point(ctx, x, y, value); });
  };
  table["pen"] = [](Args& a) {
    const int code = a.i(), ink = a.i(), type = a.i();
    const double length_factor = a.r(), symbol_factor = a.r();
    return Action([=](PlotContext& ctx) {
      plotlib::set_line_type(ctx, type, length_factor, symbol_factor);
      plotlib::change_pen(ctx, code, ink);
    });
  };
  // A write that failed leaves the output stream bad, which the tool reports
  // when it closes the file.
  table["enddrawing"] = [](Args&) { return Action([](PlotContext& ctx) { (void)plotlib::end_drawing(ctx); }); };
  table["error"] = [](Args& a) {
    const int n = a.i();
    return Action([=](PlotContext& ctx) { plotlib::hperr(ctx.messages, n); });
  };
}

void add_line_calls(CallTable& table) {
  table["move"] = [](Args& a) {
    const double x = a.r(), y = a.r();
    return Action([=](PlotContext& ctx) { plotlib::hpgplt(ctx, x, y, plotlib::kPenUp); });
  };
  table["draw"] = [](Args& a) {
    const double x = a.r(), y = a.r();
    return Action([=](PlotContext& ctx) { plotlib::hpgplt(ctx, x, y, plotlib::kPenDown); });
  };
  table["line"] = [](Args& a) {
    const std::vector<double> points = a.rest(2);
    return Action([=](PlotContext& ctx) { plotlib::hpline(ctx, points); });
  };
}

const CallTable& calls() {
  static const CallTable table = [] {
    CallTable t;
    add_state_calls(t);
    add_line_calls(t);
    add_figure_calls(t);
    add_text_calls(t);
    add_device_calls(t);
    return t;
  }();
  return table;
}

std::string run_plt_script(std::string_view script, PlotContext& ctx) {
  int line_number = 0;
  while (!script.empty()) {
    const std::size_t end = script.find('\n');
    const std::string_view line = script.substr(0, end);
    script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
    ++line_number;
    const std::string where = "line " + std::to_string(line_number) + ": ";

    std::vector<std::string_view> items;
    std::string split_error;
    if (!tool_scripts::split(line, items, split_error)) return where + split_error;
    if (items.empty()) continue;
    const auto it = calls().find(items[0]);
    if (it == calls().end()) return where + "unknown call " + std::string(items[0]);
    Args args(items);
    const Action action = it->second(args);
    if (const std::string e = args.finish(); !e.empty()) return where + e;
    action(ctx);
  }
  return {};
}

}  // namespace pltscript
