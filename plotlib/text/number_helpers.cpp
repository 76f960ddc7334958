/*
 * Small numeric helpers for the text and grid code. angler gives a direction in [0, 2 pi). nodcml
 * finds the decimals a value needs. srter sorts in place by pairwise swaps. intoch and combch
 * format with plotfiles::format_i and pad or cut the result to 80 characters. chtoin and chtorl
 * read numbers from the first 40 characters of a terminal line.
 */
#include "plotlib/text/number_helpers.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "plotfiles/fields.hpp"
#include "plotlib/core/record_codes.hpp"

namespace plotlib {

namespace {

constexpr int kLabelWidth = 80;
constexpr std::size_t kTerminalLine = 40;

// The text filled with blanks or cut to a label's 80 characters.
std::string label_text(std::string text) {
  text.resize(kLabelWidth, ' ');
  return text;
}

}  // namespace

double angler(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  // The negated test also sends NaN differences to 0.
  if (!(dx * dx + dy * dy > 1.0E-7)) return 0;
  double a = std::atan2(dy, dx);
  // atan2 gives a value in (-pi, pi], and adding 2 pi lifts the negative half. Straight down,
  // -pi/2, therefore becomes 4.712389.
  if (a < 0) a += 6.283185307;
  return a;
}

int nodcml(double x) {
  constexpr int kMostDecimals = 6;
  float power = 1.0F;
  // For example, x = 0.25 misses at n = 0 (0.25) and n = 1 (2.5) and hits at n = 2 (25).
  for (int n = 0; n < kMostDecimals; ++n) {
    const double v = x * static_cast<double>(power);
    if (std::fabs(v - std::round(v)) <= 0.01) return n;
    power *= 10.0F;
  }
  return kMostDecimals;
}

void srter(std::span<double> values, int key) {
  // Only positive odd keys leave a remainder of 1, so negative odd keys sort ascending.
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

TerminalNumbers chtoin(std::string_view text) {
  TerminalNumbers out;
  for (const std::string_view word : short_words(text, kTerminalLine)) {
    // A word with any non-digit is skipped. Digit words past the second still raise count but are
    // not kept.
    if (word.find_first_not_of("0123456789") != std::string_view::npos) continue;
    ++out.count;
    const int value = static_cast<int>(plotfiles::read_i(word).value_or(0));
    if (out.count == 1) out.first = value;
    else if (out.count == 2) out.second = value;
  }
  return out;
}

TerminalDecimal chtorl(std::string& text) {
  constexpr std::size_t kBefore = 6, kAfter = 3;
  const TerminalDecimal bad{0.0F, 1};
  // Padding a short line to 40 blanks gives its last word a blank to end on, and this changes the
  // caller's text.
  if (text.size() < kTerminalLine) text.resize(kTerminalLine, ' ');
  const std::string_view line = std::string_view(text).substr(0, kTerminalLine);
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return bad;
  const std::size_t end = line.find(' ', start);
  if (end == std::string_view::npos) return bad;
  std::size_t point = line.substr(start, end - start).rfind('.');
  if (point == std::string_view::npos) {
    text[end] = '.';
    point = end;
  } else {
    point += start;
  }
  // For example, "123.45 " gives start 0, point 3 and end 6, so before is 3 and after is 2. An
  // inserted point sits at end, so after is then 0.
  const std::size_t before = point - start, after = end - point - (point == end ? 0 : 1);
  if (before > kBefore || after > kAfter) return bad;
  // The number in a field of ten with its point in column 7, read as F10.3.
  std::string field(kBefore - before, ' ');
  field += text.substr(start, point - start + 1);
  if (point != end) field += text.substr(point + 1, after);
  field.resize(10, ' ');
  const std::optional<double> value = plotfiles::read_f(field, 3);
  if (!value) return bad;
  return {static_cast<float>(*value), 0};
}

}  // namespace plotlib
