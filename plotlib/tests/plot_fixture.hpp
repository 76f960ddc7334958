#pragma once
// A drawing state for tests: messages and the trace of every device-switch
// and screen call kept as lines, the device file kept as text.

#include <sstream>
#include <string>
#include <vector>

#include "plotfiles/message_sink.hpp"
#include "plotlib/drawing_steps.hpp"
#include "plotlib/plot_context.hpp"
#include "plotlib/recording_screen.hpp"

namespace plotlib_testing {

struct Plot {
  explicit Plot(std::string_view family) {
    ctx.set_family(family);
    ctx.trace = &log;
    ctx.hplcom.output = &out;
  }

  // An area at 1:scale whose window is xmin..xmax, ymin..ymax (world units).
  void area(double scale, double xmin = 0, double xmax = 1000, double ymin = 0, double ymax = 1000) {
    plotlib::start_area(ctx, {1, 0, scale, scale, 0, 0, xmin, xmax, ymin, ymax});
    log.lines.clear();
  }

  // The trace lines that start with `call` ("prline", "hpgplt").
  [[nodiscard]] std::vector<std::string> calls(std::string_view call) const {
    std::vector<std::string> out_lines;
    for (const auto& l : log.lines)
      if (l.starts_with(std::string(call) + " ")) out_lines.push_back(l);
    return out_lines;
  }

  plotfiles::CapturingSink messages;
  plotfiles::CapturingSink log;
  plotlib::RecordingScreen screen{log};
  plotlib::PlotContext ctx{messages, &screen};
  std::ostringstream out;
};

}  // namespace plotlib_testing
