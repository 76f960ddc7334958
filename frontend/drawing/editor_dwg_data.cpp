/*
 * Builds each vehicle unit's seven edge lists by dispatching to the side-view and plan-view
 * builders of its unit type, then assembles those lists into the unit board's or the vehicle
 * board's drawing. BuildVehicleDrawing must run first: it sizes the list arrays, derives unit
 * types and zeroes the reference distances that the builders share through BuildContext. Assembly
 * never moves a stored list. It copies each one, shifts the copy by the side origin S or the plan
 * origin P, and appends it to a result, which is then copied into the board's drawing data.
 */
#include "frontend/drawing/editor_dwg_data.hpp"

#include <stdexcept>

#include "frontend/drawing/dim_lines.hpp"
#include "frontend/drawing/unit_builders.hpp"
#include "frontend/drawing/unit_types.hpp"

namespace fedrawing {

namespace {

// kBuilders is indexed by type − 1, so its rows must stay in unit-type order.
struct BuilderPair {
  OutlineBuilder outline;
  AxleBuilder axles;
};

// By unit type 1 .. 5.
constexpr BuilderPair kBuilders[] = {
    {BuildRigidTruckOutlineEdges, BuildRigidTruckAxleEdges},
    {BuildSemiTruckOutlineEdges, BuildSemiTruckAxleEdges},
    {BuildACouplerOutlineEdges, BuildACouplerAxleEdges},
    {BuildBCouplerOutlineEdges, BuildBCouplerAxleEdges},
    {BuildSemiTrailerOutlineEdges, BuildSemiTrailerAxleEdges},
};

}  // namespace

fecore::PlanPoint ComputeDrawingOrigins(const fecore::VehicleObject& vehicle, int unitPosition, double sideY,
                                        double planX) {
  // h is the tallest of DKP + DT (position 1 only), the unit's w and its Tr. For example, with
  // sideY 0 and h 2.5, the plan origin's y is 0 − 0.6 − 2.0 − 2.5 = −5.1.
  double h = 0.0;
  if (unitPosition == 1 && vehicle.DKP() + vehicle.DT() > h) h = vehicle.DKP() + vehicle.DT();
  // A position without a unit has only the steer axle's width, if any.
  if (const fecore::VehicleUnitObject* u = vehicle.VehicleUnit(unitPosition)) {
    if (h < u->w()) h = u->w();
    if (h < u->Tr()) h = u->Tr();
  }
  return {planX, sideY - 0.6 - 20 * 0.1 - h};
}

void EditorDwgData::BuildVehicleDrawing(fecore::VehicleObject& vehicle) {
  const int n = vehicle.NoofVehicleUnits();
  // This runs before any unit is built, because BuildUnitDrawing rejects positions above
  // UnitPositions(), and unit types are derived before the builders are chosen by type.
  ClearVehicleDrawing(n);
  DeriveUnitTypes(vehicle, 1);
  AllocateUnitRefDistances(n);
  for (int unit = 1; unit <= n; ++unit) BuildUnitDrawing(vehicle, unit);
}

void EditorDwgData::BuildUnitDrawing(const fecore::VehicleObject& vehicle, int unit) {
  if (unit < 1 || unit > UnitPositions() || vehicle.VehicleUnit(unit) == nullptr) {
    throw std::out_of_range("no drawing lists for that unit");
  }
  std::array<std::shared_ptr<EdgeListClass>, kUnitListKinds> fresh;
  for (int k = 0; k < kUnitListKinds; ++k) {
    fresh[static_cast<std::size_t>(k)] = std::make_shared<EdgeListClass>();
    // The new lists replace the old ones before the type check, so a unit of an unknown type ends
    // up with seven empty lists rather than null ones.
    lists_[static_cast<std::size_t>(k)][static_cast<std::size_t>(unit)] = fresh[static_cast<std::size_t>(k)];
  }
  const int type = vehicle.VehicleUnit(unit)->UnitType();
  if (type < RigidTruck || type > SemiTrailer) return;
  const BuilderPair& b = kBuilders[type - 1];
  auto list = [&](int kind) -> EdgeListClass& { return *fresh[static_cast<std::size_t>(kind - 1)]; };
  BuildContext ctx{refs_, format_};
  b.outline(vehicle, unit, list(UnitOutlineEdges), list(UnitViewLengthDimEdges), list(VehicleViewLengthDimEdges),
            ctx);
  b.axles(vehicle, unit, list(UnitAxleEdges), list(UnitViewLateralDimEdges), list(VehicleViewLateralDimEdges),
          list(UnitViewCenterEdges), ctx);
}

void EditorDwgData::ClearVehicleDrawing(int n) {
  // With n = 3 there are four positions, 0 .. 3. A negative n leaves only position 0, so
  // UnitPositions() returns 0.
  const std::size_t positions = n >= 0 ? static_cast<std::size_t>(n) + 1 : 1;
  for (auto& array : lists_) array.assign(positions, nullptr);
}

std::shared_ptr<EdgeListClass> EditorDwgData::UnitList(int kind, int unit) const {
  if (kind < 1 || kind > kUnitListKinds || unit < 0 || unit > UnitPositions()) return nullptr;
  return lists_[static_cast<std::size_t>(kind - 1)][static_cast<std::size_t>(unit)];
}

void EditorDwgData::move_into(EdgeListClass& result, int kind, int unit, fecore::PlanPoint by) const {
  const std::shared_ptr<EdgeListClass> list = UnitList(kind, unit);
  if (!list) return;
  EdgeListClass scratch;
  // Translating a scratch copy leaves the stored list where its builder put it. AppendDataTo then
  // makes a second deep copy into result.
  list->CopyDataTo(scratch);
  scratch.Translate(by.x, by.y, 0.0);
  scratch.AppendDataTo(result);
}

void EditorDwgData::AssembleUnitDrawing(int unit, fecore::PlanPoint S, fecore::PlanPoint P,
                                        DrawingBoardInterface& board) const {
  EdgeListClass result;
  // The side-view lists move by S and the plan-view lists by P.
  move_into(result, UnitOutlineEdges, unit, S);
  move_into(result, UnitViewLengthDimEdges, unit, S);
  move_into(result, UnitAxleEdges, unit, P);
  move_into(result, UnitViewCenterEdges, unit, P);
  move_into(result, UnitViewLateralDimEdges, unit, P);

  // Initialising comes first, so that drag marking is switched on for the drawing that follows.
  board.DrgBrdInitialize();
  board.SetMarkDragPoints(true);
  result.CopyDataTo(board.DrawingData());
  // The unit opens whole in view, as it does after each edit.
  board.ShowWholeDrawing();
  board.DimensionDwg();
  board.RefreshDrawingBoard();
}

void EditorDwgData::AssembleVehicleDrawing(const fecore::VehicleObject& vehicle, fecore::PlanPoint S,
                                           fecore::PlanPoint P, DrawingBoardInterface& board) const {
  EdgeListClass result;
  fecore::PlanPoint s = S;
  fecore::PlanPoint p = P;
  for (int i = 1; i <= vehicle.NoofVehicleUnits(); ++i) {
    move_into(result, UnitOutlineEdges, i, s);
    move_into(result, VehicleViewLengthDimEdges, i, s);
    move_into(result, UnitAxleEdges, i, p);
    move_into(result, VehicleViewLateralDimEdges, i, p);
    // The next unit's reference point lies at this unit's towing point.
    const double lt = vehicle.VehicleUnit(i)->LT();
    // For example, with unit 1's LT at 6.0, unit 2 is drawn with its reference point at S.x + 6.0
    // and P.x + 6.0.
    s.x += lt;
    p.x += lt;
  }
  // The overall dimension is placed from the first unit's plan origin P, not the advanced p.
  if (vehicle.NoofVehicleUnits() > 1) AddOverallLengthDimLine(vehicle, result, P, format_);

  // The vehicle board is not initialised: it keeps its scroll position and
  // view settings from one drawing to the next, and is never dimensioned.
  board.SetMarkDragPoints(false);
  result.CopyDataTo(board.DrawingData());
  board.RefreshDrawingBoard();
}

}  // namespace fedrawing
