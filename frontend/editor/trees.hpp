#pragma once
// The editor's two trees as node models in the order they are shown: the
// vehicle list tree (every standard and custom vehicle with its units) and
// the data tree of the loaded vehicle (its parameters with their values).

#include <QLocale>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/vehicles/vehicle.hpp"
#include "frontend/core/vehicles/vehicle_list.hpp"
#include "frontend/editor/data_tree_tables.hpp"

namespace feeditor {

struct TreeNode {
  std::string key;
  std::string text;
  std::string tag;
  bool expanded = false;
  bool bold = false;
  std::vector<TreeNode> children;  // in the order shown
};

// The vehicle list tree; the node of `key`, when not empty, is marked as
// the loaded vehicle.
[[nodiscard]] TreeNode BuildVehicleListTree(const fecore::VehicleListObject& list, std::string_view key);
// Makes the node of `key` the only bold node (nothing for an empty key).
void MarkLoadedVehicleNode(TreeNode& root, std::string_view key);

// The data tree of the vehicle, with the tables refilled and `dataLoaded`
// set. A vehicle without units refreshes only its own three values and
// leaves `tree` and `dataLoaded` as they were; false then.
bool BuildSpecTree(const fecore::VehicleObject& vehicle, SpecTables& tables, bool& dataLoaded, const QLocale& locale,
                   TreeNode& tree);

// A value in its shortest general form in the locale's number format,
// without group separators. A value held in single precision (the edits
// store their values so) shows the digits of that single: 1.2, not
// 1.2000000476837158.
[[nodiscard]] std::string ShortestText(double value, const QLocale& locale);

// The node of that key in the tree, or null.
[[nodiscard]] const TreeNode* FindNode(const TreeNode& root, std::string_view key);

}  // namespace feeditor
