/*
 * Tests the two folding helpers on a small vehicle list tree. The first test checks that
 * collapsing leaves only the root open. The second checks that expanding opens every node that has
 * children and leaves the leaves closed.
 */
#include "frontend/editor/commands/list_tree_folding.hpp"

#include <gtest/gtest.h>

#include <string>

namespace feeditor {
namespace {

// Builds a node by value, moving each argument in. Children default to none, so a call without
// them makes a leaf.
TreeNode Node(std::string key, std::string text, bool expanded, std::vector<TreeNode> children = {}) {
  TreeNode n;
  n.key = std::move(key);
  n.text = std::move(text);
  n.expanded = expanded;
  n.children = std::move(children);
  return n;
}

// The list tree as built: root and standard group open, custom closed.
TreeNode ListTree() {
  return Node(
      "Root", "ALL VEHICLES", true,
      {Node("Standard", "Standard Vehicles", true,
            {Node("lv1001", "TRUCK", true, {Node("lu100101", "Unit 01", false)})}),
       Node("Custom", "Custom Vehicles", false,
            {Node("lv2001", "MINE", false, {Node("lu200101", "Unit 01", false)}), Node("lv2002", "EMPTY", false)})});
}

// Expanding first means the collapse starts from a fully open tree, so each false below comes from
// the collapse and not from how ListTree built the node.
TEST(ListTreeFolding, CollapseKeepsOnlyTheRootOpen) {
  TreeNode tree = ListTree();
  ExpandVehicleListNodes(tree);
  CollapseVehicleListNodes(tree);
  EXPECT_TRUE(tree.expanded);
  EXPECT_FALSE(tree.children[0].expanded);
  EXPECT_FALSE(tree.children[0].children[0].expanded);
  EXPECT_FALSE(tree.children[1].expanded);
  EXPECT_FALSE(tree.children[1].children[0].expanded);
}

// Collapsing first means each true below comes from the expand, including on the closed Custom
// branch.
TEST(ListTreeFolding, ExpandOpensEveryNodeWithChildren) {
  TreeNode tree = ListTree();
  CollapseVehicleListNodes(tree);
  ExpandVehicleListNodes(tree);
  EXPECT_TRUE(tree.expanded);
  EXPECT_TRUE(tree.children[0].expanded);
  EXPECT_TRUE(tree.children[0].children[0].expanded);
  EXPECT_TRUE(tree.children[1].expanded);
  EXPECT_TRUE(tree.children[1].children[0].expanded);
  // A vehicle without units and the unit nodes have nothing to open.
  EXPECT_FALSE(tree.children[1].children[1].expanded);
  // The unit under MINE has no children, so expanding leaves it closed just like the EMPTY
  // vehicle.
  EXPECT_FALSE(tree.children[1].children[0].children[0].expanded);
}

}  // namespace
}  // namespace feeditor
