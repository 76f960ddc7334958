#include "plotlib/core/record_codes.hpp"

#include <string>
#include <vector>

namespace plotlib {

int hppcbr(std::string_view code) {
  static constexpr std::array<std::string_view, 24> kCodes = {
      " 101", " 111", " 201", " 211", " 221", " 231", " 241", " 301", " 311", " 321", " 401", " 501",
      " 511", " 521", "  11", "  21", "  22", "  31", "  32", "1201", "   1", "   5", "9999", "  25"};
  for (std::size_t k = 0; k < kCodes.size(); ++k)
    if (code == kCodes[k]) return static_cast<int>(k) + 1;
  return 25;
}

DrawingSelection hpctoi(std::string_view text) {
  constexpr std::size_t kLength = 40;
  constexpr int kWords = 11;
  std::string t(text.substr(0, kLength));
  t.resize(kLength, ' ');

  DrawingSelection out;
  std::vector<int> values;  // the counted words, in order
  bool bad = false;
  std::size_t k = 0;
  while (k < kLength) {
    if (t[k] == ' ') {
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < kLength && t[end] != ' ') ++end;
    if (end == kLength) break;  // no blank ends the word within the text
    const std::string_view word(t.data() + k, end - k);
    k = end;
    if (word.size() > 4) continue;
    ++out.count;
    bool digits = true;
    int value = 0;
    for (const char c : word) {
      if (c < '0' || c > '9') digits = false;
      else value = value * 10 + (c - '0');
    }
    if (!digits) bad = true;
    if (static_cast<int>(values.size()) < kWords) values.push_back(value);
  }
  if (bad) {
    out.count = -10;
    return out;
  }
  if (out.count >= 1) out.drawing = values[0];
  for (std::size_t w = 1; w < values.size(); ++w) {
    const int n = values[w];
    if (n == 0) {
      out.areas.fill(1);
      break;
    }
    if (n <= 10) out.areas[static_cast<std::size_t>(n - 1)] = 1;
  }
  return out;
}

}  // namespace plotlib
