/*
 * Tests the two tree builders and their helpers. The vehicle list tree is checked for its groups,
 * its list order and the keys it builds from vehicle and unit codes. Bold marking is checked as it
 * moves between vehicles. The data tree is checked with twelve units, parameters ordered by name,
 * a vehicle without units, and number text in the C and German formats.
 */
#include "frontend/editor/trees.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace feeditor {
namespace {

// Gathers the texts of the direct children in their shown order, so one assertion can compare a
// whole level of the tree.
std::vector<std::string> texts(const TreeNode& node) {
  std::vector<std::string> out;
  for (const TreeNode& child : node.children) out.push_back(child.text);
  return out;
}

// Names the vehicle and appends `units` units; a count of 0 gives the unit-less vehicle that
// BuildSpecTree refuses.
void add_named(fecore::VehicleObject& v, const std::string& name, int units) {
  v.SetVehicleName(name);
  for (int n = 0; n < units; ++n) v.AddVehicleUnit();
}

TEST(VehicleListTree, GroupsInListOrderWithEmptyCustomGroup) {
  fecore::VehicleListObject list;
  list.AddStdVehicle();
  add_named(*list.StdVehicle(1), "Semi", 2);
  list.AddStdVehicle();
  add_named(*list.StdVehicle(2), "Bus", 1);
  // The keys checked below are built from the codes the vehicles hold after this call.
  list.ReCodeStdVehicles();

  const TreeNode root = BuildVehicleListTree(list, "");
  EXPECT_EQ(root.text, "ALL VEHICLES");
  ASSERT_EQ(texts(root), (std::vector<std::string>{"Standard Vehicles", "Custom Vehicles"}));
  EXPECT_TRUE(root.children[0].expanded);
  // The standard group is built expanded and the custom group collapsed, even when the custom
  // group is empty.
  EXPECT_FALSE(root.children[1].expanded);
  EXPECT_TRUE(root.children[1].children.empty());
  // List order, not alphabetical.
  ASSERT_EQ(texts(root.children[0]), (std::vector<std::string>{"Semi", "Bus"}));
  const TreeNode& semi = root.children[0].children[0];
  EXPECT_EQ(semi.key, "lv" + std::to_string(list.StdVehicle(1)->VehicleCode()));
  EXPECT_EQ(texts(semi), (std::vector<std::string>{"Unit 01", "Unit 02"}));
  // The second unit node is keyed by VehicleUnit(2)'s code, because add_vehicle walks the units
  // from 1 in order.
  EXPECT_EQ(semi.children[1].key, "lu" + std::to_string(list.StdVehicle(1)->VehicleUnit(2)->VehicleUnitCode()));
}

TEST(VehicleListTree, OnlyTheLoadedVehicleIsBold) {
  fecore::VehicleListObject list;
  list.AddStdVehicle();
  add_named(*list.StdVehicle(1), "Semi", 1);
  list.AddCustomVehicle();
  add_named(*list.CustomVehicle(1), "Mine", 1);
  list.ReCodeStdVehicles();
  list.ReCodeCustomVehicles();
  const std::string first = "lv" + std::to_string(list.StdVehicle(1)->VehicleCode());
  const std::string second = "lv" + std::to_string(list.CustomVehicle(1)->VehicleCode());
  // The two keys must differ, or the bold mark could not be seen to move from one node to the
  // other.
  ASSERT_NE(first, second);

  TreeNode root = BuildVehicleListTree(list, first);
  MarkLoadedVehicleNode(root, second);
  // An empty key returns before anything is cleared, so the mark set on `second` just above
  // survives this call.
  MarkLoadedVehicleNode(root, "");
  EXPECT_FALSE(FindNode(root, first)->bold);
  EXPECT_TRUE(FindNode(root, second)->bold);
}

TEST(SpecTree, TwelveUnitsInNumberOrderAndParametersByName) {
  fecore::VehicleObject v;
  add_named(v, "Road train", 12);
  v.SetDKP(1.2);
  v.SetMSA(30.0);
  v.VehicleUnit(3)->SetTS1(9000.0);
  v.VehicleUnit(3)->SetFO(1.25);
  bool loaded = false;
  SpecTables tables(loaded);
  TreeNode tree;
  ASSERT_TRUE(BuildSpecTree(v, tables, loaded, QLocale::c(), tree));
  EXPECT_TRUE(loaded);

  EXPECT_EQ(tree.text, "Road train");
  std::vector<std::string> expected{"Specification"};
  // Units 1 to 9 are padded ("Unit 09"), so sorting by text keeps number order. Unpadded, "Unit
  // 10" would sort before "Unit 2". "Specification" sorts first because S comes before U.
  for (int n = 1; n <= 12; ++n) expected.push_back(n < 10 ? "Unit 0" + std::to_string(n) : "Unit " + std::to_string(n));
  EXPECT_EQ(texts(tree), expected);
  EXPECT_EQ(texts(tree.children[0]),
            (std::vector<std::string>{"DKP = 1.200 m", "DT = 0.000 m", "MSA = 30.00 degrees"}));

  // Index 3 is "Unit 03", because index 0 holds the Specification node.
  const TreeNode& unit3 = tree.children[3];
  EXPECT_EQ(unit3.tag, "VehUnit");
  std::vector<std::string> names;
  for (const TreeNode& p : unit3.children) names.push_back(p.text.substr(0, p.text.find(' ')));
  EXPECT_EQ(names, (std::vector<std::string>{"AL1", "AL2", "AL3", "AL4", "DA1", "DA2", "DA3", "FO", "LA", "LR",
                                             "LT", "MTA", "TR", "TS1", "TS2", "TS3", "TS4", "W"}));
  // Keys carry the parameter index, not the sorted position. Index 9 (TS1) is past 8 and so takes
  // the shortest form, "9000"; index 0 (FO) takes three fixed decimals, "1.250".
  EXPECT_EQ(FindNode(tree, "us03_09")->text, "TS1 = 9000");
  EXPECT_EQ(FindNode(tree, "us03_00")->text, "FO = 1.250");
  EXPECT_EQ(FindNode(tree, "us03_00")->tag, "Unit");
  // Unit 12 has a parameter with index 17 and there is no unit 13, so the tree holds exactly
  // twelve units.
  EXPECT_NE(FindNode(tree, "us12_17"), nullptr);
  EXPECT_EQ(FindNode(tree, "us13_00"), nullptr);
  EXPECT_EQ(tables.GetUnitParamValue(3, 9), 9000.0);
}

TEST(SpecTree, VehicleWithoutUnitsKeepsTheTree) {
  fecore::VehicleObject v;
  add_named(v, "Semi", 1);
  bool loaded = false;
  SpecTables tables(loaded);
  TreeNode tree;
  ASSERT_TRUE(BuildSpecTree(v, tables, loaded, QLocale::c(), tree));

  fecore::VehicleObject empty;
  add_named(empty, "Empty", 0);
  empty.SetDKP(2.0);
  loaded = false;
  // A vehicle with no units returns false and leaves both `tree` and `loaded` as they were.
  EXPECT_FALSE(BuildSpecTree(empty, tables, loaded, QLocale::c(), tree));
  EXPECT_FALSE(loaded);
  EXPECT_EQ(tree.text, "Semi");
  loaded = true;
  // The DKP of 2.0 reached the tables even on the false return, because FillVehicle runs before
  // the unit check.
  EXPECT_EQ(tables.GetVehParamValue(0), 2.0);
}

TEST(SpecTree, ValuesInTheUsersNumberFormat) {
  fecore::VehicleObject v;
  add_named(v, "Semi", 1);
  v.SetMSA(30.5);
  v.VehicleUnit(1)->SetTS1(12000.5);
  bool loaded = false;
  SpecTables tables(loaded);
  TreeNode tree;
  ASSERT_TRUE(BuildSpecTree(v, tables, loaded, QLocale(QLocale::German, QLocale::Germany), tree));
  EXPECT_EQ(FindNode(tree, "vs2")->text, "MSA = 30,50 degrees");
  // The German format puts a comma before the decimals, and the group separator is left out, so
  // the text is not "12.000,5".
  EXPECT_EQ(FindNode(tree, "us01_09")->text, "TS1 = 12000,5");
}

// A value the edits stored through single precision shows the digits of
// that single; any other value shows its own.
TEST(SpecTree, ShortestTextOfSingleAndDoubleValues) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const struct {
    double value;
    QLocale locale;
    const char* text;
  } cases[] = {
      {static_cast<float>(0.3), QLocale::c(), "0.3"},
      {static_cast<float>(6.1), german, "6,1"},
      {static_cast<float>(123456.789), QLocale::c(), "123456.79"},
      {static_cast<float>(1.0e-20), QLocale::c(), "1e-20"},
      {0.3, QLocale::c(), "0.3"},
      {0.30000001, QLocale::c(), "0.30000001"},
      {12000.5, german, "12000,5"},
      {1.0e39, QLocale::c(), "1e+39"},
  };
  // Streaming the value names the failing case in the report.
  for (const auto& c : cases) EXPECT_EQ(ShortestText(c.value, c.locale), c.text) << c.value;
}

}  // namespace
}  // namespace feeditor
