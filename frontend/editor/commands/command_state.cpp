/*
 * Holds the editor window's live menu, toolbar and pane state, and the rules that enable commands
 * for the current selection. The constructor copies MenuTable and MainToolbarTable into one vector
 * per menu and one toolbar vector, then switches the selection commands off. Each rule writes the
 * clicked key through references into the session's strings and sets enabled flags, starting from
 * the DisableSelectionCommands reset. Items are found by their position from 1, so the hard-coded
 * indexes here follow the tables' order.
 */
#include "frontend/editor/commands/command_state.hpp"

#include <algorithm>
#include <stdexcept>

#include "frontend/editor/session/editor_key.hpp"

namespace feeditor {
namespace {

// Must follow the Menu enum's order: item() picks a menu's vector by the enum's value, so
// Menu::Print, the fourth enumerator, reads menus_[3].
constexpr Menu kMenus[] = {Menu::Main, Menu::VehList, Menu::Vehicle, Menu::Print,
                           Menu::View, Menu::Options, Menu::Help};

// The toolbar buttons and menu items that follow the selection.
constexpr std::string_view kSelectionButtons[] = {"loadnewvehicle", "save",      "cutunit",
                                                  "copyunit",       "pasteunit", "delete"};
// VehList positions from 1: Load, Copy, Delete, Rename and Export Vehicle.
constexpr int kSelectionVehListItems[] = {1, 3, 4, 6, 9};
// Vehicle menu positions: Move, Copy, Insert and Delete Unit, Save Vehicle, Save Vehicle As and
// Print.
constexpr int kSelectionVehicleItems[] = {1, 2, 3, 5, 7, 8, 10};

bool is_custom(std::string_view key) { return EditorKey::ListDigit(key) == EditorKey::kCustom; }

// The unit number of a unit key, 0 for any other key.
int unit_number(std::string_view key) {
  const auto parts = EditorKey::ParseUnit(key);
  return parts ? parts->unit : 0;
}

}  // namespace

CommandState::CommandState(std::string& vehicleKey, std::string& unitKey)
    : selectedVehicleKey(vehicleKey), selectedUnitKey(unitKey) {
  for (Menu menu : kMenus) {
    std::vector<MenuItemState> items;
    for (const MenuItemSpec& spec : MenuTable(menu)) {
      items.push_back({std::string(spec.caption), spec.separator, spec.enabled, spec.checked});
    }
    menus_.push_back(std::move(items));
  }
  for (const ToolButtonSpec& spec : MainToolbarTable()) {
    toolbar_.push_back(
        {std::string(spec.key), std::string(spec.tooltip), spec.style, true, spec.style == ButtonStyle::Check});
  }
  // Every button is built enabled, so this call is what turns the six selection buttons off; it
  // also empties the owner's two keys.
  DisableSelectionCommands();
}

MenuItemState& CommandState::item(Menu menu, int index) {
  auto& items = menus_.at(static_cast<std::size_t>(menu));
  if (index < 1 || index > static_cast<int>(items.size())) {
    throw std::out_of_range("menu item index");
  }
  return items[static_cast<std::size_t>(index - 1)];
}

const MenuItemState& CommandState::item(Menu menu, int index) const {
  return const_cast<CommandState*>(this)->item(menu, index);
}

const std::vector<MenuItemState>& CommandState::items(Menu menu) const {
  return menus_.at(static_cast<std::size_t>(menu));
}

ToolButtonState& CommandState::button(std::string_view key) {
  auto it = std::find_if(toolbar_.begin(), toolbar_.end(),
                         [&](const ToolButtonState& b) { return b.style != ButtonStyle::Separator && b.key == key; });
  if (it == toolbar_.end()) {
    throw std::out_of_range("toolbar key");
  }
  return *it;
}

const ToolButtonState& CommandState::button(std::string_view key) const {
  return const_cast<CommandState*>(this)->button(key);
}

void CommandState::DisableSelectionCommands() {
  for (std::string_view key : kSelectionButtons) {
    button(key).enabled = false;
  }
  for (int index : kSelectionVehListItems) {
    item(Menu::VehList, index).enabled = false;
  }
  for (int index : kSelectionVehicleItems) {
    item(Menu::Vehicle, index).enabled = false;
  }
  selectedVehicleKey.clear();
  selectedUnitKey.clear();
}

void CommandState::EnableSave(bool enabled) {
  item(Menu::Vehicle, 7).enabled = enabled;
  button("save").enabled = enabled;
}

void CommandState::EnableLoadedVehicleCommands(const EditorFacts& facts) {
  const bool custom = is_custom(facts.loadedVehicleKey);
  // The reset runs first so the flags set after it win: Format's two views, Save Vehicle As and
  // Print go on, and Save, set last, goes on only for a custom vehicle.
  DisableSelectionCommands();
  item(Menu::Options, 1).enabled = true;
  item(Menu::Options, 3).enabled = true;
  item(Menu::Vehicle, 10).enabled = true;
  item(Menu::Vehicle, 8).enabled = true;
  EnableSave(custom);
}

void CommandState::SelectionRuleV(const EditorFacts& facts, std::string_view key) {
  selectedVehicleKey = std::string(key);
  // A vehicle other than the loaded one can be loaded, copied, exported,
  // and when custom deleted or renamed; the loaded one saved and printed.
  const bool other = key != facts.loadedVehicleKey;
  button("loadnewvehicle").enabled = other;
  item(Menu::VehList, 1).enabled = other;
  item(Menu::VehList, 3).enabled = other;
  item(Menu::VehList, 9).enabled = other;
  item(Menu::Vehicle, 8).enabled = !other;
  item(Menu::Vehicle, 10).enabled = !other;
  // A non-custom vehicle leaves Delete, Rename and Save as they were. Example: clicking the loaded
  // custom vehicle turns Load, Copy, Export, Delete and Rename off and Save on.
  if (is_custom(key)) {
    item(Menu::VehList, 4).enabled = other;
    item(Menu::VehList, 6).enabled = other;
    button("delete").enabled = other;
    EnableSave(!other);
  }
}

void CommandState::SelectionRuleL(const EditorFacts& facts, std::string_view key) {
  // With ten or more units loaded, not even the key is recorded.
  if (facts.loadedUnitCount >= 10) {
    return;
  }
  selectedUnitKey = std::string(key);
  // Only copying is offered for another vehicle's units, never of its first.
  if (unit_number(key) >= 2 && EditorKey::VehiclePart(key) != EditorKey::VehiclePart(facts.loadedVehicleKey)) {
    item(Menu::Vehicle, 2).enabled = true;
    button("copyunit").enabled = true;
  }
}

void CommandState::SelectionRuleU(const EditorFacts& facts, std::string_view key) {
  selectedUnitKey = std::string(key);
  const int unit = unit_number(key);
  // Example: below ten units, unit 1 offers Insert only while the clipboard holds a unit; unit 3
  // turns on Move, Copy, Insert, Delete and their four buttons; a key that is no unit changes only
  // the recorded key.
  if (facts.loadedUnitCount >= 10) {
    item(Menu::Vehicle, 5).enabled = true;
    button("delete").enabled = true;
  } else if (unit == 1) {
    item(Menu::Vehicle, 3).enabled = facts.clipboardHoldsUnit;
    button("pasteunit").enabled = facts.clipboardHoldsUnit;
  } else if (unit >= 2) {
    for (int index : {1, 2, 3, 5}) {
      item(Menu::Vehicle, index).enabled = true;
    }
    for (std::string_view b : {"copyunit", "delete", "cutunit", "pasteunit"}) {
      button(b).enabled = true;
    }
  }
}

void CommandState::SelectionRuleT(const EditorFacts& facts) {
  if (is_custom(facts.loadedVehicleKey)) EnableSave(true);
  item(Menu::Vehicle, 8).enabled = true;
  item(Menu::Vehicle, 10).enabled = true;
}

void CommandState::SetPrintUnitCaption(std::string_view unitText) {
  // Example: "Unit 3" gives "Unit 3 Drawing" and "Unit 3 Data".
  item(Menu::Print, 5).caption = std::string(unitText) + " Drawing";
  item(Menu::Print, 6).caption = std::string(unitText) + " Data";
}

void CommandState::UpdateUnitNavButtons(int index, int count) {
  // Example: index 0 of 3 enables next only; index 2 of 3 enables previous only; index -1 of 0
  // enables neither.
  previousEnabled = index >= 1;
  nextEnabled = index < count - 1;
}

}  // namespace feeditor
