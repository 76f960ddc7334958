#pragma once
// The builders of a unit's edge lists, one pair per unit type: the outline
// builder draws the side view (wheels, body, coupling marks, centre lines)
// and its length dimensions; the axle builder draws the plan view (body or
// dolly frame, tyres, axle bars, centre lines), the extension lines and the
// width dimensions. Every unit is drawn in its own frame, its reference point
// at (0, 0).

#include "frontend/core/application/geometry.hpp"
#include "frontend/core/vehicles/vehicle.hpp"
#include "frontend/drawing/dim_text.hpp"
#include "frontend/drawing/edges.hpp"
#include "frontend/drawing/ref_distances.hpp"

namespace fedrawing {

// What the builders share beyond the lists they fill: where the reference
// distances are kept and how dimension texts are written.
struct BuildContext {
  UnitRefDistanceArray& refs;
  const DimTextFormat& format;
};

// Wheel radius of the side view.
inline constexpr double kWheelRadius = 0.6;

// Outline builders: (vehicle, unit index, UnitOutlineEdges,
// UnitViewLengthDimEdges, VehicleViewLengthDimEdges). std::out_of_range when
// the vehicle has no unit at that index.
using OutlineBuilder = void (*)(const fecore::VehicleObject&, int, EdgeListClass&, EdgeListClass&, EdgeListClass&,
                                BuildContext&);
void BuildRigidTruckOutlineEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& outline,
                                 EdgeListClass& unitLengthDims, EdgeListClass& vehicleLengthDims, BuildContext& ctx);
void BuildSemiTruckOutlineEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& outline,
                                EdgeListClass& unitLengthDims, EdgeListClass& vehicleLengthDims, BuildContext& ctx);
void BuildACouplerOutlineEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& outline,
                               EdgeListClass& unitLengthDims, EdgeListClass& vehicleLengthDims, BuildContext& ctx);
void BuildBCouplerOutlineEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& outline,
                               EdgeListClass& unitLengthDims, EdgeListClass& vehicleLengthDims, BuildContext& ctx);
void BuildSemiTrailerOutlineEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& outline,
                                  EdgeListClass& unitLengthDims, EdgeListClass& vehicleLengthDims, BuildContext& ctx);

// Axle builders: (vehicle, unit index, UnitAxleEdges, UnitViewLateralDimEdges,
// VehicleViewLateralDimEdges, UnitViewCenterEdges). std::out_of_range when
// the vehicle has no unit at that index.
using AxleBuilder = void (*)(const fecore::VehicleObject&, int, EdgeListClass&, EdgeListClass&, EdgeListClass&,
                             EdgeListClass&, BuildContext&);
void BuildRigidTruckAxleEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& axles,
                              EdgeListClass& unitLateralDims, EdgeListClass& vehicleLateralDims,
                              EdgeListClass& unitCenter, BuildContext& ctx);
void BuildSemiTruckAxleEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& axles,
                             EdgeListClass& unitLateralDims, EdgeListClass& vehicleLateralDims,
                             EdgeListClass& unitCenter, BuildContext& ctx);
void BuildACouplerAxleEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& axles,
                            EdgeListClass& unitLateralDims, EdgeListClass& vehicleLateralDims,
                            EdgeListClass& unitCenter, BuildContext& ctx);
void BuildBCouplerAxleEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& axles,
                            EdgeListClass& unitLateralDims, EdgeListClass& vehicleLateralDims,
                            EdgeListClass& unitCenter, BuildContext& ctx);
void BuildSemiTrailerAxleEdges(const fecore::VehicleObject& vehicle, int unitIndex, EdgeListClass& axles,
                               EdgeListClass& unitLateralDims, EdgeListClass& vehicleLateralDims,
                               EdgeListClass& unitCenter, BuildContext& ctx);

// Centre lines across every wheel circle of the list (the front wheel of
// unit 1 first) and the mark at the unit's reference distance.
void AddWheelCenterLines(EdgeListClass& list, int unitIndex, int lastAxle, double wheelRadius,
                         const UnitRefDistanceArray& refs);

// Four line edges (x1,y1)-(x1,y2)-(x2,y2)-(x2,y1)-(x1,y1).
void AddRectangleEdges(EdgeListClass& list, fecore::PlanPoint corner1, fecore::PlanPoint corner2);

// Centre lines of the plan view: one across each rear axle up to lastAxle,
// one across the reference point, one along the unit, one at the towing point.
void AddAxleCenterLines(const fecore::VehicleUnitObject& unit, EdgeListClass& list, fecore::PlanPoint origin,
                        int lastAxle, int unitIndex);

// Extension lines of the unit board's width dimensions (W, TR; DKP and DT
// for unit 1).
void AddUnitViewCenterLines(const fecore::VehicleObject& vehicle, const fecore::VehicleUnitObject& unit,
                            EdgeListClass& list, fecore::PlanPoint origin, int unitIndex);

}  // namespace fedrawing
