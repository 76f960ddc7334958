#pragma once
// Vehicle units for the mechanics tests: bodies that do not matter, a
// wheelbase, a coupling and one or two trailing axles with tyres of the
// usual stiffness, about 6.7 times the axle load per radian.

#include "engine/vehicles/vehicle.hpp"

namespace engine::testing {

inline VehicleUnit test_unit(float LA, float LT, float DA1 = 0) {
  VehicleUnit u;
  u.FO = 1;
  u.W = 1.25f;
  u.TR = 1.25f;
  u.LR = LA + 1;
  u.LT = LT;
  u.LA = LA;
  u.DA[0] = DA1;
  u.TS = {60, 60, 60, 60};
  u.AL = {9, 9, 9, 9};
  return u;
}

inline Vehicle test_vehicle(std::initializer_list<VehicleUnit> units, float DKP = 0, float DT = 0) {
  Vehicle v;
  v.DKP = DKP;
  v.DT = DT;
  for (const VehicleUnit& u : units) v.unit[size_t(v.NUNITS++)] = u;
  v.VEHOK = true;
  return v;
}

}  // namespace engine::testing
