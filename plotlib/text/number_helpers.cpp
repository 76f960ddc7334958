#include "plotlib/text/number_helpers.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "plotfiles/fields.hpp"

namespace plotlib {

namespace {

constexpr int kLabelWidth = 80;

// The text filled with blanks or cut to a label's 80 characters.
std::string label_text(std::string text) {
  text.resize(kLabelWidth, ' ');
  return text;
}

}  // namespace

double angler(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  if (!(dx * dx + dy * dy > 1.0E-7)) return 0;
  double a = std::atan2(dy, dx);
  if (a < 0) a += 6.283185307;
  return a;
}

int nodcml(double x) {
  constexpr int kMostDecimals = 6;
  float power = 1.0F;
  for (int n = 0; n < kMostDecimals; ++n) {
    const double v = x * static_cast<double>(power);
    if (std::fabs(v - std::round(v)) <= 0.01) return n;
    power *= 10.0F;
  }
  return kMostDecimals;
}

void srter(std::span<double> values, int key) {
  const double direction = key % 2 == 1 ? -1.0 : 1.0;
  for (std::size_t i = 0; i + 1 < values.size(); ++i)
    for (std::size_t j = i + 1; j < values.size(); ++j)
      if ((values[i] - values[j]) * direction > 0) std::swap(values[i], values[j]);
}

std::string intoch(int value, int width) {
  width = std::clamp(width, 0, kLabelWidth);
  return label_text(plotfiles::format_i(value, width));
}

std::string combch(int whole, int width, int fraction, int decimals) {
  width = std::clamp(width, 0, kLabelWidth);
  decimals = std::clamp(decimals, 0, kLabelWidth);
  return label_text(plotfiles::format_i(whole, width) + "." + plotfiles::format_i(fraction, decimals));
}

}  // namespace plotlib
