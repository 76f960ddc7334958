#include "frontend/drawing/unit_types.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace fedrawing {
namespace {

struct UnitDims {
  double LT, LA, DA1 = 0, DA2 = 0, DA3 = 0;
  int preset = 0;  // type before the derivation
};

struct UnitTypeCase {
  const char* name;
  std::vector<UnitDims> units;
  int first;
  std::vector<int> expected;
};

TEST(DeriveUnitTypes, TypesFollowTheChainAndEachUnitsTowingPoint) {
  const UnitTypeCase cases[] = {
      {"one unit towing nothing", {{0, 5}}, 1, {1}},
      {"hitch behind the axles", {{8, 5, 1.2}}, 1, {1}},
      {"coupling over the axles", {{0.5, 3.5}}, 1, {2}},
      {"towing point at the last axle", {{6.5, 5, 1.5}}, 1, {2}},
      // 0.2 + 0.1 + 0.3 is 0.6000000000000001, which 0.1 + (0.2 + 0.3) is not:
      // the sum is formed DA1 + LA + DA2 + DA3 and compared strictly.
      {"tie in the order of the sum", {{0.6000000000000001, 0.1, 0.2, 0.3}}, 1, {2}},
      {"prime mover and semi-trailer", {{0.5, 3.5}, {0, 8}}, 1, {2, 5}},
      {"B-double", {{0.5, 3.5}, {0.8, 6, 1.5}, {0, 8}}, 1, {2, 4, 5}},
      {"truck and dog, trailer towing nothing", {{8, 5, 1.2}, {0.5, 3}, {0, 6}}, 1, {1, 3, 5}},
      {"truck and dog, trailer with a coupling", {{8, 5, 1.2}, {7, 3}, {0.5, 3.5}}, 1, {1, 3, 4}},
      {"unit behind a semi-trailer", {{0.5, 3.5}, {9, 6}, {0, 4}}, 1, {2, 5, 3}},
      // Starting at unit 3 behind an unclassified unit 2: unit 3 keeps its
      // type, unit 4 follows unit 3's, units 1 and 2 stay as they were.
      {"start behind an unclassified unit", {{0, 5, 0, 0, 0, 0}, {0, 5, 0, 0, 0, 0}, {0, 5, 0, 0, 0, 2}, {0, 8}},
       3, {0, 0, 2, 5}},
      {"no units", {}, 1, {}},
  };
  for (const UnitTypeCase& c : cases) {
    fecore::VehicleObject v;
    for (const UnitDims& d : c.units) {
      v.AddVehicleUnit();
      fecore::VehicleUnitObject* u = v.VehicleUnit(v.NoofVehicleUnits());
      u->SetLT(d.LT);
      u->SetLA(d.LA);
      u->SetDA1(d.DA1);
      u->SetDA2(d.DA2);
      u->SetDA3(d.DA3);
      u->SetUnitType(d.preset);
    }
    v.SetDataChanged(false);
    DeriveUnitTypes(v, c.first);
    std::vector<int> got;
    for (int i = 1; i <= v.NoofVehicleUnits(); ++i) got.push_back(v.VehicleUnit(i)->UnitType());
    EXPECT_EQ(got, c.expected) << c.name;
    // Every unit that was typed is marked changed, and only those.
    for (int i = 1; i <= v.NoofVehicleUnits(); ++i) {
      const bool typed = i >= c.first && !(i == 3 && c.first == 3);
      EXPECT_EQ(v.VehicleUnit(i)->DataChanged(), typed) << c.name << " unit " << i;
    }
  }
}

}  // namespace
}  // namespace fedrawing
