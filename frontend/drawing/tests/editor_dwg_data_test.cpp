/*
 * Tests EditorDwgData, which turns a vehicle into per-unit edge lists and lays those lists out on
 * a drawing board. BuildVehicleDrawing sets each unit's type and makes one place per unit, leaving
 * place 0 without lists. It fills kUnitListKinds lists for each place and records each unit's
 * reference distance. BuildUnitDrawing rebuilds one existing place and needs a prior full build.
 * ComputeDrawingOrigins places the plan view below the side view, and the Assemble methods copy
 * chosen lists, shifted by those origins, onto a RecordingBoard that logs its calls in order.
 */
#include "frontend/drawing/editor_dwg_data.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/drawing/recording_board.hpp"
#include "frontend/drawing/tests/vehicle_fixture.hpp"
#include "frontend/drawing/unit_types.hpp"

namespace fedrawing {
namespace {

using testing::UnitSpec;

// A rigid truck towing a dog trailer (a dolly and a semi-trailer).
void truck_and_dog(fecore::VehicleObject& v) {
  // Unit 1 has two rear axles (LA 5, DA1 1.3) and its towing point at LT 9, unit 2 has one axle at
  // LA 3.5, and unit 3 has LT 0.
  testing::make_vehicle(v, 0.9, 0.35,
                        {{.FO = 1.2, .w = 1.25, .Tr = 1.25, .LR = 8.0, .LT = 9.0, .LA = 5.0, .DA1 = 1.3},
                         {.FO = 3.0, .w = 1.2, .Tr = 1.3, .LR = 4.0, .LT = 3.5, .LA = 3.5},
                         {.FO = 1.0, .w = 1.25, .Tr = 1.25, .LR = 8.0, .LT = 0, .LA = 6.0, .DA1 = 1.3}});
}

int built_units(const EditorDwgData& d) {
  int n = 0;
  // Counts places 0 to UnitPositions that hold an outline list; place 0 is included and is
  // expected to hold none.
  for (int u = 0; u <= d.UnitPositions(); ++u) n += d.UnitList(UnitOutlineEdges, u) ? 1 : 0;
  return n;
}

TEST(EditorDwgData, BuildVehicleDrawingTypesAndBuildsEveryUnit) {
  fecore::VehicleObject v;
  truck_and_dog(v);
  EditorDwgData d{DimTextFormat(QLocale::c())};
  // The build itself assigns the unit types checked below.
  d.BuildVehicleDrawing(v);
  EXPECT_EQ(v.VehicleUnit(1)->UnitType(), RigidTruck);
  EXPECT_EQ(v.VehicleUnit(2)->UnitType(), ACoupler);
  EXPECT_EQ(v.VehicleUnit(3)->UnitType(), SemiTrailer);
  ASSERT_EQ(d.UnitPositions(), 3);
  for (int kind = 1; kind <= kUnitListKinds; ++kind) {
    EXPECT_EQ(d.UnitList(kind, 0), nullptr) << kind;
    for (int u = 1; u <= 3; ++u) EXPECT_NE(d.UnitList(kind, u), nullptr) << kind << " " << u;
  }
  // Each R comes from the unit's own axles: 5 + 1.3 / 2 = 5.65, LA = 3.5, and 6 + 1.3 / 2 = 6.65.
  EXPECT_NEAR(d.GetUnitRefDistance(1), 5.65, 1e-12);
  EXPECT_NEAR(d.GetUnitRefDistance(2), 3.5, 1e-12);
  EXPECT_NEAR(d.GetUnitRefDistance(3), 6.65, 1e-12);
  // Reference distances are numbered 1 to the unit count; 0 and 4 throw std::out_of_range.
  EXPECT_THROW((void)d.GetUnitRefDistance(4), std::out_of_range);
  EXPECT_THROW((void)d.GetUnitRefDistance(0), std::out_of_range);
  // The A-coupler's lists are its own: a frame and drawbar, no steer axle.
  EXPECT_EQ(d.UnitList(UnitAxleEdges, 2)->NoOfLines(), 26);

  // A rebuild with fewer units drops the lists of the units that went.
  v.DeleteVehicleUnit(3);
  // After unit 3 is deleted, the rebuild leaves two places, and no lists remain for place 3.
  d.BuildVehicleDrawing(v);
  EXPECT_EQ(d.UnitPositions(), 2);
  EXPECT_EQ(built_units(d), 2);
  EXPECT_THROW((void)d.GetUnitRefDistance(3), std::out_of_range);

  fecore::VehicleObject empty;
  // An empty vehicle leaves no places and no lists.
  d.BuildVehicleDrawing(empty);
  EXPECT_EQ(d.UnitPositions(), 0);
  EXPECT_EQ(built_units(d), 0);
}

TEST(EditorDwgData, UnitOfNoKnownTypeGetsSevenEmptyLists) {
  fecore::VehicleObject v;
  truck_and_dog(v);
  EditorDwgData d{DimTextFormat(QLocale::c())};
  d.BuildVehicleDrawing(v);
  // Type 0 matches none of the unit types.
  v.VehicleUnit(2)->SetUnitType(0);
  // Reference distances are reallocated for three units before place 2 alone is rebuilt, and its R
  // then reads 0.
  d.AllocateUnitRefDistances(3);
  d.BuildUnitDrawing(v, 2);
  for (int kind = 1; kind <= kUnitListKinds; ++kind) {
    const auto list = d.UnitList(kind, 2);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->NoOfLines() + list->NoOfArcs() + list->NoOfCenterLines() + list->NoOfDimLines(), 0) << kind;
  }
  EXPECT_EQ(d.GetUnitRefDistance(2), 0.0);
}

TEST(EditorDwgData, BuildingAUnitOutsideTheListsChangesNothing) {
  fecore::VehicleObject v;
  truck_and_dog(v);
  EditorDwgData d{DimTextFormat(QLocale::c())};
  EXPECT_THROW(d.BuildUnitDrawing(v, 1), std::out_of_range);  // nothing built yet
  EXPECT_THROW((void)d.GetUnitRefDistance(1), std::out_of_range);
  d.BuildVehicleDrawing(v);
  const auto before = d.UnitList(UnitOutlineEdges, 3);
  // Places 4 and 0 lie outside 1..3 and throw.
  EXPECT_THROW(d.BuildUnitDrawing(v, 4), std::out_of_range);
  EXPECT_THROW(d.BuildUnitDrawing(v, 0), std::out_of_range);
  v.DeleteVehicleUnit(3);  // the lists still have a place for unit 3; the vehicle does not
  // Building a place for a unit the vehicle no longer has throws, and the place keeps the same
  // outline list object.
  EXPECT_THROW(d.BuildUnitDrawing(v, 3), std::out_of_range);
  EXPECT_EQ(d.UnitList(UnitOutlineEdges, 3), before);
}

TEST(EditorDwgData, ClearVehicleDrawingLeavesPlacesWithoutLists) {
  fecore::VehicleObject v;
  truck_and_dog(v);
  EditorDwgData d{DimTextFormat(QLocale::c())};
  d.BuildVehicleDrawing(v);
  // ClearVehicleDrawing(3) keeps three places but leaves every list null.
  d.ClearVehicleDrawing(3);
  EXPECT_EQ(d.UnitPositions(), 3);
  EXPECT_EQ(built_units(d), 0);
  for (int kind = 1; kind <= kUnitListKinds; ++kind) EXPECT_EQ(d.UnitList(kind, 3), nullptr);
}

TEST(DrawingOrigins, PlanViewLiesTwoMetresBelowTheGroundLineClearOfTheWidestPart) {
  fecore::VehicleObject v;
  testing::make_vehicle(v, 0.9, 0.35,
                        {{.FO = 1, .w = 1.25, .Tr = 1.2, .LR = 8, .LA = 5}, {.FO = 1, .w = 1.25, .Tr = 1.3, .LR = 8, .LA = 5}});
  struct Case {
    int unit;
    double y;
  };
  // y is the side y 0 less 2.6 less the wider of w and Tr: 1.25 gives -3.85 and 1.3 gives -3.9. x
  // is the side x passed in.
  for (const Case c : {Case{1, -3.85}, Case{2, -3.9}}) {
    const fecore::PlanPoint p = ComputeDrawingOrigins(v, c.unit, 0.0, -5.0);
    EXPECT_EQ(p.x, -5.0);
    EXPECT_NEAR(p.y, c.y, 1e-12) << c.unit;
  }
  // The steer axle counts for unit 1 only, when it is the widest.
  v.SetDKP(1.1);
  // With DKP 1.1, unit 1's steer axle reaches 1.1 + 0.35 = 1.45, so y = -2.6 - 1.45 = -4.05.
  EXPECT_NEAR(ComputeDrawingOrigins(v, 1, 0.0, -5.0).y, -4.05, 1e-12);
  EXPECT_NEAR(ComputeDrawingOrigins(v, 2, 0.0, -5.0).y, -3.9, 1e-12);
}

// Everything of one list, moved by (dx, dy), must be in the board's list.
struct Counts {
  // Sums the four edge counts over lists, to compare a board's contents with the lists it was
  // built from.
  int lines = 0, arcs = 0, centre = 0, dims = 0;
  void add(const EdgeListClass& l) {
    lines += l.NoOfLines();
    arcs += l.NoOfArcs();
    centre += l.NoOfCenterLines();
    dims += l.NoOfDimLines();
  }
};

TEST(Assembly, UnitBoardGetsTheUnitsSideAndPlanViewsWithEditableDimensions) {
  fecore::VehicleObject v;
  truck_and_dog(v);
  EditorDwgData d{DimTextFormat(QLocale::c())};
  d.BuildVehicleDrawing(v);
  RecordingBoard board;
  const fecore::PlanPoint S{-5, 0};
  const fecore::PlanPoint P = ComputeDrawingOrigins(v, 3, S.y, S.x);
  d.AssembleUnitDrawing(3, S, P, board);
  d.AssembleUnitDrawing(3, S, P, board);  // replaces, never adds
  // The view is fitted to the drawing before its dimensions are laid out
  // for the pointer, which works in canvas positions.
  const std::vector<std::string> once = {"DrgBrdInitialize", "MarkDragPoints=1", "DrawingData", "ShowWholeDrawing",
                                         "DimensionDwg",     "RefreshDrawingBoard"};
  // Each call logs the same six steps, so two calls log the sequence twice.
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(board.calls, twice);
  EXPECT_TRUE(board.mark_drag_points);
  EXPECT_TRUE(board.dimensioned);

  Counts want;
  // The unit board uses list kinds 1, 2, 4, 7 and 5. Totals equal to one copy of each show the
  // second call replaced the first call's data.
  for (int kind : {1, 2, 4, 7, 5}) want.add(*d.UnitList(kind, 3));
  const EdgeListClass& got = board.data;
  EXPECT_EQ(got.NoOfLines(), want.lines);
  EXPECT_EQ(got.NoOfArcs(), want.arcs);
  EXPECT_EQ(got.NoOfCenterLines(), want.centre);
  EXPECT_EQ(got.NoOfDimLines(), want.dims);

  // Side view by S, the unit board's length dimensions first, then its
  // lateral ones by P; the vehicle board's lists are not there.
  const EdgeListClass& len = *d.UnitList(UnitViewLengthDimEdges, 3);
  const EdgeListClass& lat = *d.UnitList(UnitViewLateralDimEdges, 3);
  ASSERT_EQ(got.NoOfDimLines(), len.NoOfDimLines() + lat.NoOfDimLines());
  EXPECT_EQ(got.DimLineEdge(1)->LineTag(), len.DimLineEdge(1)->LineTag());
  // The first length line is shifted by S.x; the last lateral line is shifted by P.y.
  EXPECT_NEAR(got.DimLineEdge(1)->EndPoint()->x(), len.DimLineEdge(1)->EndPoint()->x() + S.x, 1e-12);
  const auto last_lat = got.DimLineEdge(got.NoOfDimLines());
  EXPECT_NEAR(last_lat->StartPoint()->Y(), lat.DimLineEdge(lat.NoOfDimLines())->StartPoint()->Y() + P.y, 1e-12);
  // No FR line appears, so no vehicle-board lateral list was used.
  for (int i = 1; i <= got.NoOfDimLines(); ++i) EXPECT_NE(got.DimLineEdge(i)->LineTag(), "FR");
  // The unit's own lists stay where the builders put them.
  EXPECT_EQ(d.UnitList(UnitOutlineEdges, 3)->ArcEdge(1)->Centre()->x(), 6.0);
  // The outline arc at 6.0 appears on the board at 6.0 + S.x = 1.0.
  EXPECT_NEAR(got.ArcEdge(1)->Centre()->x(), 1.0, 1e-12);
  // The extension lines follow the plan view's centre lines.
  const EdgeListClass& axles = *d.UnitList(UnitAxleEdges, 3);
  const EdgeListClass& outline = *d.UnitList(UnitOutlineEdges, 3);
  // Board centre lines come from the outline, then the axles, then the extension lines; the first
  // extension starts at the body edge -1.25, shifted by P.y.
  const int first_extension = outline.NoOfCenterLines() + axles.NoOfCenterLines() + 1;
  EXPECT_NEAR(got.CenterLineEdge(first_extension)->StartPoint()->Y(), -1.25 + P.y, 1e-12);
}

TEST(Assembly, VehicleBoardPutsEachUnitAtTheTowingPointOfTheUnitAhead) {
  fecore::VehicleObject v;
  testing::make_vehicle(v, 0.9, 0.35,
                        {{.FO = 1.2, .w = 1.25, .Tr = 1.25, .LR = 6.0, .LT = 5.0, .LA = 4.0, .DA1 = 1.3},
                         {.FO = 1.0, .w = 1.25, .Tr = 1.3, .LR = 12.0, .LT = 0, .LA = 9.0, .DA1 = 1.3}});
  EditorDwgData d{DimTextFormat(QLocale::c())};
  d.BuildVehicleDrawing(v);
  ASSERT_EQ(v.VehicleUnit(2)->UnitType(), SemiTrailer);
  RecordingBoard board;
  // The board is initialized and its log cleared first, so the log holds only the vehicle
  // assembly's own calls.
  board.DrgBrdInitialize();
  board.calls.clear();
  const fecore::PlanPoint S = kDefaultSideOrigin;
  const fecore::PlanPoint P = kDefaultPlanOrigin;
  d.AssembleVehicleDrawing(v, S, P, board);
  EXPECT_EQ(board.calls, (std::vector<std::string>{"MarkDragPoints=0", "DrawingData", "RefreshDrawingBoard"}));
  EXPECT_FALSE(board.mark_drag_points);
  EXPECT_FALSE(board.dimensioned);

  // Unit 1 has three wheels; unit 2's come next, 5.0 further along x in both views.
  const EdgeListClass& got = board.data;
  const EdgeListClass& own = *d.UnitList(UnitOutlineEdges, 2);
  // Unit 2's arcs are shifted by S.x and by unit 1's towing point, LT = 5.
  ASSERT_EQ(got.NoOfArcs(), 3 + own.NoOfArcs());
  for (int i = 1; i <= own.NoOfArcs(); ++i) {
    EXPECT_NEAR(got.ArcEdge(3 + i)->Centre()->x(), own.ArcEdge(i)->Centre()->x() + S.x + 5.0, 1e-12);
  }
  const EdgeListClass& plan1 = *d.UnitList(UnitAxleEdges, 1);
  const EdgeListClass& plan2 = *d.UnitList(UnitAxleEdges, 2);
  // Board lines run unit by unit: unit 1's outline and axle lines, then unit 2's outline lines,
  // then unit 2's plan lines.
  const int first_of_unit2 = d.UnitList(UnitOutlineEdges, 1)->NoOfLines() + plan1.NoOfLines() +
                             d.UnitList(UnitOutlineEdges, 2)->NoOfLines() + 1;
  // In plan view, unit 2 is shifted by P.x plus the same 5.0 along x, and by P.y alone across.
  EXPECT_NEAR(got.LineEdge(first_of_unit2)->StartPoint()->x(), plan2.LineEdge(1)->StartPoint()->x() + P.x + 5.0,
              1e-12);
  EXPECT_NEAR(got.LineEdge(first_of_unit2)->StartPoint()->Y(), plan2.LineEdge(1)->StartPoint()->Y() + P.y, 1e-12);

  // One overall length line, untagged, under the widest unit, at the P given.
  // The rear overhang is measured for the last unit only.
  int overall = 0;
  int rear_overhangs = 0;
  for (int i = 1; i <= got.NoOfDimLines(); ++i) {
    const auto dim = got.DimLineEdge(i);
    if (dim->LineTag() == "LRx") ++rear_overhangs;
    if (!dim->LineTag().isEmpty()) continue;
    ++overall;
    // The line starts at P.x less unit 1's FO 1.2 and spans 1.2 + 5 + 12 = 18.2. Its row is P.y
    // less the widest 1.3 and 1.8.
    EXPECT_NEAR(dim->StartPoint()->x(), P.x - 1.2, 1e-12);
    EXPECT_NEAR(dim->EndPoint()->x(), P.x - 1.2 + v.VehicleLength(), 1e-12);
    EXPECT_NEAR(dim->StartPoint()->Y(), P.y - 3.1, 1e-12);
    EXPECT_EQ(dim->DimensionTxt(), "18.200");
    EXPECT_EQ(dim->DragEnd(), 0);
  }
  EXPECT_EQ(overall, 1);
  EXPECT_EQ(rear_overhangs, 1);
}

TEST(Assembly, OneUnitVehicleHasNoOverallLength) {
  fecore::VehicleObject v;
  testing::make_vehicle(v, 0.9, 0.35, {{.FO = 1.2, .w = 1.25, .Tr = 1.25, .LR = 8.0, .LT = 0, .LA = 5.0}});
  EditorDwgData d{DimTextFormat(QLocale::c())};
  d.BuildVehicleDrawing(v);
  RecordingBoard board;
  d.AssembleVehicleDrawing(v, kDefaultSideOrigin, kDefaultPlanOrigin, board);
  Counts want;
  // A one-unit vehicle board uses list kinds 1, 3, 4 and 6 and gets no overall length line, so
  // every dimension line has a tag.
  for (int kind : {1, 3, 4, 6}) want.add(*d.UnitList(kind, 1));
  EXPECT_EQ(board.data.NoOfDimLines(), want.dims);
  EXPECT_EQ(board.data.NoOfLines(), want.lines);
  for (int i = 1; i <= board.data.NoOfDimLines(); ++i) EXPECT_FALSE(board.data.DimLineEdge(i)->LineTag().isEmpty());
}

}  // namespace
}  // namespace fedrawing
