// Segment geometry in the path frame against closed forms worked out by hand:
// a right turn of radius R through E from the origin heading north has its
// centre at (R, 0), its arc end at (R - R cos E, R sin E), and leaves heading
// pi/2 - E along (sin E, cos E); a left turn is its mirror image in the y axis.

#include "engine/mechanics/step_length.hpp"
#include "engine/commands/steering_commands.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kTol = 1e-4;

struct Expected {
  double xc, yc, xe, ye, xnext, ynext, brg_next;
};

Expected right_turn_from_origin(double r, double degrees, double tangent) {
  const double e = degrees * std::numbers::pi / 180.0;
  const double xe = r - r * std::cos(e);
  const double ye = r * std::sin(e);
  return {r, 0.0, xe, ye, xe + tangent * std::sin(e), ye + tangent * std::cos(e), std::numbers::pi / 2 - e};
}

Expected left_turn_from_origin(double r, double degrees, double tangent) {
  const Expected right = right_turn_from_origin(r, degrees, tangent);
  const double e = degrees * std::numbers::pi / 180.0;
  return {-right.xc, right.yc, -right.xe, right.ye, -right.xnext, right.ynext, std::numbers::pi / 2 + e};
}

SteeringPath path_of(float radius, float degrees, float tangent) {
  SteeringPath p;
  EXPECT_TRUE(STEERING_PATH(p, 1, "R", 0.6f).errors.empty());
  EXPECT_TRUE(STEERING_SEGMENT(p, 30, false, radius, degrees, tangent).errors.empty());
  return p;
}

void expect_segment(const SteeringPath& p, int segment, const Expected& e) {
  const auto k = static_cast<std::size_t>(segment);
  EXPECT_NEAR(p.XC[k], e.xc, kTol);
  EXPECT_NEAR(p.YC[k], e.yc, kTol);
  EXPECT_NEAR(p.XE[k], e.xe, kTol);
  EXPECT_NEAR(p.YE[k], e.ye, kTol);
  EXPECT_NEAR(p.XS[k + 1], e.xnext, kTol);
  EXPECT_NEAR(p.YS[k + 1], e.ynext, kTol);
  EXPECT_NEAR(p.BRG[k + 1], e.brg_next, kTol);
}

TEST(SteeringGeometry, FirstSegmentEndsWhereTheClosedFormPutsIt) {
  const struct {
    float radius, degrees, tangent;
  } cases[] = {
      {20, 90, 10},    // ends at (30, 20) heading east, arc end (20, 20)
      {-20, 90, 10},   // ends at (-30, 20) heading west, arc end (-20, 20)
      {-30, 90, 0},    // centre (-30, 0)
      {15, 45, 5},
      {-15, 45, 5},
      {12.5f, 135, 3.25f},
      {25, 0, 10},     // no arc: the tangent runs north from the origin
      {10, 360, 4},    // a full circle comes back to the origin
      {1, 180, 0},     // the smallest radius, a half turn with no tangent
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.radius << " " << c.degrees << " " << c.tangent);
    const SteeringPath p = path_of(c.radius, c.degrees, c.tangent);
    const Expected e = c.radius > 0 ? right_turn_from_origin(c.radius, c.degrees, c.tangent)
                                    : left_turn_from_origin(-c.radius, c.degrees, c.tangent);
    expect_segment(p, 1, e);
  }
}

TEST(SteeringGeometry, QuarterTurnsOfRadiusTwentyWithTenMetreTangent) {
  // The two quarter turns of radius 20 with a 10 m exit tangent, written out.
  const SteeringPath right = path_of(20, 90, 10);
  expect_segment(right, 1, {20, 0, 20, 20, 30, 20, 0});
  const SteeringPath left = path_of(-20, 90, 10);
  expect_segment(left, 1, {-20, 0, -20, 20, -30, 20, std::numbers::pi});
  EXPECT_EQ(right.XS[1], 0.0f);
  EXPECT_EQ(right.YS[1], 0.0f);
  EXPECT_NEAR(right.BRG[1], std::numbers::pi / 2, 1e-7);
}

TEST(SteeringGeometry, NextSegmentStartsAtTheEndOfTheLastAndTurnsFromItsHeading) {
  // Right quarter turn to (30, 20) heading east, then a left quarter turn of
  // radius 20: its centre lies 20 m north of its start, at (30, 40); its arc
  // ends at (50, 40) heading north again, and its tangent of 10 ends at (50, 50).
  SteeringPath p;
  ASSERT_TRUE(STEERING_PATH(p, 3, "R", 0.6f).errors.empty());
  ASSERT_TRUE(STEERING_SEGMENT(p, 14, false, 20, 90, 10).errors.empty());
  ASSERT_TRUE(STEERING_SEGMENT(p, 15, false, -20, 90, 10).errors.empty());
  expect_segment(p, 2, {30, 40, 50, 40, 50, 50, std::numbers::pi / 2});
  // A right half turn of radius 5 from (50, 50) heading north: centre (55, 50),
  // arc end (60, 50) heading south, tangent 2 to (60, 48).
  ASSERT_TRUE(STEERING_SEGMENT(p, 15, false, 5, 180, 2).errors.empty());
  expect_segment(p, 3, {55, 50, 60, 50, 60, 48, -std::numbers::pi / 2});
}

TEST(SteeringGeometry, DefaultStepsDivideArcAndTangentIntoStepsNearOneMetre) {
  // Arc of 10.4 m: ten steps of 1.04 m; tangent of 7.3 m: seven steps.
  const float radius = 10.4f / static_cast<float>(std::numbers::pi / 2);
  const SteeringPath p = path_of(radius, 90, 7.3f);
  EXPECT_NEAR(p.CINT[1] * radius, 1.04, 1e-5);
  EXPECT_NEAR(p.TINT[1], 7.3 / 7, 1e-6);
  // An arc of 10.6 m takes eleven steps.
  const float longer = 10.6f / static_cast<float>(std::numbers::pi / 2);
  EXPECT_NEAR(path_of(longer, 90, 0).CINT[1] * longer, 10.6 / 11, 1e-5);
}

TEST(StepLength, NearestWholeNumberOfStepsAtLeastOne) {
  const struct {
    float length, step;
  } cases[] = {{1.49f, 1.49f}, {1.5f, 0.75f}, {7.3f, 7.3f / 7}, {-2, 1}, {0, 1}, {0.2f, 0.2f},
               {1.0e30f, 1.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(STEPLEN(c.length), c.step) << c.length;
}

}  // namespace
}  // namespace engine
