/*
 * Builds HP-GL and HP-GL/2 command strings that depend only on their arguments: the page end with
 * replots, the palette, pen width and pen selection, one encoded polyline point, and a label with
 * its direction. Each function returns the strings for the caller to write.
 */
#include "plotlib/devices/hpgl_commands.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "plotfiles/fields.hpp"
#include "plotlib/devices/pen_tables.hpp"

namespace plotlib {

using plotfiles::Line;

namespace {
// Drops the padding of the fixed-width formatters, so " 0.350" becomes "0.350".
std::string without_leading_blanks(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  return s;
}
}  // namespace

std::string hp_end(int copies) {
  // Copies below 1 count as 1; 3 copies give "PUSP0PGRP2;", two replots.
  copies = std::max(copies, 1);
  if (copies == 1) return "PUSP0PG;";
  return "PUSP0PGRP" + std::to_string(copies - 1) + ";";
}

std::vector<std::string> hp_setpal(const ColourTable& colours) {
  // Clamped so a count larger than the table writes only the colours it holds, and a negative
  // count writes none.
  const int n = std::clamp(colours.count, 0, static_cast<int>(colours.colours.size()));
  std::vector<std::string> lines;
  // CR sets each colour component's range to 0..1, matching the F5.3 fractions of the PC lines.
  lines.push_back("NP" + std::to_string(n) + "CR0,1,0,1,0,1");
  for (int i = 0; i < n; ++i) {
    const Rgb& c = colours.colours[static_cast<size_t>(i)];
    lines.push_back(Line()
                        .a("PC")
                        .iw(i, 3)
                        .a(",")
                        .fw(c.red, 5, 3)
                        .a(",")
                        .fw(c.green, 5, 3)
                        .a(",")
                        .fw(c.blue, 5, 3)
                        .str());
  }
  return lines;
}

std::string hp_getpen(int pen_code, int ink, bool monochrome, int colours) {
  const std::string width = without_leading_blanks(plotfiles::format_f_wide(pen_width_mm(pen_code), 5, 3));
  int pen = 0;
  // Monochrome always takes pen 1, inks 1..16 take the pen before their palette colour, and any
  // other ink takes pen 0.
  if (monochrome) pen = 1;
  else if (ink >= 1 && ink <= 16) pen = ink_colour(ink, colours) - 1;
  return "PW" + width + "SP" + without_leading_blanks(plotfiles::format_i_wide(pen, 2));
}

std::string polycode(std::string_view flags, int ix, int iy, int base) {
  const bool seven_bit = base == 32;
  const std::int64_t b = seven_bit ? 32 : 64;
  std::string line = "PE";
  line += flags;
  if (seven_bit) line += '7';
  for (const int c : {ix, iy}) {
    // Sign goes into the lowest bit: 3 gives 6 and -3 gives 7.
    std::int64_t v = 2 * std::abs(static_cast<std::int64_t>(c)) + (c < 0 ? 1 : 0);
    // Digits run from the lowest, each lower digit offset by 63 and the last by 191 (base 64) or
    // 95 (base 32). In base 64, 100 becomes 36 + 63 and then 1 + 191.
    for (; v >= b; v /= b) line += static_cast<char>(v % b + 63);
    line += static_cast<char>(v + (seven_bit ? 95 : 191));
  }
  line += ';';
  return line;
}

std::vector<std::string> hp_label(double angle, double w, double h, std::string_view text, char terminator) {
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  constexpr double kPi = std::numbers::pi;
  double a = angle;
  // Folds the angle into [0, 2 pi): -pi/2 becomes 3 pi/2.
  if (a < 0) a += kTwoPi;
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  // Without positive window extents the label runs along x.
  double run = 100, rise = 0;
  if (w > 0 && h > 0) {
    // The window diagonal's angle picks which component is held at 100. For a square window at 45
    // degrees, run and rise are both 100.
    const double t = std::atan(h / w);
    const double tan_a = std::tan(a);
    if (a <= t || a > kTwoPi - t) {
      run = 100;
      rise = 100 * w * tan_a / h;
    } else if (a <= kPi - t) {
      run = 100 * h / (w * tan_a);
      rise = 100;
    } else if (a <= kPi + t) {
      run = -100;
      rise = -100 * w * tan_a / h;
    } else {
      run = -100 * h / (w * tan_a);
      rise = -100;
    }
  }
  std::string label = " LB";
  for (const char c : text)
    if (c != terminator) label += c;
  label += terminator;
  return {Line().a(" DR").fw(run, 8, 3).a(",").fw(rise, 8, 3).a(";").str(), label};
}

}  // namespace plotlib
