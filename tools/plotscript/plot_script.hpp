#pragma once
// The text script of the plotscript tool: one plot-file set writer call per
// line (see plot_script.cpp and README.md for the commands).

#include <string>
#include <string_view>

#include "plotfiles/oskaio.hpp"

namespace plotscript {

// Runs the script's writer calls through a set writer over `io`. Returns
// an empty text when every call succeeded; else "line N: ..." for the first
// line that failed, and the calls after it are not made.
[[nodiscard]] std::string run_plot_script(std::string_view script, plotfiles::Oskaio& io);

}  // namespace plotscript
