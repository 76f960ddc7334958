#include "frontend/drawing/unit_types.hpp"

namespace fedrawing {

namespace {

// True when the towing point lies behind the last trailing axle, so the unit
// tows by a hitch rather than carrying a coupling over its axle group.
bool tows_behind_axles(const fecore::VehicleUnitObject& u) {
  if (u.LT() == 0.0) return true;
  // The sum is formed in this order; a sum equal to LT is a coupling.
  const double s = u.DA1() + u.LA() + u.DA2() + u.DA3();
  return s < u.LT();
}

}  // namespace

void DeriveUnitTypes(fecore::VehicleObject& vehicle, int firstUnit) {
  const int n = vehicle.NoofVehicleUnits();
  for (int i = firstUnit < 1 ? 1 : firstUnit; i <= n; ++i) {
    fecore::VehicleUnitObject* u = vehicle.VehicleUnit(i);
    if (i == 1) {
      u->SetUnitType(tows_behind_axles(*u) ? RigidTruck : SemiTruck);
      continue;
    }
    switch (vehicle.VehicleUnit(i - 1)->UnitType()) {
      case RigidTruck:
      case SemiTrailer:
        u->SetUnitType(ACoupler);
        break;
      case SemiTruck:
      case ACoupler:
      case BCoupler:
        u->SetUnitType(tows_behind_axles(*u) ? SemiTrailer : BCoupler);
        break;
      default:
        break;
    }
  }
}

std::string_view UnitTypeName(int unitType) {
  switch (unitType) {
    case RigidTruck:
      return "RigidTruck";
    case SemiTruck:
      return "SemiTruck";
    case ACoupler:
      return "ACoupler";
    case BCoupler:
      return "BCoupler";
    case SemiTrailer:
      return "SemiTrailer";
    default:
      return {};
  }
}

}  // namespace fedrawing
