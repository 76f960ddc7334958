/*
 * Builds test vehicles: make_vehicle sets DKP and DT, then appends one unit per spec, in order,
 * filling each unit through fill_unit.
 */
#pragma once
// Vehicles for the drawing tests, given by their units' dimensions.

#include <vector>

#include "frontend/core/vehicles/vehicle.hpp"

namespace fedrawing::testing {

struct UnitSpec {
  // Every field defaults to zero, so designated initializers set only what a test needs. A type of
  // 0 is Unclassified.
  double FO = 0, w = 0, Tr = 0, LR = 0, LT = 0, LA = 0, DA1 = 0, DA2 = 0, DA3 = 0;
  int type = 0;
};

inline void fill_unit(fecore::VehicleUnitObject& u, const UnitSpec& s) {
  u.SetFO(s.FO);
  u.Setw(s.w);
  u.SetTr(s.Tr);
  u.SetLR(s.LR);
  u.SetLT(s.LT);
  u.SetLA(s.LA);
  u.SetDA1(s.DA1);
  u.SetDA2(s.DA2);
  u.SetDA3(s.DA3);
  u.SetUnitType(s.type);
}

inline void make_vehicle(fecore::VehicleObject& v, double dkp, double dt, const std::vector<UnitSpec>& units) {
  v.SetDKP(dkp);
  v.SetDT(dt);
  for (const UnitSpec& s : units) {
    v.AddVehicleUnit();
    fill_unit(*v.VehicleUnit(v.NoofVehicleUnits()), s);
  }
}

}  // namespace fedrawing::testing
