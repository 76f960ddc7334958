/*
 * Checks that GetBearingDistance gives the straight length from one plan point to another and a
 * bearing in radians, clockwise from north (the +y axis) and kept in [0, 2π), and that a segment's
 * start point is read back by value.
 */
#include "frontend/core/application/geometry.hpp"

#include <gtest/gtest.h>

using namespace fecore;

TEST(Bearing, IsMeasuredClockwiseFromNorth) {
  const double pi = 3.14159265358979;
  struct Case {
    PlanPoint to;
    double distance;
    double bearing;
  } cases[] = {
      {{0, 0}, 0.0, pi / 2},
      {{0, 1}, 1.0, 0.0},
      {{1, 0}, 1.0, pi / 2},
      {{0, -1}, 1.0, pi},
      {{-1, 0}, 1.0, 3 * pi / 2},
      {{-1, 1}, 1.4142135623730951, 7 * pi / 4},
      {{1, -1}, 1.4142135623730951, 3 * pi / 4},
      {{3, 4}, 5.0, 0.6435011087932844},
  };
  for (const Case& c : cases) {
    double distance = -1;
    double bearing = -1;
    // For (3, 4) the length is 5 and the bearing atan(3/4) ≈ 0.6435; a point onto itself gives
    // length 0 and bearing π/2.
    GetBearingDistance({0, 0}, c.to, distance, bearing);
    EXPECT_DOUBLE_EQ(distance, c.distance) << c.to.x << "," << c.to.y;
    EXPECT_NEAR(bearing, c.bearing, 1e-13) << c.to.x << "," << c.to.y;
    EXPECT_GE(bearing, 0.0);
    EXPECT_LT(bearing, 6.28318530717958);
  }
  double distance = 0;
  double bearing = 0;
  GetBearingDistance({10, 20}, {10, 25}, distance, bearing);
  EXPECT_DOUBLE_EQ(distance, 5.0);
  EXPECT_DOUBLE_EQ(bearing, 0.0);
}

TEST(SegmentRecord, TheStartPointComesBackAsACopy) {
  SegmentRecord seg;
  SetSegStartPoint(seg, {1, 2});
  PlanPoint p = GetSegStartPoint(seg);
  p.x = 99;
  EXPECT_EQ(p.x, 99);
  EXPECT_EQ(GetSegStartPoint(seg).x, 1);
}
