#include "frontend/editor/commands/list_tree_folding.hpp"

#include <string>

namespace feeditor {
namespace {

// A node that shows the same text as the root counts as a root and stays open.
void collapse_below(TreeNode& node, const std::string& rootText) {
  for (TreeNode& child : node.children) {
    if (!child.children.empty() && child.text != rootText) {
      child.expanded = false;
    }
    collapse_below(child, rootText);
  }
}

void expand_all(TreeNode& node) {
  if (!node.children.empty()) {
    node.expanded = true;
  }
  for (TreeNode& child : node.children) {
    expand_all(child);
  }
}

}  // namespace

void CollapseVehicleListNodes(TreeNode& root) { collapse_below(root, root.text); }

void ExpandVehicleListNodes(TreeNode& root) { expand_all(root); }

}  // namespace feeditor
