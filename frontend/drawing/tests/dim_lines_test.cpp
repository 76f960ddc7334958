/*
 * Checks the builders that turn a vehicle unit's lengths and widths into tagged dimension lines
 * for the unit board and the vehicle board. Each test compares every start, end and text point,
 * text, alignment and drag setting with hand-worked numbers. The length builders write into a
 * UnitRefDistanceArray slot the reference distance R, which they derive from the axle spacing, and
 * the LAx, LRx and LTx lines are measured from R. The lateral tests build whole vehicles, because
 * the steer-axle values and the widest-unit row depend on more than one unit. All texts go through
 * kPoint, so the expected strings use a point as decimal sign.
 */
#include "frontend/drawing/dim_lines.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "frontend/drawing/tests/edge_expect.hpp"
#include "frontend/drawing/tests/vehicle_fixture.hpp"

namespace fedrawing {
namespace {

using testing::Dim;
using testing::expect_dims;
using testing::kPoint;
using testing::UnitSpec;

// Builds a bare unit from the spec through fill_unit. The case with no front overhang below relies
// on an omitted FO producing no FO line.
fecore::VehicleUnitObject unit_of(const UnitSpec& s) {
  fecore::VehicleUnitObject u;
  testing::fill_unit(u, s);
  return u;
}

TEST(LengthDimLines, UnitBoardWorkedExample) {
  // With last axle number 1, R is LA = 5, so LRx spans 5 to 8 (3.000) and LTx spans 5 to 6.5
  // (1.500). FO runs back from 0 to -1.5, each text point is its line's midpoint, LA sits on the
  // -1.2 row, and FO, LAx and LRx share the 3.2 row.
  const auto u = unit_of({.FO = 1.5, .LR = 8.0, .LT = 6.5, .LA = 5.0});
  UnitRefDistanceArray refs;
  refs.Allocate(1);
  EdgeListClass list;
  // After the origin come the last axle number and the 1-based slot of refs that receives R.
  AddUnitViewLengthDimLines(u, list, {0, 0}, 1, 1, refs, kPoint);
  expect_dims(list, {
                        {"LA", 0, -1.2, 5, -1.2, 2.5, -1.2, "5.000", 1, 2, 0},
                        {"FO", 0, 3.2, -1.5, 3.2, -0.75, 3.2, "1.500", 1, 2, 0},
                        {"LAx", 0, 3.2, 5, 3.2, 2.5, 3.2, "5.000", 1, 2, 0},
                        {"LRx", 5, 3.2, 8, 3.2, 6.5, 3.2, "3.000", 1, 2, 1},
                        {"LTx", 5, 2.0, 6.5, 2.0, 5.75, 2.0, "1.500", 1, 2, 0},
                    });
  EXPECT_EQ(refs.Get(1), 5.0);
}

TEST(LengthDimLines, OriginMovesEveryPoint) {
  const auto u = unit_of({.FO = 1.5, .LR = 8.0, .LT = 6.5, .LA = 5.0});
  UnitRefDistanceArray refs;
  refs.Allocate(1);
  EdgeListClass list;
  // Origin (10, 1) adds 10 to every x and 1 to every y: LTx starts at 5 + 10 = 15, ends at y 2 + 1
  // = 3, and has its text at 5.75 + 10.
  AddUnitViewLengthDimLines(u, list, {10, 1}, 1, 1, refs, kPoint);
  ASSERT_EQ(list.NoOfDimLines(), 5);
  const auto& ltx = *list.DimLineEdge(5);
  EXPECT_NEAR(ltx.StartPoint()->x(), 15.0, 1e-9);
  EXPECT_NEAR(ltx.EndPoint()->Y(), 3.0, 1e-9);
  EXPECT_NEAR(ltx.txtInsPoint()->x(), 15.75, 1e-9);
  EXPECT_EQ(refs.Get(1), 5.0);  // R is a distance, not a position
}

// A towing point or a rear end ahead of R: the line runs forwards from R,
// and both boards label its length without sign.
TEST(LengthDimLines, ALengthAheadOfTheReferenceIsLabelledWithoutSignOnBothBoards) {
  // R = LA = 5 lies behind the towing point LT = 0, so LTx ends at 0 and reads 5.000. LRx = 4 - 5
  // = -1 likewise reads 1.000, with its end at LR = 4.
  const auto u = unit_of({.FO = 1.5, .LR = 4.0, .LT = 0.0, .LA = 5.0});
  UnitRefDistanceArray refs;
  refs.Allocate(1);
  EdgeListClass unit_board;
  EdgeListClass vehicle_board;
  AddUnitViewLengthDimLines(u, unit_board, {0, 0}, 1, 1, refs, kPoint);
  // Arguments here are last axle 1, unit position 1 and unit count 1.
  AddVehicleViewLengthDimLines(u, vehicle_board, {0, 0}, 1, 1, 1, refs, kPoint);
  std::map<std::string, const DimLineEdgeClass*> unit;
  // Indexes the unit board's lines by tag, so the checks do not depend on their order.
  for (int i = 1; i <= unit_board.NoOfDimLines(); ++i)
    unit[unit_board.DimLineEdge(i)->LineTag().toStdString()] = unit_board.DimLineEdge(i).get();
  ASSERT_TRUE(unit.count("LTx") && unit.count("LRx"));
  EXPECT_EQ(unit["LTx"]->DimensionTxt(), "5.000");
  EXPECT_NEAR(unit["LTx"]->EndPoint()->x(), 0.0, 1e-9);
  EXPECT_EQ(unit["LRx"]->DimensionTxt(), "1.000");
  EXPECT_NEAR(unit["LRx"]->EndPoint()->x(), 4.0, 1e-9);
  // Lines on the vehicle board are matched by tag; only LTx and LRx are checked.
  for (int i = 1; i <= vehicle_board.NoOfDimLines(); ++i) {
    const auto& d = *vehicle_board.DimLineEdge(i);
    if (d.LineTag() == "LTx") {
      EXPECT_EQ(d.DimensionTxt(), "5.000");
    } else if (d.LineTag() == "LRx") {
      EXPECT_EQ(d.DimensionTxt(), "1.000");
    }
  }
}

TEST(LengthDimLines, ReferenceDistanceFollowsTheLastAxleNumber) {
  struct Case {
    const char* name;
    UnitSpec unit;
    int last_axle;
    double r;
    std::vector<std::string> tags;  // unit board, in order
  };
  // The rear axles sit at LA, LA + DA1, LA + DA1 + DA2 and so on, and R is their middle. For 6 and
  // 7.3 that gives 6.65; for 6, 7.3, 8.8 it gives 7.3; for 6, 7.3, 8.6, 9.9 it gives 7.95; for 6,
  // 6, 7.5 it gives 6.0. In the last case, FO = 0 and LR - R = 0 drop the FO and LRx lines.
  const Case cases[] = {
      {"two axles", {.FO = 1, .LR = 9, .LT = 9, .LA = 6, .DA1 = 1.3}, 2, 6.65,
       {"LA", "DA1", "FO", "LAx", "LRx", "LTx"}},
      {"three axles: the middle one", {.FO = 1, .LR = 9, .LT = 9, .LA = 6, .DA1 = 1.3, .DA2 = 1.5}, 3, 7.3,
       {"LA", "DA1", "DA2", "FO", "LAx", "LRx", "LTx"}},
      {"four axles", {.FO = 1, .LR = 9, .LT = 9, .LA = 6, .DA1 = 1.3, .DA2 = 1.3, .DA3 = 1.3}, 4, 7.95,
       {"LA", "DA1", "DA2", "DA3", "FO", "LAx", "LRx", "LTx"}},
      // The zero DA1 reads "0.000" and is left out.
      {"second axle missing", {.FO = 1, .LR = 9, .LT = 9, .LA = 6, .DA2 = 1.5}, 3, 6.0,
       {"LA", "DA2", "FO", "LAx", "LRx", "LTx"}},
      {"no front overhang, rear end at R", {.LR = 6, .LT = 7, .LA = 6}, 1, 6.0, {"LA", "LAx", "LTx"}},
  };
  // Each case writes slot 2, and slot 1 must stay 0, so the builder writes only the slot it is
  // given.
  for (const Case& c : cases) {
    const auto u = unit_of(c.unit);
    UnitRefDistanceArray refs;
    refs.Allocate(2);
    EdgeListClass list;
    AddUnitViewLengthDimLines(u, list, {0, 0}, c.last_axle, 2, refs, kPoint);
    EXPECT_NEAR(refs.Get(2), c.r, 1e-12) << c.name;
    EXPECT_EQ(refs.Get(1), 0.0) << c.name;
    std::vector<std::string> tags;
    // The tag order is the order in which the lines were added to the list.
    for (int i = 1; i <= list.NoOfDimLines(); ++i) tags.push_back(list.DimLineEdge(i)->LineTag().toStdString());
    EXPECT_EQ(tags, c.tags) << c.name;
  }
  // DA2 starts where LA ends when DA1 is 0.
  const auto u = unit_of({.FO = 1, .LR = 9, .LT = 9, .LA = 6, .DA2 = 1.5});
  UnitRefDistanceArray refs;
  refs.Allocate(1);
  EdgeListClass list;
  AddUnitViewLengthDimLines(u, list, {0, 0}, 3, 1, refs, kPoint);
  EXPECT_NEAR(list.DimLineEdge(2)->StartPoint()->x(), 6.0, 1e-9);
  EXPECT_NEAR(list.DimLineEdge(2)->EndPoint()->x(), 7.5, 1e-9);
}

TEST(LengthDimLines, VehicleBoardAlternatesRowsAndAddsLRxToTheLastUnitOnly) {
  // On the vehicle board, LAx ends and LTx starts at R = 6 + 1.3 / 2 = 6.65, so LTx reads 8 - 6.65
  // = 1.35.
  const auto u = unit_of({.FO = 1.5, .LR = 9.0, .LT = 8.0, .LA = 6.0, .DA1 = 1.3});
  const double r = 6.65;
  UnitRefDistanceArray refs;
  refs.Allocate(3);
  EdgeListClass first;
  EdgeListClass middle;
  EdgeListClass last;
  // After the origin come the last axle number, this unit's position and the number of units; the
  // same unit is placed first, in the middle and last.
  AddVehicleViewLengthDimLines(u, first, {0, 0}, 2, 1, 3, refs, kPoint);
  AddVehicleViewLengthDimLines(u, middle, {0, 0}, 2, 2, 3, refs, kPoint);
  AddVehicleViewLengthDimLines(u, last, {0, 0}, 2, 3, 3, refs, kPoint);
  // Odd positions use the -1.1 and 3.1 rows. FO alone has drag end 1, and every line has opposite
  // drag end 1.
  expect_dims(first, {
                         {"LA", 0, -1.1, 6, -1.1, 3, -1.1, "6.000", 1, 2, 1},
                         {"DA1", 6, -1.1, 7.3, -1.1, 6.65, -1.1, "1.300", 1, 2, 1},
                         {"FO", -1.5, 3.1, 0, 3.1, -0.75, 3.1, "1.500", 1, 1, 1},
                         {"LAx", 0, 3.1, r, 3.1, r / 2, 3.1, "6.650", 1, 2, 1},
                         {"LTx", r, 2.0, 8, 2.0, (r + 8) / 2, 2.0, "1.350", 1, 2, 1},
                     });
  // The even position moves both rows 0.5 outwards, to -1.6 and 3.6.
  ASSERT_EQ(middle.NoOfDimLines(), 5);
  EXPECT_NEAR(middle.DimLineEdge(1)->StartPoint()->Y(), -1.6, 1e-9);
  EXPECT_NEAR(middle.DimLineEdge(3)->StartPoint()->Y(), 3.6, 1e-9);
  // Only the last position gets LRx, sixth, running from R to LR = 9 on the 3.1 row and reading 9
  // - 6.65 = 2.35.
  ASSERT_EQ(last.NoOfDimLines(), 6);
  EXPECT_EQ(last.DimLineEdge(5)->LineTag(), "LTx");
  const auto& lrx = *last.DimLineEdge(6);
  EXPECT_EQ(lrx.LineTag(), "LRx");
  EXPECT_NEAR(lrx.StartPoint()->x(), r, 1e-9);
  EXPECT_NEAR(lrx.EndPoint()->x(), 9.0, 1e-9);
  EXPECT_NEAR(lrx.StartPoint()->Y(), 3.1, 1e-9);
  EXPECT_EQ(lrx.DimensionTxt(), "2.350");
  // Each of the three calls writes R into its own slot.
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(refs.Get(i), r, 1e-12);
}

TEST(LengthDimLines, OverallLengthLiesBelowTheWidestUnit) {
  struct Case {
    const char* name;
    double w1, tr1, w2, tr2;
    double m;
  };
  // y is the origin's -4 less the chosen width m and 1.8. In the first case the bodies tie at 1.25
  // and unit 1's 1.3 tyres give m. In the second case unit 2's 1.2 body is the wider one, and m is
  // 1.2 although its tyres are 1.4.
  const Case cases[] = {
      {"rear tyres wider than the bodies", 1.25, 1.3, 1.25, 1.25, 1.3},
      // A wider body is taken without looking at its own tyres.
      {"a wider body hides its wider tyres", 1.0, 1.0, 1.2, 1.4, 1.2},
  };
  for (const Case& c : cases) {
    fecore::VehicleObject v;
    testing::make_vehicle(v, 0.9, 0.35,
                          {{.FO = 1.5, .w = c.w1, .Tr = c.tr1, .LR = 6, .LT = 5},
                           {.FO = 1, .w = c.w2, .Tr = c.tr2, .LR = 9, .LT = 0}});
    EdgeListClass list;
    // The line starts at origin x -5 less unit 1's FO 1.5, so at -6.5, and ends at 9.0. Its text
    // sits at the midpoint 1.25, and it is untagged, with align 1 and both drag ends 0.
    AddOverallLengthDimLine(v, list, {-5, -4}, kPoint);
    const double y = -4 - (c.m + 1.8);
    // FO of unit 1 + LT of unit 1 + LR of unit 2 = 15.5.
    expect_dims(list, {{"", -6.5, y, 9.0, y, 1.25, y, "15.500", 1, 0, 0}});
  }
}

TEST(LateralDimLines, UnitBoardWorkedExample) {
  fecore::VehicleObject v;
  testing::make_vehicle(v, 0.9, 0.35, {{.FO = 1.5, .w = 1.25, .Tr = 1.25, .LR = 8.0}});
  EdgeListClass list;
  AddUnitViewLateralDimLines(v, *v.VehicleUnit(1), list, {0, 0}, 1, kPoint);
  // DKP and DT stack down from the centre line at x -2.2, which is 0.7 ahead of -FO, with texts at
  // -2.5, and DT ends at -(0.9 + 0.35). TR and W stand 0.6 and 1.8 behind LR = 8. The length line
  // lies 0.8 beyond the 1.25 width, at -2.05, and reads FO + LR = 9.5.
  expect_dims(list, {
                        {"DKP", -2.2, 0, -2.2, -0.9, -2.5, -0.45, "0.900", 3, 2, 0},
                        {"DT", -2.2, -0.9, -2.2, -1.25, -2.5, -1.075, "0.350", 3, 2, 1},
                        {"TR", 8.6, 0, 8.6, -1.25, 8.6, -0.625, "1.250", 4, 2, 0},
                        {"W", 9.8, 0, 9.8, -1.25, 9.8, -0.625, "1.250", 4, 2, 0},
                        {"", -1.5, -2.05, 8.0, -2.05, 3.25, -2.05, "9.500", 1, 0, 0},
                    });

  EdgeListClass german;
  // Only the format differs: the same lines get de_DE texts with a decimal comma.
  AddUnitViewLateralDimLines(v, *v.VehicleUnit(1), german, {0, 0}, 1, DimTextFormat(QLocale("de_DE")));
  EXPECT_EQ(german.DimLineEdge(5)->DimensionTxt(), "9,500");
  EXPECT_EQ(german.DimLineEdge(1)->DimensionTxt(), "0,900");
}

TEST(LateralDimLines, UnitBoardLeavesOutZeroValues) {
  fecore::VehicleObject v;
  // DKP is made 0 here, while DT stays 0.35.
  testing::make_vehicle(v, 0.0, 0.35,
                        {{.FO = 1.5, .w = 1.25, .Tr = 1.25, .LR = 8.0}, {.FO = 1.0, .w = 0.0, .Tr = 1.2, .LR = 7.0}});
  EdgeListClass first;
  AddUnitViewLateralDimLines(v, *v.VehicleUnit(1), first, {0, 0}, 1, kPoint);
  // No DKP: DT starts at the centre line.
  ASSERT_EQ(first.NoOfDimLines(), 4);
  EXPECT_EQ(first.DimLineEdge(1)->LineTag(), "DT");
  EXPECT_NEAR(first.DimLineEdge(1)->StartPoint()->Y(), 0.0, 1e-9);
  EXPECT_NEAR(first.DimLineEdge(1)->EndPoint()->Y(), -0.35, 1e-9);

  // A second unit without body width: TR and the length line, 0.8 beyond the tyres.
  EdgeListClass second;
  // DKP and DT come with unit 1 only. TR stands at LR 7 + 0.6 = 7.6, and the length line reads FO
  // + LR = 8.
  AddUnitViewLateralDimLines(v, *v.VehicleUnit(2), second, {0, 0}, 2, kPoint);
  expect_dims(second, {
                          {"TR", 7.6, 0, 7.6, -1.2, 7.6, -0.6, "1.200", 4, 2, 0},
                          {"", -1.0, -2.0, 7.0, -2.0, 3.0, -2.0, "8.000", 1, 0, 0},
                      });
}

TEST(LateralDimLines, VehicleBoardSharesTheDimensionsOutAlongTheVehicle) {
  fecore::VehicleObject v;
  // Each FR line runs from -FO to LR. Its row lies the larger of w and Tr, plus 1.2 on odd
  // positions or 0.6 on even ones, below the centre line: -(1.3 + 1.2) = -2.5, -(1.3 + 0.6) = -1.9
  // and -(1.25 + 1.2) = -2.45.
  testing::make_vehicle(v, 0.9, 0.35,
                        {{.FO = 1.5, .w = 1.25, .Tr = 1.3, .LR = 8.0},
                         {.FO = 1.0, .w = 1.25, .Tr = 1.3, .LR = 9.0},
                         {.FO = 0.5, .w = 1.25, .Tr = 0.0, .LR = 6.0}});
  EdgeListClass lists[3];
  for (int i = 1; i <= 3; ++i) {
    AddVehicleViewLateralDimLines(v, *v.VehicleUnit(i), lists[i - 1], {0, 0}, i, kPoint);
  }
  // DKP and DT come with unit 1 only, their texts at -2.4 rather than the unit board's -2.5, and
  // every line here has opposite drag end 1.
  expect_dims(lists[0], {
                            {"FR", -1.5, -2.5, 8.0, -2.5, 3.25, -2.5, "9.500", 1, 2, 1},
                            {"DKP", -2.2, 0, -2.2, -0.9, -2.4, -0.45, "0.900", 3, 2, 1},
                            {"DT", -2.2, -0.9, -2.2, -1.25, -2.4, -1.075, "0.350", 3, 2, 1},
                        });
  expect_dims(lists[1], {{"FR", -1.0, -1.9, 9.0, -1.9, 4.0, -1.9, "10.000", 1, 2, 1}});
  // A zero value is still drawn on the vehicle board. Unit 3: m is w (Tr is less).
  expect_dims(lists[2], {
                            {"FR", -0.5, -2.45, 6.0, -2.45, 2.75, -2.45, "6.500", 1, 2, 1},
                            {"TR", 6.6, 0, 6.6, 0, 6.6, 0, "0.000", 4, 2, 1},
                            {"W", 7.8, 0, 7.8, -1.25, 7.8, -0.625, "1.250", 4, 2, 1},
                        });

  // A one-unit vehicle gets FR, DKP and DT only; the TR and W lines drawn for unit 3 of 3 above
  // are absent.
  fecore::VehicleObject single;
  testing::make_vehicle(single, 0.9, 0.35, {{.FO = 1.5, .w = 1.25, .Tr = 1.3, .LR = 8.0}});
  EdgeListClass only;
  AddVehicleViewLateralDimLines(single, *single.VehicleUnit(1), only, {0, 0}, 1, kPoint);
  ASSERT_EQ(only.NoOfDimLines(), 3);
  EXPECT_EQ(only.DimLineEdge(3)->LineTag(), "DT");
}

}  // namespace
}  // namespace fedrawing
