#include "engine/output/number_writers.hpp"

#include <algorithm>

#include "plotfiles/fields.hpp"

namespace engine {

// The CAD program reads a number of any width: a value too wide for the
// usual field is written with all its digits.
using plotfiles::format_f_wide;

std::string SQUEEZE(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ') out.push_back(c);
  }
  if (out.size() > 132) out.resize(132);
  return out;
}

namespace {

std::string quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  out.append(text);
  out.push_back('"');
  return out;
}

}  // namespace

std::string WRNUM(double value) { return SQUEEZE(format_f_wide(value, 17, 6)); }

std::string WRXY(double x, double y) { return SQUEEZE(format_f_wide(x, 16, 5) + "," + format_f_wide(y, 16, 5)); }

std::string WRQNUM(double value) { return SQUEEZE(quoted(format_f_wide(value, 17, 6))); }

std::string WRQXY(double x, double y) {
  return SQUEEZE(quoted(format_f_wide(x, 16, 5) + "," + format_f_wide(y, 16, 5)));
}

std::string REPLCH(std::string_view text, char from, char to) {
  std::string out(text);
  std::replace(out.begin(), out.end(), from, to);
  return out;
}

}  // namespace engine
