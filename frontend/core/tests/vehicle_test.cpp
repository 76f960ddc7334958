/*
 * Tests one vehicle: its length as taken from its units, how unit codes follow the vehicle code,
 * inserting and deleting units, change flags, initializing, copying and identity. Units are
 * counted from 1.
 */
#include "frontend/core/vehicles/vehicle.hpp"

#include <gtest/gtest.h>

using namespace fecore;

namespace {

// A vehicle of `n` units whose unit i has FO = i (so units can be told apart).
void fill(VehicleObject& v, int n) {
  for (int i = 1; i <= n; ++i) {
    v.AddVehicleUnit();
    v.VehicleUnit(i)->SetFO(i);
  }
}

std::vector<double> fos(const VehicleObject& v) {
  std::vector<double> out;
  for (int i = 1; i <= v.NoofVehicleUnits(); ++i) out.push_back(v.VehicleUnit(i)->FO());
  return out;
}

std::vector<std::int32_t> codes(const VehicleObject& v) {
  std::vector<std::int32_t> out;
  for (int i = 1; i <= v.NoofVehicleUnits(); ++i) out.push_back(v.VehicleUnit(i)->VehicleUnitCode());
  return out;
}

}  // namespace

TEST(VehicleModel, TheLengthRunsFromTheFrontOfUnitOneToTheRearOfTheLast) {
  VehicleObject v;
  EXPECT_EQ(v.VehicleLength(), 0.0);
  v.AddVehicleUnit();
  v.VehicleUnit(1)->SetFO(1.2);
  v.VehicleUnit(1)->SetLT(5.0);
  v.VehicleUnit(1)->SetLR(6.0);
  // With one unit, 7.2 is FO 1.2 plus LR 6.0. After a second unit is added, 18.2 fits FO 1.2 plus
  // unit one's LT 5.0 plus the last unit's LR 12.0.
  EXPECT_DOUBLE_EQ(v.VehicleLength(), 7.2);
  v.AddVehicleUnit();
  v.VehicleUnit(2)->SetFO(0.5);
  v.VehicleUnit(2)->SetLR(12.0);
  EXPECT_DOUBLE_EQ(v.VehicleLength(), 18.2);
}

TEST(VehicleModel, UnitsAreNumberedFromTheVehicleCode) {
  VehicleObject v;
  fill(v, 3);
  EXPECT_EQ(codes(v), (std::vector<std::int32_t>{1, 2, 3})) << "code 0 gives 001, 002, 003";
  // A unit code is the vehicle code times 100 plus the unit's place. Setting the code renumbers
  // nothing, but adding a unit renumbers every unit.
  v.SetVehicleCode(2005);
  EXPECT_EQ(codes(v), (std::vector<std::int32_t>{1, 2, 3})) << "setting the code does not renumber";
  v.AddVehicleUnit();
  EXPECT_EQ(codes(v), (std::vector<std::int32_t>{200501, 200502, 200503, 200504}));
}

TEST(VehicleModel, InsertPutsACopyBehindTheGivenUnit) {
  VehicleObject v;
  v.SetVehicleCode(1002);
  fill(v, 3);
  VehicleUnitObject u;
  u.SetFO(9);
  v.SetDataChanged(false);
  // The copy of u becomes unit 2, and every unit is renumbered from 1002.
  v.InsertVehicleUnit(1, u);
  EXPECT_EQ(fos(v), (std::vector<double>{1, 9, 2, 3}));
  EXPECT_EQ(codes(v), (std::vector<std::int32_t>{100201, 100202, 100203, 100204}));
  u.SetFO(10);
  EXPECT_EQ(v.VehicleUnit(2)->FO(), 9) << "a copy, not the unit itself";

  VehicleObject w;
  fill(w, 2);
  w.SetVehicleCode(1003);
  // Index 0 adds nothing but still renumbers from 1003. Deleting unit 1 moves unit 2 forward, and
  // it becomes 100301.
  w.InsertVehicleUnit(0, u);
  EXPECT_EQ(fos(w), (std::vector<double>{1, 2})) << "index 0 inserts nothing";
  EXPECT_EQ(codes(w), (std::vector<std::int32_t>{100301, 100302})) << "but renumbers";
  w.DeleteVehicleUnit(1);
  EXPECT_EQ(fos(w), (std::vector<double>{2}));
  EXPECT_EQ(codes(w), (std::vector<std::int32_t>{100301}));
}

