// The commands offered for each selection, reached as the trees and the
// unit selector reach them: back to nothing selected, then the rule's key.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/editor/commands/command_keys.hpp"
#include "frontend/editor/commands/editor_commands.hpp"
#include "recording_actions.hpp"

namespace feeditor {
namespace {

using testing::Loaded;
using testing::RecordingActions;

// The selection-dependent commands that are enabled: menu items by
// caption, toolbar buttons by key.
std::vector<std::string> EnabledSelectionCommands(const CommandState& state) {
  // Only the selection-dependent VehList items are read: Load, Copy, Delete, Rename and Export at
  // 1, 3, 4, 6 and 9. Import (8) and Close (11) stay on and are left out. Each item is named by
  // its caption from the state.
  std::vector<std::string> on;
  for (int index : {1, 3, 4, 6, 9}) {
    if (state.item(Menu::VehList, index).enabled) on.push_back(state.item(Menu::VehList, index).caption);
  }
  // These Vehicle menu indexes hold the unit commands, Save Vehicle (7), Save Vehicle As (8) and
  // the Print submenu (10).
  for (int index : {1, 2, 3, 5, 7, 8, 10}) {
    if (state.item(Menu::Vehicle, index).enabled) on.push_back(state.item(Menu::Vehicle, index).caption);
  }
  // Buttons are named by key. "delete" stands for deleting either a vehicle or a unit.
  for (const char* key : {"loadnewvehicle", "save", "cutunit", "copyunit", "pasteunit", "delete"}) {
    if (state.button(key).enabled) on.push_back(key);
  }
  // Sorting lets a case list its expected commands in any order.
  std::sort(on.begin(), on.end());
  return on;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// One ExecuteEditorCommand call, with a key and its argument, as a tree or the unit selector sends
// it.
struct Click {
  std::string_view key;
  std::string argument;
};

// `enabled` is the expected set of selection commands. `selectedVehicle` and `selectedUnit` are
// the keys left after the clicks.
struct MatrixCase {
  std::string name;
  EditorFacts facts;
  std::vector<Click> clicks;
  std::vector<std::string> enabled;
  std::string selectedVehicle;
  std::string selectedUnit;
};

// lv2002, another custom vehicle, enables all five list commands plus delete and load. lv1003, a
// standard one, drops Delete and Rename. Unit 1 of three enables only insert, and only with a unit
// on the clipboard. With ten units, units 1 and 5 offer only delete. A list unit from another
// vehicle offers copy with three units loaded, but with ten its key is not kept at all.
TEST(CommandEnabling, SelectionMatrix) {
  const std::vector<MatrixCase> cases = {
      {"loaded custom vehicle clicked",
       Loaded("lv2001", 3),
       {{cmdkey::kVehicleListVehicleNode, "lv2001"}},
       {"Print", "Save Vehicle", "Save Vehicle As", "save"},
       "lv2001",
       ""},
      {"loaded standard vehicle clicked",
       Loaded("lv1001", 3),
       {{cmdkey::kVehicleListVehicleNode, "lv1001"}},
       {"Print", "Save Vehicle As"},
       "lv1001",
       ""},
      {"another standard vehicle clicked",
       Loaded("lv2001", 3),
       {{cmdkey::kVehicleListVehicleNode, "lv1003"}},
       {"Copy Vehicle", "Export Vehicle", "Load Vehicle", "loadnewvehicle"},
       "lv1003",
       ""},
      {"another custom vehicle clicked",
       Loaded("lv2001", 3),
       {{cmdkey::kVehicleListVehicleNode, "lv2002"}},
       {"Copy Vehicle", "Delete Vehicle", "Export Vehicle", "Load Vehicle", "Rename Vehicle", "delete",
        "loadnewvehicle"},
       "lv2002",
       ""},
      {"a vehicle clicked with none loaded",
       EditorFacts{},
       {{cmdkey::kVehicleListVehicleNode, "lv1002"}},
       {"Copy Vehicle", "Export Vehicle", "Load Vehicle", "loadnewvehicle"},
       "lv1002",
       ""},
      {"loaded unit 1, clipboard empty",
       Loaded("lv2001", 3),
       {{cmdkey::kLoadedUnitNode, "vu200101"}},
       {},
       "",
       "vu200101"},
      {"loaded unit 1, a unit on the clipboard",
       Loaded("lv2001", 3, true),
       {{cmdkey::kLoadedUnitNode, "vu200101"}},
       {"Insert Unit", "pasteunit"},
       "",
       "vu200101"},
      {"loaded unit 2",
       Loaded("lv2001", 3),
       {{cmdkey::kLoadedUnitNode, "vu200102"}},
       {"Copy Unit", "Delete Unit", "Insert Unit", "Move Unit", "copyunit", "cutunit", "delete", "pasteunit"},
       "",
       "vu200102"},
      {"10 units, unit 1",
       Loaded("lv2001", 10, true),
       {{cmdkey::kLoadedUnitNode, "vu200101"}},
       {"Delete Unit", "delete"},
       "",
       "vu200101"},
      {"10 units, unit 5",
       Loaded("lv2001", 10),
       {{cmdkey::kLoadedUnitNode, "vu200105"}},
       {"Delete Unit", "delete"},
       "",
       "vu200105"},
      {"unit 2 of another vehicle",
       Loaded("lv2001", 3),
       {{cmdkey::kVehicleListUnitNode, "lu100302"}},
       {"Copy Unit", "copyunit"},
       "",
       "lu100302"},
      {"unit 1 of another vehicle",
       Loaded("lv2001", 3),
       {{cmdkey::kVehicleListUnitNode, "lu100301"}},
       {},
       "",
       "lu100301"},
      {"unit 2 of the loaded vehicle in the list",
       Loaded("lv2001", 3),
       {{cmdkey::kVehicleListUnitNode, "lu200102"}},
       {},
       "",
       "lu200102"},
      {"unit 2 of another vehicle, 10 units loaded",
       Loaded("lv2001", 10),
       {{cmdkey::kVehicleListUnitNode, "lu100302"}},
       {},
       "",
       ""},
      {"unit selector on unit 2 selects the vehicle and the unit",
       Loaded("lv2001", 3),
       {{cmdkey::kVehicleListVehicleNode, "lv2001"}, {cmdkey::kLoadedUnitNode, "vu200102"}},
       {"Copy Unit", "Delete Unit", "Insert Unit", "Move Unit", "Print", "Save Vehicle", "Save Vehicle As", "copyunit",
        "cutunit", "delete", "pasteunit", "save"},
       "lv2001",
       "vu200102"},
      {"data tree clicked, custom vehicle",
       Loaded("lv2001", 3),
       {{cmdkey::kVehicleDataClick, ""}},
       {"Print", "Save Vehicle", "Save Vehicle As", "save"},
       "",
       ""},
      {"data tree clicked, standard vehicle",
       Loaded("lv1004", 3),
       {{cmdkey::kVehicleDataClick, ""}},
       {"Print", "Save Vehicle As"},
       "",
       ""},
  };
  for (const MatrixCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingActions actions;
    actions.facts = c.facts;
    EditorCommands commands(actions);
    // This enables the loaded vehicle's commands first, as after a load.
    commands.EnableLoadedVehicleCommands();
    // A click first returns to nothing selected.
    commands.DisableSelectionCommands();
    for (const Click& click : c.clicks) {
      commands.ExecuteEditorCommand(click.key, click.argument);
    }
    // Both sides are sorted, so only the set of enabled commands counts.
    EXPECT_EQ(EnabledSelectionCommands(commands.State()), Sorted(c.enabled));
    // The menu's Save Vehicle and the toolbar's save are one command.
    EXPECT_EQ(commands.State().item(Menu::Vehicle, 7).enabled, commands.State().button("save").enabled);
    EXPECT_EQ(commands.State().selectedVehicleKey, c.selectedVehicle);
    EXPECT_EQ(commands.State().selectedUnitKey, c.selectedUnit);
  }
}

// A fresh editor offers no selection command. Import and Close are on, both format items are off,
// the three pane buttons start pressed, View items 1, 3 and 4 start checked, and no key is
// selected.
TEST(CommandEnabling, WindowOpensWithOnlyTheAlwaysEnabledCommands) {
  RecordingActions actions;
  EditorCommands commands(actions);
  const CommandState& state = commands.State();
  EXPECT_TRUE(EnabledSelectionCommands(state).empty());
  EXPECT_TRUE(state.item(Menu::VehList, 8).enabled);   // Import Vehicle
  EXPECT_TRUE(state.item(Menu::VehList, 11).enabled);  // Close
  EXPECT_FALSE(state.item(Menu::Options, 1).enabled);
  EXPECT_FALSE(state.item(Menu::Options, 3).enabled);
  for (const char* key : {"tvvehunit", "dwgveh", "loadvehicle"}) {
    EXPECT_TRUE(state.button(key).pressed) << key;
  }
  for (int index : {1, 3, 4}) {
    EXPECT_TRUE(state.item(Menu::View, index).checked) << index;
  }
  EXPECT_TRUE(state.selectedVehicleKey.empty());
  EXPECT_TRUE(state.selectedUnitKey.empty());
}

// Commands on the list and on units end with nothing selected, so saving
// and printing wait for the next click; the format items stay on once a
// vehicle was loaded.
TEST(CommandEnabling, ListAndUnitCommandsLeaveNothingSelected) {
  // Each run loads lv2001 with a unit on the clipboard and then sets both keys, as the unit
  // selector on unit 2 does, before running one list or unit command.
  const std::vector<std::pair<std::string_view, std::string>> commandsRun = {
      {cmdkey::kCopyVehicle, "lv1002"},   {cmdkey::kDeleteVehicle, "lv2002"}, {cmdkey::kRenameVehicle, "lv2002"},
      {cmdkey::kExportVehicle, "lv1002"}, {cmdkey::kCutUnit, "vu200102"},     {cmdkey::kCopyUnit, "vu200102"},
      {cmdkey::kPasteUnit, "vu200102"},   {cmdkey::kDeleteUnit, "vu200102"},
  };
  for (const auto& [key, argument] : commandsRun) {
    SCOPED_TRACE(std::string(key));
    RecordingActions actions;
    actions.facts = Loaded("lv2001", 3, true);
    EditorCommands commands(actions);
    commands.ExecuteEditorCommand(cmdkey::kLoadVehicle, "lv2001");
    commands.ExecuteEditorCommand(cmdkey::kVehicleListVehicleNode, "lv2001");
    commands.ExecuteEditorCommand(cmdkey::kLoadedUnitNode, "vu200102");
    commands.ExecuteEditorCommand(key, argument);
    const CommandState& state = commands.State();
    EXPECT_TRUE(state.selectedVehicleKey.empty());
    EXPECT_TRUE(state.selectedUnitKey.empty());
    const std::vector<std::string> enabled = EnabledSelectionCommands(state);
    // Only insert and delete go back to the loaded vehicle's commands; the other commands leave
    // none enabled.
    const bool reEnabled = key == cmdkey::kPasteUnit || key == cmdkey::kDeleteUnit;
    // Insert and delete go back to the loaded vehicle's commands before they act.
    EXPECT_EQ(enabled,
              reEnabled ? Sorted({"Print", "Save Vehicle", "Save Vehicle As", "save"}) : std::vector<std::string>{});
    // The format items stay on after every command, because the load turned them on.
    EXPECT_TRUE(state.item(Menu::Options, 1).enabled);
    EXPECT_TRUE(state.item(Menu::Options, 3).enabled);
  }
}

// The facts are set after the click and before the load, standing for what the load leaves behind.
// Save is enabled for custom lv2003 but not for standard lv1003. Load is disabled afterwards and
// the vehicle selection is emptied.
TEST(CommandEnabling, LoadingEnablesSaveOnlyForACustomVehicle) {
  for (const auto& [key, custom] : {std::pair{"lv2003", true}, std::pair{"lv1003", false}}) {
    SCOPED_TRACE(key);
    RecordingActions actions;
    EditorCommands commands(actions);
    commands.ExecuteEditorCommand(cmdkey::kVehicleListVehicleNode, key);
    actions.facts = Loaded(key, 2);  // what the load leaves behind
    commands.ExecuteEditorCommand(cmdkey::kLoadVehicle, key);
    const CommandState& state = commands.State();
    EXPECT_EQ(state.item(Menu::Vehicle, 7).enabled, custom);
    EXPECT_EQ(state.button("save").enabled, custom);
    EXPECT_TRUE(state.item(Menu::Vehicle, 8).enabled);
    EXPECT_TRUE(state.item(Menu::Vehicle, 10).enabled);
    EXPECT_TRUE(state.item(Menu::Options, 1).enabled);
    EXPECT_FALSE(state.button("loadnewvehicle").enabled);
    EXPECT_TRUE(state.selectedVehicleKey.empty());
  }
}

// The argument of kPrintUnitCaption becomes the start of Print items 5 and 6: "Unit 3" gives "Unit
// 3 Drawing" and "Unit 3 Data".
TEST(CommandEnabling, UnitSelectorSetsThePrintCaptions) {
  RecordingActions actions;
  EditorCommands commands(actions);
  commands.ExecuteEditorCommand(cmdkey::kPrintUnitCaption, "Unit 3");
  EXPECT_EQ(commands.State().item(Menu::Print, 5).caption, "Unit 3 Drawing");
  EXPECT_EQ(commands.State().item(Menu::Print, 6).caption, "Unit 3 Data");
}

}  // namespace
}  // namespace feeditor
