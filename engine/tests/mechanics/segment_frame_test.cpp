#include "engine/mechanics/segment_frame.hpp"
#include "engine/mechanics/swept_result.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using engine::PathExtents;
using engine::PathPoint;
using engine::SEGTOPATH;
using engine::SegmentPlacement;
using engine::SegmentToPath;

TEST(SegmentFrame, LeftTurnsMirrorAndTheFrameTurnsToTheStartDirection) {
  constexpr float kHalfPi = 1.5707964f;
  constexpr float kPi = 3.1415927f;
  struct Case {
    const char* what;
    SegmentPlacement seg;
    float x, y;
    int turn;
    PathPoint expected;
  };
  // Points are given in the segment's own frame, its start at the origin.
  const Case cases[] = {
      {"heading north, right turn: moved onto the start", {3, 4, 0}, 2, 3, +1, {5, 7}},
      {"heading north, left turn: mirrored about the start line", {3, 4, 0}, 2, 3, -1, {1, 7}},
      {"heading east: ahead becomes east", {3, 4, -kHalfPi}, 0, 1, +1, {4, 4}},
      {"heading east: right becomes south", {3, 4, -kHalfPi}, 1, 0, +1, {3, 3}},
      {"heading west, left turn: mirrored, then turned", {0, 0, kHalfPi}, 1, 2, -1, {-2, -1}},
      {"heading south", {1, 1, kPi}, 1, 2, +1, {0, -1}},
      {"the start itself stays", {3, 4, 1.0f}, 0, 0, +1, {3, 4}},
      {"a turn below 1E-6 is no turn", {3, 4, 5e-7f}, 0, 100, +1, {3, 104}},
  };
  for (const Case& c : cases) {
    const PathPoint p = SEGTOPATH(c.seg, c.x, c.y, c.turn);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5) << c.what;
    EXPECT_NEAR(p.y, c.expected.y, 1e-5) << c.what;
  }
}

TEST(SegmentFrame, ManyPointsOfASegmentArePlacedAsOneIs) {
  // SegmentToPath places every point where SEGTOPATH does, to the last bit:
  // points near and far, on and around the start, and no numbers at all,
  // in frames turned not at all, by less than is taken for a turn, by the
  // usual bearings and by many turns, on either side, from starts at and
  // far off the origin.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  std::vector<float> values = {0.0f, -0.0f, 1e-7f, -6e-7f, 1e-6f, 7.1e-7f, 2.5f, -13.75f, 300.1f, kInf,
                               std::numeric_limits<float>::quiet_NaN()};
  for (double v = 1e-8; v < 2e4; v *= 1.37) {
    values.push_back(static_cast<float>(v));
    values.push_back(static_cast<float>(-v * 1.09));
  }
  const SegmentPlacement placements[] = {
      {0, 0, 0},          {3, 4, 5e-7f},          {3, 4, -1e-6f},           {1000, 2000, -0.7853982f},
      {-35.5f, 17.25f, 2.1537f}, {0, 0, 3.1415927f}, {-3e4f, 5e3f, -1.5707964f}, {12.5f, -0.0f, 100.0f}};
  const auto bits = [](const PathPoint& p) {
    return std::pair{std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y)};
  };
  for (const SegmentPlacement& seg : placements)
    for (const int turn : {1, -1}) {
      const SegmentToPath to_path(seg, turn);
      for (const float x : values)
        for (const float y : values)
          ASSERT_EQ(bits(to_path(x, y)), bits(SEGTOPATH(seg, x, y, turn)))
              << "start " << seg.B << " " << seg.C << ", rotation " << seg.rotation << ", turn " << turn
              << ", point " << x << " " << y;
    }
}

TEST(SegmentFrame, ExtentsStartFromTheVehicleBoxAndOnlyGrow) {
  PathExtents e = PathExtents::start(0, 0, 12.5f, 1.5f);
  EXPECT_EQ(e.ymin, -12.5f);
  EXPECT_EQ(e.ymax, 1.5f);
  e.widen({-1.0f, 0.0f});
  e.widen({0.5f, 20.0f});
  e.widen({0.2f, -3.0f});
  EXPECT_EQ(e.xmin, -1.0f);
  EXPECT_EQ(e.xmax, 0.5f);
  EXPECT_EQ(e.ymin, -12.5f);
  EXPECT_EQ(e.ymax, 20.0f);
}
