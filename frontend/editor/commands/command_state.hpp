#pragma once
// What the editor window's menus, toolbars and panes show at a moment:
// enabled, checked and captions per menu item, enabled and pressed per
// toolbar button, the two selection keys and which optional panes are
// present; with the rules that enable the commands fitting the selection.
// The window mirrors this state into its widgets after every command.

#include <string>
#include <string_view>
#include <vector>

#include "frontend/editor/commands/command_tables.hpp"
#include "frontend/editor/commands/editor_actions.hpp"

namespace feeditor {

struct MenuItemState {
  std::string caption;
  bool separator = false;
  bool enabled = true;
  bool checked = false;
};

struct ToolButtonState {
  std::string key;
  std::string tooltip;
  ButtonStyle style = ButtonStyle::Button;
  bool enabled = true;
  bool pressed = false;
};

// The three optional panes: the lower pane with the whole-vehicle board
// (handle imgHorizSplit), the vehicle list beside it (imgSplitVeh) and the
// loaded vehicle's data tree (imgSplitVehUnit).
struct PaneViews {
  bool vehicleView = true;
  bool vehicleList = true;
  bool vehicleData = true;
};

class CommandState {
 public:
  // The state when the editor window opens. The two selection keys are kept
  // by their owner (the editing session); the rules here set and empty them.
  CommandState(std::string& vehicleKey, std::string& unitKey);

  // Menu items by their index from 1; std::out_of_range outside the menu.
  [[nodiscard]] MenuItemState& item(Menu menu, int index);
  [[nodiscard]] const MenuItemState& item(Menu menu, int index) const;
  [[nodiscard]] const std::vector<MenuItemState>& items(Menu menu) const;
  // Main toolbar buttons by key; std::out_of_range for a key it lacks.
  [[nodiscard]] ToolButtonState& button(std::string_view key);
  [[nodiscard]] const ToolButtonState& button(std::string_view key) const;
  [[nodiscard]] const std::vector<ToolButtonState>& toolbar() const { return toolbar_; }

  std::string& selectedVehicleKey;
  std::string& selectedUnitKey;
  PaneViews panes;
  // The unit editor's "previous" and "next" buttons.
  bool previousEnabled = false;
  bool nextEnabled = false;

  // Disables every command that depends on the selection and empties both
  // selection keys.
  void DisableSelectionCommands();
  // Back to nothing selected, with the commands on the loaded vehicle.
  void EnableLoadedVehicleCommands(const EditorFacts& facts);
  // A vehicle node of the list tree.
  void SelectionRuleV(const EditorFacts& facts, std::string_view key);
  // A unit node of the list tree.
  void SelectionRuleL(const EditorFacts& facts, std::string_view key);
  // A unit node of the loaded vehicle's data tree.
  void SelectionRuleU(const EditorFacts& facts, std::string_view key);
  // A click in the data tree.
  void SelectionRuleT(const EditorFacts& facts);

  // The print menu's unit items for the unit selector's text ("Unit 3").
  void SetPrintUnitCaption(std::string_view unitText);
  // "previous" for index >= 1, "next" below the last of `count` entries.
  void UpdateUnitNavButtons(int index, int count);

 private:
  // "Save Vehicle" in the Vehicle menu and the toolbar's "save" are one
  // command: enabled and disabled together.
  void EnableSave(bool enabled);

  std::vector<std::vector<MenuItemState>> menus_;
  std::vector<ToolButtonState> toolbar_;
};

}  // namespace feeditor