TEST(VehicleModel, ChangeFlagsFollowTheSettersAndRunUpToTheVehicle) {
  VehicleObject v;
  fill(v, 2);
  v.SetDataChanged(false);
  // Setting a unit's value marks the vehicle, and clearing the vehicle clears its units too.
  v.SetVehicleIdentifier("Truck");
  v.SetVehicleCode(1001);
  EXPECT_FALSE(v.DataChanged()) << "identification and code do not mark";
  v.VehicleUnit(2)->SetMTA(60);
  EXPECT_TRUE(v.DataChanged());
  v.SetDataChanged(false);
  EXPECT_FALSE(v.VehicleUnit(2)->DataChanged()) << "clearing the vehicle clears its units";
  v.SetDKP(1);
  EXPECT_TRUE(v.DataChanged());

  VehicleUnitObject unit;
  unit.SetUnitType(4);
  unit.SetVehicleUnitCode(100101);
  unit.SetLR(3);
  // Initialize clears the unit's values and flag but keeps its type and code. A vehicle's
  // Initialize keeps its code and drops its units.
  unit.Initialize();
  EXPECT_FALSE(unit.DataChanged());
  EXPECT_EQ(unit.LR(), 0);
  EXPECT_EQ(unit.UnitType(), 4);
  EXPECT_EQ(unit.VehicleUnitCode(), 100101);
  v.Initialize();
  EXPECT_EQ(v.VehicleCode(), 1001) << "Initialize keeps the code";
  EXPECT_EQ(v.NoofVehicleUnits(), 0);
}

TEST(VehicleModel, ACopyIsIdenticalIndependentAndMarked) {
  VehicleObject v;
  v.SetVehicleName("WB-12");
  v.SetVehicleIdentifier("Semi");
  v.SetVehicleCode(1004);
  v.SetDKP(0.6);
  fill(v, 2);
  v.VehicleUnit(1)->SetUnitType(2);
  v.SetDataChanged(false);

  VehicleObject copy;
  fill(copy, 5);
  // The copy's five units are replaced by the source's two, which are renumbered from the copied
  // code 1004.
  v.CopyDataTo(copy);
  EXPECT_TRUE(copy.DataChanged());
  EXPECT_TRUE(copy.IsIdenticalTo(v));
  EXPECT_EQ(copy.VehicleName(), "WB-12");
  EXPECT_EQ(copy.VehicleCode(), 1004);
  EXPECT_EQ(codes(copy), (std::vector<std::int32_t>{100401, 100402}));
  EXPECT_EQ(copy.VehicleUnit(1)->UnitType(), 2);
  copy.VehicleUnit(2)->SetFO(99);
  EXPECT_EQ(v.VehicleUnit(2)->FO(), 2);
  EXPECT_FALSE(v.DataChanged());

  // Identity compares values only, exactly.
  VehicleObject other;
  // Name, identifier, code and unit type do not count toward identity. A change of 1e-12 in AL4
  // does.
  v.CopyDataTo(other);
  other.SetVehicleName("Other");
  other.SetVehicleIdentifier("x");
  other.SetVehicleCode(2001);
  other.VehicleUnit(1)->SetUnitType(5);
  EXPECT_TRUE(other.IsIdenticalTo(v));
  other.VehicleUnit(2)->SetAL4(other.VehicleUnit(2)->AL4() + 1e-12);
  EXPECT_FALSE(other.IsIdenticalTo(v));
}
