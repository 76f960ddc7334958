#pragma once
// Reading back the pen moves of a call trace, and where the stroke fonts
// put a character's pen moves, for the text tests.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "plotlib/fonts/stroke_fonts.hpp"
#include "plotlib/tests/plot_fixture.hpp"

namespace plotlib_testing {

struct Move {
  double x = 0;
  double y = 0;
  int pen = 0;
};

// The moves of the trace's "hpgplt X Y PEN" lines.
inline std::vector<Move> moves(const Plot& p) {
  std::vector<Move> out;
  for (const std::string& line : p.calls("hpgplt")) {
    std::istringstream in(line.substr(7));
    Move m;
    in >> m.x >> m.y >> m.pen;
    out.push_back(m);
  }
  return out;
}

// The moves of one character drawn with straight strokes only, its cell at
// (xc, yc), width w and height h (world units), upright or turned a
// quarter turn counter-clockwise.
inline std::vector<Move> glyph_moves(int font, int code, double xc, double yc, double w, double h,
                                     bool quarter_turn = false) {
  const auto list = plotlib::fonts::stroke_list(font, code);
  std::vector<Move> out;
  std::size_t i = 0;
  while (static_cast<int>(list[i]) != 0) {
    const int op = static_cast<int>(list[i]);
    const int count = static_cast<int>(list[i + 1]);
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
      const double u = list[i + 2 + 2 * k];
      const double v = list[i + 3 + 2 * k];
      if (quarter_turn) {
        out.push_back({xc - v * h, yc + u * w, op == 1 ? 2 : 3});
      } else {
        out.push_back({xc + u * w, yc + v * h, op == 1 ? 2 : 3});
      }
    }
    i += 2 + 2 * static_cast<std::size_t>(count);
  }
  return out;
}

inline void expect_moves(const std::vector<Move>& actual, const std::vector<Move>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 2e-6) << "move " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 2e-6) << "move " << i;
    EXPECT_EQ(actual[i].pen, expected[i].pen) << "move " << i;
  }
}

}  // namespace plotlib_testing
