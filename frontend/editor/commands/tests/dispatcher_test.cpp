// The dispatcher's keys and the translation of menus and toolbar buttons
// into them, seen through the calls the editor receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/editor/commands/command_keys.hpp"
#include "frontend/editor/commands/editor_commands.hpp"
#include "recording_actions.hpp"

namespace feeditor {
namespace {

using testing::Loaded;
using testing::RecordingActions;
using Calls = std::vector<std::string>;

struct KeyCase {
  std::string name;
  EditorFacts facts;
  std::string key;
  std::string argument;
  Calls calls;
};

// The keys go straight through ExecuteEditorCommand with no selection click first, so these cases
// test each key's own guards: what kind of key the argument is ("lv" vehicle, "lu" list unit, "vu"
// loaded unit, or a group text such as "Standard" or "Root"), and whether the loaded vehicle is
// custom or standard.
TEST(EditorDispatcher, KeysReachTheirStepsOnlyWhereTheyApply) {
  // Going by the save cases below, lv2001 counts as a custom vehicle, which can be saved, and
  // lv1001 as a standard one, for which save does nothing. Both are loaded with three units.
  const EditorFacts custom = Loaded("lv2001", 3);
  const EditorFacts standard = Loaded("lv1001", 3);
  // An empty `calls` means the key must reach no editor step at all. Unit insert and delete always
  // let pending events run before they act. Save as runs four calls in order, ending with loading
  // the new key lv2004. Print keys map to kinds 1, 3, 6 and 8.
  const std::vector<KeyCase> cases = {
      {"unknown key", custom, "MNUVEHLIST_FOO", "lv1002", {}},
      {"keys are case-sensitive", custom, "mnuvehicle_save", "", {}},
      {"help", custom, "MNUHELP_CONTENTS", "", {"ShowHelpContents()"}},
      {"about", custom, "MNUHELP_ABOUT", "", {"ShowAbout()"}},
      {"load a vehicle", custom, "MNUVEHLIST_LOAD", "lv1002", {"LoadVehicleFromList(lv1002)"}},
      {"load ignores a group node", custom, "MNUVEHLIST_LOAD", "Standard", {}},
      {"load ignores an empty selection", custom, "MNUVEHLIST_LOAD", "", {}},
      {"copy a vehicle", custom, "MNUVEHLIST_COPY", "lv1002", {"CopyVehicle(lv1002)"}},
      {"copy needs a vehicle key", custom, "MNUVEHLIST_COPY", "lu100102", {}},
      {"delete a vehicle", custom, "MNUVEHLIST_DELETE", "lv2002", {"DeleteVehicle(lv2002)"}},
      {"rename a vehicle", custom, "MNUVEHLIST_RENAME", "lv2002", {"RenameVehicle(lv2002)"}},
      {"rename needs a vehicle key", custom, "MNUVEHLIST_RENAME", "Root", {}},
      {"import", custom, "MNUVEHLIST_IMPORT", "", {"ImportVehicles()"}},
      {"export", custom, "MNUVEHLIST_EXPORT", "lv1002", {"ExportSelectedVehicle(lv1002)"}},
      {"cut a unit", custom, "MNUVEHICLE_CUT", "vu200102", {"CutUnit(vu200102)"}},
      {"copy a unit", custom, "MNUVEHICLE_COPY", "lu100302", {"CopyUnit(lu100302)"}},
      {"insert a unit lets events run first",
       custom,
       "MNUVEHICLE_PASTE",
       "vu200102",
       {"ProcessPendingEvents()", "PasteUnit(vu200102)"}},
      {"delete a unit lets events run first",
       custom,
       "MNUVEHICLE_DELETE",
       "vu200103",
       {"ProcessPendingEvents()", "DeleteUnit(vu200103)"}},
      {"save a custom vehicle", custom, "MNUVEHICLE_SAVE", "", {"SaveCustomVehicle(lv2001)"}},
      {"save does nothing for a standard vehicle", standard, "MNUVEHICLE_SAVE", "", {}},
      {"save as",
       standard,
       "MNUVEHICLE_SAVEAS",
       "",
       {"SaveVehicleAsNew(New Vehicle,Description)", "SyncLoadedVehicleCodeByName(Truck9)",
        "BuildVehicleListTree(lv2004)", "LoadVehicleFromList(lv2004)"}},
      {"save as needs a loaded vehicle", EditorFacts{}, "MNUVEHICLE_SAVEAS", "", {}},
      {"unit format", custom, "MNUOPTIONS_UNITVIEW", "", {"ShowFormatDialog(MNUOPTIONS_UNITVIEW)"}},
      {"vehicle format", custom, "MNUOPTIONS_VEHVIEW", "", {"ShowFormatDialog(MNUOPTIONS_VEHVIEW)"}},
      {"print the vehicle drawing", custom, "MNUPRINT_VEH_DWG", "", {"PrintEditorItem(1)"}},
      {"print every unit's data", custom, "MNUPRINT_ALLUNITS_DATA", "", {"PrintEditorItem(3)"}},
      {"print the unit's data", custom, "MNUPRINT_UNIT_DATA", "", {"PrintEditorItem(6)"}},
      {"print the definitions", custom, "MNUPRINT_PARAMDEF", "", {"PrintEditorItem(8)"}},
      {"unit board click selects the loaded vehicle",
       custom,
       "GETLOADEDVEHICLE",
       "",
       {"SelectVehicleListNode(lv2001)"}},
      {"unit board click with nothing loaded", EditorFacts{}, "GETLOADEDVEHICLE", "", {}},
  };
  // Each case gets a fresh RecordingActions and EditorCommands, so no calls or selection keys
  // carry over from one case to the next. The one-argument constructor gives the commands
  // selection keys of their own.
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingActions actions;
    actions.facts = c.facts;
    EditorCommands commands(actions);
    commands.ExecuteEditorCommand(c.key, c.argument);
    EXPECT_EQ(actions.calls, c.calls);
  }
}

// The same object receives three keys in turn, and only the first one is known.
TEST(EditorDispatcher, UnknownKeyChangesNothing) {
  RecordingActions actions;
  actions.facts = Loaded("lv2001", 3);
  EditorCommands commands(actions);
  // Clicking lv2002, another custom vehicle, selects it and enables the toolbar's "delete", as the
  // enabling matrix shows.
  commands.ExecuteEditorCommand(cmdkey::kVehicleListVehicleNode, "lv2002");
  // Neither a misspelt key nor an empty one may replace that selection, change the enabling, or
  // call the editor.
  commands.ExecuteEditorCommand("VL_VEHICLENODE", "lv2001");
  commands.ExecuteEditorCommand("", "lv2001");
  EXPECT_EQ(commands.State().selectedVehicleKey, "lv2002");
  EXPECT_TRUE(commands.State().button("delete").enabled);
  EXPECT_TRUE(actions.calls.empty());
}

// With the unit selector on unit 2 both keys are set: the toolbar's
// "delete" cannot tell what to delete and does nothing, while the menu's
// "Delete Unit" deletes the unit.
TEST(EditorDispatcher, ToolbarDeleteActsOnlyWithExactlyOneKeySet) {
  // In each case the clicks set the selection keys and then the toolbar's "delete" is pressed.
  // `calls` is everything that press must produce.
  struct Case {
    std::string name;
    std::vector<std::pair<std::string_view, std::string>> clicks;
    Calls calls;
  };
  const std::vector<Case> cases = {
      {"a vehicle selected", {{cmdkey::kVehicleListVehicleNode, "lv2002"}}, {"DeleteVehicle(lv2002)"}},
      {"a unit selected", {{cmdkey::kLoadedUnitNode, "vu200102"}}, {"ProcessPendingEvents()", "DeleteUnit(vu200102)"}},
      {"both selected by the unit selector",
       {{cmdkey::kVehicleListVehicleNode, "lv2001"}, {cmdkey::kLoadedUnitNode, "vu200102"}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingActions actions;
    actions.facts = Loaded("lv2001", 3);
    EditorCommands commands(actions);
    // This returns to nothing selected before the clicks, as the trees do.
    commands.DisableSelectionCommands();
    for (const auto& [key, argument] : c.clicks) {
      commands.ExecuteEditorCommand(key, argument);
    }
    // The button is enabled in every case, so an empty `calls` in the third case comes from both
    // keys being set, not from a disabled button.
    ASSERT_TRUE(commands.State().button("delete").enabled);
    commands.ToolbarButtonClicked("delete");
    EXPECT_EQ(actions.calls, c.calls);
  }

  // Neither key set: nothing, even with the button enabled.
  RecordingActions actions;
  actions.facts = Loaded("lv2001", 3);
  EditorCommands commands(actions);
  // The button is enabled by hand while both keys stay empty, so the key check alone has to stop
  // the click.
  commands.State().button("delete").enabled = true;
  commands.ToolbarButtonClicked("delete");
  EXPECT_TRUE(actions.calls.empty());

  // Both keys set: the menu's "Delete Unit" acts.
  commands.ExecuteEditorCommand(cmdkey::kVehicleListVehicleNode, "lv2001");
  commands.ExecuteEditorCommand(cmdkey::kLoadedUnitNode, "vu200102");
  // Vehicle menu item 5 is "Delete Unit". Unlike the toolbar button, it acts on the unit key even
  // though the vehicle key is set too.
  commands.MenuItemClicked(Menu::Vehicle, 5);
  EXPECT_EQ(actions.calls, (Calls{"ProcessPendingEvents()", "DeleteUnit(vu200102)"}));
}

// Each case loads, clears the selection and clicks lv2002, another custom vehicle, so the items
// and buttons for a selected vehicle are enabled and must pass lv2002 as their argument. For menu
// cases `button` is left unused, and for toolbar cases `menu` and `index` are.
TEST(EditorDispatcher, MenusAndToolbarSendTheSelectionTheyStandFor) {
  struct Case {
    std::string name;
    bool loaded;
    bool toolbar;  // else menu
    Menu menu;
    int index;
    std::string_view button;
    Calls calls;
  };
  // Indexes count from 1 and include separators. VehList 2 is a separator and 12 lies past Close
  // at 11, so neither gives a call. Vehicle 10 opens the Print submenu rather than running
  // anything. Print items act only when a vehicle is loaded, and Options 3 opens the vehicle
  // format dialog.
  const std::vector<Case> cases = {
      {"Load Vehicle", true, false, Menu::VehList, 1, {}, {"LoadVehicleFromList(lv2002)"}},
      {"Copy Vehicle", true, false, Menu::VehList, 3, {}, {"CopyVehicle(lv2002)"}},
      {"Delete Vehicle", true, false, Menu::VehList, 4, {}, {"DeleteVehicle(lv2002)"}},
      {"Rename Vehicle", true, false, Menu::VehList, 6, {}, {"RenameVehicle(lv2002)"}},
      {"Import Vehicle", true, false, Menu::VehList, 8, {}, {"ImportVehicles()"}},
      {"Export Vehicle", true, false, Menu::VehList, 9, {}, {"ExportSelectedVehicle(lv2002)"}},
      {"Close", true, false, Menu::VehList, 11, {}, {"CloseEditor()"}},
      {"a separator", true, false, Menu::VehList, 2, {}, {}},
      {"an index past the menu", true, false, Menu::VehList, 12, {}, {}},
      {"Print is a submenu", true, false, Menu::Vehicle, 10, {}, {}},
      {"print with a vehicle loaded", true, false, Menu::Print, 5, {}, {"PrintEditorItem(5)"}},
      {"print with none loaded", false, false, Menu::Print, 8, {}, {}},
      {"format with a vehicle loaded", true, false, Menu::Options, 3, {}, {"ShowFormatDialog(MNUOPTIONS_VEHVIEW)"}},
      {"Contents", true, false, Menu::Help, 1, {}, {"ShowHelpContents()"}},
      {"About", true, false, Menu::Help, 3, {}, {"ShowAbout()"}},
      {"load button", true, true, Menu::Main, 0, "loadnewvehicle", {"LoadVehicleFromList(lv2002)"}},
      {"help button", true, true, Menu::Main, 0, "hlp", {"ShowHelpContents()"}},
      {"unknown button", true, true, Menu::Main, 0, "print", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingActions actions;
    // With nothing loaded the facts stay default, and the "print with none loaded" case relies on
    // that.
    actions.facts = c.loaded ? Loaded("lv2001", 3) : EditorFacts{};
    EditorCommands commands(actions);
    // The loaded vehicle's commands are enabled first, as after a load, and then the selection is
    // cleared, in the same order the trees use.
    commands.EnableLoadedVehicleCommands();
    commands.DisableSelectionCommands();
    commands.ExecuteEditorCommand(cmdkey::kVehicleListVehicleNode, "lv2002");
    if (c.toolbar) {
      commands.ToolbarButtonClicked(c.button);
    } else {
      commands.MenuItemClicked(c.menu, c.index);
    }
    EXPECT_EQ(actions.calls, c.calls);
  }
}

// Insert and delete empty the selection before they act: the unit they act
// on is the one selected when the command was chosen.
TEST(EditorDispatcher, UnitCommandsTakeTheSelectedUnit) {
  // `menuIndex` is the Vehicle menu item. An empty `button` marks Delete Unit, which has no
  // toolbar button of its own here; the toolbar's "delete" is covered above.
  struct Case {
    int menuIndex;
    std::string_view button;
    Calls calls;
  };
  const std::vector<Case> cases = {
      {1, "cutunit", {"CutUnit(vu200102)"}},
      {2, "copyunit", {"CopyUnit(vu200102)"}},
      {3, "pasteunit", {"ProcessPendingEvents()", "PasteUnit(vu200102)"}},
      {5, {}, {"ProcessPendingEvents()", "DeleteUnit(vu200102)"}},
  };
  for (const Case& c : cases) {
    for (bool byToolbar : {false, true}) {
      // This skips the toolbar route for the command without a button.
      if (byToolbar && c.button.empty()) continue;
      SCOPED_TRACE(::testing::Message() << c.menuIndex << (byToolbar ? " toolbar" : " menu"));
      RecordingActions actions;
      actions.facts = Loaded("lv2001", 3);
      EditorCommands commands(actions);
      // Selecting unit 2 of the loaded three-unit vehicle enables cut, copy, insert and delete, so
      // both routes reach their command.
      commands.ExecuteEditorCommand(cmdkey::kLoadedUnitNode, "vu200102");
      if (byToolbar) {
        commands.ToolbarButtonClicked(c.button);
      } else {
        commands.MenuItemClicked(Menu::Vehicle, c.menuIndex);
      }
      EXPECT_EQ(actions.calls, c.calls);
      // The unit key is emptied whichever route ran the command.
      EXPECT_TRUE(commands.State().selectedUnitKey.empty());
    }
  }
}

// The vehicle key is written straight into the state after the selection commands are disabled,
// skipping the click that would enable them. Disabled items and buttons must ignore that key. The
// same goes for Options 1, which starts disabled until a load turns it on.
TEST(EditorDispatcher, DisabledItemsAndButtonsGiveNoCommand) {
  RecordingActions actions;
  actions.facts = Loaded("lv2001", 3);
  EditorCommands commands(actions);
  commands.DisableSelectionCommands();
  commands.State().selectedVehicleKey = "lv2002";
  commands.MenuItemClicked(Menu::VehList, 1);
  commands.MenuItemClicked(Menu::VehList, 4);
  commands.ToolbarButtonClicked("loadnewvehicle");
  commands.MenuItemClicked(Menu::Options, 1);
  EXPECT_TRUE(actions.calls.empty());
}

// `changed` and `modified` become the facts loadedVehicleChanged and vehicleModified. `answer` is
// what the save confirmation returns.
struct LoadCase {
  std::string name;
  bool changed;
  bool modified;
  bool answer;  // false: Cancel
  Calls calls;
};

// Loading another vehicle over unsaved changes asks first. Yes and No go on
// to load; Cancel keeps the loaded vehicle with its changes.
TEST(EditorDispatcher, LoadAsksAboutUnsavedChanges) {
  // The question is asked only when both flags are set. Yes or No clears the modified flag and
  // then loads lv1002 over lv2001. Cancel stops right after the question.
  const std::vector<LoadCase> cases = {
      {"no changes", false, false, true, {"LoadVehicleFromList(lv1002)"}},
      {"changed but saved", true, false, true, {"LoadVehicleFromList(lv1002)"}},
      {"unsaved, answered Yes or No",
       true,
       true,
       true,
       {"ConfirmSaveVehicle()", "ClearVehicleModified()", "LoadVehicleFromList(lv1002)"}},
      {"unsaved, answered Cancel", true, true, false, {"ConfirmSaveVehicle()"}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingActions actions;
    actions.facts = Loaded("lv2001", 3);
    actions.facts.loadedVehicleChanged = c.changed;
    actions.facts.vehicleModified = c.modified;
    actions.confirmAnswer = c.answer;
    EditorCommands commands(actions);
    // The click makes lv1002 the selection first, so the test can see whether the load empties it.
    commands.ExecuteEditorCommand(cmdkey::kVehicleListVehicleNode, "lv1002");
    commands.ExecuteEditorCommand(cmdkey::kLoadVehicle, "lv1002");
    EXPECT_EQ(actions.calls, c.calls);
    // Only a cancelled load keeps the selection.
    EXPECT_EQ(commands.State().selectedVehicleKey, c.answer ? "" : "lv1002");
  }
}

// `failing` names the one editor call that throws. The command itself must not throw; it must
// still run its later steps and record exactly one skipped step, "<name> failed".
TEST(EditorDispatcher, AFailingStepIsSkippedAndTheCommandGoesOn) {
  struct Case {
    std::string failing;
    std::string_view key;
    Calls calls;
  };
  // When the sync fails during save as, the rebuild and the load still run, but with an empty key
  // instead of lv2004. When ExpandVehicleList fails, the loaded vehicle's node lv2001 is still
  // selected.
  const std::vector<Case> cases = {
      {"SyncLoadedVehicleCodeByName",
       cmdkey::kSaveVehicleAs,
       {"SaveVehicleAsNew(New Vehicle,Description)", "SyncLoadedVehicleCodeByName(Truck9)", "BuildVehicleListTree()",
        "LoadVehicleFromList()"}},
      {"ProcessPendingEvents", cmdkey::kPasteUnit, {"ProcessPendingEvents()", "PasteUnit(vu200102)"}},
      {"ExpandVehicleList", cmdkey::kExpand, {"ExpandVehicleList()", "SelectVehicleListNode(lv2001)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    RecordingActions actions;
    actions.facts = Loaded("lv2001", 3);
    actions.failingStep = c.failing;
    EditorCommands commands(actions);
    // The "vu200102" argument matters only to the paste. Save as and expand pass it to none of
    // their calls.
    EXPECT_NO_THROW(commands.ExecuteEditorCommand(c.key, "vu200102"));
    EXPECT_EQ(actions.calls, c.calls);
    // The step passed over is kept for the window to tell, once.
    EXPECT_EQ(commands.TakeSkippedSteps().text(), c.failing + " failed");
    // Taking the skipped steps empties them, so a second take finds nothing.
    EXPECT_TRUE(commands.TakeSkippedSteps().empty());
  }

  // A load that fails still ends with the loaded vehicle's commands.
  RecordingActions actions;
  actions.facts = Loaded("lv2001", 3);
  actions.failingStep = "LoadVehicleFromList";
  EditorCommands commands(actions);
  // Here the load itself throws, and the command must still end with the loaded vehicle's commands
  // on: Options 1 for format and Vehicle 8.
  commands.ExecuteEditorCommand(cmdkey::kLoadVehicle, "lv2002");
  EXPECT_TRUE(commands.State().item(Menu::Options, 1).enabled);
  EXPECT_TRUE(commands.State().item(Menu::Vehicle, 8).enabled);
}

// When SaveVehicleAsNew reports failure, no sync, rebuild or load follows, and the lv1001
// selection is kept.
TEST(EditorDispatcher, SaveAsThatIsRefusedStopsThere) {
  RecordingActions actions;
  actions.facts = Loaded("lv1001", 3);
  actions.saveAsSucceeds = false;
  EditorCommands commands(actions);
  commands.ExecuteEditorCommand(cmdkey::kVehicleListVehicleNode, "lv1001");
  commands.ExecuteEditorCommand(cmdkey::kSaveVehicleAs, "");
  EXPECT_EQ(actions.calls, (Calls{"SaveVehicleAsNew(New Vehicle,Description)"}));
  EXPECT_EQ(commands.State().selectedVehicleKey, "lv1001");
}

// `index` is the unit selector's starting position among three units (0 to 2). Button 1 is
// "previous" and button 2 is "next". `after` is the position left in the facts, and
// `previous`/`next` are the enabled flags afterwards. From 1, "previous" moves to 0 and disables
// itself; at 0 or 2 the button makes no call but the flags are still set.
TEST(EditorDispatcher, PreviousAndNextMoveTheUnitSelectorWithinItsList) {
  struct Case {
    int index;
    int button;
    Calls calls;
    int after;
    bool previous;
    bool next;
  };
  const std::vector<Case> cases = {
      {1, 1, {"SetUnitSelectorIndex(0)"}, 0, false, true},
      {1, 2, {"SetUnitSelectorIndex(2)"}, 2, true, false},
      {0, 1, {}, 0, false, true},
      {2, 2, {}, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.index << " button " << c.button);
    RecordingActions actions;
    actions.facts = Loaded("lv2001", 3);
    actions.facts.unitSelectorIndex = c.index;
    EditorCommands commands(actions);
    // Toolbar index 0 is the unit editor's header, which carries previous and next.
    commands.UnitPaneButtonClicked(0, c.button);
    EXPECT_EQ(actions.calls, c.calls);
    EXPECT_EQ(actions.facts.unitSelectorIndex, c.after);
    EXPECT_EQ(commands.State().previousEnabled, c.previous);
    EXPECT_EQ(commands.State().nextEnabled, c.next);
  }
}

// Collapse makes a single call. Expand also reselects the loaded vehicle's node, lv2001.
TEST(EditorDispatcher, CollapseAndExpandFollowTheirButtons) {
  RecordingActions actions;
  actions.facts = Loaded("lv2001", 3);
  EditorCommands commands(actions);
  commands.ToolbarButtonClicked("collapse");
  commands.ToolbarButtonClicked("expand");
  EXPECT_EQ(actions.calls, (Calls{"CollapseVehicleList()", "ExpandVehicleList()", "SelectVehicleListNode(lv2001)"}));

  // With the vehicle list closed, the keys themselves do nothing.
  commands.VehiclePaneButtonClicked(1);
  // VehiclePaneButtonClicked(1) has closed the vehicle list. The calls are cleared so only the
  // keys that follow are judged.
  actions.calls.clear();
  // With the list closed, collapse and expand give no call even when sent as keys.
  commands.ExecuteEditorCommand(cmdkey::kCollapse, "");
  commands.ExecuteEditorCommand(cmdkey::kExpand, "");
  EXPECT_TRUE(actions.calls.empty());
}

}  // namespace
}  // namespace feeditor
