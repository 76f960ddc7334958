/*
 * Builds the node models for the editor's two trees from core vehicle objects and formats their
 * numbers. The list tree holds a root, a standard group and a custom group, with vehicle and unit
 * nodes in list order, keyed "lv"/"lu" plus their codes. The data tree holds the vehicle's own
 * values under Specification and one node per unit with its parameters. The data tree's levels are
 * sorted by text, ignoring case, while its keys keep each value's index. BuildSpecTree fills the
 * SpecTables before it builds anything. MarkLoadedVehicleNode and FindNode share one depth-first
 * search.
 */
#include "frontend/editor/trees.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "frontend/editor/param_table.hpp"
#include "platform/text/letter_case.hpp"
#include "platform/text/numbers.hpp"

namespace feeditor {

namespace {

// Pads to two digits: 3 gives "03" and 12 gives "12". It is used for unit labels and data-tree
// keys, so text sorting matches number order up to 99.
std::string two_digits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// Children of a sorted node are ordered by their text, case aside.
void sort_children(TreeNode& node) {
  // A stable sort keeps texts that are equal ignoring case in the order they were built.
  std::stable_sort(node.children.begin(), node.children.end(), [](const TreeNode& a, const TreeNode& b) {
    return platform::less_nocase(a.text, b.text);
  });
}

// Unit labels come from the unit's position (1-based) and unit keys from its code, so relabelling
// never changes a key.
void add_vehicle(TreeNode& group, const fecore::VehicleObject& v) {
  TreeNode& node = group.children.emplace_back();
  node.key = "lv" + std::to_string(v.VehicleCode());
  node.text = v.VehicleName();
  for (int n = 1; n <= v.NoofVehicleUnits(); ++n) {
    TreeNode& unit = node.children.emplace_back();
    unit.key = "lu" + std::to_string(v.VehicleUnit(n)->VehicleUnitCode());
    unit.text = "Unit " + two_digits(n);
  }
}

// Searches depth-first in pre-order and returns the first match, so a repeated key finds the node
// nearest the top.
TreeNode* find(TreeNode& root, std::string_view key) {
  if (root.key == key) return &root;
  for (TreeNode& child : root.children) {
    if (TreeNode* hit = find(child, key)) return hit;
  }
  return nullptr;
}

void clear_bold(TreeNode& node) {
  node.bold = false;
  for (TreeNode& child : node.children) clear_bold(child);
}

}  // namespace

const TreeNode* FindNode(const TreeNode& root, std::string_view key) {
  // The const_cast only lets the const lookup reuse the mutable search; the result goes back out
  // as const.
  return find(const_cast<TreeNode&>(root), key);
}

void MarkLoadedVehicleNode(TreeNode& root, std::string_view key) {
  // An empty key keeps the current mark. A key that is not in the tree clears every mark and sets
  // none.
  if (key.empty()) return;
  clear_bold(root);
  if (TreeNode* node = find(root, key)) node->bold = true;
}

TreeNode BuildVehicleListTree(const fecore::VehicleListObject& list, std::string_view key) {
  TreeNode root{.key = "Root", .text = "ALL VEHICLES", .tag = {}, .expanded = true, .bold = false, .children = {}};
  TreeNode& standard = root.children.emplace_back(
      TreeNode{.key = "Standard", .text = "Standard Vehicles", .tag = {}, .expanded = true, .bold = false,
               .children = {}});
  // Vehicles are 1-based and go in list order, not sorted.
  for (int i = 1; i <= list.NoOfStdVehicles(); ++i) add_vehicle(standard, *list.StdVehicle(i));
  TreeNode& custom = root.children.emplace_back(
      TreeNode{.key = "Custom", .text = "Custom Vehicles", .tag = {}, .expanded = false, .bold = false,
               .children = {}});
  for (int i = 1; i <= list.NoOfCustomVehicles(); ++i) add_vehicle(custom, *list.CustomVehicle(i));
  // A new tree has no bold node, so an empty key leaves it unmarked.
  MarkLoadedVehicleNode(root, key);
  return root;
}

std::string ShortestText(double value, const QLocale& locale) {
  QLocale format = locale;
  format.setNumberOptions(format.numberOptions() | QLocale::OmitGroupSeparator);
  if (platform::held_as_single(value)) {
    // The shortest digits that give the single back, read as a double.
    char digits[32];
    // to_chars of the float writes its shortest round-trip digits. For example, float 0.3 is the
    // double 0.30000001192…, which becomes "0.3" and is read back as the double 0.3. If either
    // conversion fails, the value is kept as it came.
    const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<float>(value));
    double shown = 0.0;
    if (written.ec == std::errc() && std::from_chars(digits, written.ptr, shown).ec == std::errc()) value = shown;
  }
  // The 'g' format with FloatingPointShortest switches to an exponent for very large or very small
  // values, such as "1e-20".
  return format.toString(value, 'g', QLocale::FloatingPointShortest).toStdString();
}

