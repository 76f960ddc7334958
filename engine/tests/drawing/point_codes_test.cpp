// The automatic choice of the traced vehicle points, case by case.

#include "engine/drawing/point_codes.hpp"
#include "engine/tests/swept_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace swept_test;

namespace {

// The codes of the vehicle's units, three a unit, joined by blanks.
std::string codes_of(const Vehicle& v, const SteeringPath& p) {
  const engine::PointCodes codes = engine::PTCODES(v, p);
  std::string out;
  for (int i = 0; i < 3 * v.NUNITS; ++i) out += (i > 0 ? " " : "") + codes[static_cast<std::size_t>(i)];
  for (int i = 3 * v.NUNITS; i < 33; ++i) EXPECT_EQ(codes[static_cast<std::size_t>(i)], "N");
  return out;
}

// Front pivot to rear 4.6, single axle 4 m back: little body behind the axle.
VehicleUnit tractor(float w = 1.25f) { return single_axle(1.5f, w, w, 4.6f, 3.5f, 4.0f); }

TEST(PointCodes, ChosenByTurnSidesAndUnitShapes) {
  const Vehicle semi = tractor_semi();
  const Vehicle wide_middle = make_vehicle({tractor(), single_axle(0.5f, 1.6f, 1.6f, 8, 7, 6), single_axle(0.9f, 1.25f, 1.25f, 5, 0, 3)});
  const Vehicle long_middle = make_vehicle({tractor(), single_axle(1.5f, 1.25f, 1.25f, 12, 11, 7), single_axle(0.9f, 1.5f, 1.5f, 8, 0, 6)});
  const Vehicle even_middle = make_vehicle({tractor(), single_axle(0.5f, 1.5f, 1.5f, 8, 7, 6), single_axle(0.9f, 1.5f, 1.5f, 8, 0, 6)});
  const Vehicle wide_tractor = make_vehicle({tractor(1.5f), single_axle(0.9f, 1.25f, 1.25f, 5, 0, 3)});
  const Vehicle tyres_outside = make_vehicle({single_axle(1.5f, 1.0f, 1.25f, 8, 0, 6)});
  const struct {
    const char* what;
    Vehicle vehicle;
    std::vector<Segment> path;
    std::string codes;
  } cases[] = {
      {"right turn: outer front corner, inner offtrack of the last unit", semi, {{15, 90, 10}}, "L N N N N R"},
      {"left turn: the other sides", semi, {{-15, 90, 10}}, "R N N N N L"},
      {"both ways: both sides", semi, {{15, 90, 10}, {-25, 45, 5}}, "B N N N N B"},
      {"tyres outside the body: rear corners", tyres_outside, {{30, 90, 10}}, "L L R"},
      {"middle unit with a long front: front corners; long rear: rear corners", long_middle, {{15, 90, 10}},
       "L N N L L N N L R"},
      {"middle unit wider than the next: its offtrack points", wide_middle, {{15, 90, 10}}, "L N N N N R N N R"},
      {"middle unit wider, the next as wide: its rear corners", even_middle, {{15, 90, 10}}, "L N N N L N N N R"},
      {"wider unit ahead of a short last unit on a wide turn", wide_tractor, {{16, 90, 10}}, "L N R N N R"},
      {"the same on a tight turn", wide_tractor, {{15, 90, 10}}, "L N N N N R"},
  };
  for (const auto& c : cases) EXPECT_EQ(codes_of(c.vehicle, make_path(c.path)), c.codes) << c.what;
}

TEST(PointCodes, ShortRigidTruckGetsRearCornersOnlyOnTightTurns) {
  // 2.7 m of body behind the axle-group centre.
  const Vehicle truck = make_vehicle({single_axle(1.5f, 1.25f, 1.25f, 8.7f, 0, 6)});
  EXPECT_EQ(codes_of(truck, make_path({{13.01f, 90, 10}})), "L L R");
  EXPECT_EQ(codes_of(truck, make_path({{20, 90, 10}, {-13.01f, 30, 5}})), "B B B");
  EXPECT_EQ(codes_of(truck, make_path({{13.02f, 90, 10}})), "L N R");
  // With a trailer the rule needs 3.2 m behind the group centre.
  const Vehicle rigid_and_trailer = make_vehicle({single_axle(1.5f, 1.25f, 1.25f, 8.7f, 8.7f, 6), single_axle(0.9f, 1.25f, 1.25f, 5, 0, 3)});
  EXPECT_EQ(codes_of(rigid_and_trailer, make_path({{13, 90, 10}})), "L N N N N R");
}

}  // namespace
