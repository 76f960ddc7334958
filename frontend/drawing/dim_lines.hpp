#pragma once
// The dimension lines of a unit: along its length in the side view and across
// it in the plan view, for the unit board and for the whole-vehicle board,
// and the overall length of the whole vehicle. Each routine plans its lines
// as records and turns them into dimension lines with MakeDimLines.

#include <QString>

#include <cstdint>
#include <vector>

#include "frontend/core/application/geometry.hpp"
#include "frontend/core/vehicles/vehicle.hpp"
#include "frontend/drawing/dim_text.hpp"
#include "frontend/drawing/edges.hpp"
#include "frontend/drawing/ref_distances.hpp"

namespace fedrawing {

// One planned dimension line.
struct DimLineRecord {
  double startX = 0.0;
  double startY = 0.0;
  double endX = 0.0;
  double endY = 0.0;
  double textX = 0.0;
  double textY = 0.0;
  QString text;
  std::int16_t TxtAlign = 0;
  QString tag;
  std::int16_t DragEnd = 0;
  std::int16_t OppDragEnd = 0;
};

// Appends one dimension line per record, in order. With skipZero a record
// whose text is the zero text is left out; without setOpp the lines keep
// their initial OppDragEnd.
void MakeDimLines(const std::vector<DimLineRecord>& records, EdgeListClass& list, const DimTextFormat& format,
                  bool skipZero, bool setOpp);

// Length dimensions of the unit board (side view, origin = the unit's
// reference point): the axle chain, FO, LAx, LRx and LTx. Stores the unit's
// reference distance R at unitIndex.
void AddUnitViewLengthDimLines(const fecore::VehicleUnitObject& unit, EdgeListClass& list, fecore::PlanPoint origin,
                               int lastAxle, int unitIndex, UnitRefDistanceArray& refs, const DimTextFormat& format);

// Length dimensions of the whole-vehicle board; LRx for the last unit only.
// Stores R as above.
void AddVehicleViewLengthDimLines(const fecore::VehicleUnitObject& unit, EdgeListClass& list,
                                  fecore::PlanPoint origin, int lastAxle, int unitIndex, int unitCount,
                                  UnitRefDistanceArray& refs, const DimTextFormat& format);

// The vehicle's overall length below the plan view whose first unit has its
// reference point at origin.
void AddOverallLengthDimLine(const fecore::VehicleObject& vehicle, EdgeListClass& list, fecore::PlanPoint origin,
                             const DimTextFormat& format);

// Width dimensions of the unit board (plan view): DKP and DT for unit 1,
// TR, W and the unit's length.
void AddUnitViewLateralDimLines(const fecore::VehicleObject& vehicle, const fecore::VehicleUnitObject& unit,
                                EdgeListClass& list, fecore::PlanPoint origin, int unitIndex,
                                const DimTextFormat& format);

// Width dimensions of the whole-vehicle board: the unit's length (FR), DKP
// and DT for unit 1, TR and W for a last unit that is not unit 1.
void AddVehicleViewLateralDimLines(const fecore::VehicleObject& vehicle, const fecore::VehicleUnitObject& unit,
                                   EdgeListClass& list, fecore::PlanPoint origin, int unitIndex,
                                   const DimTextFormat& format);

}  // namespace fedrawing
