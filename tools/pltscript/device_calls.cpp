// Calls of the output set-up and of the device writers' own routines: the
// device flags, colours, initialisation string and dialog options of a
// device file, the set-up after the file is opened, and hardware text as
// each device writes it.

#include <string>
#include <vector>

#include "plotlib/core/device_switch.hpp"
#include "plotlib/core/device_writer.hpp"
#include "plotlib/devices/dogs_styles.hpp"
#include "plotlib/core/drawing_steps.hpp"
#include "tools/pltscript/plt_script.hpp"

namespace pltscript {

using plotlib::PlotContext;
using tool_scripts::Args;

void add_device_calls(CallTable& table) {
  table["flags"] = [](Args& a) {
    const int a3_plotter = a.i(), spoolable = a.i(), hpgl2 = a.i(), monochrome = a.i();
    return Action([=](PlotContext& ctx) { ctx.dev_flags = {a3_plotter, spoolable, hpgl2, monochrome}; });
  };
  table["colours"] = [](Args& a) {
    const std::vector<double> rgb = a.rest(3);
    return Action([=](PlotContext& ctx) {
      plotlib::Colfac c;
      for (size_t k = 0; k < rgb.size() / 3 && k < c.red.size(); ++k) {
        c.red[k] = static_cast<float>(rgb[3 * k]);
        c.green[k] = static_cast<float>(rgb[3 * k + 1]);
        c.blue[k] = static_cast<float>(rgb[3 * k + 2]);
        c.count = static_cast<int>(k) + 1;
      }
      ctx.colfac = c;
    });
  };
  table["init"] = [](Args& a) {
    const std::string text = a.t();
    return Action([=](PlotContext& ctx) { ctx.cfgcom.init = (text + std::string(80, ' ')).substr(0, 80); });
  };
  table["terminator"] = [](Args& a) {
    const int code = a.i();
    return Action([=](PlotContext& ctx) { ctx.cfgcom.terminator = static_cast<char>(code); });
  };
  table["copies"] = [](Args& a) {
    const int n = a.i();
    return Action([=](PlotContext& ctx) { ctx.output.copies = n; });
  };
  table["landscape"] = [](Args& a) {
    const int on = a.i();
    return Action([=](PlotContext& ctx) { ctx.output.landscape = on != 0; });
  };
  table["a3"] = [](Args& a) {
    const int on = a.i();
    return Action([=](PlotContext& ctx) { ctx.output.a3 = on != 0; });
  };
  table["setscale"] = [](Args& a) {
    const int on = a.i();
    return Action([=](PlotContext& ctx) { ctx.output.dogs_set_scale = on != 0; });
  };
  table["penchange"] = [](Args& a) {
    const std::string mode = a.word();
    return Action([=](PlotContext& ctx) { ctx.output.pen_change = mode.empty() ? 'A' : mode[0]; });
  };
  table["header"] = [](Args& a) {
    const std::string text = a.t();
    return Action([=](PlotContext& ctx) { ctx.output.header = (text + std::string(80, ' ')).substr(0, 80); });
  };
  table["dogline"] = [](Args& a) {
    const std::string path = a.word();
    return Action([=](PlotContext& ctx) {
      ctx.hplcom.dogs_line_styles = 1;
      const auto setup = plotlib::set_up_dogs_styles(path, ctx.output.dogs_styles);
      if (!setup.message.empty()) ctx.messages.message(setup.message);
      ctx.hplcom.dogs_line_styles = setup.styles ? 1 : 0;
      ctx.output.dogs_version = std::string(setup.version);
    });
  };
  table["setup"] = [](Args&) {
    return Action([](PlotContext& ctx) {
      plotlib::start_plot(ctx);
      plotlib::start_file(ctx);
    });
  };
  table["devtext"] = [](Args& a) {
    const double x = a.r(), y = a.r(), angle = a.r(), height = a.r(), width = a.r(), slant = a.r();
    const std::string text = a.t();
    return Action([=](PlotContext& ctx) {
      ctx.store.text_height = height;
      ctx.store.char_height = static_cast<float>(height);
      ctx.store.char_width = static_cast<float>(width);
      ctx.store.slant = static_cast<float>(slant * 3.14159265358979323846 / 180.0);
      ctx.writer().hardware_text(ctx, {x, y, angle * 3.14159265358979323846 / 180.0, text});
      ctx.worka1.last_x = x;
      ctx.worka1.last_y = y;
    });
  };
  table["plot"] = [](Args& a) {
    const double x = a.r(), y = a.r();
    const int pen = a.i();
    return Action([=](PlotContext& ctx) { plotlib::hpgplt(ctx, x, y, pen); });
  };
}

}  // namespace pltscript
