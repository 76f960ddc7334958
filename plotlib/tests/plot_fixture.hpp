#pragma once
// A drawing state for tests: messages and the trace of every device-switch
// and screen call kept as lines, the device file kept as text.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/run_program.hpp"

#include "plotfiles/message_sink.hpp"
#include "plotlib/core/drawing_steps.hpp"
#include "plotlib/core/plot_context.hpp"
#include "plotlib/core/recording_screen.hpp"

namespace plotlib_testing {

struct Plot {
  explicit Plot(std::string_view family) {
    ctx.set_family(family);
    ctx.trace = &log;
    ctx.set_device_output(&out);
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

// One pen-down move on the screen.
struct Stroke {
  double x1, y1, x2, y2;
};

// The lines the screen drew, in order.
inline std::vector<Stroke> strokes(const Plot& p) {
  std::vector<Stroke> out;
  for (const std::string& line : p.calls("prline")) {
    std::istringstream in(line.substr(7));
    Stroke s{};
    in >> s.x1 >> s.y1 >> s.x2 >> s.y2;
    out.push_back(s);
  }
  return out;
}

// Leaves what the screen drew as NAME.ps and NAME.png (by ghostscript) in the
// tests' artefacts folder, for a person to look at: world units are taken as
// millimetres on a page of the given size. False when ghostscript failed.
inline bool render_strokes(const Plot& p, const std::string& name, double width_mm, double height_mm) {
  const std::filesystem::path dir = KURVO_ARTIFACTS_DIR;
  std::filesystem::create_directories(dir);
  const std::filesystem::path ps = dir / (name + ".ps");
  const std::filesystem::path png = dir / (name + ".png");
  std::filesystem::remove(png);
  std::ofstream out(ps);
  const double mm = 72.0 / 25.4;
  out << "%!PS-Adobe-2.0\n<< /PageSize [" << width_mm * mm << ' ' << height_mm * mm << "] >> setpagedevice\n"
      << mm << ' ' << mm << " scale 0.15 setlinewidth 1 setlinecap\n";
  for (const Stroke& l : strokes(p))
    out << l.x1 << ' ' << l.y1 << " moveto " << l.x2 << ' ' << l.y2 << " lineto stroke\n";
  out << "showpage\n";
  out.close();
  return testing_support::run_program({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m",
                                       "-r100", "-sOutputFile=" + png.string(), ps.string()},
                                      "/dev/null") == 0 &&
         std::filesystem::exists(png);
}

}  // namespace plotlib_testing
