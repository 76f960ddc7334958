/*
 * Decodes text that the record interpreter reads. hppcbr maps a four-character code to its branch
 * by its position in a fixed list. short_words splits a line into words of up to four characters,
 * and hpctoi builds a drawing-and-area selection from those words.
 */
#include "plotlib/core/record_codes.hpp"

#include <algorithm>

namespace plotlib {

int hppcbr(std::string_view code) {
  static constexpr std::array<std::string_view, 24> kCodes = {
      " 101", " 111", " 201", " 211", " 221", " 231", " 241", " 301", " 311", " 321", " 401", " 501",
      " 511", " 521", "  11", "  21", "  22", "  31", "  32", "1201", "   1", "   5", "9999", "  25"};
  // The branch is the 1-based position: "  31" is the 18th entry, so it gives 18.
  for (std::size_t k = 0; k < kCodes.size(); ++k)
    if (code == kCodes[k]) return static_cast<int>(k) + 1;
  return 25;
}

std::vector<std::string_view> short_words(std::string_view text, std::size_t length) {
  text = text.substr(0, std::min(text.size(), length));
  std::vector<std::string_view> words;
  std::size_t k = 0;
  while (k < length) {
    if (k < text.size() && text[k] != ' ') {
      std::size_t end = k;
      while (end < text.size() && text[end] != ' ') ++end;
      // A text shorter than `length` ends its last word before `length`, so that word is taken:
      // "12 3" at 40 gives "12" and "3".
      if (end == length) break;  // no blank ends the word within the line
      if (end - k <= 4) words.push_back(text.substr(k, end - k));
      k = end;
    }
    // Steps past the closing blank, or past a blank found at k.
    ++k;
  }
  return words;
}

DrawingSelection hpctoi(std::string_view text) {
  constexpr std::size_t kLength = 40;
  constexpr std::size_t kWords = 11;

  DrawingSelection out;
  std::vector<int> values;  // the counted words, in order
  bool bad = false;
  for (const std::string_view word : short_words(text, kLength)) {
    ++out.count;
    bool digits = true;
    int value = 0;
    for (const char c : word) {
      if (c < '0' || c > '9') digits = false;
      else value = value * 10 + (c - '0');
    }
    if (!digits) bad = true;
    // Only the first eleven words are kept, but every word is still counted and checked for
    // digits.
    if (values.size() < kWords) values.push_back(value);
  }
  if (bad) {
    out.count = -10;
    return out;
  }
  // values holds the first words counted, so values[0] exists whenever count is 1 or more.
  if (out.count >= 1) out.drawing = values[0];
  for (std::size_t w = 1; w < values.size(); ++w) {
    const int n = values[w];
    // Area 0 chooses every area and ends the list: "7 2 0 5" sets area 2, then all ten, and never
    // reads 5.
    if (n == 0) {
      out.areas.fill(1);
      break;
    }
    // Only digits reach here, so n is not negative; 3 sets areas[2].
    if (n <= 10) out.areas[static_cast<std::size_t>(n - 1)] = 1;
  }
  return out;
}

}  // namespace plotlib
