#pragma once
// Lines of a call trace: the device switch's moves and the screen's calls,
// one line per call, as the tests and the pltscript tool show them.

#include <string>
#include <string_view>

#include "plotlib/core/screen.hpp"

namespace plotlib {

// A number in the fewest characters that keep six decimals: "0.005", "-12",
// "0" (never "-0").
[[nodiscard]] std::string trace_number(double value);

[[nodiscard]] std::string hpgplt_line(double x, double y, int pen);
[[nodiscard]] std::string prcors_line(const ScreenArea& area);
[[nodiscard]] std::string prline_line(double x1, double y1, double x2, double y2);
[[nodiscard]] std::string prtext_line(float x, float y, float height, double angle, std::string_view text);
[[nodiscard]] std::string prenvr_line(int pen_code, int ink);

}  // namespace plotlib
