/*
 * Tests the unit builders by building one unit of a fixture vehicle into seven edge lists and
 * comparing the results with expected arcs, segments and dimension counts. The build helper
 * allocates a reference distance slot for every unit, then runs an outline builder and an axle
 * builder with one shared context, so any pair of builders can be tested. Two worked examples
 * check every edge of a rigid truck and of a semi-trailer. Table tests vary axle spacing and
 * coupling geometry and check counts or single edges. The last tests cover the rectangle edge
 * order and unit indices out of range.
 */
#include "frontend/drawing/unit_builders.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/core/application/geometry.hpp"
#include "frontend/drawing/tests/edge_expect.hpp"
#include "frontend/drawing/tests/vehicle_fixture.hpp"

namespace fedrawing {
namespace {

using testing::add_rectangle;
using testing::expect_center_lines;
using testing::expect_lines;
using testing::kPoint;
using testing::Seg;
using testing::UnitSpec;

// The seven lists of one unit, built by one pair of builders.
struct Built {
  // One list per builder output, in parameter order: the outline and the unit and vehicle length
  // dimensions from the outline builder, then the axles, the unit and vehicle lateral dimensions
  // and the unit centre lines from the axle builder.
  EdgeListClass outline, unit_len, vehicle_len, axles, unit_lat, vehicle_lat, unit_center;
  // Reference distances, one slot per vehicle unit, which the builders reach through BuildContext.
  UnitRefDistanceArray refs;
};

// Allocates a slot for every unit before either builder runs, so refs.Get works for any unit
// index. It then runs the outline builder and the axle builder in that order with one context,
// using the kPoint text format.
void build(Built& b, const fecore::VehicleObject& v, int unit, OutlineBuilder outline, AxleBuilder axles) {
  b.refs.Allocate(v.NoofVehicleUnits());
  BuildContext ctx{b.refs, kPoint};
  outline(v, unit, b.outline, b.unit_len, b.vehicle_len, ctx);
  axles(v, unit, b.axles, b.unit_lat, b.vehicle_lat, b.unit_center, ctx);
}

// The list's arcs are exactly full wheel circles centred at these x.
void expect_wheels(const EdgeListClass& list, const std::vector<double>& xs, const std::string& what = "") {
  // ASSERT ends the helper when the counts differ, so xs is never indexed past its end.
  ASSERT_EQ(list.NoOfArcs(), static_cast<int>(xs.size())) << what;
  // Arcs are numbered from 1 and are matched to xs in order.
  for (int i = 1; i <= list.NoOfArcs(); ++i) {
    const auto a = list.ArcEdge(i);
    EXPECT_EQ(a->Radius(), 0.6) << what;
    // A start angle of 2π and an end angle of 0 make each arc a full circle.
    EXPECT_EQ(a->StartAngle(), fecore::kTwoPi) << what;
    EXPECT_EQ(a->EndAngle(), 0.0) << what;
    EXPECT_EQ(a->Centre()->Y(), 0.0) << what;
    // Only x has a tolerance; the radius, angles and y must match exactly.
    EXPECT_NEAR(a->Centre()->x(), xs[static_cast<std::size_t>(i - 1)], testing::kTol) << what << " wheel " << i;
  }
}

// Tyres and axle bar of one rear axle at x with rear track tr.
void add_rear_axle(std::vector<Seg>& out, double x, double tr) {
  // Outer tyre on each side, covering the outer 0.3 of the track. In x it spans one wheel radius
  // (0.6) either side of the axle; with tr 1.25 it covers y 0.95 to 1.25.
  add_rectangle(out, x - 0.6, tr - 0.3, x + 0.6, tr);
  add_rectangle(out, x - 0.6, -(tr - 0.3), x + 0.6, -tr);
  // Inner tyre, 0.1 inside the outer one: with tr 1.25 it covers y 0.55 to 0.85.
  add_rectangle(out, x - 0.6, tr - 0.7, x + 0.6, tr - 0.4);
  add_rectangle(out, x - 0.6, -(tr - 0.7), x + 0.6, -(tr - 0.4));
  // Axle bar, 0.07 long in x, joining the inner tyres' inner edges at ±(tr − 0.7), which is ±0.55
  // for tr 1.25.
  add_rectangle(out, x - 0.035, -tr + 0.7, x + 0.035, tr - 0.7);
}

TEST(UnitBuilders, RigidTruckWorkedExample) {
  fecore::VehicleObject v;
  // DKP 0.9 and DT 0.35. LT 0 means the unit has no towing point. The rear axles sit at LA = 5.0
  // and LA + DA1 = 6.3.
  testing::make_vehicle(v, 0.9, 0.35, {{.FO = 1.2, .w = 1.25, .Tr = 1.25, .LR = 8.0, .LT = 0, .LA = 5.0, .DA1 = 1.3}});
  Built b;
  build(b, v, 1, BuildRigidTruckOutlineEdges, BuildRigidTruckAxleEdges);

  // Side view.
  expect_wheels(b.outline, {0.0, 5.0, 6.3});
  expect_lines(b.outline, {
                              {-1.05, -0.15, -1.2, -0.15},
                              {-1.2, -0.15, -1.2, 0.15},
                              {-1.2, 0.15, -1.05, 0.15},
                              {-1.05, 0.15, -1.05, 1.0},
                              {-1.05, 1.0, -0.6, 2.4},
                              {-0.6, 2.4, 0.8, 2.4},
                              {0.8, 2.4, 0.8, 0.9},
                              {0.8, 0.9, 8.0, 0.9},
                              {8.0, 0.9, 8.0, 0.6},
                              {0, 0.9, 0, 0.7},  // hitch post, long with no towing point
                              {-0.08, 0.7, 0.08, 0.7},
                          });
  // Each wheel gets a horizontal and a vertical centre line; the last two lines are the reference
  // mark.
  expect_center_lines(b.outline, {
                                     {-0.9, 0, 0.9, 0},
                                     {0, 1.8, 0, -0.9},
                                     {4.1, 0, 5.9, 0},
                                     {5.0, 0.9, 5.0, -0.9},
                                     {5.4, 0, 7.2, 0},
                                     {6.3, 0.9, 6.3, -0.9},
                                     {5.35, 0, 5.95, 0},  // reference mark at R = 5.65
                                     {5.65, -0.3, 5.65, 1.7},
                                 });
  EXPECT_EQ(b.outline.NoOfDimLines(), 0);
  // 5.65 is the midpoint of the rear axles at 5.0 and 6.3.
  EXPECT_NEAR(b.refs.Get(1), 5.65, 1e-12);
  EXPECT_EQ(b.unit_len.NoOfDimLines(), 6);
  EXPECT_EQ(b.vehicle_len.NoOfDimLines(), 6);

  // Plan view.
  std::vector<Seg> lines;
  // The body runs from −FO to LR and across ±w.
  add_rectangle(lines, -1.2, -1.25, 8.0, 1.25);
  add_rectangle(lines, -0.6, 0.95, 0.6, 1.25);  // steer axle, S = DKP + DT = 1.25
  add_rectangle(lines, -0.6, -0.95, 0.6, -1.25);
  // The steer axle bar spans ±0.95, which is S − 0.3.
  add_rectangle(lines, -0.035, -0.95, 0.035, 0.95);
  add_rear_axle(lines, 5.0, 1.25);
  add_rear_axle(lines, 6.3, 1.25);
  expect_lines(b.axles, lines);
  // Rear axle lines reach ±1.65 (Tr + 0.4). The line along the unit runs from 1.0 ahead of the
  // front (−2.2) to 2.0 behind LR (10.0).
  expect_center_lines(b.axles, {
                                   {5.0, -1.65, 5.0, 1.65},
                                   {6.3, -1.65, 6.3, 1.65},
                                   {0, -1.65, 0, 1.65},  // steer axle
                                   {-2.2, 0, 10.0, 0},
                                   {0, 0.4, 0, -0.4},  // towing point
                               });
  // Extension lines: two back from LR at y −w, and two forward from the reference point at −DKP
  // (−0.9) and −S (−1.25), ending at −2.2.
  expect_center_lines(b.unit_center, {
                                         {8.0, -1.25, 10.0, -1.25},
                                         {8.0, -1.25, 9.0, -1.25},
                                         {0, -0.9, -2.2, -0.9},
                                         {0, -1.25, -2.2, -1.25},
                                     });
  EXPECT_EQ(b.unit_lat.NoOfDimLines(), 5);
  // The unit board has five lateral dimensions and the vehicle board three.
  EXPECT_EQ(b.vehicle_lat.NoOfDimLines(), 3);
}

TEST(UnitBuilders, SemiTrailerWorkedExample) {
  fecore::VehicleObject v;
  // Unit 1 is a prime mover with LT 3.5. Unit 2 has LT 0 and LA 9.0, so its rear axles sit at 9.0
  // and 10.3.
  testing::make_vehicle(v, 0.9, 0.35,
                        {{.FO = 1.2, .w = 1.25, .Tr = 1.25, .LR = 5.5, .LT = 3.5, .LA = 3.5, .DA1 = 1.3},
                         {.FO = 1.0, .w = 1.25, .Tr = 1.25, .LR = 12.0, .LT = 0, .LA = 9.0, .DA1 = 1.3}});
  Built b;
  build(b, v, 2, BuildSemiTrailerOutlineEdges, BuildSemiTrailerAxleEdges);

  // No wheel at the kingpin.
  expect_wheels(b.outline, {9.0, 10.3});
  expect_lines(b.outline, {
                              {-1.0, 1.1, -1.0, 1.3},
                              {-1.0, 1.3, 12.0, 1.3},
                              {12.0, 1.3, 12.0, 0.6},
                              {12.0, 0.6, 4.5, 0.6},
                              {4.5, 0.6, 4.5, 1.1},
                              {4.5, 1.1, -1.0, 1.1},
                              {0, 1.1, 0, 0.9},  // kingpin
                              {-0.08, 0.9, 0.08, 0.9},
                              {0, 1.3, 0, 0.9},  // towing point
                              {0.08, 0.9, -0.08, 0.9},
                          });
  expect_center_lines(b.outline, {
                                     {8.1, 0, 9.9, 0},
                                     {9.0, 0.9, 9.0, -0.9},
                                     {9.4, 0, 11.2, 0},
                                     {10.3, 0.9, 10.3, -0.9},
                                     {9.35, 0, 9.95, 0},
                                     {9.65, -0.3, 9.65, 1.7},
                                 });
  // 9.65 is the midpoint of 9.0 and 10.3.
  EXPECT_NEAR(b.refs.Get(2), 9.65, 1e-12);
  // Building only unit 2 leaves unit 1's slot at zero.
  EXPECT_EQ(b.refs.Get(1), 0.0);

  std::vector<Seg> lines;
  add_rectangle(lines, -1.0, -1.25, 12.0, 1.25);
  add_rear_axle(lines, 9.0, 1.25);
  add_rear_axle(lines, 10.3, 1.25);
  expect_lines(b.axles, lines);
  expect_center_lines(b.axles, {
                                   {9.0, -1.65, 9.0, 1.65},
                                   {10.3, -1.65, 10.3, 1.65},
                                   {0, -0.4, 0, 0.4},  // the short mark at the kingpin
                                   {-2.0, 0, 14.0, 0},
                                   {0, 0.4, 0, -0.4},
                               });
  // Only the two extension lines at LR; there are none at DKP or DT for a unit after the first.
  expect_center_lines(b.unit_center, {{12.0, -1.25, 14.0, -1.25}, {12.0, -1.25, 13.0, -1.25}});
  EXPECT_EQ(b.unit_lat.NoOfDimLines(), 3);
  EXPECT_EQ(b.vehicle_lat.NoOfDimLines(), 3);  // FR, and TR and W of the last unit
}

// Every case is a one-unit rigid truck. Plan-view lines are 4 for the body, 12 for the steer axle
// and 20 for each rear axle drawn: 36 for one axle, 96 for four, 56 and 76 for two and three.
TEST(UnitBuilders, CountsFollowTheAxlesDrawn) {
  struct Case {
    const char* name;
    UnitSpec unit;
    std::vector<double> wheels;
    int outline_centre_lines, axle_lines, axle_centre_lines;
  };
  const Case cases[] = {
      {"one rear axle", {.FO = 1, .w = 1.25, .Tr = 1.25, .LR = 8, .LA = 5}, {0, 5}, 6, 36, 4},
      {"four rear axles", {.FO = 1, .w = 1.25, .Tr = 1.25, .LR = 9, .LA = 5, .DA1 = 1.3, .DA2 = 1.3, .DA3 = 1.3},
       {0, 5, 6.3, 7.6, 8.9}, 12, 96, 7},
      // N = 3 with two rear wheels: the missing third wheel's lines repeat the second's.
      {"second axle missing", {.FO = 1, .w = 1.25, .Tr = 1.25, .LR = 8, .LA = 5, .DA2 = 1.5}, {0, 5, 6.5}, 10, 56, 6},
      {"negative spacing moves the fourth axle", {.FO = 1, .w = 1.25, .Tr = 1.25, .LR = 9, .LA = 5, .DA1 = 1.3,
       .DA2 = -0.5, .DA3 = 1.3}, {0, 5, 6.3, 7.1}, 12, 76, 7},
  };
  for (const Case& c : cases) {
    fecore::VehicleObject v;
    testing::make_vehicle(v, 0.9, 0.35, {c.unit});
    Built b;
    build(b, v, 1, BuildRigidTruckOutlineEdges, BuildRigidTruckAxleEdges);
    expect_wheels(b.outline, c.wheels, c.name);
    EXPECT_EQ(b.outline.NoOfCenterLines(), c.outline_centre_lines) << c.name;
    EXPECT_EQ(b.axles.NoOfLines(), c.axle_lines) << c.name;
    EXPECT_EQ(b.axles.NoOfCenterLines(), c.axle_centre_lines) << c.name;
    // Four extension lines in every case, matching the worked example.
    EXPECT_EQ(b.unit_center.NoOfCenterLines(), 4) << c.name;
  }

  // The repeated wheel, and the axle centre lines at LA, LA again and LA + DA2.
  fecore::VehicleObject v;
  testing::make_vehicle(v, 0.9, 0.35, {cases[2].unit});
  Built b;
  build(b, v, 1, BuildRigidTruckOutlineEdges, BuildRigidTruckAxleEdges);
  // Entries 7 and 8 are the centre lines of a wheel at 6.5: horizontal from 5.6 to 7.4, which is
  // 0.9 either side.
  testing::expect_segment(*b.outline.CenterLineEdge(7), {5.6, 0, 7.4, 0}, "repeated wheel");
  testing::expect_segment(*b.outline.CenterLineEdge(8), {6.5, 0.9, 6.5, -0.9}, "repeated wheel");
  for (int i = 1; i <= 3; ++i) {
    const double x = i == 3 ? 6.5 : 5.0;
    // The half-length of 1.65 is Tr + 0.4.
    testing::expect_segment(*b.axles.CenterLineEdge(i), {x, -1.65, x, 1.65}, "axle " + std::to_string(i));
  }
}

// Each case checks one outline line, picked by its 1-based index.
TEST(UnitBuilders, CouplingMarksAndBodySteps) {
  struct Case {
    const char* name;
    OutlineBuilder outline;
    AxleBuilder axles;
    int unit_index;
    UnitSpec unit;
    int line;  // position in the outline's lines
    Seg expected;
  };
  const Case cases[] = {
      {"hitch post with a towing point", BuildRigidTruckOutlineEdges, BuildRigidTruckAxleEdges, 1,
       {.FO = 1, .LR = 8, .LT = 7, .LA = 5}, 10, {7, 0.9, 7, 0.82}},
      {"fifth wheel", BuildSemiTruckOutlineEdges, BuildSemiTruckAxleEdges, 1, {.FO = 1, .LR = 6, .LT = 4, .LA = 4},
       11, {3.92, 1.1, 4.08, 1.1}},
      {"B-coupler deck step at 3.2", BuildBCouplerOutlineEdges, BuildBCouplerAxleEdges, 2,
       {.FO = 1, .LR = 9, .LT = 5, .LA = 6}, 2, {-1, 1.3, 3.2, 1.3}},
      {"B-coupler deck step 2.0 ahead of the fifth wheel", BuildBCouplerOutlineEdges, BuildBCouplerAxleEdges, 2,
       {.FO = 1, .LR = 10, .LT = 9, .LA = 6}, 3, {7.0, 1.3, 7.0, 0.9}},
      {"B-coupler fifth wheel", BuildBCouplerOutlineEdges, BuildBCouplerAxleEdges, 2,
       {.FO = 1, .LR = 10, .LT = 9, .LA = 6}, 11, {9, 1.1, 9, 0.9}},
      {"A-coupler drawbar", BuildACouplerOutlineEdges, BuildACouplerAxleEdges, 2, {.FO = 3, .LR = 5, .LT = 4, .LA = 4},
       1, {-3, 0.675, -3, 0.825}},
      {"A-coupler turntable on the frame", BuildACouplerOutlineEdges, BuildACouplerAxleEdges, 2,
       {.FO = 3, .LR = 5, .LT = 4, .LA = 4}, 11, {4, 0.9, 4, 1.1}},
      {"A-coupler turntable on the drawbar", BuildACouplerOutlineEdges, BuildACouplerAxleEdges, 2,
       {.FO = 3, .LR = 5, .LT = 3.2, .LA = 4}, 11, {3.2, 0.825, 3.2, 1.025}},
      {"A-coupler coupling point", BuildACouplerOutlineEdges, BuildACouplerAxleEdges, 2,
       {.FO = 3, .LR = 5, .LT = 4, .LA = 4}, 9, {0, 0.825, 0, 0.9}},
  };
  for (const Case& c : cases) {
    // A towed unit stands behind a prime mover.
    fecore::VehicleObject v;
    if (c.unit_index == 1) {
      testing::make_vehicle(v, 0.9, 0.35, {c.unit});
    } else {
      // Unit 1 is a fixed prime mover with LT 5 and LA 4. The builder is called directly, so the
      // chosen builder is used whatever type DeriveUnitTypes would give.
      testing::make_vehicle(v, 0.9, 0.35, {{.FO = 1, .LR = 6, .LT = 5, .LA = 4}, c.unit});
    }
    Built b;
    build(b, v, c.unit_index, c.outline, c.axles);
    // Guards LineEdge so it is never asked for an index past the list.
    ASSERT_GE(b.outline.NoOfLines(), c.line) << c.name;
    testing::expect_segment(*b.outline.LineEdge(c.line), c.expected, c.name);
  }
}

TEST(UnitBuilders, ACouplerPlanViewHasItsFrameBehindTheDrawbar) {
  fecore::VehicleObject v;
  testing::make_vehicle(v, 0.9, 0.35,
                        {{.FO = 1, .w = 1.25, .Tr = 1.25, .LR = 9, .LT = 10, .LA = 5},
                         {.FO = 3, .w = 1.2, .Tr = 1.25, .LR = 5, .LT = 4, .LA = 4}});
  Built b;
  build(b, v, 2, BuildACouplerOutlineEdges, BuildACouplerAxleEdges);
  // The side view of this dolly has twelve lines.
  EXPECT_EQ(b.outline.NoOfLines(), 12);
  std::vector<Seg> lines;
  // The frame rectangle ends at LR = 5. The drawbar is two lines from −FO = −3 on the centreline
  // to the frame front at 3.2, ±0.9.
  add_rectangle(lines, 3.2, -1.2, 5, 1.2);
  lines.push_back({-3, 0, 3.2, 0.9});
  lines.push_back({-3, 0, 3.2, -0.9});
  // A single rear axle at LA = 4.
  add_rear_axle(lines, 4, 1.25);
  expect_lines(b.axles, lines);
}

TEST(UnitBuilders, RectangleEdgesRunRoundFromTheFirstCorner) {
  EdgeListClass list;
  AddRectangleEdges(list, {0, 0}, {2, 1});
  // The edges start at the first corner and run up, across, down and back.
  expect_lines(list, {{0, 0, 0, 1}, {0, 1, 2, 1}, {2, 1, 2, 0}, {2, 0, 0, 0}});
}

TEST(UnitBuilders, AMissingUnitIsAnError) {
  fecore::VehicleObject v;
  testing::make_vehicle(v, 0.9, 0.35, {{.FO = 1, .LR = 8, .LA = 5}});
  Built b;
  // Allocates refs directly, because build would run the builders outside EXPECT_THROW.
  b.refs.Allocate(1);
  BuildContext ctx{b.refs, kPoint};
  // Unit 2 does not exist in a one-unit vehicle.
  EXPECT_THROW(BuildRigidTruckOutlineEdges(v, 2, b.outline, b.unit_len, b.vehicle_len, ctx), std::out_of_range);
  // Index 0 is below the 1-based range.
  EXPECT_THROW(BuildRigidTruckAxleEdges(v, 0, b.axles, b.unit_lat, b.vehicle_lat, b.unit_center, ctx),
               std::out_of_range);
}

}  // namespace
}  // namespace fedrawing
