#pragma once
// The type of each vehicle unit, which decides how the unit is drawn. It is
// derived from the chain of units and each unit's lengths; no file holds it.

#include <cstdint>
#include <string_view>

#include "frontend/core/vehicles/vehicle.hpp"

namespace fedrawing {

// UnitTypeCode, as held in VehicleUnitObject::UnitType.
enum UnitTypeCode : std::int32_t {
  Unclassified = 0,
  RigidTruck = 1,
  SemiTruck = 2,
  ACoupler = 3,
  BCoupler = 4,
  SemiTrailer = 5,
};

// Sets the type of unit firstUnit (1-based) and of every later unit, in
// order; the unit before firstUnit is read, not changed. A unit behind one of
// no known type keeps its type.
void DeriveUnitTypes(fecore::VehicleObject& vehicle, int firstUnit);

// The name of a unit type ("RigidTruck", ...); the empty text for a code
// that names no type.
[[nodiscard]] std::string_view UnitTypeName(int unitType);

}  // namespace fedrawing
