/*
 * Runs the vehicle library editor without a window: it opens on a caller's list, loads one vehicle
 * from the working copy, keeps the unit selector, both drawing boards and both trees in step, and
 * turns tree and board clicks into editor commands through the hooks. Drawing steps go through
 * drawing_step, so one that fails is recorded and the rest still run; TakeSkippedDrawingSteps
 * hands the failures over once. Unit selection is the hub: FillUnitSelector, SetUnitIndex,
 * ShowUnitEntry and UpdateDwgboard all reach UnitSelected, which redraws the unit board and, once
 * DataLoaded is set by BuildSpecTree, selects the matching nodes in both trees.
 */
#include "frontend/editor/session/editor_session.hpp"

#include <exception>

#include "frontend/drawing/unit_types.hpp"
#include "frontend/editor/commands/command_keys.hpp"
#include "frontend/editor/param_table.hpp"

namespace feeditor {

namespace {

void clear_board(fedrawing::DrawingBoardInterface& board) {
  board.DrgBrdInitialize();
  board.DrawingData().Initialize();
  board.RefreshDrawingBoard();
}

// What the status bar shows for a node of the data tree: the definition of
// a vehicle parameter ("vs" and its position) or of a unit parameter ("us",
// the unit, "_" and its position), and nothing for any other node.
std::string DefinitionOf(std::string_view key) {
  // "vs12" reads characters 2 to the end as 12; a bare "vs" or a number of seven or more digits
  // gives -1, and so no text.
  if (key.starts_with("vs")) {
    const int k = EditorKey::Number(key, 2, key.size());
    if (k >= 0 && k < kVehParamCount) return std::string(kVehParamDefinitions[static_cast<std::size_t>(k)]);
  } else if (key.starts_with("us")) {
    // "us2_7" finds '_' at 3 and reads the parameter number 7 after it; the unit number before it
    // is not used here.
    const std::size_t p = key.find('_');
    const int k = p == std::string_view::npos ? -1 : EditorKey::Number(key, p + 1, key.size());
    if (k >= 0 && k < kUnitParamCount) return std::string(kUnitParamDefinitions[static_cast<std::size_t>(k)]);
  }
  return {};
}

}  // namespace

// The editor's drawing and tree steps go on after one that fails; the
// failure is kept for the window to tell.
template <typename Step>
void EditorSession::drawing_step(Step&& step) {
  skipped_drawing_.run([&] { step(); });
}

fecore::SkippedSteps EditorSession::TakeSkippedDrawingSteps() {
  fecore::SkippedSteps taken;
  // Copies the failures under the label "Drawing" and then empties the record, so each failure is
  // told only once.
  taken.add_all(skipped_drawing_, "Drawing");
  skipped_drawing_.clear();
  return taken;
}

std::string GetUnitTypeName(int unitType) { return std::string(fedrawing::UnitTypeName(unitType)); }

// Drawing and params_ are given the constructor's locale, not locale_: Drawing is declared before
// locale_ and is built before it.
EditorSession::EditorSession(Views views, QLocale locale)
    : Drawing(fedrawing::DimTextFormat(locale)),
      views_(views),
      locale_(locale),
      params_(LoadedVehicle, Drawing, Tables, *this, locale) {
  // Points Vehicle at the session's own empty vehicle so that it is never null before a load.
  Vehicle = blank_vehicle_.get();
}

// ---- Opening, copying back, closing -----------------------------------------

void EditorSession::Open(fecore::VehicleListObject& callerList) {
  caller_ = &callerList;
  S = fedrawing::kDefaultSideOrigin;
  P = fedrawing::kDefaultPlanOrigin;
  blank_vehicle_->Initialize();
  // Vehicle is moved off any entry before the working list is replaced, so it names nothing of the
  // earlier copy.
  Vehicle = blank_vehicle_.get();
  LoadedVehicle.Initialize();
  callerList.CopyDataTo(WorkingVehicleList);
  DataLoaded = false;
  VehicleModified = false;
  DataTreeNodeClicked = false;
  SelectedVehicleKey.clear();
  SelectedUnitKey.clear();
  // A unit recorded in an earlier opening names a unit of a vehicle that is
  // no longer loaded.
  CopiedUnitKey.clear();
  CutUnitKey.clear();
  ClipboardMode.clear();

  SpecTree = TreeNode();
  views_.data_tree.Clear();
  UnitEntries.clear();
  UnitIndex = -1;
  // With no entries and index -1, UpdateUnitNavButtons switches both the previous and the next
  // button off.
  views_.unit_selector.ShowEntries(UnitEntries, UnitIndex);
  UpdateUnitNavButtons();
  drawing_step([&] { clear_board(views_.unit_board); });
  drawing_step([&] { clear_board(views_.vehicle_board); });
  // Nothing of the vehicle shown at the last opening stays in the window.
  views_.panes.SetStatusPanel(1, "");
  views_.panes.SetVehicleViewTitle("");
  for (PaneItem item : {PaneItem::UnitHeader, PaneItem::DataHeader, PaneItem::DataTitle, PaneItem::VehicleHeader,
                        PaneItem::VehicleTitle})
    views_.panes.SetTooltip(item, "");
  views_.unit_selector.SetTooltip("");
  // An empty key builds the list tree with no node marked, since MarkLoadedVehicleNode returns at
  // once on an empty key.
  BuildVehicleListTree("");
}

void EditorSession::CopyBackToCaller() {
  CopyWorkingListToCaller();
  VehicleModified = false;
}

void EditorSession::CopyWorkingListToCaller() {
  // Does nothing before the first Open.
  if (caller_ != nullptr) WorkingVehicleList.CopyDataTo(*caller_);
}

void EditorSession::ForgetVehicle(const fecore::VehicleObject* entry) {
  // Only the current Vehicle is replaced; the blank vehicle is never reset while it is in use.
  if (Vehicle != entry || entry == blank_vehicle_.get()) return;
  blank_vehicle_->Initialize();
  Vehicle = blank_vehicle_.get();
}

bool EditorSession::QueryClose() {
  // The user is asked only when the loaded vehicle reports changed data and VehicleModified is set
  // as well.
  if (!(LoadedVehicle.DataChanged() && VehicleModified)) return true;
  const std::string question =
      "Vehicle  " + LoadedVehicle.VehicleName() + "  has been changed.\r Would you like to save changes?";
  const std::string title = std::string(kEditorTitle) + " - Confirm Save";
  try {
    switch (views_.ui.message(question, title, fecore::Icon::Question, fecore::Buttons::YesNoCancel)) {
      case fecore::Answer::Yes:
        // Closing after a save that did not complete would lose the edits.
        return views_.hooks.SaveLoadedVehicle();
      case fecore::Answer::No:
        return true;
      // Cancel, and any other answer, keeps the window open.
      default:
        return false;
    }
  } catch (const std::exception& e) {
    // The editor stays open with the edits; the user hears why.
    views_.ui.message(std::string(kStaysOpenText) + "\r\n" + e.what(), kEditorTitle, fecore::Icon::Exclamation);
    return false;
  }
}

// ---- Loading -------------------------------------------------------------------

void EditorSession::LoadVehicleFromList(std::string_view key) {
  if (!EditorKey::IsVehicle(key)) return;
  views_.hooks.ShowVehiclePanes();
  SelectLibraryVehicle(key);
  EditVehicle(key);
}

bool EditorSession::SelectLibraryVehicle(std::string_view key) {
  const std::optional<EditorKey::Parts> parts = EditorKey::ParseVehicle(key);
  if (!parts) return false;
  // parse admits only lists 1 and 2, so any key that is not standard is custom here.
  fecore::VehicleObject* entry = parts->list == EditorKey::kStandard ? WorkingVehicleList.StdVehicle(parts->position)
                                                                     : WorkingVehicleList.CustomVehicle(parts->position);
  if (entry == nullptr) return false;
  Vehicle = entry;
  entry->CopyDataTo(LoadedVehicle);
  return true;
}

void EditorSession::EditVehicle(std::string_view) {
  // Cleared first so that the data tree's tables do not answer while the tree is rebuilt;
  // BuildSpecTree sets it again on success.
  DataLoaded = false;
  BuildSpecTree();
  drawing_step([&] { Drawing.BuildVehicleDrawing(LoadedVehicle); });
  drawing_step([&] { Drawing.AssembleVehicleDrawing(LoadedVehicle, S, P, views_.vehicle_board); });
  // A vehicle opens whole in view; the board then keeps the user's view
  // through the redraws after edits.
  drawing_step([&] { views_.vehicle_board.ShowWholeDrawing(); });
  // Comes last, so UnitSelected for unit 1 runs with DataLoaded already set and selects the nodes
  // in both trees.
  FillUnitSelector();
}

void EditorSession::FillUnitSelector() {
  UnitEntries.clear();
  for (int n = 1; n <= LoadedVehicle.NoofVehicleUnits(); ++n) UnitEntries.push_back("Unit " + std::to_string(n));
  // A vehicle with no units leaves the index at -1 and draws no unit board.
  UnitIndex = UnitEntries.empty() ? -1 : 0;
  views_.unit_selector.ShowEntries(UnitEntries, UnitIndex);
  if (UnitIndex >= 0) UnitSelected(UnitIndex);
  UpdateUnitNavButtons();
}

bool EditorSession::SetUnitIndex(int index) {
  if (index < 0 || index >= static_cast<int>(UnitEntries.size())) return false;
  views_.unit_selector.ShowIndex(index);
  UnitSelected(index);
  return true;
}

void EditorSession::UnitSelected(int index) {
  if (index < 0 || index >= static_cast<int>(UnitEntries.size())) return;
  UnitIndex = index;
  // The selector is 0-based and units are 1-based: index 2 shows unit 3.
  const int n = index + 1;
  drawing_step([&] {
    const fecore::PlanPoint origin = fedrawing::ComputeDrawingOrigins(LoadedVehicle, n, S.y, P.x);
    Drawing.AssembleUnitDrawing(n, S, origin, views_.unit_board);
  });
  const fecore::VehicleUnitObject* unit = LoadedVehicle.VehicleUnit(n);
  if (unit != nullptr) {
    views_.panes.SetTooltip(PaneItem::UnitHeader, "Unit type: " + GetUnitTypeName(unit->UnitType()));
  }
  views_.unit_selector.SetTooltip("Unit " + std::to_string(n));
  views_.panes.SetStatusPanel(1, "");
  UpdateUnitNavButtons();
  if (!DataLoaded) return;
  // Both selection keys are emptied before the commands run, so the keys they set are the only
  // selection left.
  DisableSelectionCommands();
  const std::string key = GetLoadedVehicleKey();
  SelectVehicleListNode(key);
  views_.hooks.ExecuteEditorCommand(cmdkey::kVehicleListVehicleNode, key);
  if (unit != nullptr) {
    const std::string unitKey = EditorKey::LoadedUnit(*unit);
    SelectSpecTreeNode(unitKey, false);
    views_.hooks.ExecuteEditorCommand(cmdkey::kLoadedUnitNode, unitKey);
  }
  views_.hooks.ExecuteEditorCommand(cmdkey::kPrintUnitCaption, "Unit " + std::to_string(n));
}

void EditorSession::UpdateUnitNavButtons() {
  const int count = static_cast<int>(UnitEntries.size());
  // With three entries, index 0 gives previous off and next on, and index 2 gives previous on and
  // next off.
  views_.unit_selector.SetNavButtons(UnitIndex >= 1, UnitIndex >= 0 && UnitIndex < count - 1);
}

// ---- Redrawing -----------------------------------------------------------------

void EditorSession::UpdateDwgboard(int unit) {
  // The unit board shows the edited unit: the selector, and with it the
  // status bar and the print, name that unit too.
  if (unit != ShownUnit()) ShowUnitEntry(unit - 1);
  // P is kept when computing the unit's origin fails; the lambda writes origin by reference, so
  // the later steps use the computed value.
  fecore::PlanPoint origin = P;
  drawing_step([&] { origin = fedrawing::ComputeDrawingOrigins(LoadedVehicle, unit, S.y, P.x); });
  drawing_step([&] { Drawing.BuildVehicleDrawing(LoadedVehicle); });
  drawing_step([&] { Drawing.AssembleUnitDrawing(unit, S, origin, views_.unit_board); });
  drawing_step([&] { Drawing.AssembleVehicleDrawing(LoadedVehicle, S, origin, views_.vehicle_board); });
  BuildSpecTree();
}

void EditorSession::ReloadLoadedVehicle() {
  DataLoaded = false;
  BuildSpecTree();
  // Clears the drawing for the current number of units before it is rebuilt.
  drawing_step([&] { Drawing.ClearVehicleDrawing(LoadedVehicle.NoofVehicleUnits()); });
  drawing_step([&] { Drawing.BuildVehicleDrawing(LoadedVehicle); });
  drawing_step([&] { Drawing.AssembleVehicleDrawing(LoadedVehicle, S, P, views_.vehicle_board); });
  drawing_step([&] { views_.vehicle_board.ShowWholeDrawing(); });
  FillUnitSelector();
}

void EditorSession::BuildSpecTree() {
  // When the tree cannot be built, the tree view, the title, the bold node and the tooltips keep
  // what they showed.
  if (!feeditor::BuildSpecTree(LoadedVehicle, Tables, DataLoaded, locale_, SpecTree)) return;
  views_.data_tree.ShowTree(SpecTree);
  views_.data_tree.Refresh();
  views_.panes.SetVehicleViewTitle(LoadedVehicle.VehicleIdentifier());
  MarkLoadedVehicleNode(GetLoadedVehicleKey());
  SetPaneTooltips();
}

void EditorSession::BuildVehicleListTree(std::string_view key) {
  ListTree = feeditor::BuildVehicleListTree(WorkingVehicleList, "");
  views_.list_tree.ShowTree(ListTree);
  MarkLoadedVehicleNode(key);
}

void EditorSession::MarkLoadedVehicleNode(std::string_view key) {
  // An empty key marks nothing and leaves the list tree's selection as it is.
  if (key.empty()) return;
  feeditor::MarkLoadedVehicleNode(ListTree, key);
  const std::string k(key);
  views_.list_tree.MarkBold(k);
  views_.list_tree.EnsureVisible(k);
  views_.list_tree.SelectNode(k);
}

void EditorSession::ShowRefusal(const std::string& reason) {
  views_.ui.message(reason, kEditorTitle, fecore::Icon::Exclamation, fecore::Buttons::Ok);
}

void EditorSession::ShowWarning(const std::string& warning) {
  views_.ui.message(warning, kEditorTitle, fecore::Icon::Exclamation, fecore::Buttons::Ok);
}

void EditorSession::SelectSpecTreeNode(const std::string& key, bool expanded) {
  views_.data_tree.EnsureVisible(key);
  views_.data_tree.SelectNode(key);
  if (expanded) views_.data_tree.ExpandNode(key);
  views_.data_tree.Refresh();
  // The status bar speaks of the node the tree now selects (after an edit,
  // the edited parameter or the edited unit), not of one chosen before.
  views_.panes.SetStatusPanel(1, DefinitionOf(key));
}

void EditorSession::SelectVehicleListNode(const std::string& key) { views_.list_tree.SelectNode(key); }

void EditorSession::SetPaneTooltips() {
  const std::string& name = LoadedVehicle.VehicleName();
  views_.panes.SetTooltip(PaneItem::DataHeader, name + "  data");
  views_.panes.SetTooltip(PaneItem::DataTitle, name + "  data");
  views_.panes.SetTooltip(PaneItem::VehicleHeader, name + "  view");
  views_.panes.SetTooltip(PaneItem::VehicleTitle, name + "  view");
}

void EditorSession::RepaintStep() {
  // The flag is cleared only after the redraw, so each request redraws once.
  if (!EditorUpdate.Update) return;
  views_.vehicle_board.RefreshDrawingBoard();
  views_.unit_board.RefreshDrawingBoard();
  views_.data_tree.Refresh();
  EditorUpdate.Update = false;
}

// ---- Events --------------------------------------------------------------------

void EditorSession::DisableSelectionCommands() {
  SelectedVehicleKey.clear();
  SelectedUnitKey.clear();
  views_.hooks.DisableSelectionCommands();
}

void EditorSession::ListTreeNodeClick(std::string_view key) {
  DisableSelectionCommands();
  // A list-unit node is passed on only while a vehicle is loaded; any other node just ends the
  // selection.
  if (EditorKey::IsVehicle(key)) {
    views_.hooks.ExecuteEditorCommand(cmdkey::kVehicleListVehicleNode, std::string(key));
  } else if (EditorKey::IsListUnit(key) && DataLoaded) {
    views_.hooks.ExecuteEditorCommand(cmdkey::kVehicleListUnitNode, std::string(key));
  }
}

void EditorSession::ListTreeDoubleClick() {
  // Passes SelectedVehicleKey, which the click before it emptied and which the dispatcher may have
  // set again.
  views_.hooks.ExecuteEditorCommand(cmdkey::kLoadVehicle, SelectedVehicleKey);
}

bool EditorSession::ShowUnitEntry(int index) {
  if (index < 0 || index >= static_cast<int>(UnitEntries.size())) return false;
  if (index != UnitIndex) SetUnitIndex(index);
  return true;
}

void EditorSession::DataTreeNodeClick(std::string_view key, std::string_view tag) {
  DisableSelectionCommands();
  views_.panes.SetStatusPanel(1, "");
  const int shown = UnitIndex;
  // A key whose numbers cannot be read, or that names no unit, leaves the
  // unit selector and the status bar as they are.
  if (tag == "Vehicle") {
    if (ShowUnitEntry(0)) views_.panes.SetStatusPanel(1, DefinitionOf(key));
  } else if (tag == "VehUnit") {
    // The last two characters give the unit number: "vu100302" gives 2 and so selector index 1; an
    // unreadable number gives -1 and index -2, which ShowUnitEntry refuses.
    const int n = key.size() >= 2 ? EditorKey::Number(key, key.size() - 2, key.size()) : -1;
    // An "lu" node only moves the selector; only a unit of the loaded vehicle runs its command.
    if (ShowUnitEntry(n - 1) && EditorKey::IsLoadedUnit(key)) {
      views_.hooks.ExecuteEditorCommand(cmdkey::kLoadedUnitNode, std::string(key));
    }
  } else if (tag == "Unit") {
    const std::size_t p = key.find('_');
    // "us2_7" reads the characters between "us" and '_', here 2, so index 1.
    const int n = p == std::string_view::npos ? -1 : EditorKey::Number(key, 2, p);
    if (ShowUnitEntry(n - 1)) views_.panes.SetStatusPanel(1, DefinitionOf(key));
  }
  // The unit selection step selects the unit's node; the node the user
  // clicked or moved to stays the current one, ready for editing and for
  // the next move of the keyboard.
  if (UnitIndex != shown) views_.data_tree.SelectNode(std::string(key));
  DataTreeNodeClicked = true;
}

void EditorSession::DataTreeClick() {
  if (!DataLoaded) {
    DisableSelectionCommands();
    return;
  }
  SelectedVehicleKey.clear();
  // A node click sets the flag just before this click arrives, and its selection is kept; a click
  // on empty space ends the selection.
  if (DataTreeNodeClicked) {
    DataTreeNodeClicked = false;
  } else {
    DisableSelectionCommands();
  }
  views_.hooks.ExecuteEditorCommand(cmdkey::kVehicleDataClick, "");
}

void EditorSession::VehicleBoardClick() {
  DisableSelectionCommands();
  views_.hooks.ShowVehiclePanes();
  if (!DataLoaded) return;
  const std::string key = GetLoadedVehicleKey();
  views_.list_tree.ExpandNode(key);
  views_.list_tree.EnsureVisible(key);
  views_.list_tree.SelectNode(key);
  views_.list_tree.Refresh();
}

void EditorSession::UnitBoardClick() {
  DisableSelectionCommands();
  views_.hooks.ExecuteEditorCommand(cmdkey::kGetLoadedVehicle, "");
}

void EditorSession::ItemEdited(std::string_view tag, double value) {
  // Passes the unit now on the unit board (0 when none) together with VehicleModified.
  params_.ItemEdited(tag, value, ShownUnit(), VehicleModified);
}

bool EditorSession::AfterLabelEdit(std::string_view key, std::string& text) {
  return params_.AfterLabelEdit(key, text, VehicleModified);
}

}  // namespace feeditor
