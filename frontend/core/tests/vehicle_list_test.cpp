/*
 * Tests the vehicle list: how deleting and recoding number vehicles and their units, how names are
 * found, and how one list is copied into another. Vehicles and units are counted from 1, and each
 * list is built through the helper below.
 */
#include "frontend/core/vehicles/vehicle_list.hpp"

#include <gtest/gtest.h>

using namespace fecore;

namespace {

// Appends a vehicle to the standard list for kStandardList and to the custom list otherwise, then
// fills in the last one of that list, which is the new one.
VehicleObject& add(VehicleListObject& list, std::int16_t kind, const std::string& name, int units) {
  VehicleObject* v;
  if (kind == kStandardList) {
    list.AddStdVehicle();
    v = list.StdVehicle(list.NoOfStdVehicles());
  } else {
    list.AddCustomVehicle();
    v = list.CustomVehicle(list.NoOfCustomVehicles());
  }
  v->SetVehicleName(name);
  for (int i = 0; i < units; ++i) v->AddVehicleUnit();
  return *v;
}

}  // namespace

TEST(VehicleListModel, DeletingRecodesTheVehiclesBehind) {
  VehicleListObject list;
  add(list, kCustomList, "A", 1);
  add(list, kCustomList, "B", 1);
  add(list, kCustomList, "C", 2);
  ReCodeAllVehicles(list);
  // Deleting B moves C to second place, so C is recoded as custom vehicle 2002 and its units as
  // 2002 times 100 plus their place.
  list.DeleteCustomVehicle(2);
  ASSERT_EQ(list.NoOfCustomVehicles(), 2);
  const VehicleObject& c = *list.CustomVehicle(2);
  EXPECT_EQ(c.VehicleName(), "C");
  EXPECT_EQ(c.VehicleCode(), 2002);
  EXPECT_EQ(c.VehicleUnit(1)->VehicleUnitCode(), 200201);
  EXPECT_EQ(c.VehicleUnit(2)->VehicleUnitCode(), 200202);

  // With two vehicles left, indexes 0 and 3 lie outside 1..2, and the hand-set 77 shows that such
  // a delete renumbers nothing.
  list.CustomVehicle(1)->SetVehicleCode(77);
  list.DeleteCustomVehicle(0);
  list.DeleteCustomVehicle(3);
  EXPECT_EQ(list.CustomVehicle(1)->VehicleCode(), 77) << "an index outside changes nothing, not even codes";
  EXPECT_EQ(list.CustomVehicle(3), nullptr);
}

TEST(VehicleListModel, NamesAreFoundWithoutRegardToCaseStandardFirst) {
  VehicleListObject list;
  add(list, kStandardList, "WB-12", 2);
  add(list, kCustomList, "MY BUS", 1);
  add(list, kCustomList, "wb-12", 3);
  std::int16_t kind = -1, index = -1;
  EXPECT_TRUE(list.DoesVehicleExist("my bus", kind, index));
  EXPECT_EQ(kind, kCustomList);
  EXPECT_EQ(index, 1);
  // "Wb-12" matches both the standard "WB-12" and the custom "wb-12", and the standard one is
  // reported.
  EXPECT_TRUE(list.DoesVehicleExist("Wb-12", kind, index));
  EXPECT_EQ(kind, kStandardList);
  EXPECT_FALSE(list.DoesVehicleExist("MY BUS ", kind, index)) << "no blanks are trimmed";
  // The standard vehicle's 2 units are counted, not the custom one's 3.
  EXPECT_EQ(list.GetNoOfVehicleUnits("WB-12"), 2);
  EXPECT_EQ(list.GetNoOfVehicleUnits("nowhere"), 0);

  VehicleObject same;
  list.CustomVehicle(1)->CopyDataTo(same);
  same.SetVehicleName("Another name");
  EXPECT_TRUE(list.DoesIdenticalVehicleExist(same, kind, index));
  EXPECT_EQ(kind, kCustomList);
  EXPECT_EQ(index, 1);
}

TEST(VehicleListModel, RecodingMarksTheListChanged) {
  VehicleListObject list;
  add(list, kStandardList, "P", 1);
  add(list, kCustomList, "X", 2);
  list.SetDataChanged(false);
  EXPECT_FALSE(list.DataChanged());
  // Standard vehicle i becomes 1000 plus i and custom vehicle i becomes 2000 plus i, so X's second
  // unit is 200102.
  ReCodeAllVehicles(list);
  EXPECT_TRUE(list.DataChanged());
  EXPECT_EQ(list.StdVehicle(1)->VehicleCode(), 1001);
  EXPECT_EQ(list.CustomVehicle(1)->VehicleUnit(2)->VehicleUnitCode(), 200102);
}

TEST(VehicleListModel, ACopyEmptiesTheTargetAndKeepsTheSourceCodes) {
  VehicleListObject list;
  add(list, kStandardList, "P", 1);
  add(list, kCustomList, "X", 2);
  add(list, kCustomList, "Y", 1);
  list.CustomVehicle(2)->SetVehicleCode(1234);  // as a load leaves its last vehicle
  list.SetDataChanged(false);

  VehicleListObject target;
  add(target, kStandardList, "OLD", 1);
  // The target's own vehicle is dropped, and codes are copied as they stand: 1234 is not
  // renumbered to 2002.
  list.CopyDataTo(target);
  EXPECT_TRUE(target.DataChanged());
  ASSERT_EQ(target.NoOfStdVehicles(), 1);
  EXPECT_EQ(target.StdVehicle(1)->VehicleName(), "P");
  EXPECT_EQ(target.CustomVehicle(2)->VehicleCode(), 1234);
  target.CustomVehicle(1)->VehicleUnit(1)->SetFO(5);
  EXPECT_EQ(list.CustomVehicle(1)->VehicleUnit(1)->FO(), 0);
  EXPECT_FALSE(list.DataChanged());
}
