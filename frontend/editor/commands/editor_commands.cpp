/*
 * Turns menu, toolbar and pane-header clicks into editor commands, checks them against the enabled
 * and pressed flags in CommandState, and runs each command as a series of calls on EditorActions.
 * Menu and toolbar clicks map to command keys and go through ExecuteEditorCommand, which looks the
 * key up in a table of handlers; the handlers re-read Facts before deciding. Every call into
 * EditorActions is wrapped by step, so a throwing call is recorded and the command continues; the
 * window collects those records afterwards with TakeSkippedSteps. Pane-header clicks and the Apply
 * methods change the state and the layout directly.
 */
#include "frontend/editor/commands/editor_commands.hpp"

#include <exception>
#include <stdexcept>
#include <utility>

#include "frontend/editor/commands/command_keys.hpp"
#include "frontend/editor/session/editor_key.hpp"

namespace feeditor {

EditorCommands::EditorCommands(EditorActions& actions, std::string& selectedVehicleKey, std::string& selectedUnitKey)
    : actions_(actions), state_(selectedVehicleKey, selectedUnitKey) {}

// Keeps the two selection keys in this object when no session supplies them.
EditorCommands::EditorCommands(EditorActions& actions)
    : actions_(actions), state_(own_vehicle_key_, own_unit_key_) {}

template <class Step>
void EditorCommands::step(Step&& run) {
  // The command goes on with its next step; the failure is kept for the
  // window to tell once the command has ended.
  skipped_.run(std::forward<Step>(run));
}

// Copies and then clears, so each skipped step is reported only once.
fecore::SkippedSteps EditorCommands::TakeSkippedSteps() {
  fecore::SkippedSteps taken = skipped_;
  skipped_.clear();
  return taken;
}

void EditorCommands::ExecuteEditorCommand(std::string_view key, const std::string& argument) {
  // The argument is often one of the selection keys, which the commands
  // empty as they go: work on a copy.
  const std::string arg = argument;
  run_command(key, arg);
}

void EditorCommands::run_command(std::string_view key, const std::string& arg) {
  using Handler = void (*)(EditorCommands&, const std::string&);
  // A key's handler is found by linear search, and the first match wins; an unknown key does
  // nothing. The captureless lambdas convert to plain function pointers, so the table is built
  // once.
  static const std::pair<std::string_view, Handler> kCommands[] = {
      {cmdkey::kHelpContents,
       [](EditorCommands& c, const std::string&) { c.step([&] { c.actions_.ShowHelpContents(); }); }},
      {cmdkey::kHelpAbout, [](EditorCommands& c, const std::string&) { c.step([&] { c.actions_.ShowAbout(); }); }},
      {cmdkey::kToolbarVehicleList, [](EditorCommands& c, const std::string&) { c.ApplyVehicleListView(); }},
      {cmdkey::kMenuVehicleList,
       [](EditorCommands& c, const std::string&) {
         // The View item still holds its old check mark, so the button takes its opposite, and
         // ApplyVehicleListView then copies the button back to the item. Example: checked true
         // gives pressed false, an unchecked item and a hidden list.
         c.toggle_from_view_item(1, "loadvehicle");
         c.ApplyVehicleListView();
       }},
      {cmdkey::kCollapse, [](EditorCommands& c, const std::string&) { c.collapse_or_expand(false); }},
      {cmdkey::kExpand, [](EditorCommands& c, const std::string&) { c.collapse_or_expand(true); }},
      {cmdkey::kToolbarVehicleData, [](EditorCommands& c, const std::string&) { c.ApplyVehicleDataView(); }},
      {cmdkey::kMenuVehicleData,
       [](EditorCommands& c, const std::string&) {
         c.toggle_from_view_item(4, "tvvehunit");
         c.ApplyVehicleDataView();
       }},
      {cmdkey::kToolbarVehicleView,
       [](EditorCommands& c, const std::string&) {
         // Order matters: ApplyVehicleView leaves the list button unpressed, so the list view
         // applied next hides the list and disables collapse and expand.
         c.ApplyVehicleView();
         c.ApplyVehicleListView();
       }},
      {cmdkey::kMenuVehicleView,
       [](EditorCommands& c, const std::string&) {
         c.toggle_from_view_item(3, "dwgveh");
         c.ApplyVehicleView();
         c.ApplyVehicleListView();
       }},
      {cmdkey::kFormatUnitView,
       [](EditorCommands& c, const std::string&) {
         c.step([&] { c.actions_.ShowFormatDialog(std::string(cmdkey::kFormatUnitView)); });
       }},
      {cmdkey::kFormatVehicleView,
       [](EditorCommands& c, const std::string&) {
         c.step([&] { c.actions_.ShowFormatDialog(std::string(cmdkey::kFormatVehicleView)); });
       }},
      {cmdkey::kLoadVehicle, [](EditorCommands& c, const std::string& a) { c.load_vehicle(a); }},
      {cmdkey::kCopyVehicle,
       [](EditorCommands& c, const std::string& a) { c.vehicle_list_command(a, &EditorActions::CopyVehicle); }},
      {cmdkey::kDeleteVehicle,
       [](EditorCommands& c, const std::string& a) { c.vehicle_list_command(a, &EditorActions::DeleteVehicle); }},
      {cmdkey::kRenameVehicle,
       [](EditorCommands& c, const std::string& a) { c.vehicle_list_command(a, &EditorActions::RenameVehicle); }},
      {cmdkey::kImportVehicle,
       [](EditorCommands& c, const std::string&) { c.step([&] { c.actions_.ImportVehicles(); }); }},
      {cmdkey::kExportVehicle,
       [](EditorCommands& c, const std::string& a) {
         c.vehicle_list_command(a, &EditorActions::ExportSelectedVehicle);
       }},
      {cmdkey::kCutUnit,
       [](EditorCommands& c, const std::string& a) {
         c.step([&] { c.actions_.CutUnit(a); });
         c.EnableLoadedVehicleCommands();
         c.DisableSelectionCommands();
       }},
      {cmdkey::kCopyUnit,
       [](EditorCommands& c, const std::string& a) {
         c.step([&] { c.actions_.CopyUnit(a); });
         c.DisableSelectionCommands();
       }},
      {cmdkey::kPasteUnit, [](EditorCommands& c, const std::string& a) { c.paste_or_delete_unit(a, true); }},
      {cmdkey::kDeleteUnit, [](EditorCommands& c, const std::string& a) { c.paste_or_delete_unit(a, false); }},
      {cmdkey::kSaveVehicle, [](EditorCommands& c, const std::string&) { c.save_vehicle(); }},
      {cmdkey::kSaveVehicleAs, [](EditorCommands& c, const std::string&) { c.save_vehicle_as(); }},
      {cmdkey::kPrintVehicleDrawing, [](EditorCommands& c, const std::string&) { c.print(1); }},
      {cmdkey::kPrintAllUnitsDrawings, [](EditorCommands& c, const std::string&) { c.print(2); }},
      {cmdkey::kPrintAllUnitsData, [](EditorCommands& c, const std::string&) { c.print(3); }},
      {cmdkey::kPrintUnitDrawing, [](EditorCommands& c, const std::string&) { c.print(5); }},
      {cmdkey::kPrintUnitData, [](EditorCommands& c, const std::string&) { c.print(6); }},
      {cmdkey::kPrintParamDefinitions, [](EditorCommands& c, const std::string&) { c.print(8); }},
      {cmdkey::kPrintUnitCaption, [](EditorCommands& c, const std::string& a) { c.state_.SetPrintUnitCaption(a); }},
      {cmdkey::kVehicleListVehicleNode,
       [](EditorCommands& c, const std::string& a) { c.state_.SelectionRuleV(c.actions_.Facts(), a); }},
      {cmdkey::kVehicleListUnitNode,
       [](EditorCommands& c, const std::string& a) { c.state_.SelectionRuleL(c.actions_.Facts(), a); }},
      {cmdkey::kLoadedUnitNode,
       [](EditorCommands& c, const std::string& a) { c.state_.SelectionRuleU(c.actions_.Facts(), a); }},
      {cmdkey::kVehicleDataClick,
       [](EditorCommands& c, const std::string&) { c.state_.SelectionRuleT(c.actions_.Facts()); }},
      {cmdkey::kGetLoadedVehicle, [](EditorCommands& c, const std::string&) { c.get_loaded_vehicle(); }},
  };
  for (const auto& [name, handler] : kCommands) {
    if (name == key) {
      handler(*this, arg);
      return;
    }
  }
}

void EditorCommands::vehicle_list_command(const std::string& arg,
                                          void (EditorActions::*operation)(const std::string&)) {
  // Without a vehicle key, for example with an empty selection, the operation is skipped, but the
  // selection is still reset.
  if (EditorKey::IsVehicle(arg)) {
    step([&] { (actions_.*operation)(arg); });
  }
  DisableSelectionCommands();
}

void EditorCommands::print(int kind) {
  step([&] { actions_.PrintEditorItem(kind); });
}

void EditorCommands::load_vehicle(const std::string& arg) {
  if (!EditorKey::IsVehicle(arg)) {
    return;
  }
  // Facts are read once here; the question comes only when the vehicle both reports a change and
  // is marked modified.
  const EditorFacts facts = actions_.Facts();
  if (facts.loadedVehicleChanged && facts.vehicleModified) {
    bool goOn = true;
    // If ConfirmSaveVehicle throws, goOn stays true and the load goes ahead as if the user had
    // answered.
    step([&] { goOn = actions_.ConfirmSaveVehicle(); });
    // Cancel keeps the loaded vehicle and its unsaved changes.
    if (!goOn) {
      return;
    }
    step([&] { actions_.ClearVehicleModified(); });
  }
  step([&] { actions_.LoadVehicleFromList(arg); });
  EnableLoadedVehicleCommands();
}

void EditorCommands::paste_or_delete_unit(const std::string& arg, bool paste) {
  // This reset empties the session's selection keys, while arg stays intact because
  // ExecuteEditorCommand passes its own copy. Pending events then run before the unit is pasted or
  // deleted.
  EnableLoadedVehicleCommands();
  step([&] { actions_.ProcessPendingEvents(); });
  step([&] {
    if (paste) {
      actions_.PasteUnit(arg);
    } else {
      actions_.DeleteUnit(arg);
    }
  });
}

void EditorCommands::save_vehicle() {
  const std::string key = actions_.Facts().loadedVehicleKey;
  // Only a custom vehicle is saved in place; any other leaves everything unchanged.
  if (EditorKey::ListDigit(key) != EditorKey::kCustom) {
    return;
  }
  step([&] { actions_.SaveCustomVehicle(key); });
  DisableSelectionCommands();
  EnableLoadedVehicleCommands();
}

void EditorCommands::save_vehicle_as() {
  if (!actions_.Facts().dataLoaded) {
    return;
  }
  // Starting values for the name and description; SaveVehicleAsNew may change them through its
  // references.
  std::string name = "New Vehicle";
  std::string description = "Description";
  bool saved = false;
  step([&] { saved = actions_.SaveVehicleAsNew(name, description); });
  // Also stops when SaveVehicleAsNew threw, since saved then stays false.
  if (!saved) {
    return;
  }
  std::string key;
  // The rebuild and load below use this key, which stays empty when no vehicle has that name or
  // the call throws.
  step([&] { key = actions_.SyncLoadedVehicleCodeByName(name); });
  step([&] { actions_.BuildVehicleListTree(key); });
  step([&] { actions_.LoadVehicleFromList(key); });
  DisableSelectionCommands();
  EnableLoadedVehicleCommands();
}

void EditorCommands::collapse_or_expand(bool expand) {
  // The button's flag is checked here as well, so a direct ExecuteEditorCommand call with this key
  // also does nothing while the list is hidden.
  if (!state_.button(expand ? "expand" : "collapse").enabled) {
    return;
  }
  if (!expand) {
    step([&] { actions_.CollapseVehicleList(); });
    return;
  }
  step([&] { actions_.ExpandVehicleList(); });
  const EditorFacts facts = actions_.Facts();
  if (facts.dataLoaded) {
    // After expanding, the loaded vehicle's node is selected and brought into view.
    step([&] { actions_.SelectVehicleListNode(facts.loadedVehicleKey); });
  }
}

void EditorCommands::get_loaded_vehicle() {
  if (!actions_.Facts().dataLoaded) {
    return;
  }
  const std::string key = actions_.Facts().loadedVehicleKey;
  // Runs the vehicle-node rule with the loaded key, so that vehicle counts as the loaded one:
  // Load, Copy and Export go off, Save As and Print go on. Facts are read again before its node is
  // selected.
  ExecuteEditorCommand(cmdkey::kVehicleListVehicleNode, key);
  if (actions_.Facts().dataLoaded) {
    step([&] { actions_.SelectVehicleListNode(key); });
  }
}

void EditorCommands::toggle_from_view_item(int viewItem, std::string_view buttonKey) {
  state_.button(buttonKey).pressed = !state_.item(Menu::View, viewItem).checked;
}

void EditorCommands::EnableLoadedVehicleCommands() { state_.EnableLoadedVehicleCommands(actions_.Facts()); }

void EditorCommands::MenuItemClicked(Menu menu, int index) {
  // Clicks outside the menu, on separators or on disabled items do nothing.
  const std::vector<MenuItemState>& items = state_.items(menu);
  if (index < 1 || index > static_cast<int>(items.size())) {
    return;
  }
  const MenuItemState& item = items[static_cast<std::size_t>(index - 1)];
  if (item.separator || !item.enabled) {
    return;
  }
  // The keys are read before dispatch; the commands below clear the originals as they run.
  const std::string vehicle = state_.selectedVehicleKey;
  const std::string unit = state_.selectedUnitKey;
  // Evaluated only where needed, against fresh facts each time.
  auto loaded = [&] { return actions_.Facts().dataLoaded; };
  switch (menu) {
    case Menu::VehList:
      switch (index) {
        case 1:
          return ExecuteEditorCommand(cmdkey::kLoadVehicle, vehicle);
        case 3:
          return ExecuteEditorCommand(cmdkey::kCopyVehicle, vehicle);
        case 4:
          return ExecuteEditorCommand(cmdkey::kDeleteVehicle, vehicle);
        case 6:
          return ExecuteEditorCommand(cmdkey::kRenameVehicle, vehicle);
        case 8:
          return ExecuteEditorCommand(cmdkey::kImportVehicle, {});
        case 9:
          return ExecuteEditorCommand(cmdkey::kExportVehicle, vehicle);
        case 11:
          // Close skips the command table and goes straight to the action.
          return step([&] { actions_.CloseEditor(); });
        default:
          return;
      }
    case Menu::Vehicle:
      switch (index) {
        case 1:
          return ExecuteEditorCommand(cmdkey::kCutUnit, unit);
        case 2:
          return ExecuteEditorCommand(cmdkey::kCopyUnit, unit);
        case 3:
          return ExecuteEditorCommand(cmdkey::kPasteUnit, unit);
        case 5:
          return ExecuteEditorCommand(cmdkey::kDeleteUnit, unit);
        case 7:
          return ExecuteEditorCommand(cmdkey::kSaveVehicle, {});
        case 8:
          return ExecuteEditorCommand(cmdkey::kSaveVehicleAs, {});
        default:
          return;
      }
    case Menu::Print: {
      // Indexed by position minus one; the empty entries stand for the separators at 4 and 7. The
      // range check above keeps index within the menu's eight items.
      static constexpr std::string_view kPrintKeys[] = {cmdkey::kPrintVehicleDrawing,
                                                        cmdkey::kPrintAllUnitsDrawings,
                                                        cmdkey::kPrintAllUnitsData,
                                                        {},
                                                        cmdkey::kPrintUnitDrawing,
                                                        cmdkey::kPrintUnitData,
                                                        {},
                                                        cmdkey::kPrintParamDefinitions};
      const std::string_view key = kPrintKeys[index - 1];
      // Printing needs loaded data; without it the click does nothing.
      if (!key.empty() && loaded()) {
        ExecuteEditorCommand(key, {});
      }
      return;
    }
    case Menu::Options:
      if ((index == 1 || index == 3) && loaded()) {
        ExecuteEditorCommand(index == 1 ? cmdkey::kFormatUnitView : cmdkey::kFormatVehicleView, {});
      }
      return;
    case Menu::View:
      switch (index) {
        case 1:
          return ExecuteEditorCommand(cmdkey::kMenuVehicleList, {});
        case 3:
          return ExecuteEditorCommand(cmdkey::kMenuVehicleView, {});
        case 4:
          return ExecuteEditorCommand(cmdkey::kMenuVehicleData, {});
        default:
          return;
      }
    case Menu::Help:
      if (index == 1) ExecuteEditorCommand(cmdkey::kHelpContents, {});
      if (index == 3) ExecuteEditorCommand(cmdkey::kHelpAbout, {});
      return;
    // Top-level items run no command.
    case Menu::Main:
      return;
  }
}

void EditorCommands::ToolbarButtonClicked(std::string_view key) {
  ToolButtonState* button = nullptr;
  try {
    // A key the toolbar lacks throws, and the click is then ignored.
    button = &state_.button(key);
  } catch (const std::out_of_range&) {
    return;
  }
  if (!button->enabled) {
    return;
  }
  if (button->style == ButtonStyle::Check) {
    // The flip comes before dispatch, so the Apply method for this button reads its new pressed
    // state.
    button->pressed = !button->pressed;
  }
  const std::string vehicle = state_.selectedVehicleKey;
  const std::string unit = state_.selectedUnitKey;
  if (key == "delete") {
    // Acts only when the selection says what to delete.
    if (!vehicle.empty() && unit.empty()) {
      ExecuteEditorCommand(cmdkey::kDeleteVehicle, vehicle);
    } else if (vehicle.empty() && !unit.empty()) {
      ExecuteEditorCommand(cmdkey::kDeleteUnit, unit);
    }
    return;
  }
  static const std::pair<std::string_view, std::string_view> kButtons[] = {
      {"copyunit", cmdkey::kCopyUnit},         {"cutunit", cmdkey::kCutUnit},
      {"pasteunit", cmdkey::kPasteUnit},       {"loadnewvehicle", cmdkey::kLoadVehicle},
      {"save", cmdkey::kSaveVehicle},          {"tvvehunit", cmdkey::kToolbarVehicleData},
      {"dwgveh", cmdkey::kToolbarVehicleView}, {"loadvehicle", cmdkey::kToolbarVehicleList},
      {"collapse", cmdkey::kCollapse},         {"expand", cmdkey::kExpand},
      {"hlp", cmdkey::kHelpContents},
  };
  for (const auto& [buttonKey, command] : kButtons) {
    if (buttonKey != key) {
      continue;
    }
    // Unit commands take the unit key, Load takes the vehicle key, and the rest, including hlp,
    // take no argument.
    if (command == cmdkey::kCopyUnit || command == cmdkey::kCutUnit || command == cmdkey::kPasteUnit) {
      ExecuteEditorCommand(command, unit);
    } else if (command == cmdkey::kLoadVehicle) {
      ExecuteEditorCommand(command, vehicle);
    } else {
      ExecuteEditorCommand(command, {});
    }
    return;
  }
}

void EditorCommands::VehiclePaneButtonClicked(int toolbarIndex) {
  // Header 1 closes the vehicle list; header 0 closes the whole-vehicle view and with it the list
  // toggle. Any other index returns before collapse and expand are disabled.
  if (toolbarIndex == 1) {
    state_.button("loadvehicle").pressed = false;
    state_.item(Menu::View, 1).checked = false;
    state_.panes.vehicleList = false;
    step([&] { actions_.LayoutVehiclePane(); });
  } else if (toolbarIndex == 0) {
    state_.button("dwgveh").pressed = false;
    state_.item(Menu::View, 3).checked = false;
    state_.item(Menu::View, 1).checked = false;
    state_.item(Menu::View, 1).enabled = false;
    state_.button("loadvehicle").pressed = false;
    state_.button("loadvehicle").enabled = false;
    state_.panes.vehicleView = false;
    step([&] { actions_.LayoutPanesVertically(); });
  } else {
    return;
  }
  state_.button("collapse").enabled = false;
  state_.button("expand").enabled = false;
}

void EditorCommands::UnitPaneButtonClicked(int toolbarIndex, int button) {
  if (toolbarIndex == 1) {
    state_.panes.vehicleData = false;
    state_.button("tvvehunit").pressed = false;
    state_.item(Menu::View, 4).checked = false;
    step([&] { actions_.LayoutUnitPane(); });
    return;
  }
  if (toolbarIndex != 0) {
    return;
  }
  const EditorFacts facts = actions_.Facts();
  // Example: with the selector at 2 of 3 entries, button 1 aims at 1 and moves, while button 2
  // aims at 3 and stays put; any other button, such as the selector slot 3, aims at -1.
  const int target = button == 1 ? facts.unitSelectorIndex - 1 : button == 2 ? facts.unitSelectorIndex + 1 : -1;
  if ((button == 1 || button == 2) && target >= 0 && target < facts.unitSelectorCount) {
    step([&] { actions_.SetUnitSelectorIndex(target); });
  }
  // Facts are read again after the move, so the nav buttons follow the selector as it now stands,
  // also when no move happened.
  const EditorFacts after = actions_.Facts();
  state_.UpdateUnitNavButtons(after.unitSelectorIndex, after.unitSelectorCount);
}

void EditorCommands::ApplyVehicleListView() {
  // The button is the source: the menu check, the pane flag and the collapse and expand buttons
  // all follow it.
  const bool shown = state_.button("loadvehicle").pressed;
  state_.item(Menu::View, 1).checked = shown;
  state_.panes.vehicleList = shown;
  step([&] { actions_.LayoutVehiclePane(); });
  state_.button("collapse").enabled = shown;
  state_.button("expand").enabled = shown;
}

void EditorCommands::ApplyVehicleView() {
  ToolButtonState& list = state_.button("loadvehicle");
  // Hiding the view also unchecks it and hides and disables the list toggle in both the toolbar
  // and the View menu.
  if (!state_.button("dwgveh").pressed) {
    state_.panes.vehicleView = false;
    list.pressed = false;
    list.enabled = false;
    state_.item(Menu::View, 3).checked = false;
    state_.item(Menu::View, 1).checked = false;
    state_.item(Menu::View, 1).enabled = false;
  } else {
    // The view comes back without the vehicle list.
    state_.panes.vehicleView = true;
    list.enabled = true;
    list.pressed = false;
    state_.item(Menu::View, 3).checked = true;
    state_.item(Menu::View, 1).enabled = true;
    state_.panes.vehicleList = false;
    step([&] { actions_.LayoutVehiclePane(); });
  }
  step([&] { actions_.LayoutPanesVertically(); });
}

void EditorCommands::ApplyVehicleDataView() {
  const bool shown = state_.button("tvvehunit").pressed;
  state_.item(Menu::View, 4).checked = shown;
  state_.panes.vehicleData = shown;
  step([&] { actions_.LayoutUnitPane(); });
}

void EditorCommands::ShowVehiclePanes() {
  ToolButtonState& view = state_.button("dwgveh");
  ToolButtonState& list = state_.button("loadvehicle");
  // Each of the view and the list is turned on only if it is off, so one already shown keeps its
  // flags; both layouts run either way.
  if (!view.pressed) {
    view.pressed = true;
    state_.panes.vehicleView = true;
    list.enabled = true;
    state_.item(Menu::View, 3).checked = true;
  }
  if (!list.pressed) {
    list.pressed = true;
    state_.panes.vehicleList = true;
    state_.button("collapse").enabled = true;
    state_.button("expand").enabled = true;
    state_.item(Menu::View, 1).checked = true;
  }
  step([&] { actions_.LayoutVehiclePane(); });
  step([&] { actions_.LayoutPanesVertically(); });
}

}  // namespace feeditor
