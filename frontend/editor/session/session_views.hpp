#pragma once
// What the editing session and the vehicle operations ask of the editor
// window: the unit selector, the two trees, the pane headers with the status
// bar, the mouse pointer, and the commands that belong to the dispatcher and
// the vehicle operations. The window implements
// them with Qt; tests use the recording forms of recording_views.hpp.

#include <string>
#include <string_view>
#include <vector>

#include "frontend/editor/trees.hpp"

namespace feeditor {

// The unit selector: "Unit 1" .. "Unit n" with the previous and next buttons
// beside it. Showing a selection raises no selection event: the session runs
// the unit selection itself.
class UnitSelectorView {
 public:
  virtual ~UnitSelectorView() = default;
  // These entries, with the one at `index` selected (-1: none).
  virtual void ShowEntries(const std::vector<std::string>& entries, int index) = 0;
  virtual void ShowIndex(int index) = 0;
  virtual void SetTooltip(const std::string& text) = 0;
  virtual void SetNavButtons(bool previousEnabled, bool nextEnabled) = 0;
};

// One of the two trees. Nodes are named by their keys; a key the tree does
// not hold is passed over.
class EditorTreeView {
 public:
  virtual ~EditorTreeView() = default;
  // Every node afresh, in the model's order, expanded as the model says.
  virtual void ShowTree(const TreeNode& root) = 0;
  // No nodes.
  virtual void Clear() = 0;
  // That node bold and every other node normal.
  virtual void MarkBold(const std::string& key) = 0;
  virtual void ExpandNode(const std::string& key) = 0;
  // Scrolls the node into view.
  virtual void EnsureVisible(const std::string& key) = 0;
  virtual void SelectNode(const std::string& key) = 0;
  virtual void Refresh() = 0;
  // The node's text in pure blue: a vehicle just added by a copy or an import.
  virtual void ShowNodeBlue(const std::string& key) = 0;
};

// The pane headers that carry tooltips.
enum class PaneItem {
  UnitHeader,     // the unit board's header with the unit selector
  DataHeader,     // the loaded vehicle's data pane: header
  DataTitle,      // ... and its title label
  VehicleHeader,  // the vehicle board's pane: header
  VehicleTitle,   // ... and its title label
};

class PaneTextsView {
 public:
  virtual ~PaneTextsView() = default;
  virtual void SetTooltip(PaneItem item, const std::string& text) = 0;
  // The vehicle board pane's title: the loaded vehicle's description.
  virtual void SetVehicleViewTitle(const std::string& text) = 0;
  // Status bar panel, from 1.
  virtual void SetStatusPanel(int panel, const std::string& text) = 0;
};

// The mouse pointer over the editor's windows.
class PointerView {
 public:
  virtual ~PointerView() = default;
  // The busy pointer on or off.
  virtual void SetBusy(bool busy) = 0;
};

// The parts of the editor that other rooms build: the command dispatcher
// with the enabling rules, and saving the loaded vehicle.
class EditorHooks {
 public:
  virtual ~EditorHooks() = default;
  // `key` is one of the dispatcher's command keys (command_keys.hpp).
  virtual void ExecuteEditorCommand(std::string_view key, const std::string& argument) = 0;
  // Switches the selection-dependent commands off; the session has emptied
  // its selection keys already.
  virtual void DisableSelectionCommands() = 0;
  // Brings the vehicle board and the vehicle list back.
  virtual void ShowVehiclePanes() = 0;
  // Saves the loaded vehicle; false when it was not saved.
  virtual bool SaveLoadedVehicle() = 0;
};

}  // namespace feeditor
