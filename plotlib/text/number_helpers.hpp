#pragma once
// Small helpers of the text, grid and hatching routines: the direction of
// two points, the decimals a grid interval needs, the sort of hatch-line
// crossings, whole numbers written into label texts, and the numbers read
// from a line typed at a terminal.

#include <span>
#include <string>
#include <string_view>

namespace plotlib {

// Direction angle from (x1, y1) to (x2, y2) in radians, 0 <= a < 2 pi,
// counter-clockwise from the X axis; 0 for points closer than sqrt(1e-7).
[[nodiscard]] double angler(double x1, double y1, double x2, double y2);

// The fewest decimals n (at most 6) for which x * 10^n lies within 0.01 of
// a whole number; 6 when no n up to 6 does.
[[nodiscard]] int nodcml(double x);

// Sorts the values in place: ascending when `key` is even (or odd and
// negative), descending when it is odd and positive. Equal values keep
// their places.
void srter(std::span<double> values, int key);

// An 80-character text with the value right-justified in its first `width`
// characters; asterisks when it does not fit.
[[nodiscard]] std::string intoch(int value, int width);

// An 80-character text with the whole part right-justified in `width`
// characters, a point, and the fraction digits right-justified (blank
// filled) in `decimals` characters; a part that does not fit is asterisks.
[[nodiscard]] std::string combch(int whole, int width, int fraction, int decimals);

// Two whole numbers typed on a terminal line of 40 characters: the words
// of 1 to 4 digits (a word counts only when a blank ends it within the
// line), in order; any other word is dropped. `count` is the number of such
// words, `first` and `second` the values of the first two (0 when missing).
struct TerminalNumbers {
  int first = 0;
  int second = 0;
  int count = 0;
};
[[nodiscard]] TerminalNumbers chtoin(std::string_view text);

// A decimal number typed on a terminal line of 40 characters: the first
// word, with at most 6 characters before its point and 3 after it. A word
// without a point takes one in place of the blank that ends it, and the
// line is changed so. `error` is 1 (and `value` 0) for a blank line, a word
// not ended by a blank within the line, one too long on either side of its
// point, or one that is no number.
struct TerminalDecimal {
  float value = 0;
  int error = 0;
};
[[nodiscard]] TerminalDecimal chtorl(std::string& text);

}  // namespace plotlib
