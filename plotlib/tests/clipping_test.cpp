#include "plotlib/drawing/clipping.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "plotlib/drawing/lines.hpp"
#include "plotlib/tests/plot_fixture.hpp"

using plotlib::chline;
using plotlib_testing::Plot;

namespace {

plotlib::Store window(double xmin, double xmax, double ymin, double ymax) {
  plotlib::Store s;
  s.window_xmin = xmin;
  s.window_xmax = xmax;
  s.window_ymin = ymin;
  s.window_ymax = ymax;
  return s;
}

}  // namespace

TEST(Clipping, OneEdgeCutsKeepsOrDropsASegment) {
  const struct {
    const char* what;
    double a1, b1, a2, b2, edge;
    int side;
    double out_a1, out_b1, out_a2, out_b2;
    int flag;
  } cases[] = {
      {"inside", 1, 1, 2, 2, 5, 1, 1, 1, 2, 2, 0},
      {"ends on the edge from inside", 1, 1, 5, 3, 5, 1, 1, 1, 5, 3, 0},
      {"starts on the edge from inside", 5, 3, 1, 1, 5, 1, 5, 3, 1, 1, 0},
      {"touches the edge from outside", 7, 1, 5, 3, 5, 1, 7, 1, 5, 3, 1},
      {"first end beyond", 9, 4, 1, 0, 5, 1, 5, 2, 1, 0, 0},
      {"second end beyond", 1, 0, 9, 4, 5, 1, 1, 0, 5, 2, 0},
      {"wholly beyond", 6, 0, 9, 4, 5, 1, 6, 0, 9, 4, 1},
      {"keeps the other side", 1, 0, 9, 4, 5, -1, 5, 2, 9, 4, 0},
      {"along the edge", 5, 0, 5, 4, 5, 1, 5, 0, 5, 4, 0},
      {"not a number", NAN, 0, 1, 1, 5, 1, NAN, 0, 1, 1, 1},
  };
  for (const auto& c : cases) {
    double a1 = c.a1, b1 = c.b1, a2 = c.a2, b2 = c.b2;
    int flag = 0;
    chline(a1, b1, a2, b2, c.edge, c.side, flag);
    EXPECT_EQ(flag, c.flag) << c.what;
    if (!std::isnan(c.out_a1)) {
      EXPECT_DOUBLE_EQ(a1, c.out_a1) << c.what;
    }
    EXPECT_DOUBLE_EQ(b1, c.out_b1) << c.what;
    EXPECT_DOUBLE_EQ(a2, c.out_a2) << c.what;
    EXPECT_DOUBLE_EQ(b2, c.out_b2) << c.what;
  }
}

TEST(Clipping, ASegmentFoundOutsideIsLeftAloneByTheLaterEdges) {
  // Runs along above the window, parallel to the X edges: the first call
  // (X maximum) would cut it, but the Y maximum edge finds it outside in the
  // window cut; a flag already set stops every call.
  double a1 = 0, b1 = 20, a2 = 30, b2 = 20;
  int flag = 1;
  chline(a1, b1, a2, b2, 10, 1, flag);
  EXPECT_EQ(a2, 30);
  const plotlib::Store w = window(0, 10, 0, 10);
  double x1 = -5, y1 = 20, x2 = 30, y2 = 20;
  EXPECT_FALSE(plotlib::cut_to_window(w, x1, y1, x2, y2));
  double x3 = -5, y3 = 5, x4 = 30, y4 = 5;
  EXPECT_TRUE(plotlib::cut_to_window(w, x3, y3, x4, y4));
  EXPECT_EQ(x3, 0);
  EXPECT_EQ(x4, 10);
}

// What the window does to a line, an arc end and a point outside it.
TEST(Clipping, LinesArcEndsAndPointsAgainstTheWindow) {
  const plotlib::Store w = window(0, 10, 0, 10);
  // Points: the edges and corners are inside.
  const struct {
    double x, y;
    int flag;
  } points[] = {{0, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 0}, {10.0001, 5, 1}, {5, -0.0001, 1}, {-1, -1, 1}};
  for (const auto& p : points) {
    int flag = 0;
    plotlib::chpnt(w, p.x, p.y, flag);
    EXPECT_EQ(flag, p.flag) << p.x << " " << p.y;
  }

  // Arc ends: a circle of radius 5 about (5, 5) reaches past the window 0..8.
  const plotlib::Store arc_window = window(0, 8, 0, 8);
  const struct {
    const char* what;
    double x, y, qx, qy, ex, ey;
    int quadrant;
    double out_x, out_y;
    int flag;
  } arcs[] = {
      // Both crossings of the circle with the edges X = 8 and Y = 8 lie at 9, outside the window.
      {"no crossing inside the window", 10, 5, 5, 10, 8, 8, 1, 10, 5, 0},
      // Quadrant 4: the X edge 8 is crossed at y = 5 - 4 = 1; P and Q lie on one side of the Y edge 0.
      {"onto the X edge", 9, 2, 5, 0.5, 8, 0, 4, 8, 1, 1},
      // Quadrant 2: the Y edge 8 is crossed at x = 5 - 4 = 1; P and Q lie on one side of the X edge 0.
      {"onto the Y edge", 1.5, 9, 0.2, 6, 0, 8, 2, 1, 8, 1},
      {"P and Q 0.002 apart in x", 10, 5, 9.998, 3, 8, 8, 1, 10, 5, 0},
  };
  for (const auto& a : arcs) {
    double x = a.x, y = a.y;
    int flag = 0;
    plotlib::chcirc(arc_window, x, y, a.qx, a.qy, a.ex, a.ey, 5, 5, 5, a.quadrant, flag);
    EXPECT_EQ(flag, a.flag) << a.what;
    EXPECT_DOUBLE_EQ(x, a.out_x) << a.what;
    EXPECT_DOUBLE_EQ(y, a.out_y) << a.what;
  }
}