bool BuildSpecTree(const fecore::VehicleObject& vehicle, SpecTables& tables, bool& dataLoaded, const QLocale& locale,
                   TreeNode& tree) {
  // The vehicle's own values are refreshed before the unit check, so a unit-less vehicle still
  // updates them. Fill runs only once there are units.
  tables.FillVehicle(vehicle);
  if (vehicle.NoofVehicleUnits() == 0) return false;
  tables.Fill(vehicle);

  QLocale format = locale;
  format.setNumberOptions(format.numberOptions() | QLocale::OmitGroupSeparator);
  auto fixed = [&](double v, int decimals) { return format.toString(v, 'f', decimals).toStdString(); };
  auto shortest = [&](double v) { return ShortestText(v, locale); };

  TreeNode root{.key = "Root", .text = vehicle.VehicleName(), .tag = {}, .expanded = true, .bold = false,
                .children = {}};
  TreeNode& spec = root.children.emplace_back(
      TreeNode{.key = "Spec", .text = "Specification", .tag = {}, .expanded = true, .bold = false, .children = {}});
  // The order DKP, DT, MSA matches the name table. Index 2 (MSA) is in degrees with two decimals;
  // the others are in metres with three.
  const double vehValues[kVehParamCount] = {vehicle.DKP(), vehicle.DT(), vehicle.MSA()};
  for (int k = 0; k < kVehParamCount; ++k) {
    TreeNode& node = spec.children.emplace_back();
    node.key = "vs" + std::to_string(k);
    node.tag = "Vehicle";
    node.text = std::string(kVehParamNames[static_cast<std::size_t>(k)]) + " = " +
                (k == 2 ? fixed(vehValues[k], 2) + " degrees" : fixed(vehValues[k], 3) + " m");
  }
  sort_children(spec);
  for (int n = 1; n <= vehicle.NoofVehicleUnits(); ++n) {
    const fecore::VehicleUnitObject& unit = *vehicle.VehicleUnit(n);
    TreeNode& unode = root.children.emplace_back();
    unode.key = "vu" + std::to_string(unit.VehicleUnitCode());
    unode.text = "Unit " + two_digits(n);
    unode.tag = "VehUnit";
    for (int k = 0; k < kUnitParamCount; ++k) {
      TreeNode& node = unode.children.emplace_back();
      // For example, unit 3 parameter 9 gives "us03_09". The index stays in the key while sorting
      // reorders only the display.
      node.key = "us" + two_digits(n) + "_" + two_digits(k);
      node.tag = "Unit";
      node.text = std::string(kUnitParamNames[static_cast<std::size_t>(k)]) + " = " +
                  (k <= 8 ? fixed(unit.Value(k), 3) : shortest(unit.Value(k)));
    }
    sort_children(unode);
  }
  sort_children(root);
  // `tree` and `dataLoaded` change only here, after every step has run.
  tree = std::move(root);
  dataLoaded = true;
  return true;
}

}  // namespace feeditor
