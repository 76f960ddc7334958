#pragma once
// The editor's one command dispatcher and the translation of its menus,
// toolbars and pane-header buttons into command keys; the enabling of the
// commands as the selection changes and the showing and hiding of the
// optional panes. Every step that leaves this state goes through
// `EditorActions`.

#include <string>
#include <string_view>

#include "frontend/core/application/skipped_steps.hpp"
#include "frontend/editor/commands/command_state.hpp"
#include "frontend/editor/commands/editor_actions.hpp"

namespace feeditor {

class EditorCommands {
 public:
  // With the selection keys of their owner, the editing session.
  EditorCommands(EditorActions& actions, std::string& selectedVehicleKey, std::string& selectedUnitKey);
  // With selection keys of its own.
  explicit EditorCommands(EditorActions& actions);
  EditorCommands(const EditorCommands&) = delete;
  EditorCommands& operator=(const EditorCommands&) = delete;

  // Runs the command of that key with its argument; a key that names no
  // command does nothing. A step that throws is skipped, kept, and the
  // command goes on with its next step.
  void ExecuteEditorCommand(std::string_view key, const std::string& argument);
  // The steps skipped since the last call, for the window to tell once the
  // user's action has ended.
  [[nodiscard]] fecore::SkippedSteps TakeSkippedSteps();

  // A menu item chosen, by its menu and index from 1.
  void MenuItemClicked(Menu menu, int index);
  // A main toolbar button clicked, by its key. A check button changes its
  // pressed state here, as the click reaches the toolbar.
  void ToolbarButtonClicked(std::string_view key);
  // The "Close" button of the vehicle list (index 1) or of the
  // whole-vehicle view (index 0).
  void VehiclePaneButtonClicked(int toolbarIndex);
  // A button of the loaded-vehicle pane's header (index 1: "Close") or of
  // the unit editor's header (index 0: button 1 "previous", 2 "next").
  void UnitPaneButtonClicked(int toolbarIndex, int button);

  // The enabling steps, also run by the trees, the unit selector, the
  // boards and the vehicle operations.
  void DisableSelectionCommands() { state_.DisableSelectionCommands(); }
  void EnableLoadedVehicleCommands();
  // Brings back the whole-vehicle view and the vehicle list.
  void ShowVehiclePanes();
  // Show or hide a pane as its toolbar button stands.
  void ApplyVehicleListView();
  void ApplyVehicleView();
  void ApplyVehicleDataView();

  [[nodiscard]] const CommandState& State() const { return state_; }
  [[nodiscard]] CommandState& State() { return state_; }

 private:
  // Runs one step; a step that throws is kept and passed over.
  template <class Step>
  void step(Step&& run);

  void run_command(std::string_view key, const std::string& argument);
  // Copy, delete, rename or export: only for a vehicle key; the selection
  // is emptied in any case.
  void vehicle_list_command(const std::string& argument, void (EditorActions::*operation)(const std::string&));
  void load_vehicle(const std::string& argument);
  void print(int kind);
  void save_vehicle();
  void save_vehicle_as();
  void paste_or_delete_unit(const std::string& argument, bool paste);
  void collapse_or_expand(bool expand);
  void get_loaded_vehicle();
  // A menu's View item toggles its toolbar button from the item's check.
  void toggle_from_view_item(int viewItem, std::string_view buttonKey);

  EditorActions& actions_;
  // The keys when no owner gives them; made before the state refers to them.
  std::string own_vehicle_key_;
  std::string own_unit_key_;
  CommandState state_;
  fecore::SkippedSteps skipped_;
};

}  // namespace feeditor
