#pragma once
// Folding the vehicle list tree from the toolbar: collapse leaves the root
// open and closes every node below it that has children; expand opens
// every node that has children.

#include "frontend/editor/trees.hpp"

namespace feeditor {

void CollapseVehicleListNodes(TreeNode& root);
void ExpandVehicleListNodes(TreeNode& root);

}  // namespace feeditor
