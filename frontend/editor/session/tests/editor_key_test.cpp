/*
 * Checks EditorKey in both directions. Keys are made from vehicle and unit codes, and keys are
 * parsed back into a prefix, a list digit, a three-digit position and a two-digit unit. Only
 * whole, well-formed keys are accepted. ListDigit and VehiclePart are also tried on short and
 * non-key text, where they give 0 and "".
 */
#include "frontend/editor/session/editor_key.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace feeditor {
namespace {

TEST(EditorKey, MadeFromTheCodes) {
  fecore::VehicleObject v;
  v.SetVehicleCode(2012);
  v.AddVehicleUnit();
  v.VehicleUnit(1)->SetVehicleUnitCode(201203);
  // A key is its prefix followed by the code. Vehicle code 2012 gives "lv2012"; unit code 201203
  // gives "vu201203" for the loaded vehicle and "lu201203" in the list.
  EXPECT_EQ(EditorKey::Vehicle(v), "lv2012");
  EXPECT_EQ(EditorKey::LoadedUnit(*v.VehicleUnit(1)), "vu201203");
  EXPECT_EQ(EditorKey::ListUnit(*v.VehicleUnit(1)), "lu201203");
}

struct KeyCase {
  const char* key;
  bool vehicle;  // read as a vehicle key
  bool unit;     // read as a unit key
  int list, position, unit_number;
};

TEST(EditorKey, ReadsOnlyWholeKeys) {
  // Example: "lu100302" reads as list 1, position 003 = 3, unit 02 = 2. A vehicle key reads with
  // unit 0.
  const std::vector<KeyCase> cases = {
      {"lv1001", true, false, 1, 1, 0},
      {"lv2999", true, false, 2, 999, 0},
      {"lu100302", false, true, 1, 3, 2},
      {"vu200110", false, true, 2, 1, 10},
      {"", false, false, 0, 0, 0},
      {"l", false, false, 0, 0, 0},
      {"lv", false, false, 0, 0, 0},
      {"lv1", false, false, 0, 0, 0},
      {"lv10012", false, false, 0, 0, 0},   // too long
      {"lv3001", false, false, 0, 0, 0},    // no such list
      {"lv1000", false, false, 0, 0, 0},    // positions count from 1
      {"lv1a01", false, false, 0, 0, 0},
      {"vu1001", false, false, 0, 0, 0},    // a unit key without its unit
      {"vu100100", false, false, 0, 0, 0},  // units count from 1
      {"xx100101", false, false, 0, 0, 0},
      {"Root", false, false, 0, 0, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    const auto v = EditorKey::ParseVehicle(c.key);
    const auto u = EditorKey::ParseUnit(c.key);
    ASSERT_EQ(v.has_value(), c.vehicle);
    ASSERT_EQ(u.has_value(), c.unit);
    // The fields are checked on whichever parse succeeded. A key that neither parse accepts skips
    // these checks.
    const auto& parts = c.vehicle ? v : u;
    if (!parts) continue;
    EXPECT_EQ(parts->prefix, std::string(c.key).substr(0, 2));
    EXPECT_EQ(parts->list, c.list);
    EXPECT_EQ(parts->position, c.position);
    EXPECT_EQ(parts->unit, c.unit_number);
  }
}

TEST(EditorKey, ListDigitAndVehiclePartOfShortKeys) {
  EXPECT_EQ(EditorKey::ListDigit("lv2003"), 2);
  EXPECT_EQ(EditorKey::ListDigit("lu100302"), 1);
  EXPECT_EQ(EditorKey::ListDigit("lv"), 0);
  EXPECT_EQ(EditorKey::ListDigit(""), 0);
  EXPECT_EQ(EditorKey::VehiclePart("lu100302"), "1003");
  EXPECT_EQ(EditorKey::VehiclePart("lv1003"), "1003");
  // Fewer than four digits after the prefix give "", not a partial vehicle part.
  EXPECT_EQ(EditorKey::VehiclePart("lv10"), "");
  EXPECT_EQ(EditorKey::VehiclePart("Standard"), "");
}

}  // namespace
}  // namespace feeditor
