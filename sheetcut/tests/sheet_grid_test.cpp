#include "sheetcut/sheet_grid.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

using sheetcut::ArcElement;
using sheetcut::Point;
using sheetcut::SheetGrid;

namespace {

constexpr double kPi = std::numbers::pi;

// A grid of 10 m boxes from the origin, `columns` x `rows`.
SheetGrid grid(int columns, int rows) {
  SheetGrid g;
  g.boxlth = g.boxwdh = 10;
  g.xnos = columns;
  g.ynos = rows;
  g.xmxsht = 10.0 * columns;
  g.ymxsht = 10.0 * rows;
  return g;
}

// The touched boxes as (column, row) pairs.
std::set<std::pair<int, int>> touched(const SheetGrid& g) {
  std::set<std::pair<int, int>> out;
  for (int b = 1; b <= g.boxes(); ++b) {
    if (g.touched[static_cast<std::size_t>(b - 1)]) out.insert({g.column_of(b), g.row_of(b)});
  }
  return out;
}

using Boxes = std::set<std::pair<int, int>>;

}  // namespace

TEST(SheetGrid, BoxesAreNumberedAlongYFirst) {
  const SheetGrid g = grid(3, 2);
  EXPECT_EQ(g.box(1, 1), 1);
  EXPECT_EQ(g.box(1, 2), 2);
  EXPECT_EQ(g.box(2, 1), 3);
  EXPECT_EQ(g.column_of(6), 3);
  EXPECT_EQ(g.row_of(6), 2);
}

TEST(SheetGrid, APointMarksTheBoxesItLiesInOrOnTheEdgeOf) {
  const struct {
    const char* what;
    Point p;
    Boxes boxes;
  } cases[] = {
      {"inside a box", {15, 5}, {{2, 1}}},
      {"on a vertical edge", {10, 15}, {{1, 2}, {2, 2}}},
      {"on a horizontal edge", {25, 10}, {{3, 1}, {3, 2}}},
      {"on a corner: left, own and lower box", {10, 10}, {{1, 2}, {2, 2}, {2, 1}}},
      {"within the tolerance of an edge", {20.00005, 5}, {{2, 1}, {3, 1}}},
      {"on the grid's outer edge", {30, 5}, {{3, 1}}},
  };
  for (const auto& c : cases) {
    SheetGrid g = grid(3, 3);
    plotfiles::CapturingSink log;
    sheetcut::mark_point(g, c.p, sheetcut::Reports{nullptr, &log});
    EXPECT_EQ(touched(g), c.boxes) << c.what;
    EXPECT_TRUE(log.lines.empty()) << c.what;
  }
}

TEST(SheetGrid, APointCountlessBoxesPastABoxSmallerThanTheToleranceMarksNothing) {
  // Within the tolerance of the grid, yet some 1E217 columns from it.
  SheetGrid g = grid(1, 2);
  g.boxlth = 1e-222;
  g.xmxsht = 1e-222;
  sheetcut::mark_point(g, {5e-5, 5}, sheetcut::Reports{});
  EXPECT_TRUE(touched(g).empty());
}

TEST(SheetGrid, APointOutsideTheGridIsLoggedAndMarksNothing) {
  SheetGrid g = grid(2, 2);
  plotfiles::CapturingSink log;
  sheetcut::mark_point(g, {25, 5}, sheetcut::Reports{nullptr, &log});
  EXPECT_TRUE(touched(g).empty());
  EXPECT_EQ(log.text(),
            "POINT OUTSIDE BOUNDARIES X1 =       25.000 Y1 =        5.000\n"
            " XORIGN        0.000 YORIGN        0.000 XMXSHT       20.000 YMXSHT       20.000\n");
}

TEST(SheetGrid, APolylineMarksTheBoxesAlongItsPath) {
  const struct {
    const char* what;
    std::vector<Point> points;
    Boxes boxes;
  } cases[] = {
      {"within one box", {{1, 1}, {9, 9}}, {{1, 1}}},
      {"rising diagonal", {{5, 5}, {25, 18}}, {{1, 1}, {2, 1}, {2, 2}, {3, 2}}},
      {"falling, drawn right to left", {{25, 5}, {5, 27}}, {{1, 3}, {2, 3}, {2, 2}, {3, 2}, {3, 1}}},
      {"through a corner: the Y step wins", {{5, 5}, {15, 15}}, {{1, 1}, {1, 2}, {2, 2}}},
      {"vertical", {{15, 2}, {15, 28}}, {{2, 1}, {2, 2}, {2, 3}}},
      {"leaves the grid and comes back", {{5, 5}, {5, 50}, {25, 50}, {25, 25}}, {{1, 1}, {1, 2}, {1, 3}, {3, 3}}},
      {"wholly outside", {{-5, -5}, {-1, 40}}, {}},
      {"from outside into the grid", {{-20, 15}, {5, 15}}, {{1, 2}}},
  };
  for (const auto& c : cases) {
    SheetGrid g = grid(3, 3);
    sheetcut::mark_polyline(g, c.points);
    EXPECT_EQ(touched(g), c.boxes) << c.what;
  }
}

