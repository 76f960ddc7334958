#pragma once
// Small helpers of the text, grid and hatching routines: the direction of
// two points, the decimals a grid interval needs, the sort of hatch-line
// crossings, and whole numbers written into label texts.

#include <span>
#include <string>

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

}  // namespace plotlib
