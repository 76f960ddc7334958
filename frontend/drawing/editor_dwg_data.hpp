#pragma once
// The drawing of the vehicle shown in the vehicle library editor: seven edge
// lists per unit, filled by the builders of each unit's type, the units'
// reference distances, and the assembly of the unit board's and the vehicle
// board's drawings from those lists.

#include <array>
#include <memory>
#include <vector>

#include "frontend/core/application/geometry.hpp"
#include "frontend/core/vehicles/vehicle.hpp"
#include "frontend/drawing/board_interface.hpp"
#include "frontend/drawing/dim_text.hpp"
#include "frontend/drawing/edges.hpp"
#include "frontend/drawing/ref_distances.hpp"

namespace fedrawing {

// The seven per-unit lists, numbered as the assembly reads them.
enum UnitListKind : int {
  UnitOutlineEdges = 1,           // side view: wheels, body, couplings, centre lines
  UnitViewLengthDimEdges = 2,     // side view, unit board
  VehicleViewLengthDimEdges = 3,  // side view, vehicle board
  UnitAxleEdges = 4,              // plan view: body, tyres, axle bars, centre lines
  UnitViewLateralDimEdges = 5,    // plan view, unit board
  VehicleViewLateralDimEdges = 6,  // plan view, vehicle board
  UnitViewCenterEdges = 7,        // plan view, unit board: extension lines
};
inline constexpr int kUnitListKinds = 7;

// Where the editor first puts the side view and the plan view.
inline constexpr fecore::PlanPoint kDefaultSideOrigin{-5.0, 0.0};
inline constexpr fecore::PlanPoint kDefaultPlanOrigin{-5.0, -4.0};

// The plan view's origin for the unit at that position: below the side view
// at sideY, clear of the unit's widest part.
[[nodiscard]] fecore::PlanPoint ComputeDrawingOrigins(const fecore::VehicleObject& vehicle, int unitPosition,
                                                      double sideY, double planX);

class EditorDwgData {
 public:
  explicit EditorDwgData(DimTextFormat format = DimTextFormat()) : format_(std::move(format)) {}

  // Every unit's lists and reference distance afresh: unit types derived,
  // then each unit built.
  void BuildVehicleDrawing(fecore::VehicleObject& vehicle);
  // New empty lists for that unit, filled by the builders of its current
  // type (none for a type outside 1 .. 5). std::out_of_range, with nothing
  // changed, for a unit outside the lists or the vehicle.
  void BuildUnitDrawing(const fecore::VehicleObject& vehicle, int unit);
  // Reference distances of units 1 .. count, all 0.
  void AllocateUnitRefDistances(int count) { refs_.Allocate(count); }
  // std::out_of_range outside 1 .. the allocated count.
  [[nodiscard]] double GetUnitRefDistance(int unit) const { return refs_.Get(unit); }
  // Positions 0 .. n in every list array, none holding a list.
  void ClearVehicleDrawing(int n);

  // The list of that kind (1 .. 7) for that unit, or null when none was built.
  [[nodiscard]] std::shared_ptr<EdgeListClass> UnitList(int kind, int unit) const;
  // The highest unit position of the list arrays (-1 before any build).
  [[nodiscard]] int UnitPositions() const { return static_cast<int>(lists_[0].size()) - 1; }

  // The unit's side view by S and plan view by P, with the unit board's
  // dimensions, on the board, with dimension editing switched on. Lists
  // never built are left out.
  void AssembleUnitDrawing(int unit, fecore::PlanPoint S, fecore::PlanPoint P, DrawingBoardInterface& board) const;
  // Every unit side by side, each unit's reference point at the towing point
  // of the unit ahead, with the vehicle board's dimensions and, for more than
  // one unit, the overall length.
  void AssembleVehicleDrawing(const fecore::VehicleObject& vehicle, fecore::PlanPoint S, fecore::PlanPoint P,
                              DrawingBoardInterface& board) const;

  [[nodiscard]] const DimTextFormat& format() const { return format_; }

 private:
  // Appends a moved copy of the unit's list of that kind to result.
  void move_into(EdgeListClass& result, int kind, int unit, fecore::PlanPoint by) const;

  DimTextFormat format_;
  // lists_[kind - 1][unit], unit 0 never holding a list.
  std::array<std::vector<std::shared_ptr<EdgeListClass>>, kUnitListKinds> lists_;
  UnitRefDistanceArray refs_;
};

}  // namespace fedrawing