TEST(SheetGrid, MarkingSetsTheUsedFlagsForGood) {
  SheetGrid g = grid(2, 1);
  sheetcut::mark_polyline(g, std::vector<Point>{{1, 1}, {2, 2}});
  sheetcut::mark_polyline(g, std::vector<Point>{{11, 1}, {12, 2}});
  EXPECT_EQ(touched(g), (Boxes{{2, 1}}));
  EXPECT_TRUE(g.used[0]);
  EXPECT_TRUE(g.used[1]);
}

TEST(SheetGrid, BearingsAreClockwiseFromNorth) {
  const Point o{1, 1};
  EXPECT_NEAR(sheetcut::cawcbr(o, {1, 5}), 0, 1e-12);
  EXPECT_NEAR(sheetcut::cawcbr(o, {5, 1}), kPi / 2, 1e-12);
  EXPECT_NEAR(sheetcut::cawcbr(o, {1, -3}), kPi, 1e-12);
  EXPECT_NEAR(sheetcut::cawcbr(o, {-3, 1}), 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(sheetcut::cawcbr(o, {1.0001, 1}), kPi / 2, 1e-12) << "coincident points";
}

TEST(SheetGrid, SegmentIntersectionCodes) {
  const struct {
    const char* what;
    Point a1, a2, b1, b2;
    int code;
    Point at;
  } cases[] = {
      {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, 0, {5, 5}},
      {"meeting at an end", {0, 0}, {5, 5}, {5, 0}, {5, 10}, 0, {5, 5}},
      {"beyond the end of the first", {0, 0}, {4, 4}, {5, 0}, {5, 10}, 1, {5, 5}},
      {"before the start of the second", {0, 6}, {10, 6}, {5, 7}, {5, 10}, 4, {5, 6}},
      {"collinear and overlapping", {0, 0}, {10, 0}, {5, 0}, {20, 0}, 0, {5, 0}},
      {"parallel apart", {0, 0}, {10, 0}, {0, 1}, {10, 1}, -1, {0, 0}},
      {"a single point on a segment", {3, 3}, {3, 3}, {0, 0}, {6, 6}, 0, {3, 3}},
      {"a single point on a vertical segment", {3, 4}, {3, 4}, {3, 0}, {3, 6}, 0, {3, 4}},
      {"a single point off a segment", {3, 4}, {3, 4}, {0, 0}, {6, 6}, -1, {0, 0}},
  };
  for (const auto& c : cases) {
    const auto x = sheetcut::intsec(c.a1, c.a2, c.b1, c.b2);
    EXPECT_EQ(x.code, c.code) << c.what;
    if (c.code >= 0) {
      EXPECT_NEAR(x.at.x, c.at.x, 1e-9) << c.what;
      EXPECT_NEAR(x.at.y, c.at.y, 1e-9) << c.what;
    }
  }
}

TEST(SheetGrid, ArcboxEnclosesTheArc) {
  // Centre (0, 0), radius 10.
  const Point c{0, 0};
  // A full circle: its bounding square, closed.
  const auto square = sheetcut::arcbox({{10, 0}, c, {10, 0}, 10, 2});
  ASSERT_EQ(square.size(), 5u);
  EXPECT_NEAR(square[0].x, -10, 1e-12);
  EXPECT_NEAR(square[2].y, 10, 1e-12);

  // The minor arc clockwise from north to east: the chord moved out by its
  // height 10 - 10 / sqrt(2) along the bisector.
  const auto minor = sheetcut::arcbox({{0, 10}, c, {10, 0}, 10, -1});
  ASSERT_EQ(minor.size(), 4u);
  const double s = (10 - 10 / std::sqrt(2.0)) / std::sqrt(2.0);
  EXPECT_NEAR(minor[1].x, s, 1e-9);
  EXPECT_NEAR(minor[1].y, 10 + s, 1e-9);
  EXPECT_NEAR(minor[2].x, 10 + s, 1e-9);
  EXPECT_NEAR(minor[2].y, s, 1e-9);

  // The major arc clockwise from east to north (through south and west):
  // from the chord line's cut of the square nearer east, round the three
  // corners beyond the chord, to the cut nearer north.
  const auto major = sheetcut::arcbox({{10, 0}, c, {0, 10}, 10, -1});
  ASSERT_EQ(major.size(), 5u);
  EXPECT_NEAR(major[0].x, 10, 1e-9);
  EXPECT_NEAR(major[0].y, 0, 1e-9);
  EXPECT_NEAR(major[1].x, 10, 1e-9);
  EXPECT_NEAR(major[1].y, -10, 1e-9);
  EXPECT_NEAR(major[2].x, -10, 1e-9);
  EXPECT_NEAR(major[2].y, -10, 1e-9);
  EXPECT_NEAR(major[3].x, -10, 1e-9);
  EXPECT_NEAR(major[3].y, 10, 1e-9);
  EXPECT_NEAR(major[4].x, 0, 1e-9);
  EXPECT_NEAR(major[4].y, 10, 1e-9);
}
