/*
 * Builds the text lines of a call trace, one line per call: a call name followed by its arguments,
 * separated by single blanks. Real numbers go through trace_number, integers through
 * std::to_string, and text is put between double quotes exactly as given.
 */
#include "plotlib/core/trace_text.hpp"

#include <cmath>

#include "platform/text/numbers.hpp"

namespace plotlib {

std::string trace_number(double value) {
  // NaN and the infinities get fixed words ("nan", "inf", "-inf") before any formatting.
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
  std::string text = platform::fixed_text(value, 6);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  // A tiny negative value such as -0.0000001 reaches "-0" after trimming, so it is written as "0".
  if (text == "-0") text = "0";
  return text;
}

std::string hpgplt_line(double x, double y, int pen) {
  return "hpgplt " + trace_number(x) + " " + trace_number(y) + " " + std::to_string(pen);
}

std::string prcors_line(const ScreenArea& a) {
  return "prcors " + std::to_string(a.offset_x) + " " + std::to_string(a.offset_y) + " " + trace_number(a.scale_x) +
         " " + trace_number(a.scale_y) + " " + trace_number(a.xmin) + " " + trace_number(a.xmax) + " " +
         trace_number(a.ymin) + " " + trace_number(a.ymax) + " " + trace_number(a.sheet_width) + " " +
         trace_number(a.sheet_height) + " " + std::to_string(a.area);
}

std::string prline_line(double x1, double y1, double x2, double y2) {
  return "prline " + trace_number(x1) + " " + trace_number(y1) + " " + trace_number(x2) + " " + trace_number(y2);
}

std::string prtext_line(float x, float y, float height, double angle, std::string_view text) {
  return "prtext " + trace_number(x) + " " + trace_number(y) + " " + trace_number(height) + " " +
         trace_number(angle) + " \"" + std::string(text) + "\"";
}

std::string prenvr_line(int pen_code, int ink) {
  return "prenvr " + std::to_string(pen_code) + " " + std::to_string(ink);
}

}  // namespace plotlib
